#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/FileAccess.h"

#include <algorithm>
#include <filesystem>

namespace ZentrelRPC
{
namespace
{
bool IsNotFound(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// With the backslash, Windows would describe the target of a link.
std::wstring WithoutTrailingBackslash(const std::wstring& path)
{
    return path.substr(0, path.size() - (path.ends_with(L'\\') ? 1 : 0));
}

UniqueFile Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    return UniqueFile(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool Seek(const UniqueFile& file, LONGLONG position)
{
    return SetFilePointerEx(file.Get(), {.QuadPart = position}, nullptr, FILE_BEGIN) != FALSE;
}

bool Write(const UniqueFile& file, std::string_view bytes)
{
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), bytes.size(), &written, nullptr) && written == bytes.size();
}

// Nothing unless the whole range could be read.
std::optional<std::string> ReadRange(const UniqueFile& file, LONGLONG start, LONGLONG end)
{
    if (!Seek(file, start))
        return std::nullopt;
    std::string bytes(end - start, '\0');
    DWORD count = 0;
    for (std::size_t filled = 0; filled < bytes.size(); filled += count)
        if (!ReadFile(file.Get(), &bytes[filled], std::min<std::size_t>(bytes.size() - filled, MAXDWORD), &count,
                      nullptr) ||
            count == 0)
            return std::nullopt;
    return bytes;
}

// The newest whole lines before `end` that fill at most `room` bytes, where the file is longer than that. Only they are
// read, however large the file.
std::optional<std::string> ReadNewestLines(const UniqueFile& file, LONGLONG end, LONGLONG room,
                                           std::string_view lineFeed)
{
    const auto characterSize = static_cast<LONGLONG>(lineFeed.size());
    room -= room % characterSize;
    // From the character before the room, which may end the line before it.
    std::optional<std::string> bytes = ReadRange(file, end - room - characterSize, end);
    if (!bytes)
        return std::nullopt;
    std::size_t start = 0;
    while (start < bytes->size() && bytes->compare(start, lineFeed.size(), lineFeed) != 0)
        start += lineFeed.size();
    bytes->erase(0, start + lineFeed.size());
    return bytes;
}

// `record` is the line with its end, after `leadSize` bytes that end an unfinished last line; it does not fit below
// the bound after the file's `end`.
void AppendWithinBound(UniqueFile file, const std::wstring& path, LONGLONG end, std::string_view record,
                       std::size_t leadSize, std::string_view lineFeed, const FileBound& bound)
{
    if (record.size() > bound.bytes)
        return;
    const auto room = static_cast<LONGLONG>(std::min(bound.bytes / 2, bound.bytes - record.size()));
    std::optional<std::string> bytes = ReadNewestLines(file, end, room, lineFeed);
    // An open handle would keep the file from being replaced.
    file.Reset();
    if (!bytes)
        return;
    bytes->append(bytes->empty() ? record.substr(leadSize) : record);
    ReplaceFileContents(path, bound.copyPath, *bytes);
}

// A copy that an interrupted run left behind is deleted, never written to.
UniqueFile CreateFresh(const std::wstring& path)
{
    UniqueFile file = Open(path, GENERIC_WRITE, CREATE_NEW);
    if (!file && ExaminePath(path) == PathKind::File && DeleteFileW(path.c_str()))
        file = Open(path, GENERIC_WRITE, CREATE_NEW);
    return file;
}
} // namespace

PathKind ExaminePath(const std::wstring& path)
{
    const std::wstring bare = WithoutTrailingBackslash(path);
    const DWORD attributes = GetFileAttributesW(bare.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsNotFound(GetLastError()) ? PathKind::Missing : PathKind::Unreadable;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return PathKind::Link;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::File;
}

bool PathExists(const std::wstring& path)
{
    const PathKind kind = ExaminePath(path);
    return kind != PathKind::Missing && kind != PathKind::Unreadable;
}

UniqueFile OpenFolderItself(const std::wstring& folder, DWORD access)
{
    const std::wstring bare = WithoutTrailingBackslash(folder);
    return UniqueFile(CreateFileW(bare.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool EnsureFolder(const std::wstring& folder)
{
    if (PathExists(folder))
        return false;
    const std::wstring bare = WithoutTrailingBackslash(folder);
    if (CreateDirectoryW(bare.c_str(), nullptr))
        return true;

    const auto error = static_cast<int>(GetLastError());
    if (error == ERROR_ALREADY_EXISTS)
        return false;
    throw std::filesystem::filesystem_error("cannot create the store's folder", {error, std::system_category()});
}

bool IsSafeToUse(const std::wstring& folder, const std::wstring& fileName)
{
    if (ExaminePath(folder) != PathKind::Folder)
        return false;
    const PathKind kind = ExaminePath(folder + fileName);
    return kind == PathKind::File || kind == PathKind::Missing;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path, IfMissing ifMissing)
{
    const UniqueFile file = Open(path, GENERIC_READ, ifMissing == IfMissing::Create ? OPEN_ALWAYS : OPEN_EXISTING);
    if (!file && ifMissing == IfMissing::ReadAsEmpty && IsNotFound(GetLastError()))
        return std::string();
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size))
        return std::nullopt;

    // The size is only a hint: another process may be writing.
    constexpr std::size_t kSpareRoom = 4096;
    std::string bytes(size.QuadPart + kSpareRoom, '\0');
    std::size_t filled = 0;
    for (DWORD count = 1; count != 0; filled += count)
    {
        if (filled == bytes.size())
            bytes.resize(2 * filled);
        if (!ReadFile(file.Get(), &bytes[filled], std::min<std::size_t>(bytes.size() - filled, MAXDWORD), &count,
                      nullptr))
            return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

void AppendLineToFile(const std::wstring& path, std::string_view line, const LineFormat& format, const FileBound* bound)
{
    UniqueFile file = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size))
        return;

    const auto characterSize = static_cast<LONGLONG>(format.lineFeed.size());
    const LONGLONG end = size.QuadPart - size.QuadPart % characterSize;
    std::string last(format.lineFeed);
    DWORD count = 0;
    if (end > 0 &&
        !(Seek(file, end - characterSize) && ReadFile(file.Get(), last.data(), last.size(), &count, nullptr)))
        return;

    const std::string_view lead = last == format.lineFeed ? "" : format.lineEnd;
    std::string record(lead);
    record.append(line).append(format.lineEnd);
    if (bound && static_cast<std::uint64_t>(end) + record.size() > bound->bytes)
        return AppendWithinBound(std::move(file), path, end, record, lead.size(), format.lineFeed, *bound);

    if (!Write(file, record) && Seek(file, end))
        SetEndOfFile(file.Get());
}

bool ReplaceFileContents(const std::wstring& path, const std::wstring& copyPath, std::string_view bytes)
{
    UniqueFile copy = CreateFresh(copyPath);
    if (!copy)
        return false;
    const bool written = Write(copy, bytes) && FlushFileBuffers(copy.Get());
    copy.Reset();

    if (written && MoveFileExW(copyPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(copyPath.c_str());
    return false;
}
} // namespace ZentrelRPC

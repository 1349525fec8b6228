#pragma once

#include "foundation/win32/UniqueHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The file operations of both stores. Files are bytes here; they are opened shared for reading and writing, and a link
// in a file's place is never followed. A folder's path ends in a backslash. Nothing is reported.
namespace ZentrelRPC
{
inline constexpr const wchar_t* kProductSubFolder = L"\\Quorvex\\";
inline constexpr const wchar_t* kCopySuffix = L"_copy.txt";

enum class PathKind
{
    Missing,
    File,
    Folder,
    Link,
    Unreadable,
};

// For `Unreadable` and `Missing`, the thread's last error says why.
PathKind ExaminePath(const std::wstring& path);

bool PathExists(const std::wstring& path);

// The folder itself, also when it is a link, held so that it cannot be swapped for another until the handle closes.
UniqueFile OpenFolderItself(const std::wstring& folder, DWORD access);

// Creates the last level when it is missing, and says whether it did. Throws `std::filesystem::filesystem_error`.
bool EnsureFolder(const std::wstring& folder);

// Whether the folder is a real one, and the file in it a real one or missing: any user can plant a link.
bool IsSafeToUse(const std::wstring& folder, const std::wstring& fileName);

enum class IfMissing
{
    Fail,
    ReadAsEmpty,
    Create,
};

// Nothing when the file could not be read to its end.
std::optional<std::string> ReadFileBytes(const std::wstring& path, IfMissing ifMissing);

struct LineFormat
{
    std::string_view lineFeed;
    std::string_view lineEnd;
};

// The most that a file may hold, and the copy through which it is trimmed.
struct FileBound
{
    std::uint64_t bytes;
    std::wstring copyPath;
};

// Adds the line and its end, creating the file when it is missing. An unfinished last line is ended first, and a last
// half of a character is dropped. A write that fails is taken back.
// A line that would take the file past its bound follows the newest lines that fill at most half of it, as one
// replacement; when that fails, or the line alone is larger than the bound, the file stays as it was.
void AppendLineToFile(const std::wstring& path, std::string_view line, const LineFormat& format,
                      const FileBound* bound = nullptr);

// Writes a fresh copy, flushes it and moves it over the file. On failure the file is as it was and the copy is gone.
bool ReplaceFileContents(const std::wstring& path, const std::wstring& copyPath, std::string_view bytes);
} // namespace ZentrelRPC

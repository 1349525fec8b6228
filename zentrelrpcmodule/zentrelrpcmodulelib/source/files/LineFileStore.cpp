#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/LineFileStore.h"

#include "foundation/Text.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/FileAccess.h"

namespace ZentrelRPC
{
namespace
{
constexpr LineFormat kFormat{"\n", "\r\n"};
constexpr wchar_t kLastStorable = 0xFF;

std::string Encode(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t character : text)
    {
        if (character == L'\n')
            bytes += kFormat.lineEnd;
        else
            bytes += character > kLastStorable ? '?' : static_cast<char>(character);
    }
    return bytes;
}

// Nothing for a text that no stored line can hold.
std::optional<std::string> EncodeForSearch(std::wstring_view text)
{
    if (std::any_of(text.begin(), text.end(), [](wchar_t unit) { return unit == L'\n' || unit > kLastStorable; }))
        return std::nullopt;
    return Encode(text);
}

// Searches across lines at once: without a line feed in `text`, only the CR of a line end can give a false match.
bool AnyLineHolds(std::string_view bytes, std::string_view text)
{
    for (std::size_t found = bytes.find(text); found < bytes.size(); found = bytes.find(text, found + 1))
        if (!text.ends_with('\r') || !bytes.substr(found + text.size()).starts_with('\n'))
            return true;
    return false;
}

std::string WithoutLinesHolding(std::string_view bytes, const std::optional<std::string>& text)
{
    std::string kept;
    while (!bytes.empty())
    {
        const std::size_t remaining = bytes.size();
        std::string_view line = TakeUntil(bytes, '\n');
        if (line.size() < remaining && line.ends_with('\r'))
            line.remove_suffix(1);
        if (!text || line.find(*text) == line.npos)
            kept.append(line).append(kFormat.lineEnd);
    }
    return kept;
}

std::optional<std::string> Read(const std::wstring& folder, const std::wstring& fileName)
{
    return IsSafeToUse(folder, fileName) ? ReadFileBytes(folder + fileName, IfMissing::Fail) : std::nullopt;
}
} // namespace

void CLineFileStore::SetFolder(std::wstring folder)
{
    const CScopedLock lock(m_mutex);
    m_folder = std::move(folder);
}

void CLineFileStore::AddLine(const std::wstring& line, const std::wstring& fileName)
{
    const CScopedLock lock(m_mutex);
    const std::wstring folder = m_folder + kProductSubFolder;
    EnsureFolder(folder);
    if (!IsSafeToUse(folder, fileName))
        return;
    const std::wstring path = folder + fileName;
    const FileBound bound{kFileLimit, path + kCopySuffix};
    AppendLineToFile(path, Encode(line), kFormat, &bound);
}

bool CLineFileStore::Contains(const std::wstring& text, const std::wstring& fileName)
{
    const CScopedLock lock(m_mutex);
    const std::wstring folder = m_folder + kProductSubFolder;
    EnsureFolder(folder);
    const auto bytes = Read(folder, fileName);
    const auto wanted = EncodeForSearch(text);
    return bytes && wanted && AnyLineHolds(*bytes, *wanted);
}

bool CLineFileStore::RemoveLinesContaining(const std::wstring& text, const std::wstring& fileName)
{
    const CScopedLock lock(m_mutex);
    const std::wstring folder = m_folder + kProductSubFolder;
    const auto bytes = Read(folder, fileName);
    return bytes && ReplaceFileContents(folder + fileName, folder + fileName + kCopySuffix,
                                        WithoutLinesHolding(*bytes, EncodeForSearch(text)));
}

bool CLineFileStore::Exists(const std::wstring& fileName)
{
    const CScopedLock lock(m_mutex);
    return !m_folder.empty() && PathExists(m_folder + kProductSubFolder + fileName);
}
} // namespace ZentrelRPC

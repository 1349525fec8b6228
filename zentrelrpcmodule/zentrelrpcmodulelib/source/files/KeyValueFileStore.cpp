#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueFileStore.h"

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/DataFolder.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueText.h"

#include <cstring>
#include <ctime>

namespace ZentrelRPC
{
namespace
{
std::string_view BytesOf(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}
} // namespace

CKeyValueFileStore::CKeyValueFileStore()
{
    SetupDataFolder(m_dataFolder);
}

void CKeyValueFileStore::AddLine(const std::wstring& line, const std::wstring& fileName)
{
    PrepareDataFolder(m_dataFolder);
    const std::wstring_view key = ParseKeyValueLine(line).key;
    if (key.empty())
        return;

    const CScopedLock lock(m_mutex);
    if (const auto text = ReadWholeTextFile(fileName, IfMissing::ReadAsEmpty); text && !FindValue(*text, key))
        AppendLineToFile(m_dataFolder + fileName, BytesOf(line), {BytesOf(L"\n"), BytesOf(L"\n")});
}

bool CKeyValueFileStore::Contains(const std::wstring& text, const std::wstring& fileName)
{
    PrepareDataFolder(m_dataFolder);
    const CScopedLock lock(m_mutex);
    const auto stored = ReadWholeTextFile(fileName, IfMissing::Fail);
    return stored && FindValue(*stored, text);
}

bool CKeyValueFileStore::SetEntry(const std::wstring& line, const std::wstring& fileName)
{
    const CScopedLock lock(m_mutex);
    auto text = ReadWholeTextFile(fileName, IfMissing::ReadAsEmpty);
    if (!text || !MergeKeyValueLine(*text, line))
        return false;

    const std::wstring path = m_dataFolder + fileName;
    return ReplaceFileContents(path, path + std::to_wstring(std::time(nullptr)) + kCopySuffix, BytesOf(*text));
}

std::wstring CKeyValueFileStore::GetValue(const std::wstring& fileName, const std::wstring& key)
{
    PrepareDataFolder(m_dataFolder);
    const CScopedLock lock(m_mutex);
    const std::wstring text = ReadWholeTextFile(fileName, IfMissing::Create).value_or(L"");
    return std::wstring(FindValue(text, key).value_or(L""));
}

bool CKeyValueFileStore::Exists(const std::wstring& fileName)
{
    return PathExists(m_dataFolder + fileName);
}

std::optional<std::wstring> CKeyValueFileStore::ReadWholeTextFile(const std::wstring& fileName,
                                                                  IfMissing ifMissing) const
{
    if (!IsSafeToUse(m_dataFolder, fileName))
        return std::nullopt;
    const auto bytes = ReadFileBytes(m_dataFolder + fileName, ifMissing);
    if (!bytes)
        return std::nullopt;

    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
    return text;
}
} // namespace ZentrelRPC

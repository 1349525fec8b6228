#pragma once

#include "foundation/win32/UniqueHandle.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace Testing
{
// A registry value as it is stored.
struct RawValue
{
    static RawValue Dword(DWORD number) { return {REG_DWORD, {reinterpret_cast<const char*>(&number), sizeof number}}; }

    // With its terminator.
    static RawValue Text(const std::wstring& text)
    {
        return {REG_SZ, {reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)}};
    }

    bool operator==(const RawValue&) const = default;

    DWORD type;
    std::string bytes;
};

void PrintTo(const RawValue& value, std::ostream* stream);

// Points a predefined key of this process at an empty throwaway key, and reaches below it with plain registry calls.
class CRedirectedHive
{
public:
    explicit CRedirectedHive(HKEY hive);
    ~CRedirectedHive();

    // Both create the keys on the way.
    UniqueKey CreateKey(const std::wstring& path) const;
    void Write(const std::wstring& path, const std::wstring& name, const RawValue& value) const;

    bool HasKey(const std::wstring& path) const;
    std::optional<RawValue> Read(const std::wstring& path, const std::wstring& name) const;
    // Every value below the key, by the path of its key relative to that one and its name.
    using Snapshot = std::map<std::pair<std::wstring, std::wstring>, RawValue>;
    Snapshot TakeSnapshot(const std::wstring& path) const;
    void DeleteKey(const std::wstring& path) const;

private:
    HKEY m_hive;
    UniqueKey m_root;
};
} // namespace Testing

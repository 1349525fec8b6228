#include "tests/support/RedirectedHive.h"

#include "foundation/SafeFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Testing
{
namespace
{
void Check(LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("registry error " + std::to_string(status));
}

UniqueKey Create(HKEY parent, const wchar_t* path)
{
    UniqueKey key;
    Check(RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(), nullptr));
    return key;
}

void AddToSnapshot(HKEY key, const std::wstring& path, CRedirectedHive::Snapshot& snapshot)
{
    DWORD values = 0, longestName = 0, longestData = 0;
    Check(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName,
                           &longestData, nullptr, nullptr));
    for (DWORD index = 0; index < values; ++index)
    {
        std::wstring name(longestName + 1, L'\0');
        DWORD nameLength = longestName + 1;
        RawValue value{};
        value.bytes.resize(longestData);
        DWORD size = longestData;
        Check(RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &value.type,
                            reinterpret_cast<BYTE*>(value.bytes.data()), &size));
        name.resize(nameLength);
        value.bytes.resize(size);
        snapshot.emplace(std::pair(path, name), std::move(value));
    }

    wchar_t name[256];
    for (DWORD index = 0; RegEnumKeyW(key, index, name, std::size(name)) == ERROR_SUCCESS; ++index)
    {
        UniqueKey below;
        Check(RegOpenKeyExW(key, name, 0, KEY_READ, below.Put()));
        AddToSnapshot(below.Get(), path.empty() ? name : path + L"\\" + name, snapshot);
    }
}

// Opened before any hive is redirected, so that one throwaway key never lands inside another.
HKEY ThrowawayParent()
{
    static const UniqueKey parent = Create(HKEY_CURRENT_USER, L"Software");
    return parent.Get();
}
} // namespace

void PrintTo(const RawValue& value, std::ostream* stream)
{
    *stream << "type " << value.type << ", " << testing::PrintToString(value.bytes);
}

CRedirectedHive::CRedirectedHive(HKEY hive) : m_hive(hive)
{
    const auto name = FixedText<64>::Format(L"ZentrelTest-%lu-%p", GetCurrentProcessId(), hive);
    // Process ids come round again, and a test that was killed leaves its key.
    RegDeleteTreeW(ThrowawayParent(), name.c_str());
    m_root = Create(ThrowawayParent(), name.c_str());
    Check(RegOverridePredefKey(m_hive, m_root.Get()));
}

CRedirectedHive::~CRedirectedHive()
{
    RegOverridePredefKey(m_hive, nullptr);
    RegDeleteTreeW(m_root.Get(), nullptr);
    RegDeleteKeyW(m_root.Get(), L"");
}

UniqueKey CRedirectedHive::CreateKey(const std::wstring& path) const
{
    return Create(m_root.Get(), path.c_str());
}

void CRedirectedHive::Write(const std::wstring& path, const std::wstring& name, const RawValue& value) const
{
    // Wine looks behind a text for a terminator, and stores one that it finds there.
    const std::string padded = value.bytes + "pad";
    Check(RegSetValueExW(CreateKey(path).Get(), name.c_str(), 0, value.type,
                         reinterpret_cast<const BYTE*>(padded.data()), value.bytes.size()));
}

bool CRedirectedHive::HasKey(const std::wstring& path) const
{
    UniqueKey key;
    return RegOpenKeyExW(m_root.Get(), path.c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

std::optional<RawValue> CRedirectedHive::Read(const std::wstring& path, const std::wstring& name) const
{
    UniqueKey key;
    RawValue value{};
    DWORD size = 0;
    if (RegOpenKeyExW(m_root.Get(), path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS ||
        RegQueryValueExW(key.Get(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;

    value.bytes.resize(size);
    Check(RegQueryValueExW(key.Get(), name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()),
                           &size));
    return value;
}

CRedirectedHive::Snapshot CRedirectedHive::TakeSnapshot(const std::wstring& path) const
{
    UniqueKey key;
    Check(RegOpenKeyExW(m_root.Get(), path.c_str(), 0, KEY_READ, key.Put()));
    Snapshot snapshot;
    AddToSnapshot(key.Get(), {}, snapshot);
    return snapshot;
}

void CRedirectedHive::DeleteKey(const std::wstring& path) const
{
    Check(RegDeleteTreeW(m_root.Get(), path.c_str()));
}
} // namespace Testing

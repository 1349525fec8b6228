/*
 * Decides which product identity the settings are opened under. `IsAppReady` first reads a number
 * at the family's key, then goes through the subkeys for one that holds a key named after the
 * product with an `AppIsReady` value. `ResolveProductDesc` turns the answer into the caller's
 * description, the installed one, or the installed one under the family's names.
 */
#include "settings/ProductCohabitation.h"

#include "foundation/product/ProductInfo.h"
#include "foundation/win32/UniqueHandle.h"

#include <optional>

namespace
{
constexpr DWORD kLeastCohabiting = 2;

// Empty on failure.
UniqueKey OpenForReading(HKEY parent, const wchar_t* path)
{
    HKEY key = nullptr;
    // Asks for the 64-bit view, so that a 32-bit process reads the same keys as a 64-bit one.
    if (RegOpenKeyExW(parent, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return {};
    return UniqueKey(key);
}

// Of any registry type. A value of fewer than four bytes is padded with zeros.
std::optional<DWORD> ReadNumber(const UniqueKey& key, const wchar_t* name)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    // A value longer than four bytes makes the query fail, and so counts as absent.
    if (!key ||
        RegQueryValueExW(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

std::optional<DWORD> ReadAnnouncement(HKEY family, DWORD index, const std::wstring& product)
{
    // Registry key names have at most 255 characters, so each fits with its terminator.
    wchar_t name[264];
    if (RegEnumKeyW(family, index, name, std::size(name)) != ERROR_SUCCESS)
        return std::nullopt;
    const UniqueKey member = OpenForReading(family, name);
    if (!member)
        return std::nullopt;
    return ReadNumber(OpenForReading(member.Get(), product.c_str()), L"AppIsReady");
}
} // namespace

bool ProductCohabitation::IsAppReady(const ProductIdentity& description)
{
    const UniqueKey family = OpenForReading(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorvex");
    // A missing key or value counts as 0, which is below 2.
    if (ReadNumber(family, L"ProductCohabitation").value_or(0) < kLeastCohabiting)
        return false;

    DWORD count = 0;
    if (RegQueryInfoKeyW(family.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;

    // Subkeys without an announcement are passed over. If the first one found holds 0, the answer
    // is false, even when a later one holds 1.
    for (DWORD index = 0; index < count; ++index)
        if (const std::optional<DWORD> ready = ReadAnnouncement(family.Get(), index, description.product))
            return *ready == 1;
    return false;
}

ProductIdentity ResolveProductDesc(const ProductIdentity& description)
{
    const bool ready = ProductCohabitation::IsAppReady(description);
    if (ready && !description.company.empty())
        return description;

    ProductIdentity installed;
    const ErrorCode code = DataSystem::GetProductDesc(installed);
    // A ready product comes this far only when its description names no company.
    if (ready)
        return installed;
    if (Failed(code))
        return description;

    installed.company = L"Quorvex";
    installed.product = Orbelan::GetProductInfoT(PKEY_SettingsProductName, kDefaultSettingsProductName).strValue;
    return installed;
}

#include "storagesystem/registry/StoreDelegate.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/EnumItems.h"
#include "storagesystem/registry/io/NativeTypes.h"

#include <new>

namespace StorageSystem::Registry
{
namespace
{
// The longest names that the registry allows, and the terminator.
constexpr DWORD kKeyNameSize = 255 + 1;
constexpr DWORD kValueNameSize = 16383 + 1;
// Enough for most values, which spares them the heap.
constexpr DWORD kShortValueNameSize = 64;

class CRegistryValueEnumItem final : public Common::CExtensible<IRegistryValueEnumItem>
{
public:
    CRegistryValueEnumItem(const wchar_t* name, const NativeTypeInfo& row) : m_name(name), m_row(row)
    {
        RegisterInterface<IValueEnumItem>(this);
        RegisterInterface<IRegistryValueEnumItem>(this);
    }

    const wchar_t* GetName() const override { return m_name; }
    const TypeDescriptor* GetType() const override { return m_row.type; }
    DWORD GetRegistryType() const override { return m_row.registryType; }

private:
    const wchar_t* m_name;
    const NativeTypeInfo& m_row;
};

class CFirstItemFinder final : public IEnumTarget
{
public:
    ErrorCode OnEnumeratedItem(Common::IExtensible& /*item*/, bool& stop) override
    {
        found = stop = true;
        return ErrorCode::NoError;
    }

    bool found = false;
};
} // namespace

ErrorCode CStoreDelegate::EnumStores(IEnumTarget& target) const
{
    for (DWORD index = 0;; ++index)
    {
        wchar_t name[kKeyNameSize];
        DWORD size = kKeyNameSize;
        const LSTATUS status = RegEnumKeyExW(m_key.Get(), index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return ErrorCode::NoError;
        if (status != ERROR_SUCCESS)
        {
            Log(LogLevel::Error, kLogChannel, L"Error while enumerating subkeys of Registry key %s", m_owner.GetName());
            return ReportSystemError("StorageSystem::Registry::CStoreDelegate::EnumStores", status, "RegEnumKeyExW");
        }
        if (const auto end = OfferItem(target, CStoreEnumItem(name)))
            return *end;
    }
}

ErrorCode CStoreDelegate::EnumValues(IEnumTarget& target) const
{
    wchar_t shortName[kShortValueNameSize];
    std::unique_ptr<wchar_t[]> longName;
    for (DWORD index = 0;;)
    {
        wchar_t* name = longName ? longName.get() : shortName;
        DWORD size = longName ? kValueNameSize : kShortValueNameSize;
        DWORD type = REG_NONE;
        const LSTATUS status = RegEnumValueW(m_key.Get(), index, name, &size, nullptr, &type, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return ErrorCode::NoError;
        if (status == ERROR_MORE_DATA && !longName)
        {
            longName.reset(new (std::nothrow) wchar_t[kValueNameSize]);
            if (!longName)
                return ReportError("CAutoReleaseT<unsigned short>::Alloc", ErrorCode::OutOfMemory);
            continue;
        }
        if (status != ERROR_SUCCESS)
            return ReportSystemError("StorageSystem::Registry::CStoreDelegate::EnumValues", status, "RegEnumValueW");

        const NativeTypeInfo* row = nullptr;
        if (const ErrorCode code = GetNativeTypeInfo(type, row); Failed(code))
            return code;
        if (const auto end = OfferItem(target, CRegistryValueEnumItem(name, *row)))
            return *end;
        ++index;
    }
}

bool CStoreDelegate::IsEmpty() const
{
    CFirstItemFinder finder;
    return !Failed(EnumValues(finder)) && !finder.found && !Failed(EnumStores(finder)) && !finder.found;
}
} // namespace StorageSystem::Registry

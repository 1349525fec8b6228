#include "storagesystem/registry/RegistryProperties.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/EnumItems.h"
#include "storagesystem/registry/io/NativeTypes.h"
#include "storagesystem/registry/values/BuiltInCasters.h"

namespace StorageSystem::Registry
{
namespace
{
const wchar_t* FindPredefinedKeyName(HKEY key)
{
    const std::pair<HKEY, const wchar_t*> names[] = {
        {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},
        {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
        {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},
        {HKEY_USERS, L"HKEY_USERS"},
        {HKEY_PERFORMANCE_DATA, L"HKEY_PERFORMANCE_DATA"},
        {HKEY_PERFORMANCE_TEXT, L"HKEY_PERFORMANCE_TEXT"},
        {HKEY_PERFORMANCE_NLSTEXT, L"HKEY_PERFORMANCE_NLSTEXT"},
        {HKEY_CURRENT_CONFIG, L"HKEY_CURRENT_CONFIG"},
        {HKEY_DYN_DATA, L"HKEY_DYN_DATA"},
        {HKEY_CURRENT_USER_LOCAL_SETTINGS, L"HKEY_CURRENT_USER_LOCAL_SETTINGS"},
    };
    for (const auto& [predefined, name] : names)
        if (predefined == key)
            return name;
    return nullptr;
}
} // namespace

CProperties::CProperties(const StorageSystemParams& params)
    : m_keyAccessRights(params.keyAccessRights), m_securityAttributes(params.securityAttributes),
      m_allocator(params.allocator), m_flags(params.flags)
{
    RegisterInterface<IProperties>(this);
    RegisterInterface<IRegistryProperties>(this);
}

Capabilities CProperties::GetCapabilities() const
{
    return Capabilities::SupportsVolatile | Capabilities::SupportsPersistent | Capabilities::SupportsNotifications;
}

ErrorCode CProperties::EnumTypes(IEnumTarget& target) const
{
    for (const NativeTypeInfo& row : GetNativeTypes())
        if (const auto end = OfferItem(target, CTypeEnumItem(row.type, true)))
            return *end;
    for (const BuiltInCasterEntry& row : GetBuiltInCasters(m_flags))
        if (const auto end = OfferItem(target, CTypeEnumItem(row.valueType, false)))
            return *end;
    return ErrorCode::NoError;
}

ErrorCode CProperties::SetPath(HKEY root, const wchar_t* path)
{
    constexpr const char* kFunction = "StorageSystem::Registry::CProperties::SetPath";
    const wchar_t* rootName = FindPredefinedKeyName(root);
    if (!rootName)
        return ReportError(kFunction, ErrorCode::InvalidParameter, L"Unknown Registry predefined key 0x%p", root);
    try
    {
        m_displayPath = std::wstring(rootName) + L'\\' + path + L'\\';
        return ErrorCode::NoError;
    }
    catch (const std::bad_alloc&)
    {
        return ReportError(kFunction, ErrorCode::OutOfMemory);
    }
}
} // namespace StorageSystem::Registry

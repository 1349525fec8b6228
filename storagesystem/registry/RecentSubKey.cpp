#include "storagesystem/registry/RecentSubKey.h"

namespace StorageSystem::Registry
{
SubKeyShortcut CRecentSubKey::Open(HKEY parent, const wchar_t* subKey, IfMissing ifMissing) noexcept
try
{
    if (!subKey)
        return {};
    const CScopedLock lock(m_lock);
    if (m_key && m_subKey == subKey)
        return m_key;

    constexpr REGSAM kAccess = KEY_QUERY_VALUE | KEY_SET_VALUE;
    UniqueKey key;
    const LSTATUS status =
        ifMissing == IfMissing::Create
            ? RegCreateKeyExW(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, key.Put(), nullptr)
            : RegOpenKeyExW(parent, subKey, 0, kAccess, key.Put());
    if (status != ERROR_SUCCESS)
        return {};

    m_key.reset();
    m_subKey = subKey;
    m_key = std::make_shared<const UniqueKey>(std::move(key));
    return m_key;
}
catch (const std::bad_alloc&)
{
    return {};
}
} // namespace StorageSystem::Registry

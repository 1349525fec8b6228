#pragma once

#include "storagesystem/PathHelper.h"
#include "storagesystem/registry/RecentSubKey.h"
#include "storagesystem/registry/RegistryInterfaces.h"

#include <memory>

namespace StorageSystem::Registry
{
class CChangeNotifier;

// The work on the key of one store. Its operations are those of `IStore` and `IRegistryStore`.
class CStoreDelegate
{
public:
    CStoreDelegate(IStore& owner, const CPathHelper& path) : m_owner(owner), m_path(path) {}
    ~CStoreDelegate() { Close(); }

    // The mask is a prepared one.
    ErrorCode Open(HKEY parent, const wchar_t* subKey, AccessMask mask);
    // Also drops the monitors that their users failed to unqueue.
    void Close();

    AccessMask GetAccessMask() const { return m_mask; }
    ErrorCode OpenOrCreateSubKey(HKEY parent, const wchar_t* subKey, UniqueKey& key) const;

    ErrorCode OpenStore(const wchar_t* path, NodeRef<IStore>& store, AccessMask mask);
    ErrorCode DeleteStore(const wchar_t* path);
    ErrorCode OpenValue(const wchar_t* path, NodeRef<IValue>& value, AccessMask mask, const TypeDescriptor* type,
                        const void* defaultData, std::size_t defaultSize);
    ErrorCode DeleteValue(const wchar_t* path);

    ErrorCode EnumStores(IEnumTarget& target) const;
    ErrorCode EnumValues(IEnumTarget& target) const;
    bool IsEmpty() const;

    ErrorCode QueueMonitor(IMonitor& monitor);
    ErrorCode UnqueueMonitor(IMonitor& monitor);

private:
    IStore& m_owner;
    const CPathHelper& m_path;
    AccessMask m_mask = AccessMask::None;
    REGSAM m_keyAccess = 0;
    UniqueKey m_key;
    CRecentSubKey m_recentSubKey;
    // Exists while there is a monitor. Guarded by the tree lock.
    std::shared_ptr<CChangeNotifier> m_notifier;
};
} // namespace StorageSystem::Registry

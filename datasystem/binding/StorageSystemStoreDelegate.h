#pragma once

#include "datasystem/binding/StorageSystemItemDelegate.h"
#include "datasystem/tree/StoreDelegate.h"

namespace DataSystem
{
// A store that is bound to storage. One whose model has flags of its own opens a storage store; the others are paths in
// the nearest such store above them, and share its rights, capabilities and cache mode.
//
// The topmost automatically updated store of a branch watches its storage store, and updates the branch on a pool
// thread when it changes.
class CStorageSystemStoreDelegate final : public CStoreDelegate,
                                          public CStorageSystemItemDelegate<IStorageSystemStore>,
                                          private StorageSystem::IMonitor
{
public:
    CStorageSystemStoreDelegate(IDataItem& owner, IStoreModel& model, IDataStore& parent);

    ErrorCode Initialize() override;
    void Uninitialize() override;
    void SetOpenMode(EOpenMode mode) override;
    ErrorCode AttachItem(IDataItem& item) override;

    EStoreModelFlags GetStoreFlags() const override;
    EStoreRights GetRights() const override { return m_rights; }
    EStoreCapabilities GetCapabilities() const override { return m_capabilities; }

    StorageSystem::IStore* GetOpenedStore() const override { return m_openedStore.Get(); }
    EValueCacheMode GetValueCacheMode() const override { return m_cacheMode; }
    StorageSystem::AccessMask GetAccessMask() const override { return m_accessMask; }

private:
    ErrorCode OnEvent(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions) override;
    void OnChange(StorageSystem::ChangeKind kind) override;

    ErrorCode OpenOwnStore();
    void DeriveCapabilities();
    void InheritCapabilities();
    void Close();

    const EStoreModelFlags m_modelFlags;
    const StorageSystem::AccessMask m_accessMask;
    StorageSystem::NodeRef<StorageSystem::IStore> m_openedStore;
    EStoreRights m_rights = EStoreRights::None;
    EStoreCapabilities m_capabilities = EStoreCapabilities::None;
    EValueCacheMode m_cacheMode = EValueCacheMode::KeepRead;
};
} // namespace DataSystem

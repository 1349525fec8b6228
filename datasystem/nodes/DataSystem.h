#pragma once

#include "datasystem/binding/BindingInterfaces.h"
#include "datasystem/nodes/StoreNode.h"

namespace DataSystem
{
class IReleaseHandler
{
public:
    // Called once, by the thread that dropped the last reference, under the tree lock and while the tree is still
    // whole. A reference taken here cannot be kept, and no other thread can enter the tree meanwhile.
    virtual void OnFinalRelease(IDataSystem& system) = 0;

protected:
    ~IReleaseHandler() = default;
};

// The root of a tree. A schema derives from it and lists the first-level categories as indexers.
//
// It is made with `new`, starts with its creator's reference, and is inert until `Initialize`.
class CDataSystem : public AStoreNode<IDataSystem, CStoreDelegate>, public IStorageSystemStore
{
public:
    // The handler may be null.
    CDataSystem(IStoreModel& model, EDataSystemFlags flags, StorageSystem::IStore& storage, IReleaseHandler* handler);
    ~CDataSystem() override;

    EDataSystemFlags GetDataSystemFlags() const final { return m_flags; }
    CCriticalSection& GetLock() const final { return m_delegate.GetLock(); }

    const wchar_t* GetStoragePath() const final { return L"/"; }
    StorageSystem::IStore* GetStorageBase() const final { return m_storage.Get(); }
    IDataStore* GetStorageOwner() final { return this; }
    StorageSystem::IStore* GetOpenedStore() const final { return m_storage.Get(); }
    EValueCacheMode GetValueCacheMode() const final { return EValueCacheMode::None; }
    StorageSystem::AccessMask GetAccessMask() const final { return StorageSystem::AccessMask::None; }

private:
    void OnDestroy() final;

    const EDataSystemFlags m_flags;
    IReleaseHandler* const m_releaseHandler;
    // Also keeps the tree lock alive.
    const StorageSystem::NodeRef<StorageSystem::IStore> m_storage;
};
} // namespace DataSystem

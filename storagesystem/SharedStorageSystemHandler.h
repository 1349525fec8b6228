#pragma once

#include "storagesystem/ProductStorageSystem.h"

#include <map>

namespace ProductStorageSystem
{
// Lists the shared storage systems without holding them. Its lock may be taken under a tree lock, never the other way
// round.
class CSharedStorageSystemHandler final : private StorageSystem::IFinalReleaseHandler
{
public:
    static CSharedStorageSystemHandler& Instance();

    // Hands the listed storage system, or a new one, to an empty holder.
    ErrorCode QueryStorageSystem(StorageScope scope, StorageSystem::AccessMask mask, const ProductIdentity& description,
                                 StorageSystem::NodeRef<StorageSystem::IStorageSystem>& system);

private:
    struct SharedStorageEntry
    {
        StorageScope scope;
        StorageSystem::AccessMask mask;
        ProductIdentity description;
    };

    void OnFinalRelease(StorageSystem::IStorageSystem& system) override;

    CCriticalSection m_lock;
    std::map<StorageSystem::IStorageSystem*, SharedStorageEntry> m_cache;
};
} // namespace ProductStorageSystem

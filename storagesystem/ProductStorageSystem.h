#pragma once

#include "foundation/product/ProductIdentity.h"
#include "storagesystem/Interfaces.h"

#include <string>

// The registry storage of one product, in the 64-bit view. Any thread may call these.
namespace ProductStorageSystem
{
// Every value other than `Machine` means the current user.
enum class StorageScope : std::uint32_t
{
    User = 0,
    Machine = 1,
};

// The product's key below its hive. Throws when memory runs out.
std::wstring BuildRegistryPath(const ProductIdentity& description);

// Without security attributes, created keys give full access to interactive users, administrators, the local service
// and application packages. The handler and the attributes may be null, and must outlive the storage system.
ErrorCode CreateStorageSystem(StorageScope scope, StorageSystem::NodeRef<StorageSystem::IStorageSystem>& system,
                              const ProductIdentity& description, StorageSystem::AccessMask mask,
                              StorageSystem::IFinalReleaseHandler* handler, SECURITY_ATTRIBUTES* security,
                              bool applySecurity);

// A store in a storage system of its own. The mask serves both.
ErrorCode OpenStore(StorageScope scope, const wchar_t* path, StorageSystem::NodeRef<StorageSystem::IStore>& store,
                    const ProductIdentity& description, StorageSystem::AccessMask mask,
                    StorageSystem::IFinalReleaseHandler* handler, SECURITY_ATTRIBUTES* security);

// The one storage system of this process for the scope, the mask and the description, for as long as anyone holds it.
ErrorCode GetSharedStorageSystem(StorageScope scope, StorageSystem::AccessMask mask, const ProductIdentity& description,
                                 StorageSystem::NodeRef<StorageSystem::IStorageSystem>& system);

// A store in the shared storage system.
ErrorCode OpenSharedStore(StorageScope scope, const wchar_t* path, StorageSystem::NodeRef<StorageSystem::IStore>& store,
                          const ProductIdentity& description, StorageSystem::AccessMask mask);
} // namespace ProductStorageSystem

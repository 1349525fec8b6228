#pragma once

#include "storagesystem/registry/RegistryInterfaces.h"

namespace StorageSystem::Registry
{
// The security attributes and the allocator must outlive the storage system.
struct StorageSystemParams
{
    // A predefined key.
    HKEY root;
    // Below the root, in native form.
    const wchar_t* path;
    REGSAM keyAccessRights;
    SECURITY_ATTRIBUTES* securityAttributes;
    IAllocator& allocator;
    StorageFlags flags;
};

// The handler may be null, and is never called for a failed opening. `applySecurity` is refused as `NotImplemented`.
ErrorCode OpenStorageSystem(const StorageSystemParams& params, NodeRef<IStorageSystem>& system, AccessMask mask,
                            IFinalReleaseHandler* handler, bool applySecurity);
} // namespace StorageSystem::Registry

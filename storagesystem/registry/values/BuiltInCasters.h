#pragma once

#include "storagesystem/registry/values/NativeValue.h"

#include <span>

namespace StorageSystem::Registry
{
// How one arithmetic type is stored.
struct BuiltInCasterEntry
{
    const TypeDescriptor* valueType;
    const TypeDescriptor* registryType;
    // Empty when there is no room.
    NodeRef<IRegistryValue> (*factory)(IStore& store, const TypeDescriptor* valueType);
};

std::span<const BuiltInCasterEntry> GetBuiltInCasters(StorageFlags flags);

// The first row that the type is compatible with, or null.
const BuiltInCasterEntry* FindBuiltInCaster(StorageFlags flags, const TypeDescriptor* type);
} // namespace StorageSystem::Registry

#pragma once

#include "foundation/types/TypeDescriptor.h"
#include "storagesystem/registry/io/TypeIOHandler.h"

#include <span>

namespace StorageSystem::Registry
{
// A type that the registry stores without a conversion.
struct NativeTypeInfo
{
    DWORD registryType;
    const TypeDescriptor* type;
    const ITypeIOHandler& handler;
    // What a value without a default of its own is created with, in its stored form.
    std::span<const std::byte> defaultData;
};

std::span<const NativeTypeInfo> GetNativeTypes();

bool IsNativeType(const TypeDescriptor* type);

// `NotSupported` when there is no such row.
ErrorCode GetNativeTypeInfo(DWORD registryType, const NativeTypeInfo*& row);
ErrorCode GetNativeTypeInfo(const TypeDescriptor* type, const NativeTypeInfo*& row);
} // namespace StorageSystem::Registry

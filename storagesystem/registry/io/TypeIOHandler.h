#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/win32/UniqueHandle.h"
#include "storagesystem/Allocator.h"

#include <cstdint>
#include <string>

namespace StorageSystem::Registry
{
// Where a value lies.
struct RegistryValueInfo
{
    // Null for a value of the parent key itself, as the registry wants it.
    const wchar_t* SubKeyOrNull() const { return subKey.empty() ? nullptr : subKey.c_str(); }

    HKEY parentKey = nullptr;
    // When set, it stands for the parent key and the sub-key.
    UniqueKey ownKey;
    // With its trailing backslash, or empty.
    std::wstring subKey;
    std::wstring name;
    IAllocator* allocator = nullptr;
};

// Moves the data of one registry type, as the operations of `IValue` promise. It has no state.
class ITypeIOHandler
{
public:
    virtual ErrorCode Read(const RegistryValueInfo& info, void* buffer, std::uint32_t bytes) const = 0;
    virtual ErrorCode ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                                  std::size_t* size) const = 0;
    virtual ErrorCode Write(const RegistryValueInfo& info, const void* data, std::uint32_t bytes) const = 0;

protected:
    ~ITypeIOHandler() = default;
};
} // namespace StorageSystem::Registry

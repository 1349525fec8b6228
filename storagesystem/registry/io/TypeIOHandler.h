#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/win32/UniqueHandle.h"
#include "storagesystem/Allocator.h"
#include "storagesystem/registry/RecentSubKey.h"

#include <cstdint>
#include <string>

namespace StorageSystem::Registry
{
// Where a value lies.
struct RegistryValueInfo
{
    // Calls `call(key, subKey)` on the shortest way there. The sub-key is null for a value of that key itself.
    template <class Call>
    LSTATUS Reach(Call call) const
    {
        if (ownKey)
            return call(ownKey.Get(), nullptr);
        return CallOnSubKey(parentKey, subKey.empty() ? nullptr : subKey.c_str(), shortcut, call);
    }

    HKEY parentKey = nullptr;
    // When set, it stands for the parent key and the sub-key.
    UniqueKey ownKey;
    // With its trailing backslash, or empty.
    std::wstring subKey;
    SubKeyShortcut shortcut;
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

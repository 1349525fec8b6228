#pragma once

#include "storagesystem/registry/io/IOHandlers.h"

namespace StorageSystem::Registry
{
// Lists of texts, which callers see as null-terminated arrays of pointers. An empty text ends a list.
class CMultiSZIOHandler final : public ITypeIOHandler
{
public:
    // Always `NotSupported`.
    ErrorCode Read(const RegistryValueInfo& info, void* buffer, std::uint32_t bytes) const override;
    // Always gives a new block: the array, and behind it the texts.
    ErrorCode ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                          std::size_t* size) const override;
    // Null data is an empty list. The byte count is not used.
    ErrorCode Write(const RegistryValueInfo& info, const void* data, std::uint32_t bytes) const override;

private:
    CVarSizeIOHandler m_raw{REG_MULTI_SZ, RRF_RT_REG_MULTI_SZ};
};
} // namespace StorageSystem::Registry

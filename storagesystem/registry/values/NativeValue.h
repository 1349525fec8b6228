#pragma once

#include "storagesystem/Node.h"
#include "storagesystem/registry/RegistryInterfaces.h"
#include "storagesystem/registry/io/NativeTypes.h"

namespace StorageSystem::Registry
{
// The rights that only a value with a stated type can have. It takes all of them to reset a value of the wrong type.
inline constexpr AccessMask kModifyingAccess = AccessMask::Write | AccessMask::Create | AccessMask::ResetWrongType;

// A value that is read and written as it is stored, and the base of those that convert.
class CNativeValue : public ANode<IRegistryValue>
{
public:
    explicit CNativeValue(IStore& store);

    AccessMask GetAccessMask() const final { return m_mask; }
    const TypeDescriptor* GetType() const override { return GetNativeType(); }
    bool IsTypeCompatible(const TypeDescriptor* type) final;
    const TypeDescriptor* GetNativeType() const final { return m_row ? m_row->type : nullptr; }
    ErrorCode Read(void* buffer, std::uint32_t bytes) override;
    ErrorCode ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size) override;
    ErrorCode Write(const void* data, std::uint32_t bytes) override;
    ErrorCode Initialize(const ValueInitParams& params, AccessMask mask) final;
    void Close() final;

private:
    // Gives the row of the stored value, or null when that is missing or is to be reset.
    ErrorCode RegTestValue(const ValueInitParams& params, AccessMask mask, const NativeTypeInfo*& row) const;

    ErrorCode Locate(const ValueInitParams& params);
    ErrorCode WriteDefault(const ValueInitParams& params);
    ErrorCode CheckReadAccess(const char* function) const;

    RegistryValueInfo m_info;
    AccessMask m_mask = AccessMask::None;
    const NativeTypeInfo* m_row = nullptr;
};

// A value that still has to be initialised, and the type of what it will store.
struct NewValue
{
    NodeRef<IRegistryValue> value;
    const TypeDescriptor* nativeType = nullptr;
};
} // namespace StorageSystem::Registry

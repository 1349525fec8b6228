#pragma once

#include "storagesystem/registry/values/CasterValueBase.h"
#include "storagesystem/serializers/Serializer.h"

namespace StorageSystem::Registry
{
// A value that a serializer converts: to a REG_BINARY for the default serializer, to a REG_SZ for every other.
class CCompoundSerializerValue final : public ACasterValueBase
{
public:
    CCompoundSerializerValue(IStore& store, const TypeDescriptor* valueType, const ISerializer& serializer)
        : ACasterValueBase(store, valueType), m_serializer(serializer)
    {
    }

    static const TypeDescriptor* GetNativeTypeFor(const ISerializer& serializer);

    // Data that converts to no bytes at all passes unconverted through `ReadRealloc` and `Write`.
    ErrorCode Read(void* buffer, std::uint32_t bytes) override;
    ErrorCode ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size) override;
    ErrorCode Write(const void* data, std::uint32_t bytes) override;

private:
    ErrorCode Serialize(const void* source, std::size_t sourceBytes, void* destination, std::size_t& bytes) const;
    ErrorCode Deserialize(const ReadBuffer& stored, void* destination, std::size_t& bytes) const;

    const ISerializer& m_serializer;
};
} // namespace StorageSystem::Registry

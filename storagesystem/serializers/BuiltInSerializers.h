#pragma once

#include "storagesystem/serializers/Serializer.h"

namespace StorageSystem
{
// A serializer whose binary form is the value's bytes as they lie in memory.
class ASerializerBase : public Common::CExtensible<ISerializer>
{
public:
    std::uint32_t GetId() const final { return m_id; }
    ErrorCode ToBinary(const TypeDescriptor* type, const void* source, std::size_t sourceBytes, void* destination,
                       std::size_t& bytes) const override;
    ErrorCode FromBinary(const TypeDescriptor* type, const void* source, std::size_t sourceBytes, void* destination,
                         std::size_t& bytes) const override;

protected:
    explicit ASerializerBase(std::uint32_t id) : m_id(id) { RegisterInterface<ISerializer>(this); }

private:
    const std::uint32_t m_id;
};

// Copes with every type that is no pointer, and has no text form.
class CDefaultSerializer final : public ASerializerBase
{
public:
    static constexpr std::uint32_t kId = 1;

    static CDefaultSerializer& Instance();

    bool CanSerialize(const TypeDescriptor* type, bool& exact) const override;
    ErrorCode ToString(const TypeDescriptor*, const void*, std::size_t, void*, std::size_t&) const override;
    ErrorCode FromString(const TypeDescriptor*, const void*, std::size_t, void*, std::size_t&) const override;

private:
    CDefaultSerializer() : ASerializerBase(kId) {}
};

// GUIDs as braced upper-case text.
class CGuidSerializer final : public ASerializerBase
{
public:
    static constexpr std::uint32_t kId = 2;

    static CGuidSerializer& Instance();

    bool CanSerialize(const TypeDescriptor* type, bool& exact) const override;
    ErrorCode ToString(const TypeDescriptor* type, const void* source, std::size_t sourceBytes, void* destination,
                       std::size_t& bytes) const override;
    ErrorCode FromString(const TypeDescriptor* type, const void* source, std::size_t sourceBytes, void* destination,
                         std::size_t& bytes) const override;

private:
    CGuidSerializer() : ASerializerBase(kId) {}
};
} // namespace StorageSystem

#pragma once

#include "storagesystem/registry/values/CasterValueBase.h"

// Values of the arithmetic types that the registry lacks. Each reads and writes one number, whatever byte count it
// is given.
namespace StorageSystem::Registry
{
class CBuiltInCasterValue : public ACasterValueBase
{
public:
    // Gives the number, never its stored form.
    ErrorCode ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size) final;

protected:
    using ACasterValueBase::ACasterValueBase;
};

// The bits of the number, in the low end of a REG_DWORD or REG_QWORD. They are extended with zeros, also for a
// negative number: other processes read them that way.
class CBitsCasterValue : public CBuiltInCasterValue
{
public:
    CBitsCasterValue(IStore& store, const TypeDescriptor* valueType) : CBuiltInCasterValue(store, valueType) {}

    ErrorCode Read(void* buffer, std::uint32_t bytes) override;
    ErrorCode Write(const void* data, std::uint32_t bytes) final;
};

// Any low byte other than 0 reads as true.
class CBoolCasterValue final : public CBitsCasterValue
{
public:
    using CBitsCasterValue::CBitsCasterValue;

    ErrorCode Read(void* buffer, std::uint32_t bytes) override;
};

// A floating-point number as decimal text with six places, in a REG_SZ.
class CTextCasterValue final : public CBuiltInCasterValue
{
public:
    CTextCasterValue(IStore& store, const TypeDescriptor* valueType) : CBuiltInCasterValue(store, valueType) {}

    // An empty text succeeds and leaves the number as it was.
    ErrorCode Read(void* buffer, std::uint32_t bytes) override;
    // `OutOfBounds` for a number of more than 31 characters.
    ErrorCode Write(const void* data, std::uint32_t bytes) override;

private:
    // The other two types both have the format of a `double`.
    bool IsFloat() const { return GetType()->GetSize() == sizeof(float); }
    ErrorCode Report(const char* operation, ErrorCode code) const;
};
} // namespace StorageSystem::Registry

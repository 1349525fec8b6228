#pragma once

#include "storagesystem/registry/io/ReallocBuffer.h"
#include "storagesystem/registry/values/NativeValue.h"

namespace StorageSystem::Registry
{
// A value whose caller sees another type than the registry does.
class ACasterValueBase : public CNativeValue
{
public:
    const TypeDescriptor* GetType() const final { return m_valueType; }

protected:
    ACasterValueBase(IStore& store, const TypeDescriptor* valueType) : CNativeValue(store), m_valueType(valueType) {}

    ErrorCode ReadStored(ReadBuffer& stored);

    // Makes the buffer hold what is needed, and not more than twice that if it can.
    ErrorCode BufferRealloc(CReallocBuffer& buffer, std::size_t needed) const;
    // Whether `BufferRealloc` leaves the buffer as it is.
    static bool HoldsClosely(const CReallocBuffer& buffer, std::size_t needed);
    // The failure of `BufferRealloc`.
    ErrorCode ReportNoRoom() const;

    // The stored type as it appears in the names under which failures are reported.
    const char* GetStorageName() const;

private:
    const TypeDescriptor* const m_valueType;
};
} // namespace StorageSystem::Registry

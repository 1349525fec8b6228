#pragma once

#include "foundation/Extensible.h"
#include "foundation/types/TypeDescriptor.h"

namespace StorageSystem
{
// Turns values into bytes or text, and back. It has no state, so any thread may use it.
class ISerializer : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{361034AA-9D64-49E2-991D-6228148133C0}"_guid;

    // `exact` tells a serializer made for the type from one that merely copes with it.
    virtual bool CanSerialize(const TypeDescriptor* type, bool& exact) const = 0;
    virtual std::uint32_t GetId() const = 0;

    // `bytes` brings the room in the destination and takes the size of the result. Without a destination only that
    // size is worked out; too little room is `OutOfBounds`. Texts are terminated, and their size counts the terminator.
    virtual ErrorCode ToBinary(const TypeDescriptor* type, const void* source, std::size_t sourceBytes,
                               void* destination, std::size_t& bytes) const = 0;
    virtual ErrorCode ToString(const TypeDescriptor* type, const void* source, std::size_t sourceBytes,
                               void* destination, std::size_t& bytes) const = 0;
    virtual ErrorCode FromBinary(const TypeDescriptor* type, const void* source, std::size_t sourceBytes,
                                 void* destination, std::size_t& bytes) const = 0;
    virtual ErrorCode FromString(const TypeDescriptor* type, const void* source, std::size_t sourceBytes,
                                 void* destination, std::size_t& bytes) const = 0;

protected:
    ~ISerializer() = default;
};
} // namespace StorageSystem

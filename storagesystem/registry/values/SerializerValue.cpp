#include "storagesystem/registry/values/SerializerValue.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/FunctionName.h"
#include "storagesystem/serializers/BuiltInSerializers.h"

namespace StorageSystem::Registry
{
namespace
{
bool StoresBytes(const ISerializer& serializer)
{
    return serializer.GetId() == CDefaultSerializer::kId;
}
} // namespace

const TypeDescriptor* CCompoundSerializerValue::GetNativeTypeFor(const ISerializer& serializer)
{
    return StoresBytes(serializer) ? GetTypeDescriptor<void*>() : GetTypeDescriptor<wchar_t*>();
}

ErrorCode CCompoundSerializerValue::Read(void* buffer, std::uint32_t bytes)
{
    ReadBuffer stored(GetAllocator(*this));
    if (const ErrorCode code = ReadStored(stored); Failed(code))
        return code;
    std::size_t room = bytes;
    return Deserialize(stored, buffer, room);
}

ErrorCode CCompoundSerializerValue::ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size)
{
    ReadBuffer stored(GetAllocator(*this));
    if (const ErrorCode code = ReadStored(stored); Failed(code))
        return code;
    std::size_t needed = 0;
    if (const ErrorCode code = Deserialize(stored, nullptr, needed); Failed(code))
        return code;

    CReallocBuffer result(stored.allocator, buffer, capacity, size);
    if (needed == 0)
    {
        result.Replace(std::exchange(stored.data, nullptr), stored.capacity);
        result.SetSize(stored.size);
        return ErrorCode::NoError;
    }

    // Converted into a block of its own first, so that stored data that does not convert leaves the caller's buffer
    // as it was. Without room for that block, straight into the buffer if that holds the result.
    Allocated<std::byte> converted = Allocate<std::byte>(stored.allocator, needed);
    if (!converted && !result.Holds(needed))
        return ReportNoRoom();
    if (const ErrorCode code = Deserialize(stored, converted ? converted.get() : result.Data(), needed); Failed(code))
        return code;

    if (converted && HoldsClosely(result, needed))
        MemCopy(result.Data(), converted.get(), needed);
    else if (converted)
        result.Replace(converted.release(), needed);
    result.SetSize(needed);
    return ErrorCode::NoError;
}

ErrorCode CCompoundSerializerValue::Write(const void* data, std::uint32_t bytes)
{
    std::size_t needed = 0;
    if (const ErrorCode code = Serialize(data, bytes, nullptr, needed); Failed(code))
        return code;
    if (needed == 0)
        return CNativeValue::Write(data, bytes);

    const Allocated<std::byte> stored = Allocate<std::byte>(GetAllocator(*this), needed);
    if (!stored)
        return ReportError(
            CFunctionName(
                "StorageSystem::ACompoundSerializerValueBase<%s,class StorageSystem::Registry::CNativeValue>::Write",
                GetStorageName()),
            ErrorCode::OutOfMemory);
    if (const ErrorCode code = Serialize(data, bytes, stored.get(), needed); Failed(code))
        return code;
    return CNativeValue::Write(stored.get(), needed);
}

ErrorCode CCompoundSerializerValue::Serialize(const void* source, std::size_t sourceBytes, void* destination,
                                              std::size_t& bytes) const
{
    const auto convert = StoresBytes(m_serializer) ? &ISerializer::ToBinary : &ISerializer::ToString;
    return (m_serializer.*convert)(GetType(), source, sourceBytes, destination, bytes);
}

ErrorCode CCompoundSerializerValue::Deserialize(const ReadBuffer& stored, void* destination, std::size_t& bytes) const
{
    const auto convert = StoresBytes(m_serializer) ? &ISerializer::FromBinary : &ISerializer::FromString;
    return (m_serializer.*convert)(GetType(), stored.data, stored.size, destination, bytes);
}
} // namespace StorageSystem::Registry

#include "storagesystem/serializers/BuiltInSerializers.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/Heap.h"

namespace StorageSystem
{
namespace
{
// The size protocol that all conversions share. `convert` runs only when there is a destination with enough room.
template <class Conversion>
ErrorCode Produce(const char* function, std::size_t needed, const void* destination, std::size_t& bytes,
                  Conversion convert)
{
    if (destination)
    {
        if (bytes < needed)
            return ReportError(function, ErrorCode::OutOfBounds, L"Buffer too small");
        if (const ErrorCode code = convert(); Failed(code))
            return code;
    }
    bytes = needed;
    return ErrorCode::NoError;
}

ErrorCode RawBinaryCopy(const void* source, std::size_t sourceBytes, void* destination, std::size_t& bytes)
{
    constexpr const char* kFunction =
        "StorageSystem::ASerializerBase<class Common::CExtensible<class StorageSystem::ISerializer> >::RawBinaryCopy";
    return Produce(kFunction, sourceBytes, destination, bytes, [&] {
        MemCopy(destination, source, sourceBytes);
        return ErrorCode::NoError;
    });
}
} // namespace

ErrorCode ASerializerBase::ToBinary(const TypeDescriptor* /*type*/, const void* source, std::size_t sourceBytes,
                                    void* destination, std::size_t& bytes) const
{
    return RawBinaryCopy(source, sourceBytes, destination, bytes);
}

ErrorCode ASerializerBase::FromBinary(const TypeDescriptor* /*type*/, const void* source, std::size_t sourceBytes,
                                      void* destination, std::size_t& bytes) const
{
    return RawBinaryCopy(source, sourceBytes, destination, bytes);
}

CDefaultSerializer& CDefaultSerializer::Instance()
{
    static CDefaultSerializer instance;
    return instance;
}

bool CDefaultSerializer::CanSerialize(const TypeDescriptor* type, bool& exact) const
{
    exact = false;
    return !type->GetPointeeType();
}

ErrorCode CDefaultSerializer::ToString(const TypeDescriptor*, const void*, std::size_t, void*, std::size_t&) const
{
    return ReportError("StorageSystem::CDefaultSerializer::ToString", ErrorCode::NotImplemented);
}

ErrorCode CDefaultSerializer::FromString(const TypeDescriptor*, const void*, std::size_t, void*, std::size_t&) const
{
    return ReportError("StorageSystem::CDefaultSerializer::FromString", ErrorCode::NotImplemented);
}

CGuidSerializer& CGuidSerializer::Instance()
{
    static CGuidSerializer instance;
    return instance;
}

bool CGuidSerializer::CanSerialize(const TypeDescriptor* type, bool& exact) const
{
    constexpr TypeCompareFlags kFlags = TypeCompareFlags::IgnoreQualifiers | TypeCompareFlags::Reserved |
                                        TypeCompareFlags::IgnoreClassNames | TypeCompareFlags::IgnoreMemberNames;
    exact = true;
    return type->IsCompatible(GetTypeDescriptor<Common::GUID>(), kFlags) ||
           type->IsCompatible(GetTypeDescriptor<::GUID>(), kFlags);
}

// Both directions copy the GUID, since its descriptor promises no alignment.

ErrorCode CGuidSerializer::ToString(const TypeDescriptor* /*type*/, const void* source, std::size_t /*sourceBytes*/,
                                    void* destination, std::size_t& bytes) const
{
    constexpr std::size_t kTextBytes = Common::GUID::kTextSize * sizeof(wchar_t);
    return Produce("StorageSystem::CGuidSerializer::ToString", kTextBytes, destination, bytes, [&] {
        Common::GUID guid{};
        MemCopy(&guid, source, sizeof guid);
        return Common::GUID::ToString(guid, static_cast<wchar_t*>(destination), Common::GUID::kTextSize);
    });
}

ErrorCode CGuidSerializer::FromString(const TypeDescriptor* /*type*/, const void* source, std::size_t /*sourceBytes*/,
                                      void* destination, std::size_t& bytes) const
{
    return Produce("StorageSystem::CGuidSerializer::FromString", sizeof(Common::GUID), destination, bytes, [&] {
        Common::GUID guid{};
        const ErrorCode code = Common::GUID::StringToGuid(static_cast<const wchar_t*>(source), guid);
        if (!Failed(code))
            MemCopy(destination, &guid, sizeof guid);
        return code;
    });
}
} // namespace StorageSystem

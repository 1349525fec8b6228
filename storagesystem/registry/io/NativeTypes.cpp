#include "storagesystem/registry/io/NativeTypes.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/RegistryInterfaces.h"
#include "storagesystem/registry/io/MultiSZIOHandler.h"

namespace StorageSystem::Registry
{
namespace
{
constexpr const char* kFunction = "StorageSystem::Registry::GetNativeTypeInfo";

constexpr CVarSizeIOHandler kTextHandler(REG_SZ, RRF_RT_REG_SZ);
constexpr CVarSizeIOHandler kBytesHandler(REG_BINARY, RRF_RT_REG_BINARY);
constexpr CFixedSizeIOHandler kDwordHandler(REG_DWORD, RRF_RT_REG_DWORD, sizeof(std::uint32_t));
constexpr CMultiSZIOHandler kListHandler;
constexpr CFixedSizeIOHandler kQwordHandler(REG_QWORD, RRF_RT_REG_QWORD, sizeof(std::uint64_t));

std::span<const std::byte> Zeros(std::size_t count)
{
    alignas(std::uint64_t) static constexpr std::byte kZeros[8] = {};
    return {kZeros, count};
}

const NativeTypeInfo* FindNativeType(const TypeDescriptor* type)
{
    for (const NativeTypeInfo& row : GetNativeTypes())
        if (row.type->IsCompatible(type, kTypeMatchFlags))
            return &row;
    return nullptr;
}
} // namespace

std::span<const NativeTypeInfo> GetNativeTypes()
{
    static const NativeTypeInfo table[] = {
        {REG_SZ, GetTypeDescriptor<wchar_t*>(), kTextHandler, Zeros(2)},
        {REG_BINARY, GetTypeDescriptor<void*>(), kBytesHandler, Zeros(0)},
        {REG_DWORD, GetTypeDescriptor<unsigned long>(), kDwordHandler, Zeros(4)},
        {REG_MULTI_SZ, GetTypeDescriptor<wchar_t**>(), kListHandler, Zeros(4)},
        {REG_QWORD, GetTypeDescriptor<unsigned long long>(), kQwordHandler, Zeros(8)},
    };
    return table;
}

bool IsNativeType(const TypeDescriptor* type)
{
    return FindNativeType(type) != nullptr;
}

ErrorCode GetNativeTypeInfo(DWORD registryType, const NativeTypeInfo*& row)
{
    for (const NativeTypeInfo& candidate : GetNativeTypes())
    {
        if (candidate.registryType == registryType)
        {
            row = &candidate;
            return ErrorCode::NoError;
        }
    }
    return ReportError(kFunction, ErrorCode::NotSupported, L"Value type %d is not currently supported", registryType);
}

ErrorCode GetNativeTypeInfo(const TypeDescriptor* type, const NativeTypeInfo*& row)
{
    const NativeTypeInfo* found = FindNativeType(type);
    if (!found)
        return ReportError(kFunction, ErrorCode::NotSupported, L"No native support for data type %s", type->GetName());
    row = found;
    return ErrorCode::NoError;
}
} // namespace StorageSystem::Registry

#include "storagesystem/registry/values/CasterValueBase.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/FunctionName.h"

namespace StorageSystem::Registry
{
ErrorCode ACasterValueBase::ReadStored(ReadBuffer& stored)
{
    return CNativeValue::ReadRealloc(stored.data, stored.capacity, &stored.size);
}

ErrorCode ACasterValueBase::BufferRealloc(CReallocBuffer& buffer, std::size_t needed) const
{
    if (HoldsClosely(buffer, needed) || buffer.Reallocate(needed) || buffer.Holds(needed))
        return ErrorCode::NoError;
    return ReportNoRoom();
}

bool ACasterValueBase::HoldsClosely(const CReallocBuffer& buffer, std::size_t needed)
{
    return buffer.Holds(needed) && needed >= buffer.Capacity() / 2;
}

ErrorCode ACasterValueBase::ReportNoRoom() const
{
    return ReportError(
        CFunctionName("StorageSystem::ACasterValueBase<%s,class StorageSystem::Registry::CNativeValue>::BufferRealloc",
                      GetStorageName()),
        ErrorCode::OutOfMemory);
}

const char* ACasterValueBase::GetStorageName() const
{
    const TypeDescriptor* stored = GetNativeType();
    if (stored == GetTypeDescriptor<unsigned long>())
        return "unsigned long";
    if (stored == GetTypeDescriptor<unsigned long long>())
        return "unsigned __int64";
    return stored == GetTypeDescriptor<wchar_t*>() ? "unsigned short *" : "void *";
}
} // namespace StorageSystem::Registry

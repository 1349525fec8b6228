#include "storagesystem/serializers/SerializerManager.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/serializers/BuiltInSerializers.h"

#include <algorithm>

namespace StorageSystem
{
CSerializerManager::CSerializerManager()
{
    RegisterSerializer(CDefaultSerializer::Instance());
    RegisterSerializer(CGuidSerializer::Instance());
}

CSerializerManager& CSerializerManager::Instance()
{
    static CSerializerManager instance;
    return instance;
}

ErrorCode CSerializerManager::RegisterSerializer(const ISerializer& serializer)
{
    constexpr const char* kFunction = "StorageSystem::CSerializerManager::RegisterSerializer";
    const CScopedLock lock(m_lock);
    if (std::find(m_serializers.begin(), m_serializers.end(), &serializer) != m_serializers.end())
        return ReportError(kFunction, ErrorCode::AlreadyExists);
    try
    {
        m_serializers.push_back(&serializer);
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException(kFunction, exception);
    }
}

const ISerializer* CSerializerManager::FindSerializer(const TypeDescriptor* type, bool* exact)
{
    const CScopedLock lock(m_lock);
    const ISerializer* found = nullptr;
    bool foundExact = false;
    for (auto next = m_serializers.rbegin(); next != m_serializers.rend() && !foundExact; ++next)
    {
        bool isExact = false;
        if ((*next)->CanSerialize(type->GetDecayedType(), isExact) && (isExact || !found))
        {
            found = *next;
            foundExact = isExact;
        }
    }
    if (exact)
        *exact = foundExact;
    return found;
}
} // namespace StorageSystem

#pragma once

#include "foundation/win32/CriticalSection.h"
#include "storagesystem/serializers/Serializer.h"

#include <vector>

namespace StorageSystem
{
// Finds the serializer for a type. Any thread may use it.
class CSerializerManager
{
public:
    // Starts with the built-in serializers.
    CSerializerManager();

    // The one that values use.
    static CSerializerManager& Instance();

    // The serializer is borrowed for good.
    ErrorCode RegisterSerializer(const ISerializer& serializer);

    // The latest one that accepts the type exactly, else the latest that accepts it at all, else null.
    const ISerializer* FindSerializer(const TypeDescriptor* type, bool* exact);

private:
    CCriticalSection m_lock;
    std::vector<const ISerializer*> m_serializers;
};
} // namespace StorageSystem

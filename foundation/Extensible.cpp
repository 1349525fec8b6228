#include "foundation/Extensible.h"

#include "foundation/diagnostics/Report.h"

#include <cstdio>

namespace Common
{
void CInterfaceMap::Set(const GUID& interfaceId, void* pointer, std::string_view owner)
{
    try
    {
        m_entries.insert_or_assign(interfaceId, pointer);
    }
    catch (const std::exception& exception)
    {
        char function[256];
        std::snprintf(function, sizeof function, "Common::CExtensible<class %.*s>::RegisterInterfaceBase",
                      static_cast<int>(owner.size()), owner.data());
        ReportException(function, exception);
    }
}

void* CInterfaceMap::Find(const GUID& interfaceId) const
{
    const auto entry = m_entries.find(interfaceId);
    return entry == m_entries.end() ? nullptr : entry->second;
}
} // namespace Common

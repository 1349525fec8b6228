#include "storagesystem/registry/notification/MonitorList.h"

#include "foundation/diagnostics/Report.h"

#include <algorithm>

namespace StorageSystem::Registry
{
bool CMonitorList::Add(IMonitor& monitor)
{
    if (std::find(m_monitors.begin(), m_monitors.end(), &monitor) != m_monitors.end())
        return false;
    m_monitors.push_back(&monitor);
    return true;
}

bool CMonitorList::Remove(IMonitor& monitor)
{
    const auto entry = std::find(m_monitors.begin(), m_monitors.end(), &monitor);
    if (entry == m_monitors.end())
        return false;

    const std::size_t position = entry - m_monitors.begin();
    m_monitors.erase(entry);
    if (position < m_next)
        --m_next;
    if (position < m_end)
        --m_end;
    return true;
}

void CMonitorList::Clear()
{
    m_monitors.clear();
    m_next = m_end = 0;
}

void CMonitorList::Notify()
{
    for (m_next = 0, m_end = m_monitors.size(); m_next < m_end;)
    {
        try
        {
            m_monitors[m_next++]->OnChange(ChangeKind::Content);
        }
        catch (...)
        {
            ReportCurrentException("StorageSystem::Registry::CStoreDelegate::OnRegistryEvent");
        }
    }
}
} // namespace StorageSystem::Registry

#include "datasystem/monitors/StoreMonitorDispatchList.h"

#include "foundation/diagnostics/Report.h"

#include <algorithm>

namespace DataSystem
{
CStoreMonitorDispatchList::~CStoreMonitorDispatchList()
{
    if (!m_entries.empty())
        Log(LogLevel::Warning, kLogChannel,
            L"WARNING: Monitor list for CStoreMonitorDispatchList 0x%p is not empty. This may indicate a memory leak on the caller side.",
            this);
}

template <class Call>
void CStoreMonitorDispatchList::Dispatch(Call call)
{
    for (std::uint64_t next = 0, end = m_nextSerial;;)
    {
        const auto entry = std::partition_point(m_entries.begin(), m_entries.end(),
                                                [&](const Entry& listed) { return listed.serial < next; });
        if (entry == m_entries.end() || entry->serial >= end)
            return;
        next = entry->serial + 1;
        call(*entry->monitor);
    }
}

void CStoreMonitorDispatchList::OnValueChange(IDataValue& value, CNotificationCompletionList* completions)
{
    Dispatch([&](IStoreMonitor& monitor) { monitor.OnValueChange(value, completions); });
}

void CStoreMonitorDispatchList::OnItemInsert(IDataItem& item, CNotificationCompletionList* completions)
{
    Dispatch([&](IStoreMonitor& monitor) { monitor.OnItemInsert(item, completions); });
}

void CStoreMonitorDispatchList::OnItemErase(IDataItem& item, CNotificationCompletionList* completions)
{
    Dispatch([&](IStoreMonitor& monitor) { monitor.OnItemErase(item, completions); });
}

ErrorCode CStoreMonitorDispatchList::Push(IStoreMonitor& monitor)
try
{
    m_entries.push_back({m_nextSerial++, &monitor});
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    return ReportException("DataSystem::CStoreMonitorDispatchList::Push", exception);
}

void CStoreMonitorDispatchList::Pop()
{
    m_entries.pop_back();
}

void CStoreMonitorDispatchList::Remove(const IStoreMonitor& monitor)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.monitor == &monitor; });
}
} // namespace DataSystem

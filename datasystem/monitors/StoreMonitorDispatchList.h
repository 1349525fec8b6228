#pragma once

#include "datasystem/Monitor.h"

#include <cstdint>
#include <vector>

namespace DataSystem
{
// Passes each notification on to the listed monitors, first to last. A monitor may change the list from inside its
// call: one that it removes is not called, and one that it adds hears of the next change. Used under the tree lock.
class CStoreMonitorDispatchList final : public IStoreMonitor
{
public:
    CStoreMonitorDispatchList() = default;
    CStoreMonitorDispatchList(const CStoreMonitorDispatchList&) = delete;
    CStoreMonitorDispatchList& operator=(const CStoreMonitorDispatchList&) = delete;
    ~CStoreMonitorDispatchList();

    void OnValueChange(IDataValue& value, CNotificationCompletionList* completions) override;
    void OnItemInsert(IDataItem& item, CNotificationCompletionList* completions) override;
    void OnItemErase(IDataItem& item, CNotificationCompletionList* completions) override;

    ErrorCode Push(IStoreMonitor& monitor);
    void Pop();
    void Remove(const IStoreMonitor& monitor);

private:
    struct Entry
    {
        // Rises along the list, so that a notification finds its place again after the list has changed.
        std::uint64_t serial;
        IStoreMonitor* monitor;
    };

    template <class Call>
    void Dispatch(Call call);

    std::vector<Entry> m_entries;
    std::uint64_t m_nextSerial = 0;
};
} // namespace DataSystem

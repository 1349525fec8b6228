#pragma once

#include "datasystem/Monitor.h"

namespace DataSystem
{
// Hands each notification to the thread pool. Those already queued do not need the adapter any more.
class CStoreMonitorAsyncAdapter final : public IStoreMonitor
{
public:
    explicit CStoreMonitorAsyncAdapter(IStoreMonitor& monitor) : m_monitor(monitor) {}

    void OnValueChange(IDataValue& value, CNotificationCompletionList* completions) override;
    void OnItemInsert(IDataItem& item, CNotificationCompletionList* completions) override;
    void OnItemErase(IDataItem& item, CNotificationCompletionList* completions) override;

private:
    enum class Kind
    {
        ValueChange,
        Insert,
        Erase,
    };
    struct Notification;

    void Post(IDataItem& item, Kind kind);
    ErrorCode SetAsyncNotif(IDataItem& item, Kind kind);

    IStoreMonitor& m_monitor;
};
} // namespace DataSystem

#include "datasystem/monitors/StoreMonitorAsyncAdapter.h"

#include "datasystem/TypedValue.h"
#include "datasystem/tree/TreeObject.h"
#include "foundation/diagnostics/Report.h"

#include <memory>

namespace DataSystem
{
struct CStoreMonitorAsyncAdapter::Notification
{
    static DWORD WINAPI Deliver(void* context)
    try
    {
        const std::unique_ptr<Notification> notification(static_cast<Notification*>(context));
        auto& [monitor, item, kind] = *notification;
        switch (kind)
        {
        case Kind::ValueChange:
            monitor.OnValueChange(As<IDataValue>(*item), nullptr);
            break;
        case Kind::Insert:
            monitor.OnItemInsert(*item, nullptr);
            break;
        case Kind::Erase:
            monitor.OnItemErase(*item, nullptr);
            break;
        }
        return 0;
    }
    catch (...)
    {
        ReportCurrentException("DataSystem::CStoreMonitorAsyncAdapter::Notification::Deliver");
        return 0;
    }

    IStoreMonitor& monitor;
    ItemRef item;
    Kind kind;
};

void CStoreMonitorAsyncAdapter::OnValueChange(IDataValue& value, CNotificationCompletionList*)
{
    Post(value, Kind::ValueChange);
}

void CStoreMonitorAsyncAdapter::OnItemInsert(IDataItem& item, CNotificationCompletionList*)
{
    Post(item, Kind::Insert);
}

void CStoreMonitorAsyncAdapter::OnItemErase(IDataItem& item, CNotificationCompletionList*)
{
    Post(item, Kind::Erase);
}

void CStoreMonitorAsyncAdapter::Post(IDataItem& item, Kind kind)
{
    if (Failed(SetAsyncNotif(item, kind)))
        Log(LogLevel::Error, kLogChannel, L"Could not generate asynchronous notification for item '%s'",
            item.GetPath());
}

ErrorCode CStoreMonitorAsyncAdapter::SetAsyncNotif(IDataItem& item, Kind kind)
{
    constexpr const char* kFunction = "DataSystem::CStoreMonitorAsyncAdapter::SetAsyncNotif";
    auto* notification = new (std::nothrow) Notification{m_monitor, ItemRef(&item), kind};
    if (!notification)
        return ReportError(kFunction, ErrorCode::OutOfMemory);
    if (QueueUserWorkItem(&Notification::Deliver, notification, WT_EXECUTEDEFAULT))
        return ErrorCode::NoError;

    const std::unique_ptr<Notification> unqueued(notification);
    return ReportSystemError(kFunction, GetLastError(), "QueueUserWorkItem");
}
} // namespace DataSystem

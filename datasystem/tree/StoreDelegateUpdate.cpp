// The monitors of a store, and the update walk that calls them.

#include "datasystem/tree/Containers.h"
#include "datasystem/tree/StoreDelegate.h"
#include "datasystem/tree/TreeObject.h"
#include "foundation/ScopeExit.h"

namespace DataSystem
{
namespace
{
struct CapabilityWarning
{
    EStoreCapabilities missing;
    const wchar_t* format;
};

constexpr CapabilityWarning kCapabilityWarnings[] = {
    {EStoreCapabilities::AutoUpdate,
     L"Warning: Store '%s' must be manually updated in order to generate notifications"},
    {EStoreCapabilities::RaisesInsertAndErase,
     L"Warning: Store '%s' will not generate OnItemInsert/OnItemErase notifications"},
    {EStoreCapabilities::RaisesValueChange, L"Warning: Store '%s' will not generate OnValueChange notifications"},
};
} // namespace

ErrorCode CStoreDelegate::RegisterMonitor(IStoreMonitor& monitor, EMonitorMode mode)
{
    constexpr const char* kFunction = "DataSystem::CStoreDelegate::RegisterMonitor";
    const CScopedLock lock(GetLock());
    if (!HasAny(GetRights(), EStoreRights::Monitor))
        return ReportError(kFunction, ErrorCode::AccessDenied, L"Store '%s' does not have monitoring rights",
                           GetPath());

    for (const CapabilityWarning& warning : kCapabilityWarnings)
        if (!HasAny(GetCapabilities(), warning.missing))
            Log(LogLevel::Info, kLogChannel, warning.format, GetPath());

    switch (mode)
    {
    case EMonitorMode::Synchronous:
        return ListMonitor(monitor, nullptr);
    case EMonitorMode::Asynchronous:
        return RegisterMonitorAsync(monitor);
    default:
        return ReportError(kFunction, ErrorCode::InvalidParameter);
    }
}

ErrorCode CStoreDelegate::RegisterMonitorAsync(IStoreMonitor& monitor)
{
    std::unique_ptr<CStoreMonitorAsyncAdapter> adapter(new (std::nothrow) CStoreMonitorAsyncAdapter(monitor));
    if (!adapter)
        return ReportError("DataSystem::CStoreDelegate::RegisterMonitorAsync", ErrorCode::OutOfMemory);
    return ListMonitor(monitor, std::move(adapter));
}

ErrorCode CStoreDelegate::ListMonitor(IStoreMonitor& monitor, std::unique_ptr<CStoreMonitorAsyncAdapter> adapter)
{
    IStoreMonitor& listed = adapter ? *adapter : monitor;
    if (const ErrorCode code = AddUnique(m_monitorMap, &monitor, std::move(adapter)); Failed(code))
        return code;

    const ErrorCode code = m_monitors.Push(listed);
    if (Failed(code))
        m_monitorMap.erase(&monitor);
    return code;
}

ErrorCode CStoreDelegate::UnregisterMonitor(IStoreMonitor& monitor)
{
    const CScopedLock lock(GetLock());
    const auto entry = m_monitorMap.find(&monitor);
    if (entry == m_monitorMap.end())
        return ReportError("DataSystem::CStoreDelegate::UnregisterMonitor", ErrorCode::NotFound);

    m_monitors.Remove(entry->second ? *entry->second : monitor);
    m_monitorMap.erase(entry);
    return ErrorCode::NoError;
}

ErrorCode CStoreDelegate::Update(CStoreMonitorDispatchList* dispatch, CNotificationCompletionList* completions)
{
    // A monitor may erase this very store, or drop the last reference on the tree.
    const ItemRef self(&GetOwner());
    const CScopedLock lock(GetLock());
    // Whatever is stored under the name of an erased element is no longer its own.
    if (!IsValid())
        return ErrorCode::NoError;

    CStoreMonitorDispatchList ownDispatch;
    CStoreMonitorDispatchList& entered = dispatch ? *dispatch : ownDispatch;
    const bool pushed = !Failed(entered.Push(m_monitors));
    const ScopeExit pop([&] {
        if (pushed)
            entered.Pop();
    });

    CNotificationCompletionList ownCompletions;
    return UpdateSubtree(entered, completions ? *completions : ownCompletions);
}

ErrorCode CStoreDelegate::UpdateSubtree(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions)
{
    if (const ErrorCode code = OnEvent(dispatch, completions); Failed(code))
        return code;

    std::vector<ItemRef> stores;
    if (const ErrorCode code = HoldItems(m_stores, stores); Failed(code))
        return code;
    for (const ItemRef& store : stores)
    {
        if (HasAny(As<IDataStore>(*store).GetCapabilities(), EStoreCapabilities::WatchesStorage))
            continue;
        if (const ErrorCode code = As<IDataStoreHost>(*store).Update(&dispatch, &completions); Failed(code))
            return code;
    }
    return ErrorCode::NoError;
}

ErrorCode CStoreDelegate::OnEvent(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions)
{
    for (const auto& [model, indexer] : m_indexers)
        if (Failed(indexer->Update(dispatch, completions)))
            Log(LogLevel::Warning, kLogChannel,
                L"Warning: error raised during event - scanning remaining indexers anyway");
    return ErrorCode::NoError;
}

void CStoreDelegate::NotifyErased(CNotificationCompletionList& completions)
{
    m_monitors.OnItemErase(GetOwner(), &completions);
}
} // namespace DataSystem

#include "storagesystem/registry/notification/PoolCalls.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/WindowsVersion.h"

#include <atomic>

namespace StorageSystem::Registry
{
namespace
{
constexpr DWORD kNotifyFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

struct NotifyRequest
{
    HKEY key;
    HANDLE event;
    DWORD filter;
    LSTATUS status = ERROR_SUCCESS;
    std::atomic<bool> done = false;
};

DWORD WINAPI IssueRequest(void* context)
{
    auto& request = *static_cast<NotifyRequest*>(context);
    request.status = RegNotifyChangeKeyValue(request.key, TRUE, request.filter, request.event, TRUE);
    request.done = true;
    return 0;
}

HANDLE ToCompletionEvent(RunningCallbacks callbacks)
{
    return callbacks == RunningCallbacks::Await ? INVALID_HANDLE_VALUE : nullptr;
}

// A callback that is still running is no failure: the object goes when it returns.
bool HasEnded(BOOL result)
{
    return result || GetLastError() == ERROR_IO_PENDING;
}
} // namespace

ErrorCode RequestNotif(HKEY key, HANDLE event)
{
    constexpr const char* kFunction = "StorageSystem::Registry::CStoreDelegate::RequestNotif";
    NotifyRequest request{key, event, kNotifyFilter};
    if (IsWindows8OrLater())
    {
        request.filter |= REG_NOTIFY_THREAD_AGNOSTIC;
        IssueRequest(&request);
    }
    else
    {
        // Older systems end a request together with the thread that made it.
        if (!QueueUserWorkItem(IssueRequest, &request, WT_EXECUTEINPERSISTENTTHREAD))
            return ReportSystemError(kFunction, GetLastError(), "QueueUserWorkItem");
        while (!request.done)
            Sleep(1);
    }
    if (request.status != ERROR_SUCCESS)
        return ReportSystemError(kFunction, request.status, "RegNotifyChangeKeyValue");
    return ErrorCode::NoError;
}

void UnregisterWaitSafe(HANDLE wait, RunningCallbacks callbacks)
{
    if (!HasEnded(UnregisterWaitEx(wait, ToCompletionEvent(callbacks))))
        ReportSystemError("UnregisterWaitSafe", GetLastError(), "UnregisterWaitEx");
}

void DeleteTimerQueueTimerSafe(HANDLE timer, RunningCallbacks callbacks)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        if (HasEnded(DeleteTimerQueueTimer(nullptr, timer, ToCompletionEvent(callbacks))))
            return;
        ReportSystemError("DeleteTimerQueueTimerSafe", GetLastError(), "DeleteTimerQueueTimer");
        Sleep(1);
    }
}
} // namespace StorageSystem::Registry

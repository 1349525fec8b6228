#include "storagesystem/registry/notification/ChangeNotifier.h"

#include "foundation/ScopeExit.h"
#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/notification/CallbackTable.h"
#include "storagesystem/registry/notification/PoolCalls.h"

namespace StorageSystem::Registry
{
namespace
{
constexpr int kLockRetries = 1000;
constexpr DWORD kPostponeMilliseconds = 15;

// One timer serves every postponement, so that deleting it waits for all their callbacks. A one-shot timer cannot be
// set again once it has fired; this one has the longest period instead, and its idle rounds are ignored.
constexpr DWORD kIdlePeriod = MAXLONG;

CCallbackTable<CChangeNotifier>& ArmedNotifiers()
{
    static CCallbackTable<CChangeNotifier> table;
    return table;
}
} // namespace

CChangeNotifier::CChangeNotifier(HKEY key, std::shared_ptr<CCriticalSection> treeLock)
    : m_key(key), m_treeLock(std::move(treeLock))
{
}

ErrorCode CChangeNotifier::Arm()
{
    m_ticket = ArmedNotifiers().Add(shared_from_this());
    const ErrorCode code = InitializeNotif();
    if (Failed(code))
        Disarm();
    return code;
}

void CChangeNotifier::Disarm()
{
    const CScopedLock treeLock(*m_treeLock);
    m_monitors.Clear();
    ArmedNotifiers().Remove(m_ticket);
    {
        const CScopedLock lock(m_handleLock);
        m_disarmed = true;
    }

    // A delivery holds the tree lock, so one that is running now is this thread's own.
    const RunningCallbacks callbacks = m_delivering ? RunningCallbacks::Leave : RunningCallbacks::Await;
    if (m_timer)
        DeleteTimerQueueTimerSafe(m_timer, callbacks);
    if (m_wait)
        UnregisterWaitSafe(m_wait, callbacks);
    m_event.Reset();
}

void CChangeNotifier::OnKeySignalled(void* ticket, BOOLEAN /*timedOut*/)
{
    if (const auto notifier = ArmedNotifiers().Find(ticket))
    {
        // First, so that no change falls between the monitors' reading and the next request.
        notifier->Rearm();
        notifier->OnRegistryEvent();
    }
}

void CChangeNotifier::OnTimerDue(void* ticket, BOOLEAN /*timedOut*/)
{
    if (const auto notifier = ArmedNotifiers().Find(ticket); notifier && notifier->m_postponed.exchange(false))
        notifier->OnRegistryEvent();
}

ErrorCode CChangeNotifier::InitializeNotif()
{
    constexpr const char* kFunction = "StorageSystem::Registry::CStoreDelegate::InitializeNotif";
    m_event.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_event)
        return ReportSystemError(kFunction, GetLastError(), "CreateEventW");

    HANDLE wait = nullptr;
    if (!RegisterWaitForSingleObject(&wait, m_event.Get(), OnKeySignalled, m_ticket, INFINITE, WT_EXECUTEDEFAULT))
        return ReportSystemError(kFunction, GetLastError(), "RegisterWaitForSingleObject");
    m_wait = wait;
    return RequestNotif(m_key, m_event.Get());
}

// After a failure the change at hand is still delivered, but no later one.
void CChangeNotifier::Rearm()
{
    const CScopedLock lock(m_handleLock);
    if (!m_disarmed)
        RequestNotif(m_key, m_event.Get());
}

void CChangeNotifier::OnRegistryEvent()
{
    const ScopeExit leave([this] { --m_eventsInProgress; });
    if (++m_eventsInProgress != 1)
    {
        Log(LogLevel::Info, kLogChannel, L"Previous Registry event still being processed, postponing event handling");
        RegEventPostponeRequest();
        return;
    }
    if (!LockTree())
        return;

    m_delivering = true;
    m_monitors.Notify();
    m_delivering = false;
    m_treeLock->Unlock();
}

// False when the event was postponed, or no monitor is left for it.
bool CChangeNotifier::LockTree()
{
    for (int retries = 0; !m_treeLock->TryLock(); ++retries)
    {
        if (m_disarmed)
            return false;
        if (retries == kLockRetries)
        {
            Log(LogLevel::Info, kLogChannel,
                L"Could not process Registry event fast enough, postponing event handling");
            RegEventPostponeRequest();
            return false;
        }
        Sleep(1);
    }
    return true;
}

void CChangeNotifier::RegEventPostponeRequest()
{
    constexpr const char* kFunction = "StorageSystem::Registry::CStoreDelegate::RegEventPostponeRequest";
    const CScopedLock lock(m_handleLock);
    if (m_disarmed)
    {
        Log(LogLevel::Info, kLogChannel, L"Notifications are being shutdown. Request will not be postponed.");
        return;
    }

    m_postponed = true;
    if (m_timer)
    {
        if (ChangeTimerQueueTimer(nullptr, m_timer, kPostponeMilliseconds, kIdlePeriod))
            return;
        ReportSystemError(kFunction, GetLastError(), "ChangeTimerQueueTimer");
        DeleteTimerQueueTimerSafe(m_timer, RunningCallbacks::Leave);
    }
    if (!CreateTimerQueueTimer(&m_timer, nullptr, OnTimerDue, m_ticket, kPostponeMilliseconds, kIdlePeriod,
                               WT_EXECUTEDEFAULT))
    {
        ReportSystemError(kFunction, GetLastError(), "CreateTimerQueueTimer");
        m_timer = nullptr;
    }
}
} // namespace StorageSystem::Registry

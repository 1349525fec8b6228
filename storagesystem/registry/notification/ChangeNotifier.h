#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/win32/CriticalSection.h"
#include "foundation/win32/UniqueHandle.h"
#include "storagesystem/registry/notification/MonitorList.h"

#include <atomic>
#include <memory>

namespace StorageSystem::Registry
{
// Watches one key, from its store's first monitor to its last, and calls the monitors on the thread pool.
//
// It knows nothing of the store, and a running callback shares in owning it and the tree lock: a monitor may destroy
// the whole tree. Callbacks never block on the tree lock, so its holder can wait for them.
class CChangeNotifier : public std::enable_shared_from_this<CChangeNotifier>
{
public:
    // The key is borrowed until `Disarm` returns.
    CChangeNotifier(HKEY key, std::shared_ptr<CCriticalSection> treeLock);

    // Under the tree lock only.
    CMonitorList& Monitors() { return m_monitors; }

    // Once. A failure leaves nothing to disarm. Throws when memory runs out.
    ErrorCode Arm();

    // For good. Waits for the running callbacks, unless it is called from one of them.
    void Disarm();

private:
    static void CALLBACK OnKeySignalled(void* ticket, BOOLEAN timedOut);
    static void CALLBACK OnTimerDue(void* ticket, BOOLEAN timedOut);

    ErrorCode InitializeNotif();
    void Rearm();
    void OnRegistryEvent();
    bool LockTree();
    void RegEventPostponeRequest();

    HKEY m_key;
    const std::shared_ptr<CCriticalSection> m_treeLock;
    void* m_ticket = nullptr;
    HANDLE m_wait = nullptr;

    // Guarded by the tree lock.
    CMonitorList m_monitors;
    bool m_delivering = false;

    // Callbacks use the key, the event and the timer only under this lock, and only until `m_disarmed` is set under it.
    // It is never held while the tree lock is asked for.
    CCriticalSection m_handleLock;
    UniqueHandle m_event;
    HANDLE m_timer = nullptr;
    std::atomic<bool> m_disarmed = false;

    std::atomic<bool> m_postponed = false;
    std::atomic<unsigned> m_eventsInProgress = 0;
};
} // namespace StorageSystem::Registry

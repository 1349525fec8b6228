/*
 * Checks how registry changes reach the monitors that are queued on a store: order, thread and
 * lock, postponed events, teardown in the middle of a delivery, and failing system calls. `Change`
 * writes below the watched key, another thread delivers the change to the `CMonitor` objects, and
 * the test follows through `CSignal`. `CLogWatch` and the import overrides turn inner steps, such
 * as a postponement or a retry, into signals, so that a test can force a certain interleaving
 * without guessing at delays. A delivery holds the lock of the tree, so whoever takes that lock on
 * another thread knows that none is running. Local monitors have to be unqueued before they go out
 * of scope.
 */
#include "foundation/ScopeExit.h"
#include "tests/storagesystem/StorageFixture.h"
#include "tests/support/RetainedWaitHandles.h"

#include <functional>
#include <future>

using namespace Testing;

namespace
{
// Each `Raise` satisfies one `Wait`.
class CSignal
{
public:
    void Raise() { ReleaseSemaphore(m_semaphore.Get(), 1, nullptr); }
    [[nodiscard]] bool Wait() { return WaitForSingleObject(m_semaphore.Get(), kDeadline) == WAIT_OBJECT_0; }

private:
    // One minute, so that an event that never comes ends in a failed check and not in a hanging
    // run.
    static constexpr DWORD kDeadline = 60'000;
    UniqueHandle m_semaphore{CreateSemaphoreW(nullptr, 0, MAXLONG, nullptr)};
};

class CMonitor final : public IMonitor
{
public:
    void OnChange(ChangeKind /*kind*/) override
    {
        // Counted before the action runs, so that an action sees 1 in its first call. `called` is
        // raised last, and also when the action throws.
        ++calls;
        const ScopeExit signal([this] { called.Raise(); });
        if (action)
            action();
    }

    std::function<void()> action;
    std::atomic<int> calls = 0;
    CSignal called;
};

// Raises a signal for each log line that holds the text.
class CLogWatch final : private ILogSink
{
public:
    // The sink is set in the body, when the text and the log level are in place, since another
    // thread may log at once. There is one slot for a sink and the destructor sets it to null, so
    // two watches must not overlap.
    explicit CLogWatch(const wchar_t* text) : m_text(text) { SetSink(this); }
    ~CLogWatch() { SetSink(nullptr); }

    CSignal seen;

private:
    static void SetSink(ILogSink* sink)
    {
        const CLogLock lock;
        GetLogConfiguration().sink = sink;
    }

    void WriteWideLine(const wchar_t* line, const char* /*channel*/) override
    {
        if (std::wcsstr(line, m_text))
            seen.Raise();
    }

    void WriteNarrowLine(const char* /*line*/, const char* /*channel*/) override {}

    const wchar_t* m_text;
    const CScopedLogLevel m_level{LogLevel::Info};
};

class Notifications : public CStorageFixture
{
protected:
    void SetUp() override
    {
        CStorageFixture::SetUp();
        // Creates `s` together with a key inside it. Changes are made in the inner key, so they
        // are seen only if the whole subtree is watched.
        m_below = m_hive.CreateKey(L"Root\\s\\below");
        m_store = Store(L"s");
    }

    void TearDown() override
    {
        // Some tests leave monitors queued. The store is released here, while they still exist and
        // before the fixture's own teardown; as a member it would otherwise live on until the
        // destructor.
        m_store.Reset();
        CStorageFixture::TearDown();
    }

    // Exactly one change, below the watched store.
    void Change()
    {
        // Atomic, because actions and the writer thread call this away from the test's thread.
        // Each write stores a new number.
        const DWORD number = ++m_changes;
        RegSetKeyValueW(m_below.Get(), nullptr, L"v", REG_DWORD, &number, sizeof number);
    }

    CCriticalSection& TreeLock() { return m_root->GetProperties().GetLock(); }

    CRetainedWaitHandles m_waitHandles;
    UniqueKey m_below;
    std::atomic<DWORD> m_changes = 0;
    CMonitor m_first, m_second, m_third;
    NodeRef<IStore> m_store;
};

TEST_F(Notifications, NoChangeAfterQueueingOrDuringADeliveryIsLost)
{
    for (int round = 0; round < 50; ++round)
    {
        CMonitor monitor;
        // The first delivery makes a second change while it is still running. Two calls are then
        // due: one for the change after queueing, one for the change during the delivery.
        monitor.action = [&] {
            if (monitor.calls == 1)
                Change();
        };
        ASSERT_EQ(m_store->QueueMonitor(monitor), kOk);
        Change();
        const bool delivered = monitor.called.Wait() && monitor.called.Wait();
        // Comes before the check of `delivered`, because a failed ASSERT returns at once and would
        // destroy the monitor while it is still queued.
        ASSERT_EQ(m_store->UnqueueMonitor(monitor), kOk);
        ASSERT_TRUE(delivered);
    }
}

TEST_F(Notifications, MonitorsAreCalledInOrderOnAnotherThreadUnderTheLock)
{
    const DWORD testThread = GetCurrentThreadId();
    CSignal entered, checked;
    m_first.action = [&] {
        EXPECT_NE(GetCurrentThreadId(), testThread);
        entered.Raise();
        EXPECT_TRUE(checked.Wait());
        throw std::runtime_error("the next monitor is called all the same");
    };
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    ASSERT_EQ(m_store->QueueMonitor(m_second), kOk);
    EXPECT_EQ(m_store->QueueMonitor(m_first), ErrorCode::AlreadyExists);
    EXPECT_EQ(m_store->UnqueueMonitor(m_third), ErrorCode::NotFound);

    Change();
    ASSERT_TRUE(entered.Wait());
    // The first monitor is now held inside its action, so the delivering thread owns the lock. The
    // attempt has to come from this thread: a critical section lets its owner enter again.
    EXPECT_FALSE(TreeLock().TryLock());
    EXPECT_EQ(m_second.calls, 0);
    checked.Raise();
    EXPECT_TRUE(m_second.called.Wait());
    // Once, although it was offered twice: the second attempt to queue it was refused.
    EXPECT_EQ(m_first.calls, 1);
}

TEST_F(Notifications, AMonitorMayChangeTheListDuringTheDelivery)
{
    CMonitor late;
    // The first monitor removes itself and its successor and adds a new one, all while the list is
    // being walked. The third must still be called, the second not at all, and the new one only
    // from the next change on.
    m_first.action = [&] {
        m_store->UnqueueMonitor(m_first);
        m_store->UnqueueMonitor(m_second);
        m_store->QueueMonitor(late);
    };
    for (CMonitor* monitor : {&m_first, &m_second, &m_third})
        ASSERT_EQ(m_store->QueueMonitor(*monitor), kOk);

    Change();
    EXPECT_TRUE(m_third.called.Wait());
    {
        // The third monitor signals while the delivery may still be running. Taking the lock waits
        // for its end, after which the count for this change is final.
        const CScopedLock afterDelivery(TreeLock());
        EXPECT_EQ(late.calls, 0);
    }
    Change();
    EXPECT_TRUE(late.called.Wait());
    EXPECT_EQ(m_store->UnqueueMonitor(late), kOk);
    EXPECT_EQ(m_first.calls, 1);
    EXPECT_EQ(m_second.calls, 0);
}

TEST_F(Notifications, AChangeDuringASlowDeliveryIsPostponedEachTime)
{
    CLogWatch postponed(L"Previous Registry event still being processed");
    constexpr int kRounds = 3;
    m_first.action = [&] {
        // Calls 1 to 3 each make a change and wait until it has been postponed; call 4 ends the
        // chain. The loop below therefore waits four times.
        if (m_first.calls > kRounds)
            return;
        Change();
        EXPECT_TRUE(postponed.seen.Wait());
    };
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    Change();
    for (int call = 0; call <= kRounds; ++call)
        EXPECT_TRUE(m_first.called.Wait());
    // The action refers to locals of this test, so the monitor has to leave before they are
    // destroyed.
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
}

TEST_F(Notifications, AChangeThatCannotGetTheLockIsDeliveredLater)
{
    CLogWatch postponed(L"Could not process Registry event fast enough");
    // Without the pauses between its attempts to get the lock, the callback gives up quickly and
    // postpones the event, while this thread still holds the lock.
    const auto hurried = OVERRIDE_IMPORT(Sleep, [](auto...) {});
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    {
        const CScopedLock lock(TreeLock());
        Change();
        EXPECT_TRUE(postponed.seen.Wait());
    }
    EXPECT_TRUE(m_first.called.Wait());
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
}

TEST_F(Notifications, TheLockHolderCanUnqueueWhileACallbackWaitsForTheLock)
{
    CSignal retrying;
    const auto watching = OVERRIDE_IMPORT(Sleep, [&](auto real, DWORD milliseconds) {
        // A sleep means that the callback has failed to get the lock and is about to try again,
        // which is the moment that the test needs.
        retrying.Raise();
        real(milliseconds);
    });
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    const CScopedLock lock(TreeLock());
    Change();
    EXPECT_TRUE(retrying.Wait());
    // The callback cannot proceed before this thread lets go of the lock, so an `UnqueueMonitor`
    // that waited for the callback to finish would deadlock.
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
    EXPECT_EQ(m_first.calls, 0);
}

TEST_F(Notifications, ADeliveryCanUnqueueTheLastMonitorOfAStoreWhoseChangeWaitsForTheLock)
{
    CSignal retrying;
    const auto watching = OVERRIDE_IMPORT(Sleep, [&](auto real, DWORD milliseconds) {
        retrying.Raise();
        real(milliseconds);
    });
    const UniqueKey otherKey = m_hive.CreateKey(L"Root\\other");
    const NodeRef<IStore> other = Store(L"other");
    ASSERT_EQ(other->QueueMonitor(m_second), kOk);
    // The delivery holds the tree's lock, which both stores share. The change in `other` therefore
    // starts a callback that can only retry, and its monitor is removed under its feet, from
    // within the first delivery.
    m_first.action = [&] {
        const DWORD number = 1;
        RegSetKeyValueW(otherKey.Get(), nullptr, L"v", REG_DWORD, &number, sizeof number);
        EXPECT_TRUE(retrying.Wait());
        EXPECT_EQ(other->UnqueueMonitor(m_second), kOk);
    };
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    Change();
    EXPECT_TRUE(m_first.called.Wait());
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
    EXPECT_EQ(m_second.calls, 0);
}

TEST_F(Notifications, AMonitorMayTearTheWholeTreeDown)
{
    // First from the wait's callback, then from the timer's.
    for (const int lastCall : {1, 2})
    {
        // The previous round has released the root, so each round needs a tree of its own.
        Reopen(kCreate);
        m_store = Store(L"s");
        // Kept as an address, since the tree cannot be asked for its lock once it is gone. Other
        // critical sections may be deleted in the meantime and are passed over by the comparison.
        const void* treeLock = &TreeLock();
        CSignal lockDeleted;
        std::atomic<bool> returning = false;
        const auto watching = OVERRIDE_IMPORT(DeleteCriticalSection, [&](auto real, CRITICAL_SECTION* section) {
            real(section);
            if (section != treeLock)
                return;
            // The delivery still holds the lock while the action runs, so the lock may be deleted
            // only after the action has let go of everything.
            EXPECT_TRUE(returning);
            lockDeleted.Raise();
        });

        CLogWatch postponed(L"postponing event handling");
        CMonitor monitor;
        monitor.action = [&] {
            // With `lastCall` 1 the first call tears the tree down. With 2 the first call makes a
            // change and waits until it is postponed, so that the teardown happens in the call
            // that follows from the timer.
            if (monitor.calls < lastCall)
            {
                Change();
                EXPECT_TRUE(postponed.seen.Wait());
                return;
            }
            EXPECT_EQ(m_store->UnqueueMonitor(monitor), kOk);
            m_store.Reset();
            m_root.Reset();
            EXPECT_EQ(m_handler.releases, m_openings);
            returning = true;
        };
        ASSERT_EQ(m_store->QueueMonitor(monitor), kOk);
        Change();
        // Also keeps the monitor and the other locals alive until the delivering thread is through
        // with them.
        ASSERT_TRUE(lockDeleted.Wait());
    }
}

// The pool may start a callback of a wait or a timer after these have been ended; here they start after the store
// has gone.
TEST_F(Notifications, ACallbackThatComesAfterTheLastUnqueueFindsNothing)
{
    // Collects each callback with its context as it is handed to the system, so that the test can
    // call it again later at a time of its own choosing.
    std::vector<std::pair<WAITORTIMERCALLBACK, void*>> callbacks;
    const auto waits =
        OVERRIDE_IMPORT(RegisterWaitForSingleObject, [&](auto real, HANDLE* wait, HANDLE object,
                                                         WAITORTIMERCALLBACK callback, void* context, auto... rest) {
            callbacks.emplace_back(callback, context);
            return real(wait, object, callback, context, rest...);
        });
    const auto timers =
        OVERRIDE_IMPORT(CreateTimerQueueTimer, [&](auto real, HANDLE* timer, HANDLE queue, WAITORTIMERCALLBACK callback,
                                                   void* context, auto... rest) {
            callbacks.emplace_back(callback, context);
            return real(timer, queue, callback, context, rest...);
        });

    CLogWatch postponed(L"Previous Registry event still being processed");
    m_first.action = [&] {
        // The first call forces a postponement, which needs a timer, and the second ends the
        // chain. That gives one callback for the wait and one for the timer, the two that are
        // expected below.
        if (m_first.calls > 1)
            return;
        Change();
        EXPECT_TRUE(postponed.seen.Wait());
    };
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    Change();
    ASSERT_TRUE(m_first.called.Wait() && m_first.called.Wait());
    ASSERT_EQ(m_store->UnqueueMonitor(m_first), kOk);
    m_store.Reset();
    const int calls = m_first.calls;
    // The postponement has been logged; only lines from the late callbacks should count.
    m_output.Take();

    ASSERT_EQ(callbacks.size(), 2U);
    for (const auto& [callback, context] : callbacks)
        callback(context, FALSE);
    EXPECT_EQ(m_first.calls, calls);
    EXPECT_THAT(m_output.Take(), testing::IsEmpty());
}

TEST_F(Notifications, AFailedArmingQueuesNothing)
{
    // Functions and not overrides, so that each fault is put in place in its own round and is gone
    // before the next.
    const std::function<DevHost::ImportOverride()> faults[] = {
        [] { return OVERRIDE_IMPORT(CreateEventW, [](auto...) { return nullptr; }); },
        [] { return OVERRIDE_IMPORT(RegisterWaitForSingleObject, [](auto...) { return FALSE; }); },
        [] { return OVERRIDE_IMPORT(RegNotifyChangeKeyValue, [](auto...) { return ERROR_ACCESS_DENIED; }); }};
    for (const auto& inject : faults)
    {
        const auto fault = inject();
        EXPECT_EQ(m_store->QueueMonitor(m_first), ErrorCode::SystemError);
        // A monitor whose arming failed must not stay in the list, or the later attempt to queue
        // it would be refused as a duplicate.
        EXPECT_EQ(m_store->UnqueueMonitor(m_first), ErrorCode::NotFound);
    }
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    Change();
    EXPECT_TRUE(m_first.called.Wait());
}

TEST_F(Notifications, AChangeIsDeliveredAlthoughTheNextRequestFails)
{
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    // Set after queueing, so that the first request succeeds and the one that is made for the next
    // change fails.
    const auto failing = OVERRIDE_IMPORT(RegNotifyChangeKeyValue, [](auto...) { return ERROR_KEY_DELETED; });
    Change();
    EXPECT_TRUE(m_first.called.Wait());
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
    // 1018 is ERROR_KEY_DELETED, the code that the override returns.
    EXPECT_TRUE(m_output.Contains(L"RequestNotif: RegNotifyChangeKeyValue raised error 1018"));
}

TEST_F(Notifications, OlderSystemsGetTheirRequestsFromAPersistentThread)
{
    const auto older = OVERRIDE_IMPORT(VerifyVersionInfoW, [](auto...) { return FALSE; });
    std::atomic<ULONG> flags = 0, filter = 0;
    const auto queueing = OVERRIDE_IMPORT(QueueUserWorkItem, [&](auto real, auto work, void* context, ULONG how) {
        return real(work, context, flags = how);
    });
    const auto requesting =
        OVERRIDE_IMPORT(RegNotifyChangeKeyValue, [&](auto real, HKEY key, BOOL subtree, DWORD what, auto... rest) {
            return real(key, subtree, filter = what, rest...);
        });
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    EXPECT_EQ(flags, ULONG{WT_EXECUTEINPERSISTENTTHREAD});
    // 5 is REG_NOTIFY_CHANGE_NAME (1) plus REG_NOTIFY_CHANGE_LAST_SET (4), without the
    // thread-agnostic flag. As it is checked straight after `QueueMonitor`, that call must wait
    // until the other thread has made its request.
    EXPECT_EQ(filter, 5U);
    for (int round = 0; round < 2; ++round)
    {
        Change();
        EXPECT_TRUE(m_first.called.Wait());
    }
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
}

TEST_F(Notifications, NewerSystemsAskOnTheCallingThreadForRequestsThatOutliveIt)
{
    // Without the flag, Windows ends a request together with the thread that made it. Wine does not tell the two apart.
    constexpr DWORD kFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_THREAD_AGNOSTIC;
    const auto newer = OVERRIDE_IMPORT(VerifyVersionInfoW, [](auto...) { return TRUE; });
    std::atomic<DWORD> thread = 0;
    std::atomic<int> unflagged = 0;
    const auto requesting = OVERRIDE_IMPORT(
        RegNotifyChangeKeyValue, [&](auto real, HKEY key, BOOL subtree, DWORD filter, HANDLE event, BOOL async) {
            thread = GetCurrentThreadId();
            // Deviations are counted for all requests, including those that are made after each
            // change.
            unflagged += filter != kFilter || !subtree || !async;
            return real(key, subtree, filter, event, async);
        });
    ASSERT_EQ(m_store->QueueMonitor(m_first), kOk);
    // Read before the first change, as later requests overwrite the thread.
    EXPECT_EQ(thread, GetCurrentThreadId());
    for (int round = 0; round < 2; ++round)
    {
        Change();
        EXPECT_TRUE(m_first.called.Wait());
    }
    EXPECT_EQ(m_store->UnqueueMonitor(m_first), kOk);
    EXPECT_EQ(unflagged, 0);
}

TEST_F(Notifications, MonitorsComeAndGoWhileAnotherThreadWrites)
{
    std::atomic<bool> done = false;
    const auto writer = std::async(std::launch::async, [&] {
        while (!done)
            Change();
    });
    // Declared after `writer` and so run before its destructor, which waits for the thread. In the
    // opposite order the loop would not end.
    const ScopeExit stop([&] { done = true; });

    for (int round = 0; round < 600; ++round)
    {
        const NodeRef<IStore> store = Store(L"s");
        const bool leavesByItself = round % 3 == 0;
        CMonitor monitor;
        bool queued = true;
        // Both this thread and the delivery may call this. The lock guards `queued`, and the
        // exchange lets only the first caller remove the monitor. Within a delivery the lock is
        // simply entered again by its owner.
        const auto unqueue = [&] {
            const CScopedLock lock(TreeLock());
            if (std::exchange(queued, false))
                store->UnqueueMonitor(monitor);
        };
        monitor.action = [&] {
            // Fails if a delivery reaches the monitor after it has been unqueued.
            EXPECT_TRUE(queued);
            if (leavesByItself)
                unqueue();
        };
        ASSERT_EQ(store->QueueMonitor(monitor), kOk);
        // Every other round skips the wait, so that the removal can meet a delivery at any stage.
        // With the rule of three above, six rounds cover each combination.
        if (round % 2 == 0)
        {
            EXPECT_TRUE(monitor.called.Wait());
        }
        unqueue();
    }
    EXPECT_THAT(m_output.Take(), testing::IsEmpty());
}
} // namespace

// The guards of function-local statics, in place of those of the C++ library. Those go through its thread emulation,
// which takes a slot of thread-local storage and two handles at every load of the DLL and never gives them back; a
// process has about a thousand such slots.

#include <windows.h>

#include <cxxabi.h>

#include <atomic>

namespace
{
using Guard = __cxxabiv1::__guard;

// The compiler tests the first byte by itself before it calls here.
constexpr Guard kUntouched = 0;
constexpr Guard kBuilt = 0x1;
constexpr Guard kBeingBuilt = 0x100;

constinit SRWLOCK g_lock = SRWLOCK_INIT;
constinit CONDITION_VARIABLE g_settled = CONDITION_VARIABLE_INIT;

void Settle(Guard& guard, Guard state)
{
    AcquireSRWLockExclusive(&g_lock);
    std::atomic_ref(guard).store(state);
    ReleaseSRWLockExclusive(&g_lock);
    WakeAllConditionVariable(&g_settled);
}
} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the compiler calls them by these names
extern "C" int __cxa_guard_acquire(Guard* guard)
{
    AcquireSRWLockExclusive(&g_lock);
    while (*guard == kBeingBuilt)
        SleepConditionVariableSRW(&g_settled, &g_lock, INFINITE, 0);
    const bool mustBuild = *guard == kUntouched;
    if (mustBuild)
        *guard = kBeingBuilt;
    ReleaseSRWLockExclusive(&g_lock);
    return mustBuild;
}

extern "C" void __cxa_guard_release(Guard* guard) noexcept
{
    Settle(*guard, kBuilt);
}

extern "C" void __cxa_guard_abort(Guard* guard) noexcept
{
    Settle(*guard, kUntouched);
}
// NOLINTEND(bugprone-reserved-identifier)

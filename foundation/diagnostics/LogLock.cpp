#include "foundation/diagnostics/LogLock.h"

#include <windows.h>

#include <atomic>

namespace
{
constexpr DWORD kNoThread = 0;

constinit SRWLOCK g_lock = SRWLOCK_INIT;
constinit std::atomic<DWORD> g_owner = kNoThread;
} // namespace

CLogLock::CLogLock() : m_outermost(g_owner != GetCurrentThreadId())
{
    if (!m_outermost)
        return;
    AcquireSRWLockExclusive(&g_lock);
    g_owner = GetCurrentThreadId();
}

CLogLock::~CLogLock()
{
    if (!m_outermost)
        return;
    g_owner = kNoThread;
    ReleaseSRWLockExclusive(&g_lock);
}

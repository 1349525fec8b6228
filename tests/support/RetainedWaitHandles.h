#pragma once

#include "devhost/ImportOverride.h"
#include "foundation/win32/CriticalSection.h"
#include "foundation/win32/UniqueHandle.h"

#include <set>
#include <vector>

namespace Testing
{
// For tests that end registered waits and then rely on new ones. Wine's waiter thread may use a handle's value once
// more after its wait was unregistered, and swallows the signal of whatever object has that value by then. This keeps
// the values from coming round again, by closing such handles only at the end of the scope. One at a time.
class CRetainedWaitHandles
{
public:
    CRetainedWaitHandles();

private:
    CCriticalSection m_lock;
    std::set<HANDLE> m_awaited;
    std::vector<UniqueHandle> m_retained;
    DevHost::ImportOverride m_registering;
    DevHost::ImportOverride m_closing;
};
} // namespace Testing

#pragma once

#include "foundation/ErrorCode.h"

#include <windows.h>

// The Windows calls behind change notification. Each reports its own failures.
namespace StorageSystem::Registry
{
// Has the event signalled once, at the next change of the key or of anything below it. The request is in force when
// this returns, and does not end with the calling thread.
ErrorCode RequestNotif(HKEY key, HANDLE event);

// What the end of a wait or a timer does about its callbacks that are running. A callback cannot wait for itself.
enum class RunningCallbacks
{
    Await,
    Leave,
};

void UnregisterWaitSafe(HANDLE wait, RunningCallbacks callbacks);
void DeleteTimerQueueTimerSafe(HANDLE timer, RunningCallbacks callbacks);
} // namespace StorageSystem::Registry

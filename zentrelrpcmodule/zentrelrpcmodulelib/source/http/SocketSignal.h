#pragma once

#include "foundation/win32/UniqueHandle.h"

#include <atomic>
#include <stdexcept>

namespace ZentrelRPC
{
// A moment on the clock of `GetTickCount64`.
using Deadline = ULONGLONG;
inline constexpr Deadline kNoDeadline = ~Deadline{0};

enum class EventReset : BOOL
{
    Automatic = FALSE,
    Manual = TRUE,
};

inline UniqueHandle MakeEvent(EventReset reset)
{
    UniqueHandle event(CreateEventW(nullptr, static_cast<BOOL>(reset), FALSE, nullptr));
    if (!event)
        throw std::runtime_error("Could not create an event");
    return event;
}

// The one event that the responder sleeps on. All its sockets set it, and so does a stop request. A wake-up therefore
// says nothing certain: try the socket, and wait only when that would block.
class CSocketSignal
{
public:
    HANDLE Event() const { return m_event.Get(); }
    bool IsStopping() const { return m_bStopHttpResponder; }

    // For any thread.
    void RequestStop()
    {
        m_bStopHttpResponder = true;
        SetEvent(Event());
    }

    // False when the deadline has passed or the responder is to stop.
    bool Wait(Deadline deadline) const
    {
        const Deadline now = GetTickCount64();
        return !IsStopping() && now < deadline &&
               WaitForSingleObject(Event(), deadline == kNoDeadline ? INFINITE : deadline - now) == WAIT_OBJECT_0;
    }

private:
    const UniqueHandle m_event = MakeEvent(EventReset::Automatic);
    std::atomic<bool> m_bStopHttpResponder = false;
};
} // namespace ZentrelRPC

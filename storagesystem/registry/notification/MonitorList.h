#pragma once

#include "storagesystem/Monitor.h"

#include <cstddef>
#include <vector>

namespace StorageSystem::Registry
{
// Borrowed monitors in the order of their queueing. They may change the list while it calls them. Not thread-safe.
class CMonitorList
{
public:
    // False for a monitor that is already there. Throws when memory runs out.
    bool Add(IMonitor& monitor);
    // False for a monitor that is not there.
    bool Remove(IMonitor& monitor);
    void Clear();
    bool IsEmpty() const { return m_monitors.empty(); }

    // Calls each monitor that is there at the start and still there at its turn. Not re-entrant.
    void Notify();

private:
    std::vector<IMonitor*> m_monitors;
    // The positions that `Notify` has yet to call.
    std::size_t m_next = 0;
    std::size_t m_end = 0;
};
} // namespace StorageSystem::Registry

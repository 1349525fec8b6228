#pragma once

#include "foundation/win32/CriticalSection.h"

#include <cstdint>
#include <map>
#include <memory>

namespace StorageSystem::Registry
{
// Gives the thread pool a ticket in place of a pointer. A callback that starts after its target was removed finds
// nothing, and one that started before keeps the target alive; so a callback can cancel itself and its siblings, for
// which it could never wait. Any thread may use it.
template <class Target>
class CCallbackTable
{
public:
    // No ticket is given twice. Throws when memory runs out.
    void* Add(std::shared_ptr<Target> target)
    {
        const CScopedLock lock(m_lock);
        void* ticket = reinterpret_cast<void*>(++m_lastTicket);
        m_targets.emplace(ticket, std::move(target));
        return ticket;
    }

    void Remove(void* ticket)
    {
        const CScopedLock lock(m_lock);
        m_targets.erase(ticket);
    }

    std::shared_ptr<Target> Find(void* ticket)
    {
        const CScopedLock lock(m_lock);
        const auto entry = m_targets.find(ticket);
        return entry == m_targets.end() ? nullptr : entry->second;
    }

private:
    CCriticalSection m_lock;
    std::uintptr_t m_lastTicket = 0;
    std::map<void*, std::shared_ptr<Target>> m_targets;
};
} // namespace StorageSystem::Registry

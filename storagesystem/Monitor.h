#pragma once

#include <cstdint>

namespace StorageSystem
{
enum class ChangeKind : std::uint32_t
{
    // Something in the store, or anywhere below it.
    Content = 0,
};

// Told of the changes of a store, whoever made them.
//
// - Every change made after `QueueMonitor` has returned is followed by a call; several changes may share one. Only a
//   reported failure of Windows, as when the store's own key is deleted, can end that.
// - `OnChange` runs on a pool thread that holds the tree lock. Monitors are called in the order of their queueing.
// - Once `UnqueueMonitor` has returned, the monitor is not called again and runs on no other thread. After the last
//   one, nothing uses the store any more, and the thread pool has left this library on the store's behalf.
// - Both operations take the tree lock, and may be called with it held.
//
// `OnChange` may queue and unqueue any monitor of the tree, itself and the last one included; one that it queues is
// first called for the next change. It may destroy itself once unqueued, and release the store and the root: the
// delivery keeps the tree lock alive until it has left it. Only the return from that delivery is then still to come
// on the pool thread, so the library must not be unloaded at that moment.
class IMonitor
{
public:
    virtual void OnChange(ChangeKind kind) = 0;

protected:
    ~IMonitor() = default;
};
} // namespace StorageSystem

#pragma once

#include "foundation/ErrorCode.h"

#include <list>

namespace DataSystem
{
class IDataItem;
class IDataValue;

class INotificationCompletion
{
public:
    // Must not throw.
    virtual void Complete(void* argument) = 0;

protected:
    ~INotificationCompletion() = default;
};

// Work that waits until every monitor has been told. It runs in queue order, under the tree lock, when the list goes.
class CNotificationCompletionList
{
public:
    CNotificationCompletionList() = default;
    CNotificationCompletionList(const CNotificationCompletionList&) = delete;
    CNotificationCompletionList& operator=(const CNotificationCompletionList&) = delete;
    ~CNotificationCompletionList();

    ErrorCode Queue(INotificationCompletion& completion, void* argument);

private:
    struct Entry
    {
        INotificationCompletion* completion;
        void* argument;
    };

    std::list<Entry> m_entries;
};

// Told of the differences that an update finds between a store's subtree and its storage.
//
// A synchronous monitor is called inside the update, under the tree lock, often on a pool thread. It may do anything to
// the tree, such as unregister monitors, erase elements or drop the last reference, but must not wait for a thread that
// needs the lock. Once unregistered it is not called again.
//
// An asynchronous monitor is called on pool threads, in any order, without the lock and without a completion list. The
// item is held for the length of the call.
class IStoreMonitor
{
public:
    virtual void OnValueChange(IDataValue& value, CNotificationCompletionList* completions) = 0;
    virtual void OnItemInsert(IDataItem& item, CNotificationCompletionList* completions) = 0;
    // The element stays in the tree until the update ends.
    virtual void OnItemErase(IDataItem& item, CNotificationCompletionList* completions) = 0;

protected:
    ~IStoreMonitor() = default;
};
} // namespace DataSystem

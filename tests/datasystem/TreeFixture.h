#pragma once

#include "tests/datasystem/TestSchema.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/RedirectedHive.h"
#include "tests/support/RetainedWaitHandles.h"

#include <gmock/gmock.h>

#include <functional>

namespace Testing
{
inline constexpr ErrorCode kOk = ErrorCode::NoError;

std::wstring StoredName(const IModel& model);
std::wstring StoredName(const IModel& model, std::uint64_t index);

// Registry paths.
std::wstring KeyOf(const IModel& section);
std::wstring EntryKey(const IModel& section, std::uint64_t index);

// Counts what happens on other threads, for a test to wait on.
class CSignal
{
public:
    void Raise() { ReleaseSemaphore(m_semaphore.Get(), 1, nullptr); }
    [[nodiscard]] bool Wait() { return WaitForSingleObject(m_semaphore.Get(), 60'000) == WAIT_OBJECT_0; }

private:
    UniqueHandle m_semaphore{CreateSemaphoreW(nullptr, 0, MAXLONG, nullptr)};
};

// Records "change", "insert" or "erase" with the path, after running its action.
class CRecordingMonitor final : public IStoreMonitor
{
public:
    void OnValueChange(IDataValue& value, CNotificationCompletionList*) override { Record(L"change ", value); }
    void OnItemInsert(IDataItem& item, CNotificationCompletionList*) override { Record(L"insert ", item); }
    void OnItemErase(IDataItem& item, CNotificationCompletionList*) override { Record(L"erase ", item); }

    std::vector<std::wstring> Take();

    std::function<void(IDataItem&)> action;
    CSignal called;

private:
    void Record(const wchar_t* kind, IDataItem& item);

    CCriticalSection m_lock;
    std::vector<std::wstring> m_events;
};

// A tree on a throwaway hive. Every tree that a test opens must end exactly once, with its elements and its storage.
class CTreeFixture : public testing::Test, protected IReleaseHandler, protected StorageSystem::IFinalReleaseHandler
{
protected:
    void TearDown() override { Close(); }

    ErrorCode TryOpen(EDataSystemFlags flags = EDataSystemFlags::None);
    void Open(EDataSystemFlags flags = EDataSystemFlags::None) { ASSERT_EQ(TryOpen(flags), kOk); }
    // Drops the fixture's reference and waits for the end of the tree.
    void Close();

    // Borrowed. Throws when there is no such item.
    template <class Interface = IDataItem>
    Interface& Item(const wchar_t* path)
    {
        IDataItem* item = nullptr;
        if (Failed(m_tree->GetItem(path, item)) || !Common::FindInterface<Interface>(*item))
            throw std::runtime_error("no such item");
        return As<Interface>(*item);
    }

    IDataStore& Store(const wchar_t* path) { return Item<IDataStore>(path); }

    template <class T = unsigned int>
    ITypedValue<T>& Value(const wchar_t* path)
    {
        return Item<ITypedValue<T>>(path);
    }

    ItemRef Insert(const wchar_t* storePath, const wchar_t* modelName);

    // Writes an element as another process would, with its index as its count.
    void PutEntry(const IModel& section, DWORD index);

    CRetainedWaitHandles m_waitHandles;
    CRedirectedHive m_hive{HKEY_LOCAL_MACHINE};
    CDebugOutput m_output;
    StorageSystem::NodeRef<CTestTree> m_tree;
    std::atomic<int> m_treeReleases = 0;
    // Runs inside the release handler, while it holds a reference.
    std::function<void()> m_onFinalRelease;

private:
    void OnFinalRelease(IDataSystem& system) override;
    void OnFinalRelease(StorageSystem::IStorageSystem&) override { m_storageClosed.Raise(); }

    CSignal m_storageClosed;
    bool m_open = false;
};
} // namespace Testing

#include "tests/datasystem/TreeFixture.h"

namespace Testing
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

constexpr EMonitorMode kSync = EMonitorMode::Synchronous;
constexpr EMonitorMode kAsync = EMonitorMode::Asynchronous;

class MonitorTest : public CTreeFixture
{
protected:
    void Watch(const wchar_t* path, IStoreMonitor& monitor, EMonitorMode mode = kSync)
    {
        ASSERT_EQ(Store(path).RegisterMonitor(monitor, mode), kOk);
    }

    void OpenWithPolledEntries(std::initializer_list<DWORD> indices)
    {
        Open();
        for (const DWORD index : indices)
            PutEntry(g_polled, index);
        ASSERT_EQ(m_tree->Update(), kOk);
    }

    CRecordingMonitor m_first;
    CRecordingMonitor m_second;
};

TEST_F(MonitorTest, RegistrationIsChecked)
{
    Open();
    IDataStore& store = Store(L"Watched.Inner");
    EXPECT_EQ(m_tree->RegisterMonitor(m_first, kSync), ErrorCode::AccessDenied);
    EXPECT_TRUE(m_output.Contains(L"Store 'Root' does not have monitoring rights"));
    EXPECT_EQ(store.RegisterMonitor(m_first, EMonitorMode{2}), ErrorCode::InvalidParameter);
    EXPECT_EQ(store.RegisterMonitor(m_first, kAsync), kOk);
    EXPECT_EQ(store.RegisterMonitor(m_first, kSync), ErrorCode::AlreadyExists);
    EXPECT_EQ(store.UnregisterMonitor(m_first), kOk);
    EXPECT_EQ(store.UnregisterMonitor(m_first), ErrorCode::NotFound);

    Close();
    EXPECT_FALSE(m_output.Contains(L"is not empty"));
}

TEST_F(MonitorTest, ChangesMadeInTheRegistryReachMonitorsOfBothModes)
{
    Open();
    Watch(L"Watched", m_first);
    Watch(L"Watched", m_second, kAsync);
    const auto expect = [&](const wchar_t* event, auto change) {
        {
            // So that no update sees half of the change.
            const CScopedLock lock(m_tree->GetLock());
            change();
        }
        ASSERT_TRUE(m_first.called.Wait() && m_second.called.Wait()) << event;
        EXPECT_THAT(m_first.Take(), ElementsAre(event));
        EXPECT_THAT(m_second.Take(), ElementsAre(testing::StartsWith(std::wstring(event, 6))));
    };

    expect(L"change Root.Watched.text",
           [&] { m_hive.Write(KeyOf(g_watched), StoredName(g_text), RawValue::Text(L"hullo")); });
    EXPECT_STREQ(Value<WideString>(L"Watched.text").GetValue(), L"hullo");
    expect(L"insert Root.Watched.Entry[0]", [&] { PutEntry(g_watched, 4); });
    expect(L"change Root.Watched.Entry[0].count",
           [&] { m_hive.Write(EntryKey(g_watched, 4), StoredName(g_count), RawValue::Dword(6)); });
    expect(L"erase Root.Watched.Entry[0]", [&] { m_hive.DeleteKey(EntryKey(g_watched, 4)); });
}

TEST_F(MonitorTest, AChangeReachesTheStoresFromTheStartOfTheWalkDownward)
{
    Open();
    const CScopedLock lock(m_tree->GetLock());
    Watch(L"Watched.Inner", m_second);
    Watch(L"Watched", m_first);
    m_second.action = [&](IDataItem&) {
        EXPECT_THAT(m_first.Take(), ElementsAre(L"change Root.Watched.Inner.slot[1]"));
    };

    // The tree's own writes are no news.
    ASSERT_EQ(Value(L"Watched.Inner.slot[0]").SetValue(1), kOk);
    m_hive.Write(KeyOf(g_watched) + L"\\" + StoredName(g_inner), StoredName(g_slot, 1), RawValue::Dword(1));
    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_THAT(m_second.Take(), IsEmpty()) << "a store that watches its storage is left to itself";
    EXPECT_EQ(Store(L"Watched").Update(), kOk);
    EXPECT_THAT(m_second.Take(), ElementsAre(L"change Root.Watched.Inner.slot[1]"));
}

TEST_F(MonitorTest, AVanishedElementStaysUntilTheWalkEndsAndTellsItsOwnMonitors)
{
    OpenWithPolledEntries({0, 1});
    Watch(L"Polled", m_first);
    Watch(L"Polled.Entry[0]", m_second);
    m_hive.DeleteKey(EntryKey(g_polled, 0));
    PutEntry(g_polled, 2);

    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_THAT(m_first.Take(), ElementsAre(L"erase Root.Polled.Entry[0]", L"insert Root.Polled.Entry[2]"));
    EXPECT_THAT(m_second.Take(), ElementsAre(L"erase Root.Polled.Entry[0]"));
    EXPECT_EQ(Item(L"Polled.Entry[1]").GetPhysicalIndex(), 2u);
    EXPECT_EQ(CEntryStore::alive, 2);
}

TEST_F(MonitorTest, AMonitorMayUnregisterItselfAndOthers)
{
    Open();
    CRecordingMonitor third;
    IDataStore& store = Store(L"Polled");
    for (CRecordingMonitor* monitor : {&m_first, &m_second, &third})
        Watch(L"Polled", *monitor);
    m_first.action = [&](IDataItem&) {
        EXPECT_EQ(store.UnregisterMonitor(m_first), kOk);
        EXPECT_EQ(store.UnregisterMonitor(m_second), kOk);
    };

    PutEntry(g_polled, 0);
    PutEntry(g_polled, 1);
    EXPECT_EQ(store.Update(), kOk);
    EXPECT_EQ(m_first.Take().size(), 1u);
    EXPECT_EQ(m_second.Take().size(), 0u);
    EXPECT_EQ(third.Take().size(), 2u);
}

TEST_F(MonitorTest, AMonitorMayEraseTheElementThatItIsToldOf)
{
    OpenWithPolledEntries({0, 1});
    Watch(L"Polled", m_first);
    Watch(L"Polled", m_second);
    m_first.action = [](IDataItem& item) { EXPECT_EQ(item.Erase(), kOk); };
    m_hive.DeleteKey(EntryKey(g_polled, 0));
    PutEntry(g_polled, 2);

    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_THAT(m_second.Take(), ElementsAre(L"erase [item was deleted]", L"insert [item was deleted]"));
    EXPECT_EQ(Item(L"Polled.Entry[0]").GetPhysicalIndex(), 1u);
    EXPECT_EQ(CEntryStore::alive, 1);
}

TEST_F(MonitorTest, AMonitorMayEraseTheStoreThatIsBeingWalked)
{
    Open(EDataSystemFlags::ReuseIndices);
    Insert(L"Watched", L"Entry");
    Insert(L"Watched.Entry[0]", L"tag");
    const CScopedLock lock(m_tree->GetLock());
    Watch(L"Watched", m_first);
    m_first.action = [](IDataItem& tag) { EXPECT_EQ(tag.GetParent()->Erase(), kOk); };

    const UniqueKey key = m_hive.CreateKey(EntryKey(g_watched, 0));
    ASSERT_EQ(RegDeleteValueW(key.Get(), StoredName(g_tag, 0).c_str()), ERROR_SUCCESS);
    m_hive.Write(EntryKey(g_watched, 0), StoredName(g_tag, 1), RawValue::Dword(1));
    EXPECT_EQ(Store(L"Watched").Update(), kOk);
    EXPECT_THAT(m_first.Take(), ElementsAre(L"erase Root.Watched.Entry[0].tag[0]"));
    EXPECT_EQ(CEntryStore::alive, 0);
}

TEST_F(MonitorTest, AnUpdateFromInsideANotificationAnnouncesNothingTwice)
{
    OpenWithPolledEntries({0, 1});
    Watch(L"Polled", m_first);
    m_first.action = [&](IDataItem&) { EXPECT_EQ(m_tree->Update(), kOk); };
    m_hive.DeleteKey(EntryKey(g_polled, 0));
    m_hive.DeleteKey(EntryKey(g_polled, 1));
    PutEntry(g_polled, 2);

    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_EQ(m_first.Take().size(), 3u);
    EXPECT_EQ(CEntryStore::alive, 1);
}

TEST_F(MonitorTest, ANotificationThatCannotBeQueuedIsLoggedAndHoldsNothing)
{
    Open(EDataSystemFlags::NoAutoUpdate);
    Watch(L"Polled", m_first, kAsync);
    const auto failing = OVERRIDE_IMPORT(QueueUserWorkItem, [](auto, auto...) { return FALSE; });
    PutEntry(g_polled, 0);
    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_TRUE(m_output.Contains(L"Could not generate asynchronous notification for item 'Root.Polled.Entry[0]'"));
    EXPECT_EQ(m_tree->GetRefCount(), 1u);
}
} // namespace
} // namespace Testing

#include "tests/datasystem/TreeFixture.h"

#include <thread>

namespace Testing
{
namespace
{
class LifetimeTest : public CTreeFixture
{
protected:
    CRecordingMonitor m_monitor;
};

TEST_F(LifetimeTest, AnyHeldNodeKeepsTheWholeTree)
{
    PutEntry(g_watched, 3);
    Open();
    const ItemRef value(&Item(L"Watched.Entry[0].count"));
    m_tree.Reset();
    EXPECT_EQ(m_treeReleases, 0);
    EXPECT_EQ(As<ITypedValue<unsigned int>>(*value).SetValue(4), kOk);
}

TEST_F(LifetimeTest, AnErasedElementThatIsHeldStaysSafeAndGoesWithItsLastReference)
{
    PutEntry(g_watched, 3);
    Open();
    ItemRef entry(&Item(L"Watched.Entry[0]"));
    StorageSystem::NodeRef<ITypedValue<unsigned int>> count(&Value(L"Watched.Entry[0].count"));
    ASSERT_EQ(entry->Erase(), kOk);

    EXPECT_FALSE(count->IsValid());
    EXPECT_STREQ(count->GetPath(), L"[item was deleted]");
    EXPECT_EQ(entry->GetIndex(), kNoIndex);
    EXPECT_EQ(*count->GetValue(), 3u);

    ItemRef tag;
    EXPECT_EQ(entry->Erase(), ErrorCode::InvalidOperation);
    EXPECT_EQ(count->SetValue(4), ErrorCode::InvalidOperation);
    EXPECT_EQ(As<IDataStore>(*entry).InsertDefaultItem(L"tag", tag), ErrorCode::InvalidOperation);
    EXPECT_FALSE(m_hive.HasKey(EntryKey(g_watched, 3)));

    m_tree.Reset();
    entry.Reset();
    EXPECT_EQ(CEntryStore::alive, 1);
    count.Reset();
    EXPECT_EQ(CEntryStore::alive, 0);
}

TEST_F(LifetimeTest, AnErasedElementKeepsItsParentWhenThatIsErasedToo)
{
    Open();
    Insert(L"Polled", L"Entry");
    ItemRef tag = Insert(L"Polled.Entry[0]", L"tag");
    Insert(L"Polled.Entry[0]", L"tag");
    ASSERT_EQ(tag->Erase(), kOk);
    ASSERT_EQ(Item(L"Polled.Entry[0]").Erase(), kOk);

    EXPECT_EQ(CEntryStore::alive, 1);
    EXPECT_FALSE(tag->GetParent()->IsValid());
    tag.Reset();
    EXPECT_EQ(CEntryStore::alive, 0);
    EXPECT_EQ(m_tree->GetRefCount(), 1u);
}

TEST_F(LifetimeTest, AFailedInitialisationUndoesItselfAndCanBeRepeated)
{
    PutEntry(g_watched, 3);
    {
        const auto failing = OVERRIDE_IMPORT(RegCreateKeyExW, [](auto real, HKEY key, auto name, auto... rest) {
            return name == StoredName(g_polled) ? ERROR_ACCESS_DENIED : real(key, name, rest...);
        });
        EXPECT_EQ(TryOpen(), ErrorCode::SystemError);
    }
    EXPECT_EQ(CEntryStore::alive, 0);
    EXPECT_EQ(Item<IStorageSystemStore>(L"Watched").GetOpenedStore(), nullptr);

    EXPECT_EQ(m_tree->Initialize(), kOk);
    EXPECT_EQ(CEntryStore::alive, 1);
}

TEST_F(LifetimeTest, AMonitorOfEitherModeMayDropTheLastReferenceOnAPoolThread)
{
    for (const EMonitorMode mode : {EMonitorMode::Synchronous, EMonitorMode::Asynchronous})
    {
        Open();
        ASSERT_EQ(Store(L"Watched").RegisterMonitor(m_monitor, mode), kOk);
        std::atomic<IDataItem*> last = m_tree.Detach();
        m_monitor.action = [&](IDataItem&) { ItemRef::Adopt(last.exchange(nullptr)); };
        PutEntry(g_watched, ToBits(mode));
        Close();
    }
}

TEST_F(LifetimeTest, NoChangeIsDeliveredOnceTheLastReferenceHasGone)
{
    Open();
    ASSERT_EQ(Store(L"Watched").RegisterMonitor(m_monitor, EMonitorMode::Synchronous), kOk);
    const void* treeLock = &m_tree->GetLock();
    std::atomic<int> entered = 0;
    CSignal tried;
    const auto trying = OVERRIDE_IMPORT(TryEnterCriticalSection, [&](auto real, CRITICAL_SECTION* section) {
        const BOOL acquired = real(section);
        if (section == treeLock)
        {
            entered += acquired ? 1 : 0;
            tried.Raise();
        }
        return acquired;
    });
    // A reference taken there would keep nothing alive, so no delivery may begin in the meantime.
    m_onFinalRelease = [&] {
        m_hive.Write(KeyOf(g_watched), StoredName(g_count), RawValue::Dword(7));
        EXPECT_TRUE(tried.Wait());
    };

    m_tree.Reset();
    Close();
    EXPECT_EQ(entered, 0);
    EXPECT_THAT(m_monitor.Take(), testing::IsEmpty());
}

TEST_F(LifetimeTest, TreesComeAndGoWhileAnotherThreadChangesTheirElements)
{
    Open();
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (DWORD step = 0; !done; ++step)
        {
            PutEntry(g_watched, step % 4);
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, EntryKey(g_watched, (step + 2) % 4).c_str());
        }
    });

    CRecordingMonitor asynchronous;
    asynchronous.action = [](IDataItem& item) { item.Erase(); };
    for (int round = 0; round < 40 && !HasFailure(); ++round)
    {
        EXPECT_EQ(TryOpen(), kOk);
        Store(L"Watched").RegisterMonitor(m_monitor, EMonitorMode::Synchronous);
        Store(L"Watched").RegisterMonitor(asynchronous, EMonitorMode::Asynchronous);
        // Every other tree goes while notifications are known to be flowing.
        if (round % 2 == 1)
        {
            CRecordingMonitor flowing;
            Store(L"Watched").RegisterMonitor(flowing, EMonitorMode::Synchronous);
            EXPECT_TRUE(flowing.called.Wait());
            Store(L"Watched").UnregisterMonitor(flowing);
        }
        ItemRef held;
        m_tree->GetItem(L"Watched.Entry[0].count", held);
        m_tree.Reset();
    }
    Close();
    done = true;
    writer.join();
}
} // namespace
} // namespace Testing

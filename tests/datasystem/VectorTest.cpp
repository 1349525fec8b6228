#include "datasystem/binding/StorageNames.h"
#include "tests/datasystem/TreeFixture.h"

namespace Testing
{
namespace
{
using testing::ElementsAre;

class VectorTest : public CTreeFixture
{
protected:
    void Open(EDataSystemFlags flags = {}) { CTreeFixture::Open(flags | EDataSystemFlags::NoAutoUpdate); }

    // Also checks the logical indices and the paths.
    std::vector<std::uint64_t> PhysicalIndices()
    {
        std::vector<std::uint64_t> indices;
        for (std::uint64_t index = 0; index < Store(L"Watched").GetItemCount(g_entry.GetGuid()); ++index)
        {
            const std::wstring path = L"Watched.Entry[" + std::to_wstring(index) + L"].count";
            IDataItem& count = Item(path.c_str());
            EXPECT_EQ(count.GetPath(), L"Root." + path);
            indices.push_back(count.GetParent()->GetPhysicalIndex());
        }
        return indices;
    }

    // Makes the values of one element fail to open, a number of times.
    static std::pair<DevHost::ImportOverride, DevHost::ImportOverride> FailToOpen(std::uint64_t index, int times)
    {
        const auto isElement = [=](const wchar_t* subKey) {
            return subKey && subKey == StoredName(g_entry, index) + L"\\";
        };
        // Without a handle on the element's key, its values are read by path.
        return {OVERRIDE_IMPORT(RegOpenKeyExW,
                                [=](auto real, HKEY key, const wchar_t* subKey, auto... rest) {
                                    return isElement(subKey) ? ERROR_ACCESS_DENIED : real(key, subKey, rest...);
                                }),
                OVERRIDE_IMPORT(RegGetValueW, [=](auto real, HKEY key, const wchar_t* subKey, auto... rest) mutable {
                    return isElement(subKey) && times-- > 0 ? ERROR_ACCESS_DENIED : real(key, subKey, rest...);
                })};
    }
};

TEST(StorageNameTest, ReadsTheIndexOfAnElement)
{
    const std::pair<const wchar_t*, std::optional<std::uint32_t>> cases[] = {
        {L"E, 7", 7},           {L"E,7", 7},    {L"E,\t 07x", 7}, {L"E, 4294967295", 4294967295},
        {L"E, 4294967296", {}}, {L"E, -1", {}}, {L"E, ", {}},     {L"E", {}},
        {L"Ex, 7", {}},         {L"e, 7", {}},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(ParseStorageIndex(name, L"E"), index) << name;
}

TEST_F(VectorTest, LogicalIndicesAndPathsFollowTheStoredOrder)
{
    for (const DWORD index : {10, 2, 5})
        PutEntry(g_watched, index);
    Open();
    EXPECT_THAT(PhysicalIndices(), ElementsAre(2, 5, 10));
    EXPECT_EQ(*Value(L"Watched.Entry[2].count").GetValue(), 10u);

    EXPECT_EQ(Item(L"Watched.Entry[1]").Erase(), kOk);
    EXPECT_THAT(PhysicalIndices(), ElementsAre(2, 10));
    EXPECT_FALSE(m_hive.HasKey(EntryKey(g_watched, 5)));

    PutEntry(g_watched, 1);
    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_THAT(PhysicalIndices(), ElementsAre(1, 2, 10));
}

TEST_F(VectorTest, AnElementThatStaysInStorageFailsTheReset)
{
    for (const DWORD index : {1, 2})
        PutEntry(g_watched, index);
    Open();
    const auto denied = OVERRIDE_IMPORT(RegDeleteTreeW, [](auto real, HKEY key, const wchar_t* subKey) {
        return subKey == StoredName(g_entry, 2) ? ERROR_ACCESS_DENIED : real(key, subKey);
    });
    EXPECT_EQ(Store(L"Watched").ResetToDefault(EResetFlags::EmptyVectors), ErrorCode::AccessDenied);
    EXPECT_FALSE(m_hive.HasKey(EntryKey(g_watched, 1)));
}

TEST_F(VectorTest, NewIndicesOnlyGrowWithinTheProcess)
{
    for (const DWORD index : {0, 1, 104})
        PutEntry(g_watched, index);
    Open();
    EXPECT_EQ(Insert(L"Watched", L"Entry")->GetPhysicalIndex(), 105u);
    EXPECT_EQ(m_hive.Read(EntryKey(g_watched, 105), StoredName(g_count)), RawValue::Dword(5));
    EXPECT_EQ(Item(L"Watched.Entry[3]").Erase(), kOk);

    Open();
    Insert(L"Watched", L"Entry");
    EXPECT_THAT(PhysicalIndices(), ElementsAre(0, 1, 104, 106));

    PutEntry(g_watched, 0xFFFFFFFF);
    ItemRef item;
    EXPECT_EQ(Store(L"Watched").InsertDefaultItem(L"Entry", item), ErrorCode::OutOfBounds);
}

TEST_F(VectorTest, ReusedIndicesAreFreeInStorageAndInMemory)
{
    for (const DWORD index : {0, 1, 4})
        PutEntry(g_watched, index);
    Open(EDataSystemFlags::ReuseIndices);
    EXPECT_EQ(Insert(L"Watched", L"Entry")->Erase(), kOk);
    m_hive.DeleteKey(EntryKey(g_watched, 0));
    Insert(L"Watched", L"Entry");
    EXPECT_THAT(PhysicalIndices(), ElementsAre(0, 1, 2, 4));
}

TEST_F(VectorTest, AVectorOfValuesWorksInsideAVolatileElement)
{
    Open(EDataSystemFlags::ReuseIndices);
    Insert(L"Polled", L"Entry");
    Insert(L"Polled.Entry[0]", L"tag");
    Insert(L"Polled.Entry[0]", L"tag");
    EXPECT_EQ(Item(L"Polled.Entry[0].tag[0]").Erase(), kOk);

    Open();
    EXPECT_EQ(Store(L"Polled.Entry[0]").GetItemCount(g_tag.GetGuid()), 1u);
    EXPECT_EQ(Item(L"Polled.Entry[0].tag[0]").GetPhysicalIndex(), 1u);
    EXPECT_EQ(m_hive.Read(EntryKey(g_polled, 0), StoredName(g_tag, 1)), RawValue::Dword(1));
}

TEST_F(VectorTest, FixedChildrenCannotBeInsertedOrErased)
{
    Open();
    ItemRef item;
    EXPECT_EQ(Store(L"Watched.Inner").InsertDefaultItem(L"slot", item), ErrorCode::InvalidOperation);
    EXPECT_EQ(Item(L"Watched.Inner.slot[0]").Erase(), ErrorCode::InvalidOperation);
    EXPECT_EQ(Item(L"Watched").Erase(), ErrorCode::InvalidOperation);
    EXPECT_EQ(m_tree->Erase(), ErrorCode::InvalidOperation);
}

TEST_F(VectorTest, LoadingWritesNoDefaultsIntoAnElementThatIsStillBeingWritten)
{
    m_hive.CreateKey(EntryKey(g_watched, 0));
    Open(EDataSystemFlags::NoClampOnRead);
    EXPECT_EQ(*Value(L"Watched.Entry[0].count").GetValue(), 0u);
    EXPECT_EQ(m_hive.Read(EntryKey(g_watched, 0), StoredName(g_count)), std::nullopt);
}

TEST_F(VectorTest, AnElementIsTriedAgainAndAFailedLoadKeepsNone)
{
    PutEntry(g_watched, 0);
    PutEntry(g_watched, 1);
    {
        const auto failing = FailToOpen(1, 25);
        Open();
        EXPECT_THAT(PhysicalIndices(), ElementsAre(0, 1));
        EXPECT_TRUE(m_output.Contains(L"Failed to initialize new instance of item 'Entry', retrying..."));
    }
    const auto failing = FailToOpen(1, 26);
    EXPECT_EQ(TryOpen(EDataSystemFlags::NoAutoUpdate), ErrorCode::SystemError);
    EXPECT_EQ(CEntryStore::alive, 0);
}

TEST_F(VectorTest, AnUpdateSkipsAnElementThatFails)
{
    Open();
    PutEntry(g_watched, 0);
    PutEntry(g_watched, 1);
    const auto failing = FailToOpen(0, 26);
    EXPECT_EQ(m_tree->Update(), kOk);
    EXPECT_THAT(PhysicalIndices(), ElementsAre(1));
    EXPECT_TRUE(m_output.Contains(L"error raised during event - scanning remaining indexers anyway"));
}

TEST_F(VectorTest, AFailedInsertLeavesNothingBehind)
{
    Open(EDataSystemFlags::ReuseIndices);
    const auto failing = OVERRIDE_IMPORT(RegSetKeyValueW, [](auto real, auto... args) {
        real(args...);
        return ERROR_DISK_FULL;
    });
    const auto missing = OVERRIDE_IMPORT(RegGetValueW, [](auto, auto...) { return ERROR_FILE_NOT_FOUND; });
    ItemRef item;
    EXPECT_EQ(Store(L"Watched").InsertDefaultItem(L"Entry", item), ErrorCode::SystemError);
    EXPECT_FALSE(item);
    EXPECT_EQ(CEntryStore::alive, 0);
    EXPECT_FALSE(m_hive.HasKey(EntryKey(g_watched, 0)));
}
} // namespace
} // namespace Testing

#include "tests/datasystem/TreeFixture.h"

namespace Testing
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

using StoreTest = CTreeFixture;

struct CPathCollector final : IItemEnumTarget
{
    ErrorCode OnEnumeratedItem(IDataItem& item, bool& stop) override
    {
        paths.emplace_back(item.GetPath());
        return action ? action(item, stop) : kOk;
    }

    std::vector<std::wstring> paths;
    std::function<ErrorCode(IDataItem&, bool&)> action;
};

std::vector<std::wstring> Enumerate(IDataStore& store, const EnumFilter& filter)
{
    CPathCollector collector;
    EXPECT_EQ(store.EnumItems(collector, filter), kOk);
    return collector.paths;
}

TEST_F(StoreTest, FindsItemsByPathAndByKey)
{
    Open();
    const ItemKey slot{g_slot.GetGuid(), 1};
    const ItemKey inner{g_inner.GetGuid(), kNoIndex, &slot};
    ItemRef item;
    ASSERT_EQ(m_tree->GetDirectChildItem({g_polled.GetGuid(), kNoIndex, &inner}, item), kOk);

    EXPECT_EQ(item.Get(), &Item(L"Polled.Inner.slot[1]"));
    EXPECT_STREQ(item->GetPath(), L"Root.Polled.Inner.slot[1]");
    EXPECT_EQ(item->GetPhysicalIndex(), 1u);
    EXPECT_EQ(item->GetParent()->GetIndex(), kNoIndex);
    EXPECT_EQ(m_tree->GetRefCount(), 2u);
    EXPECT_EQ(Store(L"Polled.Inner").GetItemCount(g_slot.GetGuid()), 2u);
    EXPECT_EQ(Store(L"Polled").GetItemCount(g_count.GetGuid()), kNoIndex);
    EXPECT_THAT(m_output.Take(), IsEmpty());
}

TEST_F(StoreTest, FailedLookupsSayWhatIsMissing)
{
    Open();
    IDataItem* item = nullptr;
    const auto byPath = [&](const wchar_t* path) { return m_tree->GetItem(path, item); };
    const auto byKey = [&](const wchar_t* store, ItemKey key) { return Store(store).GetDirectChildItem(key, item); };
    const auto expect = [&](ErrorCode actual, ErrorCode expected, const std::wstring& text) {
        EXPECT_EQ(actual, expected) << text;
        EXPECT_TRUE(text.empty() ? m_output.Raw().empty() : m_output.Contains(text)) << text;
        EXPECT_EQ(item, nullptr) << text;
        m_output.Take();
    };
    const ItemKey below{g_count.GetGuid()};
    using enum ErrorCode;

    expect(byKey(L"Watched", {g_count.GetGuid(), 0}), OutOfBounds, L"");
    expect(byKey(L"Watched.Inner", {g_slot.GetGuid(), 2}), OutOfBounds, L"");
    expect(byKey(L"Watched.Inner", {g_slot.GetGuid()}), OutOfBounds, L"");
    expect(byPath(L"count"), NotFound, L"Could not find item 'count' in store 'Root'");
    expect(byPath(L"watched.count"), NotFound, L"'watched.count' in store 'Root'");
    expect(byPath(L"Watched.count.x"), NotFound, L"'count.x' in store 'Watched'");
    expect(byPath(L"Watched.Inner.slot"), NotFound, L"'slot' in store 'Inner'");
    expect(byKey(L"Watched", {g_tag.GetGuid()}), NotFound, StoredName(g_tag) + L"' in store 'Watched'");
    expect(byKey(L"Watched", {g_tag.GetGuid(), 3}), NotFound, StoredName(g_tag) + L"[3]'");
    expect(byKey(L"Watched", {g_on.GetGuid(), kNoIndex, &below}), NotFound, L"'Root.Watched.on' is not a store");
    expect(byKey(L"Watched", {g_entry.GetGuid()}), OutOfBounds, L"item vector 'Entry' without index");
    expect(byKey(L"Watched", {g_entry.GetGuid(), 0}), OutOfBounds, L"CItemVectorIndexerDelegate::GetItem");
    expect(Store(L"Watched").InsertDefaultItem(L"tag", item), NotFound, L"'tag' in store 'Root.Watched'");
}

TEST_F(StoreTest, EnumeratesValuesThenStoresThenWhatIsBelow)
{
    Open();
    Insert(L"Polled", L"Entry");
    IDataStore& polled = Store(L"Polled");

    EXPECT_THAT(Enumerate(polled, {.recursive = 1}),
                ElementsAre(L"Root.Polled.count", L"Root.Polled.length", L"Root.Polled.ratio", L"Root.Polled.stamp",
                            L"Root.Polled.on", L"Root.Polled.text", L"Root.Polled.data", L"Root.Polled.Inner",
                            L"Root.Polled.Entry[0]", L"Root.Polled.Inner.slot[0]", L"Root.Polled.Inner.slot[1]",
                            L"Root.Polled.Entry[0].count"));
    EXPECT_THAT(Enumerate(*m_tree, {.recursive = 2}), ElementsAre(L"Root.Watched", L"Root.Polled"));
    EXPECT_THAT(Enumerate(polled, {1, &IDataStoreHost::kInterfaceId}),
                ElementsAre(L"Root.Polled.Inner", L"Root.Polled.Entry[0]"));
    EXPECT_THAT(Enumerate(*m_tree, {1, &ITypedValue<float>::kInterfaceId}),
                ElementsAre(L"Root.Watched.ratio", L"Root.Polled.ratio"));

    CPathCollector collector;
    EXPECT_EQ(polled.EnumItems(collector, {.pModelGuid = g_count.GetGuid()}), ErrorCode::NotImplemented);
    EXPECT_THAT(collector.paths, IsEmpty());
}

TEST_F(StoreTest, AStopOrAFailureDeepDownEndsTheWholeWalk)
{
    Open();
    for (const ErrorCode result : {kOk, ErrorCode::Timeout})
    {
        CPathCollector collector;
        collector.action = [&](IDataItem& item, bool& stop) {
            if (&item.GetModel() != &g_slot)
                return kOk;
            stop = !Failed(result);
            return result;
        };
        EXPECT_EQ(m_tree->EnumItems(collector, {.recursive = 1}), result);
        EXPECT_EQ(collector.paths.back(), L"Root.Watched.Inner.slot[0]");
    }
}

TEST_F(StoreTest, ATargetMayEraseWhatIsBeingEnumerated)
{
    Open();
    for (int entry = 0; entry < 3; ++entry)
        Insert(L"Polled", L"Entry");

    CPathCollector collector;
    collector.action = [&](IDataItem& item, bool&) {
        return &item.GetModel() == &g_entry ? Store(L"Polled").ResetToDefault(EResetFlags::EmptyVectors) : kOk;
    };
    EXPECT_EQ(Store(L"Polled").EnumItems(collector, {1, &IDataStore::kInterfaceId}), kOk);
    EXPECT_THAT(collector.paths, ElementsAre(L"Root.Polled.Inner", L"Root.Polled.Entry[0]"));
    EXPECT_EQ(CEntryStore::alive, 0);
}

TEST_F(StoreTest, DerivesAccessCapabilitiesAndCacheModeFromTheFlags)
{
    struct Case
    {
        std::uint32_t treeFlags;
        const wchar_t* path;
        std::uint32_t storeFlags, mask, capabilities, cacheMode;
    };
    for (const Case& test : {Case{0, L"Watched", 0x7, 0x270, 0x33, 5}, Case{0, L"Watched.Inner", 0x7, 0, 0x31, 5},
                             Case{0, L"Polled", 0x1B, 0xB70, 0x14, 7}, Case{0, L"Polled.Inner", 0x1B, 0, 0x14, 7},
                             Case{0x1, L"Watched", 0x7, 0x210, 0x33, 5}, Case{0x2, L"Watched", 0x7, 0x270, 0x33, 1},
                             Case{0x4, L"Watched", 0x7, 0x270, 0x10, 7}})
    {
        SCOPED_TRACE(testing::Message() << test.path << " with flags " << test.treeFlags);
        Open(EDataSystemFlags{test.treeFlags});
        IDataStore& store = Store(test.path);
        EXPECT_EQ(ToBits(store.GetStoreFlags()), test.storeFlags);
        EXPECT_EQ(ToBits(store.GetRights()), 0xBu);
        EXPECT_EQ(ToBits(store.GetCapabilities()), test.capabilities);
        EXPECT_EQ(ToBits(As<IStorageSystemStore>(store).GetAccessMask()), test.mask);
        EXPECT_EQ(ToBits(As<IStorageSystemStore>(store).GetValueCacheMode()), test.cacheMode);
    }
}

TEST_F(StoreTest, ResetDoesAllItCanAndAnswersTheFirstFailure)
{
    Open();
    Insert(L"Polled", L"Entry");
    const std::initializer_list<const wchar_t*> paths = {L"Watched.count", L"Polled.Inner.slot[1]",
                                                         L"Polled.Entry[0].count"};
    for (const wchar_t* path : paths)
        ASSERT_EQ(Value(path).SetValue(9), kOk);

    {
        const auto failing =
            OVERRIDE_IMPORT(RegSetKeyValueW, [](auto real, HKEY key, auto subKey, auto name, auto... rest) {
                return name == StoredName(g_slot, 0) ? ERROR_ACCESS_DENIED : real(key, subKey, name, rest...);
            });
        EXPECT_EQ(m_tree->ResetToDefault(EResetFlags::None), ErrorCode::SystemError);
    }
    for (const wchar_t* path : paths)
        EXPECT_EQ(*Value(path).GetValue(), *Value(path).GetDefault()) << path;

    EXPECT_EQ(m_tree->ResetToDefault(EResetFlags::EmptyVectors), kOk);
    EXPECT_EQ(Store(L"Polled").GetItemCount(g_entry.GetGuid()), 0u);
    EXPECT_FALSE(m_hive.HasKey(EntryKey(g_polled, 0)));
}

TEST_F(StoreTest, AReadOnlyTreeChangesNothing)
{
    PutEntry(g_watched, 3);
    Open();
    Open(EDataSystemFlags::ReadOnly);

    ItemRef item;
    EXPECT_EQ(Store(L"Watched").InsertDefaultItem(*g_tag.GetGuid(), item), ErrorCode::InvalidOperation);
    EXPECT_TRUE(m_output.Contains(L"Cannot create new item: Data system 'Root' is read-only"));
    EXPECT_EQ(Item(L"Watched.Entry[0]").Erase(), ErrorCode::InvalidOperation);
    EXPECT_TRUE(m_output.Contains(L"Cannot delete item: Data system 'Root' is read-only"));
    EXPECT_EQ(Value(L"Watched.count").SetValue(3), ErrorCode::CannotWrite);
    EXPECT_NE(m_tree->ResetToDefault(EResetFlags::EmptyVectors), kOk);

    EXPECT_EQ(*Value(L"Watched.Entry[0].count").GetValue(), 3u);
    EXPECT_TRUE(m_hive.HasKey(EntryKey(g_watched, 3)));
}

// The variable is read once per process, so these rely on having a process each.
struct FriendlyCase
{
    const wchar_t* variable;
    bool friendly;
};

class FriendlyNamesTest : public CTreeFixture, public testing::WithParamInterface<FriendlyCase>
{
};

TEST_P(FriendlyNamesTest, TheEnvironmentOverridesWhatWasAskedFor)
{
    const auto [variable, friendly] = GetParam();
    SetEnvironmentVariableW(L"FriendlyDataSystemStorage", variable);
    const EDataSystemFlags asked = EDataSystemFlags::FriendlyNames | EDataSystemFlags::ReuseIndices;
    Open(asked);
    EXPECT_EQ(ToBits(m_tree->GetDataSystemFlags()), friendly ? 0x700u : 0x100u);
    EXPECT_TRUE(
        m_output.Contains(friendly ? L"modified: 0x200 replaced by 0x600" : L"modified: 0x200 replaced by 0x0"));

    Insert(L"Watched", L"Entry");
    Open(asked);
    EXPECT_EQ(Store(L"Watched").GetItemCount(g_entry.GetGuid()), 1u);
    EXPECT_EQ(m_hive.Read(L"Software\\Orbelan\\Quorvex\\Tree\\Watched\\Entry, 0", L"count").has_value(), friendly);
    EXPECT_NE(m_hive.HasKey(EntryKey(g_watched, 0)), friendly);
}

INSTANTIATE_TEST_SUITE_P(Values, FriendlyNamesTest,
                         testing::Values(FriendlyCase{L"TRUE", true}, FriendlyCase{L"1", true},
                                         FriendlyCase{nullptr, false}, FriendlyCase{L"truetrue", false}));
} // namespace
} // namespace Testing

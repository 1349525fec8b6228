/*
 * Opens the settings tree on a redirected registry hive and checks it from both sides: what its
 * items answer and what raw keys and values it leaves behind. Tests open a tree with `Open`, reach
 * items by dotted names with `Find`, and read the hive through `m_machine`, where the same items
 * lie under GUIDs. Several tests open the tree anew for a step, so that an answer has to come from
 * the hive and not from objects in memory. Checks for silence read `m_output`, which is emptied by
 * each `Take`.
 */
#include "settings/SettingsTree.h"
#include "tests/settings/SettingsFixture.h"

namespace Testing
{
namespace
{
using namespace DataSystem;

constexpr ErrorCode kOk = ErrorCode::NoError;

class SettingsTreeTest : public CSettingsFixture
{
protected:
    // Throws on failure, because the ASSERT macros can only leave functions that return void. The
    // test framework turns the exception into a failure of the running test.
    static SettingsTreeRef Open(EDataSystemFlags flags = EDataSystemFlags::None)
    {
        SettingsTreeRef tree;
        if (Failed(CreateVelmarMapperDataSystem(tree, flags, {})))
            throw std::runtime_error("the tree did not open");
        return tree;
    }

    // The item comes back as a bare reference, so it should be used while its tree is held. A
    // temporary from `Open()` lasts to the end of the full expression, which is enough for a
    // chained call.
    template <class Interface>
    static Interface& Find(const SettingsTreeRef& tree, const std::wstring& path)
    {
        IDataItem* item = nullptr;
        if (Failed(tree->GetItem(path.c_str(), item)))
            throw std::runtime_error("no such item");
        return As<Interface>(*item);
    }
};

// Resets every value that it is shown, which fails outside the bounds, and reads it back.
struct CDefaultChecker final : IItemEnumTarget
{
    ErrorCode OnEnumeratedItem(IDataItem& item, bool&) override
    {
        auto& binding = As<IStorageSystemValue>(item);
        // Starts as true, so that the check below also fails if `Refresh` leaves the flag
        // unwritten.
        bool changed = true;
        EXPECT_EQ(item.ResetToDefault(EResetFlags::None), kOk) << item.GetPath();
        EXPECT_EQ(binding.Refresh(changed), kOk) << item.GetPath();
        EXPECT_FALSE(changed) << item.GetPath();
        ++values;
        return kOk;
    }

    // Lets the test tell a complete enumeration from one that stopped early or visited nothing.
    int values = 0;
};

TEST_F(SettingsTreeTest, NestedCategoriesAndArrayElementsAreStoredUnderTheirGuids)
{
    // The tree is released at once; the checks below need only what the opening has left in the
    // hive.
    Open();
    const std::wstring analysis = L"\\{4353B2F0-482D-11E5-BEEC-50E549C4ED27}";
    // An element's key is the GUID, a comma, a space and the index, so the element with index 3
    // lies in `{9476BB36-...}, 3`. Index 3 is the last one, and no key for 4 may appear.
    const std::wstring enhancer = L"\\{A4811C4F-225A-42F4-A90D-298C7DCBEF5D}\\{9476BB36-6AAE-4D4E-8400-FE3D1779EF6C}, ";
    const std::wstring highFrequency = L"{AF924301-6771-11E5-811A-50E549C4ED27}";

    EXPECT_EQ(m_machine.Read(kControlKey, kMasterState), RawValue::Dword(0));
    EXPECT_EQ(m_machine.Read(kControlKey + analysis + analysis, highFrequency), RawValue::Dword(24000));
    EXPECT_EQ(m_machine.Read(kControlKey + enhancer + L"3", highFrequency), RawValue::Dword(24000));
    EXPECT_FALSE(m_machine.HasKey(kControlKey + enhancer + L"4"));
    EXPECT_THAT(m_output.Take(), testing::IsEmpty());
}

TEST_F(SettingsTreeTest, ItemsThatShareAModelAreSeparateAndArraysEndAtTheirLength)
{
    const SettingsTreeRef tree = Open();
    // Both items keep their value under the same GUID and differ only in the key above it. Setting
    // one to 1 has to leave the other at 2, in the tree as well as in the hive.
    auto& radar = Find<ITypedValue<unsigned int>>(tree, L"Control.Analysis.Radar.uLevelScaling");
    EXPECT_EQ(radar.SetValue(1), kOk);
    EXPECT_EQ(*Find<ITypedValue<unsigned int>>(tree, L"Control.Analysis.Cursor.uLevelScaling").GetValue(), 2);

    const std::wstring analysis = kControlKey + L"\\{4353B2F0-482D-11E5-BEEC-50E549C4ED27}";
    const std::wstring levelScaling = L"{AF924302-6771-11E5-811A-50E549C4ED27}";
    EXPECT_EQ(m_machine.Read(analysis + L"\\{4353B2F3-482D-11E5-BEEC-50E549C4ED27}", levelScaling), RawValue::Dword(1));
    EXPECT_EQ(m_machine.Read(analysis + L"\\{4353B2F4-482D-11E5-BEEC-50E549C4ED27}", levelScaling), RawValue::Dword(2));

    auto& filtering = Find<IDataStore>(tree, L"Control.Filtering");
    IDataItem* item = nullptr;
    EXPECT_EQ(filtering.GetDirectChildItem({.pModel = GetEnhancerModel()->GetGuid(), .index = 3}, item), kOk);
    EXPECT_EQ(filtering.GetDirectChildItem({.pModel = GetEnhancerModel()->GetGuid(), .index = 4}, item),
              ErrorCode::OutOfBounds);
}

TEST_F(SettingsTreeTest, TheFirstOpeningStoresEveryDefaultWithinItsBounds)
{
    const SettingsTreeRef tree = Open();
    const CRedirectedHive::Snapshot opened = m_machine.TakeSnapshot(kRootKey);
    // The snapshot and the enumeration below must both come to 60, so a value that is stored but
    // not enumerated, or the reverse, is noticed.
    EXPECT_EQ(opened.size(), 60);

    CDefaultChecker checker;
    EXPECT_EQ(tree->EnumItems(checker, {EnumFilter::kRecursive, &IDataValue::kInterfaceId}), kOk);
    EXPECT_EQ(checker.values, 60);
    // The checker has reset each value to its default. An unchanged snapshot therefore shows that
    // the opening had stored those same defaults.
    EXPECT_EQ(m_machine.TakeSnapshot(kRootKey), opened);
}

TEST_F(SettingsTreeTest, ElementsOfEveryCollectionAreInsertedFoundAgainAndErased)
{
    struct Case
    {
        std::wstring category, collection, leaf;
    };
    for (const Case& test : {Case{L"Feedback", L"FeedbackSession", L"Analysis.Radar.BarData[23]"},
                             Case{L"Sessions", L"Session", L"uTime"}, Case{L"Profiles", L"Profile", L"bState"}})
    {
        SCOPED_TRACE(testing::PrintToString(test.collection));
        const std::wstring element = test.category + L"." + test.collection + L"[0]";
        IDataItem* item = nullptr;
        // Each step works on a tree of its own: the insertion, the lookup and the erasure have
        // only the hive in common.
        ASSERT_EQ(Find<IDataStore>(Open(), test.category).InsertDefaultItem(test.collection.c_str(), item), kOk);
        EXPECT_EQ(Open()->GetItem((element + L"." + test.leaf).c_str(), item), kOk);
        EXPECT_EQ(Find<IDataItem>(Open(), element).Erase(), kOk);
        EXPECT_THAT(m_output.Take(), testing::IsEmpty());

        EXPECT_EQ(Open()->GetItem(element.c_str(), item), ErrorCode::NotFound);
        // The failed lookup may leave output, which must not count against the next case's check
        // for silence.
        m_output.Take();
    }
}

// Nothing is restarted here. Windows keeps volatile keys in memory only, so whether a category's
// key is volatile tells whether it would be lost. The probe tries to create a lasting key below
// it, and the error code gives the answer.
TEST_F(SettingsTreeTest, OnlyTheSessionsAndTheFeedbackAreLostAtARestart)
{
    const SettingsTreeRef tree = Open();
    struct Case
    {
        const wchar_t* category;
        bool isVolatile;
    };
    for (const auto& [category, isVolatile] :
         {Case{L"{98F8124E-9DF3-4E50-AC45-B0D05C527EAA}", true},
          Case{L"{752EDE94-01E3-4298-9FA5-4A4F89A738E0}\\{734B78AC-8B9E-44AC-BFCD-D393CAEB26B4}", true},
          Case{L"{7D0091A2-087C-48CF-B466-036F41F8A63A}", false},
          Case{L"{3F2BF6E8-A7FC-11E5-8367-F07959607BB1}", false},
          Case{L"{422EACD8-46B8-4A40-A51B-DE92C32AB7E5}", false}})
    {
        // A volatile key takes no lasting key below it.
        UniqueKey key;
        const std::wstring below = kRootKey + L"\\" + category + L"\\lasting";
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, below.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                                  nullptr, key.Put(), nullptr),
                  isVolatile ? ERROR_CHILD_MUST_BE_VOLATILE : ERROR_SUCCESS)
            << testing::PrintToString(std::wstring(category));
    }
}

TEST_F(SettingsTreeTest, TheFlagsChooseTheHiveTheRootNameAndTheFormOfFloats)
{
    // Has to exist before the tree is opened, so that the writes for the current user land in the
    // redirected hive.
    const CRedirectedHive user(HKEY_CURRENT_USER);
    Open(EDataSystemFlags::CurrentUser | EDataSystemFlags::FriendlyNames | EDataSystemFlags::FloatsAsText);

    // The friendly name replaces the GUID of the root only; the categories below it keep theirs.
    const std::wstring filtering = kSettingsKey + L"\\VelmarMapper\\{752EDE94-01E3-4298-9FA5-4A4F89A738E0}" +
                                   L"\\{734B78AC-8B9E-44AC-BFCD-D393CAEB26B4}";
    EXPECT_EQ(user.Read(filtering, L"{F6AC9C0C-3222-439F-AAD7-8E3D3C78E799}").value().type, DWORD{REG_SZ});
    EXPECT_FALSE(m_machine.HasKey(kSettingsKey));
}

TEST_F(SettingsTreeTest, OnlyTreesOnSharedStorageShareTheirLock)
{
    const SettingsTreeRef shared = Open(EDataSystemFlags::SharedStorage);
    // The temporary tree lives until the end of the statement, so both locks exist while their
    // addresses are compared.
    EXPECT_EQ(&Open(EDataSystemFlags::SharedStorage)->GetLock(), &shared->GetLock());
    EXPECT_NE(&Open()->GetLock(), &shared->GetLock());
}

TEST_F(SettingsTreeTest, AFailedOpeningHandsOutNothing)
{
    // The override lasts as long as this object, so creating a key fails throughout the test.
    const auto denied = OVERRIDE_IMPORT(RegCreateKeyExW, [](auto, auto...) { return ERROR_ACCESS_DENIED; });
    SettingsTreeRef tree;
    EXPECT_EQ(CreateVelmarMapperDataSystem(tree, EDataSystemFlags::None, {}), ErrorCode::SystemError);
    EXPECT_FALSE(tree);
}
} // namespace
} // namespace Testing

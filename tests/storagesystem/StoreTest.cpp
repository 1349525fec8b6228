/*
 * Opens, deletes and enumerates stores through the fixture's root and compares the outcome with
 * the raw registry content that `m_hive` reads and writes directly. The fixture opens the root
 * before a test body runs and afterwards demands one final release per opening and no remaining
 * block, so a leaked reference or block fails a test whose own expectations all held. A system
 * call replaced with `OVERRIDE_IMPORT` stays replaced while the returned object lives, so a test
 * that needs the real call again puts the object in an inner block. `CCollector` turns enumerated
 * items into texts that the matchers can compare.
 */
#include "tests/storagesystem/StorageFixture.h"

#include <functional>

using namespace Testing;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
// Notes a text for each item, and answers the item at `last` with `code` and a stop.
class CCollector final : public IEnumTarget
{
public:
    ErrorCode OnEnumeratedItem(Common::IExtensible& item, bool& stop) override
    {
        if (const auto* store = Common::FindInterface<IStoreEnumItem>(item))
            items.emplace_back(store->GetName());
        // The text joins the name, the type and the numeric registry type, so a REG_SZ value "a"
        // becomes "a: unsigned short *, 1".
        if (const auto* value = Common::FindInterface<IValueEnumItem>(item))
            items.push_back(
                std::wstring(value->GetName()) + L": " + value->GetType()->GetName() + L", " +
                std::to_wstring(Common::FindInterface<Registry::IRegistryValueEnumItem>(item)->GetRegistryType()));
        if (const auto* type = Common::FindInterface<ITypeEnumItem>(item))
            items.push_back(std::wstring(type->IsNative() ? L"native " : L"") + type->GetType()->GetName());

        // The count is compared after the item was added. With `last` at 0 an item that left a
        // text cannot match, so the enumeration runs to its end.
        if (items.size() != last)
            return kOk;
        // An enumeration can end in two ways, and each is used alone: a successful code needs
        // `stop`, while a failing code has to end it with `stop` still false.
        stop = !Failed(code);
        return code;
    }

    std::size_t last = 0;
    ErrorCode code = kOk;
    std::vector<std::wstring> items;
};

class Stores : public CStorageFixture
{
protected:
    std::wstring AbsolutePath(INode& node)
    {
        // The callee allocates the text and the caller must free it. `Allocated` takes it over
        // with the fixture's allocator, and the returned string is copied before that temporary
        // dies, so the block count is back to zero for the teardown.
        wchar_t* path = nullptr;
        EXPECT_EQ(node.QueryAllocAbsolutePath(path), kOk);
        return Allocated<wchar_t>(path, {&m_allocator}).get();
    }
};

TEST_F(Stores, PathsAreSplitBeforeTheName)
{
    // The columns are the path to open, then the expected path and name. A store's name carries a
    // trailing separator whether or not the caller wrote one, and a store directly below the root
    // has a null path, not an empty one.
    const std::tuple<const wchar_t*, const wchar_t*, const wchar_t*> stores[] = {
        {L"s", nullptr, L"s/"}, {L"s/", nullptr, L"s/"}, {L"a/b/c", L"a/b/", L"c/"}, {L"", nullptr, L""}};
    for (const auto& [opened, path, name] : stores)
    {
        EXPECT_STREQ(Store(opened)->GetPath(), path);
        EXPECT_STREQ(Store(opened)->GetName(), name);
    }

    NodeRef<IValue> value;
    // The leading separator is dropped: "/c/d" opened below "a/b" gives path "c/" and name "d",
    // and the absolute path is put together from "/", "a/b/", "c/" and "d". The path is relative
    // to the store it was opened on, not to the root.
    ASSERT_EQ(Store(L"a/b")->OpenValue(L"/c/d", value, kCreate, GetTypeDescriptor<int>(), nullptr, 0), kOk);
    EXPECT_STREQ(value->GetPath(), L"c/");
    EXPECT_STREQ(value->GetName(), L"d");
    EXPECT_EQ(AbsolutePath(*value), L"/a/b/c/d");
    EXPECT_EQ(AbsolutePath(*m_root), L"/");
    EXPECT_EQ(m_hive.Read(L"Root\\a\\b\\c", L"d"), RawValue::Dword(0));
}

TEST_F(Stores, ChildrenKeepTheirAncestorsAlive)
{
    NodeRef<IValue> value;
    ASSERT_EQ(Store(L"s")->OpenValue(L"v", value, kCreate, GetTypeDescriptor<int>(), nullptr, 0), kOk);
    // The value holds its store and the store holds the root, so dropping the fixture's reference
    // must not end the system. The final release comes only with the last child.
    m_root.Reset();
    EXPECT_EQ(m_handler.releases, 0);
    EXPECT_EQ(AbsolutePath(*value->GetParent()), L"/s/");
    value.Reset();
    EXPECT_EQ(m_handler.releases, 1);
}

TEST_F(Stores, TheMaskDecidesTheRightsOnTheKey)
{
    // The key has to exist beforehand, because the masks without Create in the table could not
    // open it otherwise.
    Store(L"s");
    REGSAM rights = 0;
    // Records the requested rights and passes the call on unchanged, so the store still opens for
    // real.
    const auto watching =
        OVERRIDE_IMPORT(RegOpenKeyExW, [&](auto real, HKEY key, auto path, DWORD options, REGSAM wanted, HKEY* opened) {
            return real(key, path, options, rights = wanted, opened);
        });
    // The columns are the requested mask, the mask the store reports, and the rights passed to the
    // system. Inherit takes over the root's Read and Create: 0x1070 contains 0x10 and 0x60, and
    // 0x2011F is 0x20119 combined with 0x20106. Neighbouring rows expect different rights, so a
    // value left over from the previous row cannot pass.
    const std::tuple<AccessMask, std::uint32_t, REGSAM> cases[] = {{AccessMask::None, 0, 0x100},
                                                                   {AccessMask::Read, 0x10, 0x20119},
                                                                   {AccessMask::Create, 0x60, 0x20106},
                                                                   {AccessMask::Inherit, 0x1070, 0x2011F}};
    for (const auto& [requested, prepared, expected] : cases)
    {
        EXPECT_EQ(ToBits(Store(L"s", requested)->GetAccessMask()), prepared);
        EXPECT_EQ(rights, expected);
    }
}

TEST_F(Stores, AMissingStoreIsCreatedOnlyOnRequest)
{
    NodeRef<IStore> store;
    EXPECT_EQ(m_root->OpenStore(L"a/b", store, AccessMask::Read | AccessMask::Write), ErrorCode::SystemError);
    EXPECT_TRUE(m_output.Contains(L"Error while opening subkey 'a\\b' of Registry key 0x"));
    // The parent "a" must be absent as well: a refused opening may not leave part of the path
    // behind.
    EXPECT_FALSE(store || m_hive.HasKey(L"Root\\a"));
    {
        // The replacement ends with this block, so the same call further down reaches the real
        // function and succeeds.
        const auto failing = OVERRIDE_IMPORT(RegCreateKeyExW, [](auto...) { return ERROR_ACCESS_DENIED; });
        EXPECT_EQ(m_root->OpenStore(L"a/b", store, kCreate), ErrorCode::SystemError);
        EXPECT_TRUE(m_output.Contains(L"Error while creating subkey 'a\\b' of Registry key 0x"));
        EXPECT_FALSE(store);
    }
    EXPECT_EQ(m_root->OpenStore(L"a/b", store, kCreate), kOk);
    EXPECT_TRUE(m_hive.HasKey(L"Root\\a\\b"));
}

TEST_F(Stores, EverythingBelowAVolatileStoreIsVolatile)
{
    const NodeRef<IStore> store = Store(L"s", kCreate | AccessMask::Volatile);
    // Windows refuses a lasting key below a volatile one, so the exception proves that "s" was
    // created volatile.
    EXPECT_THROW(m_hive.CreateKey(L"Root\\s\\lasting"), std::runtime_error);

    NodeRef<IValue> value;
    // Key "t" does not exist yet. Inherit passes on both the right to create it and the volatility
    // it needs below "s".
    EXPECT_EQ(store->OpenValue(L"t/v", value, AccessMask::Inherit, GetTypeDescriptor<int>(), nullptr, 0), kOk);
    EXPECT_EQ(m_hive.Read(L"Root\\s\\t", L"v"), RawValue::Dword(0));
    // The value exists by now, yet a creating mask without Volatile is refused below a volatile
    // store.
    EXPECT_EQ(store->OpenValue(L"t/v", value, kCreate, GetTypeDescriptor<int>(), nullptr, 0),
              ErrorCode::InvalidParameter);
}

TEST_F(Stores, DeletionTellsMissingFromDenied)
{
    m_hive.Write(L"Root\\a\\b\\c", L"v", RawValue::Dword(1));
    m_hive.Write(L"Root\\a", L"v", RawValue::Dword(1));
    {
        // Two different system errors show the mapping: a denied access keeps its own code, while
        // another failure such as ERROR_BADDB becomes the general SystemError.
        const auto stores = OVERRIDE_IMPORT(RegDeleteTreeW, [](auto...) { return ERROR_ACCESS_DENIED; });
        const auto values = OVERRIDE_IMPORT(RegDeleteKeyValueW, [](auto...) { return ERROR_BADDB; });
        EXPECT_EQ(m_root->DeleteStore(L"a/b"), ErrorCode::AccessDenied);
        EXPECT_EQ(m_root->DeleteValue(L"a/v"), ErrorCode::SystemError);
    }
    // Only "/" separates the parts of a path given by a caller. A backslash is refused before the
    // value is deleted, as the successful deletion two lines below shows.
    EXPECT_EQ(m_root->DeleteValue(L"a\\v"), ErrorCode::InvalidParameter);
    EXPECT_EQ(m_root->DeleteStore(L"a/b"), kOk);
    EXPECT_EQ(m_root->DeleteValue(L"/a/v"), kOk);
    EXPECT_TRUE(Store(L"a", AccessMask::Read)->IsEmpty());

    // Discards the messages of the failures above, since the matcher below accepts exactly two.
    m_output.Take();
    EXPECT_EQ(m_root->DeleteStore(L"a/b"), ErrorCode::NotFound);
    EXPECT_EQ(m_root->DeleteValue(L"a/v"), ErrorCode::NotFound);
    EXPECT_THAT(
        m_output.Take(),
        ElementsAre(
            L"Error 14 in function StorageSystem::Registry::CStoreDelegate::DeleteStore: Store 'a/b' was not found",
            L"Error 14 in function StorageSystem::Registry::CStoreDelegate::DeleteValue: Value 'a/v' was not found"));
}

TEST_F(Stores, EnumerationYieldsTheLongestNamesOnce)
{
    // These are the longest names the registry allows for a key and for a value, so a name buffer
    // that lacks room for the terminator would show here.
    const std::wstring longKey(255, L'k'), longValue(16383, L'm');
    // "a" is both a key and a value, and "deeper" lies one level below. The results must keep keys
    // and values apart and list direct children only.
    m_hive.CreateKey(L"Root\\a\\deeper");
    m_hive.CreateKey(L"Root\\" + longKey);
    m_hive.Write(L"Root", L"a", RawValue::Text(L"text"));
    m_hive.Write(L"Root", longValue, RawValue::Dword(1));
    m_hive.Write(L"Root", L"z", {REG_BINARY, "b"});

    CCollector stores, values;
    EXPECT_EQ(m_root->EnumStores(stores), kOk);
    EXPECT_THAT(stores.items, UnorderedElementsAre(L"a", longKey));
    EXPECT_EQ(m_root->EnumValues(values), kOk);
    EXPECT_THAT(values.items,
                UnorderedElementsAre(L"a: unsigned short *, 1", longValue + L": unsigned long, 4", L"z: void *, 3"));
}

TEST_F(Stores, TheTargetEndsAnEnumeration)
{
    // Two stores and two values are needed, because with one of each an enumeration that ignored
    // the target would also yield a single item.
    for (const wchar_t* name : {L"a", L"b"})
    {
        Store(name);
        Value(name, GetTypeDescriptor<int>());
    }
    const std::function<ErrorCode(IEnumTarget&)> enumerations[] = {
        [&](IEnumTarget& target) { return m_root->EnumStores(target); },
        [&](IEnumTarget& target) { return m_root->EnumValues(target); },
        [&](IEnumTarget& target) { return m_root->GetProperties().EnumTypes(target); }};
    for (const auto& enumerate : enumerations)
    {
        for (const ErrorCode code : {kOk, ErrorCode::Timeout})
        {
            CCollector target;
            target.last = 1;
            target.code = code;
            EXPECT_EQ(enumerate(target), code);
            EXPECT_EQ(target.items.size(), 1U);
        }
    }
}

TEST_F(Stores, OnlyAStoreKnownToHoldNothingIsEmpty)
{
    m_hive.CreateKey(L"Root\\key\\below");
    m_hive.Write(L"Root\\value", L"v", RawValue::Dword(1));
    // Enumeration does not support this type, as the NotSupported below shows, but the store still
    // holds something and must not count as empty.
    m_hive.Write(L"Root\\foreign", L"v", {REG_EXPAND_SZ, Characters(L"x\0")});
    for (const wchar_t* path : {L"key", L"value", L"foreign"})
        EXPECT_FALSE(Store(path)->IsEmpty()) << path;

    CCollector target;
    EXPECT_EQ(Store(L"foreign")->EnumValues(target), ErrorCode::NotSupported);

    const NodeRef<IStore> store = Store(L"empty");
    EXPECT_TRUE(store->IsEmpty());
    // The store's handle now refers to a deleted key. Its content cannot be determined, so
    // `IsEmpty` answers false while the enumerations report the failure.
    m_hive.DeleteKey(L"Root\\empty");
    EXPECT_FALSE(store->IsEmpty());
    EXPECT_EQ(store->EnumStores(target), ErrorCode::SystemError);
    EXPECT_EQ(store->EnumValues(target), ErrorCode::SystemError);
}

TEST_F(Stores, AStoreWhoseKeyWasDeletedRefusesEveryOperation)
{
    m_hive.Write(L"Root\\gone\\below", L"v", RawValue::Dword(1));
    const NodeRef<IStore> store = Store(L"gone");
    m_hive.DeleteKey(L"Root\\gone");

    class CUnused final : public IMonitor
    {
        void OnChange(ChangeKind /*kind*/) override { ADD_FAILURE(); }
    } monitor;
    // Each operation must fail on the deleted key. The creating ones matter most, since they could
    // otherwise bring "gone" back, which the last expectation rules out.
    const std::function<ErrorCode()> operations[] = {
        [&] {
            NodeRef<IStore> below;
            return store->OpenStore(L"below", below, kCreate);
        },
        [&] {
            NodeRef<IValue> value;
            return store->OpenValue(L"below/v", value, kCreate, GetTypeDescriptor<int>(), nullptr, 0);
        },
        [&] { return store->DeleteStore(L"below"); }, [&] { return store->DeleteValue(L"below/v"); },
        [&] { return store->QueueMonitor(monitor); }};
    for (const auto& operation : operations)
        EXPECT_EQ(operation(), ErrorCode::SystemError);
    // Queueing failed above, so the monitor was not registered and there is nothing to remove.
    EXPECT_EQ(store->UnqueueMonitor(monitor), ErrorCode::NotFound);
    EXPECT_FALSE(m_hive.HasKey(L"Root\\gone"));
}

TEST_F(Stores, ThePropertiesDescribeTheRoot)
{
    // Replaces the fixture's root, which releases the first one. `Reopen` counts this opening too,
    // so the teardown expects two final releases.
    Reopen(kCreate | AccessMask::FloatsAsStrings);
    const auto* properties = Common::FindInterface<Registry::IRegistryProperties>(m_root->GetProperties());
    EXPECT_STREQ(properties->GetDisplayPath(), L"HKEY_LOCAL_MACHINE\\Root\\");
    EXPECT_EQ(properties->GetFlags(), Registry::StorageFlags::FloatsAsStrings);
    EXPECT_EQ(ToBits(properties->GetCapabilities()), 13U);
    EXPECT_EQ(ToBits(properties->GetTypeMatchFlags()), 125U);

    CCollector types;
    EXPECT_EQ(properties->EnumTypes(types), kOk);
    // The order counts here: the five native types come first, followed by those that are
    // converted to one of them.
    EXPECT_THAT(types.items, ElementsAre(L"native unsigned short *", L"native void *", L"native unsigned long",
                                         L"native unsigned short * *", L"native unsigned long long", L"char",
                                         L"signed char", L"unsigned char", L"bool", L"short", L"unsigned short", L"int",
                                         L"long", L"long long", L"float", L"double", L"long double", L"__wchar_t"));
}

TEST_F(Stores, AFailedOpeningGivesNoRootAndNoFinalRelease)
{
    NodeRef<IStorageSystem> root;
    Registry::StorageSystemParams params = Params();
    // `params` is captured by reference, so the assignments below change what later calls open.
    const auto open = [&](AccessMask mask, bool applySecurity = false) {
        return Registry::OpenStorageSystem(params, root, mask, &m_handler, applySecurity);
    };
    EXPECT_EQ(open(kCreate, true), ErrorCode::NotImplemented);
    // A root has no parent from which it could inherit rights.
    EXPECT_EQ(open(kCreate | AccessMask::Inherit), ErrorCode::InvalidParameter);
    params.path = L"Missing";
    // Without Create a missing root key is an error and is not made.
    EXPECT_EQ(open(AccessMask::Read), ErrorCode::SystemError);
    const UniqueKey ordinary = m_hive.CreateKey(L"Ordinary");
    params.root = ordinary.Get();
    EXPECT_EQ(open(kCreate), ErrorCode::InvalidParameter);
    EXPECT_FALSE(root);
    EXPECT_EQ(m_handler.releases, 0);
}

TEST_F(Stores, EveryFailedAllocationIsReportedAndLeaksNothing)
{
    Reopen(kCreate | AccessMask::FloatsAsStrings);
    const std::wstring longText(300, L'x');
    const wchar_t* const list[] = {L"a", nullptr};
    const std::tuple<const TypeDescriptor*, std::string> values[] = {
        {GetTypeDescriptor<unsigned long>(), BytesOf(1UL)},
        {GetTypeDescriptor<wchar_t*>(), RawValue::Text(longText).bytes},
        {GetTypeDescriptor<wchar_t**>(), BytesOf(list)},
        {GetTypeDescriptor<double>(), BytesOf(1.5)},
        {GetTypeDescriptor<Common::GUID>(), BytesOf(Common::GUID{})}};

    const auto useEverything = [&](const TypeDescriptor* type, const std::string& content) {
        NodeRef<IStore> store;
        NodeRef<IValue> value;
        ReadBuffer buffer(m_allocator);
        ErrorCode code = m_root->OpenStore(L"a/b", store, kCreate);
        if (!Failed(code))
            code = store->OpenValue(L"c/v", value, kCreate, type, content.data(), content.size());
        if (!Failed(code))
            code = ReadInto(*value, buffer);
        if (!Failed(code))
            code = store->DeleteValue(L"c/v");
        return Failed(code) ? code : store->DeleteStore(L"c");
    };
    for (const auto& [type, content] : values)
    {
        // A run that met its failing allocation leaves `untilFailure` negative. If a run needs
        // three allocations, the budgets 0, 1 and 2 each fail one of them, and budget 3 ends at 0
        // with success, which stops the loop.
        for (int successes = 0; m_allocator.untilFailure < 0; ++successes)
        {
            m_allocator.untilFailure = successes;
            const ErrorCode code = useEverything(type, content);
            ASSERT_EQ(code, m_allocator.untilFailure < 0 ? ErrorCode::OutOfMemory : kOk) << type->GetName();
            ASSERT_EQ(m_allocator.blocks, 0);
        }
        // The successful run left a count that is not negative. Without this reset the loop for
        // the next type would not run at all.
        m_allocator.untilFailure = -1;
    }
}
} // namespace

/*
 * Checks which registry key a product's storage gets, and how long a storage system for it lives.
 * `OpenStore` makes a private system that goes with its store, while shared requests with the same
 * scope, names and mask receive one common system for as long as somebody holds it. Both hives are
 * redirected, so the tests can see in which one a key appears. The later tests turn to the end of
 * a shared system: its last release, a request that comes during its destruction, and several
 * threads that open and release at once.
 */
#include "storagesystem/ProductStorageSystem.h"
#include "tests/storagesystem/StorageFixture.h"

#include <sddl.h>

#include <future>

using namespace Testing;
using namespace ProductStorageSystem;

namespace
{
class ProductStorage : public testing::Test
{
protected:
    static NodeRef<IStore> Shared(const ProductIdentity& product, StorageScope scope = StorageScope::Machine,
                                  AccessMask mask = kCreate)
    {
        NodeRef<IStore> store;
        if (Failed(OpenSharedStore(scope, L"s", store, product, mask)))
            throw std::runtime_error("the store did not open");
        return store;
    }

    CRedirectedHive m_machine{HKEY_LOCAL_MACHINE};
    CRedirectedHive m_user{HKEY_CURRENT_USER};
    const ProductIdentity m_product{L"A", L"B"};
};

TEST_F(ProductStorage, TheFlagsChooseTheSuffixOfTheKey)
{
    // The index is the value of the flags. Bit 0 switches the suffix on, so even values give none.
    // Bit 1 lengthens it, from `_1` for 1 to `_1.6` for 3, and bit 2 makes it a backslash whatever
    // bit 1 says, as for 5 and 7.
    const wchar_t* const suffixes[] = {L"", L"_1", L"", L"_1.6", L"", L"\\", L"", L"\\"};
    ProductIdentity product = m_product;
    for (int flags = 0; flags < 8; ++flags)
    {
        product.flags = static_cast<ProductKeyFlags>(flags);
        EXPECT_EQ(BuildRegistryPath(product), std::wstring(L"Software\\A\\B") + suffixes[flags]);
    }
}

TEST_F(ProductStorage, APrivateSystemLiesInTheScopesHiveAndGoesWithItsStore)
{
    CReleaseCounter handler;
    NodeRef<IStore> store;
    // The key does not exist yet and reading alone does not create it. The failed opening must not
    // release the handler either, as the count is still 0 after the next one.
    EXPECT_EQ(OpenStore(StorageScope::Machine, L"m", store, m_product, AccessMask::Read, &handler, nullptr),
              ErrorCode::SystemError);
    ASSERT_EQ(OpenStore(StorageScope::Machine, L"m", store, m_product, kCreate, &handler, nullptr), kOk);
    EXPECT_EQ(handler.releases, 0);
    // The new store replaces the first, which held the last reference to its private system. That
    // system goes, and its handler is released.
    ASSERT_EQ(OpenStore(StorageScope{2}, L"u", store, m_product, kCreate, nullptr, nullptr), kOk);
    EXPECT_EQ(handler.releases, 1);
    EXPECT_TRUE(m_machine.HasKey(L"Software\\A\\B\\m"));
    EXPECT_TRUE(m_user.HasKey(L"Software\\A\\B\\u"));
}

TEST_F(ProductStorage, KeysAreCreatedWithTheDefaultSecurity)
{
    std::vector<std::wstring> accessLists;
    const auto watching = OVERRIDE_IMPORT(RegCreateKeyExW, [&](auto real, auto... args) {
        UniqueLocal<wchar_t*> text;
        // Picks the argument by its type and not by its position, which works because only one
        // argument has that type.
        ConvertSecurityDescriptorToStringSecurityDescriptorW(
            std::get<SECURITY_ATTRIBUTES*>(std::tuple(args...))->lpSecurityDescriptor, SDDL_REVISION_1,
            DACL_SECURITY_INFORMATION, text.Put(), nullptr);
        accessLists.emplace_back(text.Get());
        return real(args...);
    });
    Shared(m_product);
    // Two keys are created, and both need the same list. GA grants full access, and OICI passes
    // the entry on to keys below.
    EXPECT_EQ(accessLists,
              std::vector<std::wstring>(2, L"D:(A;OICI;GA;;;IU)(A;OICI;GA;;;BA)(A;OICI;GA;;;LS)(A;OICI;GA;;;AC)"));
}

TEST_F(ProductStorage, EqualRequestsShareOneSystemWhileItIsHeld)
{
    CDebugOutput output;
    const CScopedLogLevel level(LogLevel::Info);
    NodeRef<IStore> first = Shared(m_product);
    const IStorageSystem* system = &first->GetStorageSystem();

    ProductIdentity flagged = m_product;
    // The flags are not part of the comparison, so this request joins the system that is already
    // there, and does so without a log line.
    flagged.flags = ProductKeyFlags::VersionSuffix;
    EXPECT_EQ(&Shared(flagged)->GetStorageSystem(), system);
    EXPECT_THAT(output.Take(), testing::IsEmpty());

    // The names are compared with regard to case, although registry paths are not.
    EXPECT_NE(&Shared({L"A", L"b"})->GetStorageSystem(), system);
    EXPECT_NE(&Shared(m_product, StorageScope::User)->GetStorageSystem(), system);
    EXPECT_NE(&Shared(m_product, StorageScope::Machine, AccessMask::Read)->GetStorageSystem(), system);

    // The three systems above ended with their statements and logged it. Their lines are dropped,
    // so that the release of `first` stands alone.
    output.Take();
    first.Reset();
    EXPECT_THAT(output.Take(), testing::ElementsAre(testing::EndsWith(
                                   L"Final release on the product StorageSystem, resetting shared pointer")));
}

TEST_F(ProductStorage, ASystemThatIsBeingDestroyedIsNotHandedOut)
{
    NodeRef<IStorageSystem> dying, found;
    ASSERT_EQ(GetSharedStorageSystem(StorageScope::Machine, kCreate, m_product, dying), kOk);
    const IStorageSystem* address = dying.Get();

    // The root closes its key after its last release, and before it leaves the list.
    bool asked = false;
    const auto asking = OVERRIDE_IMPORT(RegCloseKey, [&](auto real, HKEY key) {
        // Asks at the first closing only; further closings must not start another request.
        if (!std::exchange(asked, true))
            GetSharedStorageSystem(StorageScope::Machine, kCreate, m_product, found);
        return real(key);
    });
    dying.Reset();
    ASSERT_TRUE(found);
    // The old object is still in memory while the new one is made, so its address cannot have been
    // used again.
    EXPECT_NE(found.Get(), address);
    // When the dying system leaves the list, it must not take the entry of its successor along.
    EXPECT_EQ(&Shared(m_product)->GetStorageSystem(), found.Get());
}

TEST_F(ProductStorage, ThreadsOpenAndReleaseSharedStoresAtOnce)
{
    const auto work = [&] {
        for (int round = 0; round < 500; ++round)
        {
            const NodeRef<IStore> one = Shared(m_product), other = Shared(m_product);
            // Both stores are held here, so they must share a system, whatever the other threads
            // release in the meantime.
            EXPECT_EQ(&one->GetStorageSystem(), &other->GetStorageSystem());
        }
    };
    auto second = std::async(std::launch::async, work), third = std::async(std::launch::async, work);
    work();
    // `get` also passes on an exception from `Shared`, which would otherwise be lost with the
    // thread.
    second.get();
    third.get();
}
} // namespace

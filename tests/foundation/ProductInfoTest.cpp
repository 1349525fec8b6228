#include "foundation/product/ProductInfo.h"
#include "foundation/product/ProductIdentity.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/ProductInfoLibrary.h"

#include <gmock/gmock.h>

namespace
{
TEST(ProductInfo, WithoutTheLibraryEveryQueryAnswersItsDefault)
{
    Testing::CDebugOutput output;
    const auto first = Orbelan::GetProductInfo(PKEY_ProductOwnerName, std::wstring(L"default").c_str());
    EXPECT_EQ(first.nError, ErrorCode::SystemError);
    EXPECT_STREQ(first.pszValue, L"default");
    EXPECT_EQ(Orbelan::GetProductInfo(PKEY_ProductOwnerName, L"default").pszValue, first.pszValue);
    EXPECT_EQ(Orbelan::GetProductInfo(PKEY_ProductOwnerName, nullptr).pszValue, nullptr);
    EXPECT_STREQ(Orbelan::GetProductVersionMinor(), L"PRODUCT_VERSION_MINOR_UNKNOWN");

    ProductIdentity description;
    EXPECT_EQ(DataSystem::GetProductDesc(description), ErrorCode::NotFound);
    EXPECT_TRUE((description == ProductIdentity{L"Orbelan", L"Quorvex", L"1", L"6"}));
    EXPECT_TRUE(output.Contains(L"Error 14 in function DataSystem::GetProductDesc: Product infos not found"));
}

TEST(ProductInfo, LibraryTwoFoldersUpIsLoadedOnce)
{
    const auto library = Testing::UseProductInfoLibrary();
    int loads = 0;
    const auto counting = OVERRIDE_IMPORT(LoadLibraryW, [&](auto real, auto path) { return ++loads, real(path); });

    EXPECT_STREQ(Orbelan::GetProductInfo(PKEY_ProductKeyName, L"default").pszValue, L"Quorvex3");
    EXPECT_EQ(Orbelan::GetProductInfoT(PKEY_SettingsProductName, L"default").strValue, L"QuorvexV3");
    ProductIdentity description{.flags = ProductKeyFlags::VersionSuffix};
    EXPECT_EQ(DataSystem::GetProductDesc(description), ErrorCode::NoError);
    EXPECT_TRUE((description == ProductIdentity{L"Orbelan", L"Quorvex3", L"3", L"0"}));
    EXPECT_EQ(description.flags, ProductKeyFlags::None);
    EXPECT_EQ(loads, 1);
}

TEST(ProductInfo, FailuresOfTheExportBecomeCodes)
{
    static HRESULT answer;
    const auto library = Testing::UseProductInfoLibrary();
    const auto fake = OVERRIDE_IMPORT(GetProcAddress, [](auto, HMODULE, const char*) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(+[] { return answer; }));
    });
    const std::pair<HRESULT, ErrorCode> cases[] = {{Orbelan::kOutOfBoundsResult, ErrorCode::OutOfBounds},
                                                   {E_INVALIDARG, ErrorCode::InvalidParameter},
                                                   {E_NOTIMPL, ErrorCode::NotImplemented},
                                                   {E_ACCESSDENIED, ErrorCode::SystemError},
                                                   {S_OK, ErrorCode::InvalidParameter}};
    Testing::CDebugOutput output;
    for (const auto& [result, code] : cases)
    {
        answer = result;
        const auto info = Orbelan::GetProductInfoT(PKEY_ProductKeyName, L"default");
        EXPECT_EQ(info.nError, code);
        EXPECT_EQ(info.strValue, L"default");
        EXPECT_EQ(output.Take().size(), result == E_NOTIMPL ? 0U : 1U);
    }
}
} // namespace

#include "settings/ProductCohabitation.h"
#include "tests/settings/SettingsFixture.h"

namespace Testing
{
namespace
{
class CohabitationTest : public CSettingsFixture
{
protected:
    void SetCohabitation(const RawValue& value)
    {
        m_machine.Write(L"SOFTWARE\\Quorvex", L"ProductCohabitation", value);
    }

    void Announce(const std::wstring& member, const RawValue& ready)
    {
        m_machine.Write(L"SOFTWARE\\Quorvex\\" + member + L"\\Ours", L"AppIsReady", ready);
    }

    const ProductIdentity m_given{L"Given", L"Ours", L"8", L"9"};
};

TEST_F(CohabitationTest, TheFirstReadableAnnouncementDecidesOnceProductsCohabit)
{
    EXPECT_FALSE(ProductCohabitation::IsAppReady(m_given));

    const RawValue zero = RawValue::Dword(0), one = RawValue::Dword(1), two = RawValue::Dword(2);
    const RawValue tooLong{REG_BINARY, std::string("\2\0\0\0\0", 5)};
    struct Case
    {
        RawValue cohabitation, first, second;
        bool ready;
    };
    const Case cases[] = {
        {two, one, zero, true},
        {two, zero, one, false},
        {two, two, one, false},
        {two, tooLong, one, true},
        {two, tooLong, tooLong, false},
        {one, one, one, false},
        {tooLong, one, one, false},
        {RawValue::Dword(0xFFFFFFFF), one, one, true},
        {{REG_BINARY, "\2"}, {REG_BINARY, "\1"}, zero, true},
        {{REG_BINARY, "\1"}, one, one, false},
    };
    m_machine.CreateKey(L"SOFTWARE\\Quorvex\\A\\Theirs");
    m_machine.CreateKey(L"SOFTWARE\\Quorvex\\B\\Ours");
    for (const Case& test : cases)
    {
        SetCohabitation(test.cohabitation);
        Announce(L"C", test.first);
        Announce(std::wstring(255, L'D'), test.second);
        EXPECT_EQ(ProductCohabitation::IsAppReady(m_given), test.ready) << "case " << &test - cases;
    }
}

TEST_F(CohabitationTest, OnlyAReadyProductKeepsItsOwnDescription)
{
    EXPECT_EQ(ResolveProductDesc(m_given), (ProductIdentity{L"Quorvex", L"QuorvexV3", L"3", L"0"}));

    SetCohabitation(RawValue::Dword(2));
    Announce(L"A", RawValue::Dword(1));
    EXPECT_EQ(ResolveProductDesc(m_given), m_given);
    EXPECT_EQ(ResolveProductDesc({L"", L"Ours"}), (ProductIdentity{L"Orbelan", L"Quorvex3", L"3", L"0"}));
}

TEST_F(CohabitationTest, WithoutProductInformationTheGivenDescriptionOrTheDefaultsServe)
{
    m_productInfo.reset();
    EXPECT_EQ(ResolveProductDesc(m_given), m_given);

    SetCohabitation(RawValue::Dword(2));
    Announce(L"A", RawValue::Dword(1));
    EXPECT_EQ(ResolveProductDesc({L"", L"Ours"}), ProductIdentity{});
}
} // namespace
} // namespace Testing

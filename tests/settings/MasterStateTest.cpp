#include "settings/MasterState.h"
#include "foundation/product/ProductInfo.h"
#include "tests/settings/SettingsFixture.h"

#include <shlwapi.h>

namespace Testing
{
namespace
{
const std::wstring kProductKey = L"Software\\Quorvex\\Quorvex3";
const std::wstring kMarker = L"{37CA9702-866E-4C90-9BE2-7078C961DBBA},1";

class MasterStateTest : public CSettingsFixture
{
protected:
    static void Start()
    {
        BuildProductRegistryPath();
        ResetMasterStateOnce();
    }

    std::optional<RawValue> State() const { return m_machine.Read(kControlKey, kMasterState); }
    std::optional<RawValue> Marker() const { return m_machine.Read(kProductKey, kMarker); }
};

TEST_F(MasterStateTest, IsSetOnceAndAgainOnlyWhenTheMarkerIsCleared)
{
    m_machine.CreateKey(kProductKey);
    Start();
    EXPECT_EQ(State(), RawValue::Dword(2));
    EXPECT_EQ(Marker(), RawValue::Dword(1));
    EXPECT_THAT(m_output.Take(), testing::IsEmpty());

    m_machine.Write(kControlKey, kMasterState, RawValue::Dword(1));
    Start();
    EXPECT_EQ(State(), RawValue::Dword(1));

    m_machine.Write(kProductKey, kMarker, RawValue::Dword(0));
    Start();
    EXPECT_EQ(State(), RawValue::Dword(2));
}

TEST_F(MasterStateTest, NoTreeIsBuiltWithoutTheKeyOrWithAMarker)
{
    Start();
    EXPECT_FALSE(m_machine.HasKey(L"Software\\Quorvex"));

    for (const RawValue& marker : {RawValue::Dword(7), RawValue::Text(L"0")})
    {
        m_machine.Write(kProductKey, kMarker, marker);
        Start();
        EXPECT_FALSE(m_machine.HasKey(kSettingsKey));
        EXPECT_EQ(Marker(), marker);
    }
}

TEST_F(MasterStateTest, ALongProductKeyNameIsCutToThePathLimit)
{
    static const std::wstring name(300, L'K');
    const auto longName = OVERRIDE_IMPORT(GetProcAddress, [](auto real, HMODULE library, const char* function) {
        if (function != std::string_view("GetOrbelanProductInfo"))
            return real(library, function);
        return reinterpret_cast<FARPROC>(
            reinterpret_cast<void*>(+[](const PROPERTYKEY* key, DWORD, PROPVARIANT* value) {
                if (key->fmtid != PKEY_ProductKeyName)
                    return E_NOTIMPL;
                value->vt = VT_LPWSTR;
                return SHStrDupW(name.c_str(), &value->pwszVal);
            }));
    });
    const std::wstring cut = (L"Software\\Quorvex\\" + name).substr(0, MAX_PATH - 1);
    m_machine.CreateKey(cut);
    Start();
    EXPECT_EQ(m_machine.Read(cut, kMarker), RawValue::Dword(1));
    EXPECT_EQ(State(), RawValue::Dword(2));
}

TEST_F(MasterStateTest, AFailedWriteLeavesTheMarkerForTheNextStart)
{
    m_machine.CreateKey(kProductKey);
    // The first time the tree does not open, since the default cannot be written; the second time it does.
    for (int start = 0; start < 2; ++start)
    {
        const auto failing =
            OVERRIDE_IMPORT(RegSetKeyValueW, [](auto real, HKEY key, auto subKey, auto name, auto... rest) {
                return name == kMasterState ? ERROR_ACCESS_DENIED : real(key, subKey, name, rest...);
            });
        Start();
        EXPECT_EQ(Marker(), std::nullopt);
        m_machine.Write(kControlKey, kMasterState, RawValue::Dword(0));
    }

    Start();
    EXPECT_EQ(State(), RawValue::Dword(2));
    EXPECT_EQ(Marker(), RawValue::Dword(1));
}
} // namespace
} // namespace Testing

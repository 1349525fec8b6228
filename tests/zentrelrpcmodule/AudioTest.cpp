#include "devhost/Installation.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/RedirectedHive.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoInjector.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoKeys.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoResolver.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointClassification.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/PolicyConfig.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/effects/RealtekFxServer.h"

#include <gmock/gmock.h>

#include <propkeydef.h>

#include <array>
#include <bit>

using namespace ZentrelRPC;
using DevHost::PropertyValue;
using DevHost::TextList;
namespace Apo = ApoInjection;

namespace
{
constexpr const wchar_t* kId = DevHost::kDisplayId;
constexpr const wchar_t* kSfx = L"{aaaaaaaa-0000-0000-0000-000000000001}";
constexpr Apo::EffectClassIds kIds{kSfx, L"", L"{00000000-0000-0000-0000-000000000000}", kSfx};

class Audio : public testing::Test
{
protected:
    Audio() { DevHost::AddSampleDevices(m_machine); }
    ~Audio() override { EXPECT_EQ(m_machine.references, 0); }

    DevHost::Endpoint& Device() { return *m_machine.Find(kId); }

    static PROPERTYKEY Backup(DWORD pid) { return {Apo::PKEY_ApoBackup, pid}; }

    void Fail(std::string_view failing, const PROPERTYKEY& failingKey = {}, HRESULT result = E_ACCESSDENIED)
    {
        m_machine.interceptor = [=](std::string_view method, const PROPERTYKEY& key) {
            return method == failing && IsEqualPropertyKey(key, failingKey) ? result : S_OK;
        };
    }

    CComApartment m_apartment;
    DevHost::CAudioMachine m_machine;
    DevHost::ImportOverride m_attached = m_machine.Attach(GetModuleHandleW(nullptr));
    Testing::CDebugOutput m_output;
    Apo::CApoInjector m_injector;
};

// The simulated objects share these declarations, and so would not notice a wrong slot.
TEST(AudioInterfaces, MethodsLieInTheirSlots)
{
    const auto slot = [](auto method) { return std::bit_cast<std::array<std::size_t, 2>>(method)[0] / sizeof(void*); };
    EXPECT_EQ(slot(&IPolicyConfig::GetPropertyValue), 11U);
    EXPECT_EQ(slot(&IPolicyConfig::SetPropertyValue), 12U);
    EXPECT_EQ(slot(&IPolicyConfig::SetEndpointVisibility), 14U);
    EXPECT_EQ(slot(&IRealtekFxServer::OpenSession), 7U);
    EXPECT_EQ(slot(&IRealtekFxServer::SendCommand), 9U);
}

TEST_F(Audio, TheNewestRegisteredGenerationIsTheSystems)
{
    const Testing::CRedirectedHive classes(HKEY_CLASSES_ROOT);
    APOUtils::ApoDescriptor apo;
    EXPECT_EQ(APOUtils::APOResolver::GetSystemAPO(apo), ErrorCode::ThirdPartyError);
    EXPECT_THAT(m_output.Take(),
                testing::ElementsAre(L"Error 3 in function APOUtils::APOResolver::GetInstalledAPOs: No APO available"));
    for (const auto& [classId, name] : {std::pair{L"{670173e1-78cf-11e5-a837-0800200c9a66}", L"QuorvexV3"},
                                        std::pair{L"{670173e3-78cf-11e5-a837-0800200c9a66}", L"QuorvexAPO4"}})
    {
        classes.CreateKey(std::wstring(L"AudioEngine\\AudioProcessingObjects\\") + classId);
        EXPECT_EQ(APOUtils::APOResolver::GetSystemAPO(apo), ErrorCode::NoError);
        EXPECT_STREQ(apo.name, name);
    }
}

TEST_F(Audio, HardwareIdFallsBackOnlyWhenTheFirstPropertyHoldsNoText)
{
    Device().device[kFallbackInstanceIdKey] = L"A\\fallback\\1";
    EXPECT_EQ(GetEndpointHardwareId(kId), L"FUNC_01&VEN_1234&DEV_0003");
    Device().device[kInstanceIdKey] = 1U;
    EXPECT_EQ(GetEndpointHardwareId(kId), L"fallback");
    Fail("GetValue", kInstanceIdKey);
    EXPECT_EQ(GetEndpointHardwareId(kId), L"");
    EXPECT_EQ(GetEndpointHardwareId(L"unknown"), L"");
}

TEST_F(Audio, FormFactorComesFromTheDriverThenFromWindowsAndTheJacks)
{
    const auto formFactor = [&] { return GetEndpointFormFactor(OpenEndpoint(kId).Get()); };
    const FormFactor ofKind[] = {
        3, 1, 11, 8, 2, 4, 2, 12, DigitalAudioDisplayDevice, 13, 14, DigitalAudioDisplayDevice};
    for (std::uint32_t kind = 0; kind < std::size(ofKind); ++kind)
    {
        Device().effects[kEffectsKindKey] = kind;
        EXPECT_EQ(formFactor(), ofKind[kind]) << kind;
    }

    const std::tuple<PropertyValue, std::map<DWORD, std::uint32_t>, FormFactor> cases[] = {
        {1U, {{49, 1}, {4, 2}}, 1}, {1U, {{6, 1}}, 11}, {1U, {{4, 1}, {6, 1}}, 3}, {1U, {{1, 1}, {49, 1}}, 13},
        {3U, {{4, 1}, {49, 1}}, 3}, {4U, {}, 4},        {4U, {{17, 1}}, 12},       {true, {{1, 1}}, 3}};
    for (const auto& [windows, flags, expected] : cases)
    {
        Device().device[ZentrelRPC::PKEY_AudioEndpoint_FormFactor] = windows;
        Device().effects.clear();
        for (const auto& [pid, value] : flags)
            Device().effects[{kJackFlagSet, pid}] = value;
        EXPECT_EQ(formFactor(), expected);
    }
}

TEST_F(Audio, RestorePutsBackWhatInstallReplacedWhileTheEndpointWasHidden)
{
    Device().effects[Apo::PKEY_SFX_ProcessingModes_Supported_For_Streaming] = TextList{L"one", L"two"};
    Device().effects[Apo::PKEY_AudioEndpoint_Disable_SysFx] = 1U;
    m_machine.interceptor = [&](std::string_view method, auto&) {
        EXPECT_FALSE(method == "SetPropertyValue" && Device().visible);
        return S_OK;
    };

    ASSERT_EQ(m_injector.Install(kId, L"Owner", kIds), ErrorCode::NoError);
    auto& effects = Device().effects;
    EXPECT_EQ(effects[Apo::PKEY_FX_Offload_StreamEffectClsid], PropertyValue(kSfx));
    EXPECT_EQ(effects[Apo::PKEY_SFX_ProcessingModes_Supported_For_Streaming],
              PropertyValue(TextList{L"{C18E2F7E-933D-4965-B7D1-1EEF228D2AF3}"}));
    EXPECT_EQ(effects[Apo::PKEY_AudioEndpoint_Disable_SysFx], PropertyValue(0U));
    EXPECT_EQ(effects[Backup(8)], PropertyValue(TextList{L"one", L"two"}));
    EXPECT_FALSE(effects.contains(Apo::PKEY_FX_EndpointEffectClsid));
    EXPECT_EQ(m_injector.Install(kId, L"OWNER", kIds), ErrorCode::SystemError);
    EXPECT_TRUE(m_output.Contains(L"APOs on this device are already installed raised error 13"));
    // Another owner's install keeps the first backup.
    EXPECT_EQ(m_injector.Install(kId, L"Other", kIds), ErrorCode::NoError);

    ASSERT_EQ(m_injector.Restore(kId), ErrorCode::NoError);
    EXPECT_EQ(effects[Apo::PKEY_FX_StreamEffectClsid], PropertyValue(DevHost::kOriginalEffect));
    EXPECT_EQ(effects[Apo::PKEY_SFX_ProcessingModes_Supported_For_Streaming], PropertyValue(TextList{L"one", L"two"}));
    EXPECT_EQ(effects[Apo::PKEY_AudioEndpoint_Disable_SysFx], PropertyValue(1U));
    EXPECT_FALSE(effects.contains(Apo::PKEY_FX_UserInterfaceClsid));
    EXPECT_FALSE(Device().device.contains(Apo::PKEY_ApoOwnerTag));
    EXPECT_EQ(Device().device[Apo::PKEY_ApoBackedUp], PropertyValue(false));
    EXPECT_EQ(Device().device[Backup(12)], PropertyValue(L"none"));
    EXPECT_TRUE(Device().visible);

    // The backup is spent: restoring it again sets that "none", and the next install takes a new one.
    ASSERT_EQ(m_injector.Restore(kId), ErrorCode::NoError);
    EXPECT_EQ(Device().device[Apo::PKEY_ApoOwnerTag], PropertyValue(L"none"));
    const PropertyValue changed(L"{22222222-2222-2222-2222-222222222222}");
    effects[Apo::PKEY_FX_StreamEffectClsid] = changed;
    ASSERT_EQ(m_injector.Install(kId, L"Owner", kIds), ErrorCode::NoError);
    EXPECT_EQ(effects[Backup(5)], changed);
}

// Pid 11 of the backup holds the offload stream effect's modes, unless the system effects switch is a number.
TEST_F(Audio, ASharedBackupKeepsTheLastValueOfItsType)
{
    using Value = std::optional<PropertyValue>;
    const PropertyValue modes(TextList{L"mode"}), ours(TextList{L"{C18E2F7E-933D-4965-B7D1-1EEF228D2AF3}"});
    const std::tuple<Value, Value, Value, Value> cases[] = {
        // modes, switch; after the restore
        {modes, {}, modes, 0U},
        {{}, {}, {}, {}},
        {modes, 1U, ours, 1U},
    };
    for (const auto& [modesBefore, switchBefore, modesAfter, switchAfter] : cases)
    {
        DevHost::AddSampleDevices(m_machine);
        auto& effects = Device().effects;
        const auto put = [&](const PROPERTYKEY& key, const Value& value) {
            if (value)
                effects[key] = *value;
        };
        const auto get = [&](const PROPERTYKEY& key) {
            const auto found = effects.find(key);
            return found == effects.end() ? Value() : found->second;
        };
        put(Apo::PKEY_SFX_Offload_ProcessingModes_Supported_For_Streaming, modesBefore);
        put(Apo::PKEY_AudioEndpoint_Disable_SysFx, switchBefore);

        ASSERT_EQ(m_injector.Install(kId, L"Owner", kIds), ErrorCode::NoError);
        ASSERT_EQ(m_injector.Restore(kId), ErrorCode::NoError);
        EXPECT_EQ(get(Apo::PKEY_SFX_Offload_ProcessingModes_Supported_For_Streaming), modesAfter);
        EXPECT_EQ(get(Apo::PKEY_AudioEndpoint_Disable_SysFx), switchAfter);
    }
}

TEST_F(Audio, InstalledMeansTheSameClassIdsAndOwner)
{
    EXPECT_TRUE(m_injector.IsInstalled(kId, nullptr, {}));
    EXPECT_FALSE(m_injector.IsInstalled(kId, L"", {}));
    Device().device[Apo::PKEY_ApoOwnerTag] = L"";
    EXPECT_TRUE(m_injector.IsInstalled(kId, L"", {}));
    // A tag that cannot be read is missing; one that is no text is neither missing nor empty.
    Fail("GetPropertyValue", Apo::PKEY_ApoOwnerTag);
    EXPECT_TRUE(m_injector.IsInstalled(kId, nullptr, {}));
    EXPECT_FALSE(m_injector.IsInstalled(kId, L"", {}));
    m_machine.interceptor = nullptr;
    Device().device[Apo::PKEY_ApoOwnerTag] = 0U;
    EXPECT_FALSE(m_injector.IsInstalled(kId, nullptr, {}));
    Device().device[Apo::PKEY_ApoOwnerTag] = L"";

    Device().effects[Apo::PKEY_FX_StreamEffectClsid] = L"{AAAAaaaa-0000-0000-0000-000000000001}";
    EXPECT_TRUE(m_injector.IsInstalled(kId, nullptr, {kSfx}));
    EXPECT_FALSE(m_injector.IsInstalled(kId, nullptr, {kSfx, L"no class id"}));
    EXPECT_EQ(m_injector.Install(kId, nullptr, {kSfx, L"no class id"}), ErrorCode::InvalidParameter);
    Device().effects[Apo::PKEY_FX_StreamEffectClsid] = L"aaaaaaaa-0000-0000-0000-000000000001";
    EXPECT_FALSE(m_injector.IsInstalled(kId, nullptr, {kSfx}));

    Fail("PolicyConfig");
    EXPECT_FALSE(m_injector.IsInstalled(kId, nullptr, {}));
    EXPECT_EQ(m_injector.Install(kId, nullptr, kIds), ErrorCode::SystemError);
    EXPECT_EQ(m_injector.Restore(kId), ErrorCode::SystemError);
    EXPECT_EQ(m_injector.Restore(nullptr), ErrorCode::CannotRead);
}

TEST_F(Audio, InstallReplacesNothingWithoutACompleteBackup)
{
    for (const auto& [method, key] :
         {std::pair{"GetPropertyValue", Apo::PKEY_ApoBackedUp},
          std::pair{"GetPropertyValue", Apo::PKEY_FX_ModeEffectClsid}, std::pair{"SetPropertyValue", Backup(5)},
          std::pair{"SetPropertyValue", Apo::PKEY_ApoBackedUp}})
    {
        Fail(method, key);
        EXPECT_EQ(m_injector.Install(kId, L"Owner", kIds), ErrorCode::SystemError);
        EXPECT_EQ(Device().effects[Apo::PKEY_FX_StreamEffectClsid], PropertyValue(DevHost::kOriginalEffect));
        EXPECT_FALSE(Device().device.contains(Apo::PKEY_ApoBackedUp));
        EXPECT_TRUE(Device().visible);
    }
    Fail("GetPropertyValue", Apo::PKEY_FX_ModeEffectClsid, HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    EXPECT_EQ(m_injector.Install(kId, L"Owner", kIds), ErrorCode::NoError);
}

TEST_F(Audio, AFailedRestoreDoesWhatItCanAndKeepsTheBackup)
{
    ASSERT_EQ(m_injector.Install(kId, L"Owner", kIds), ErrorCode::NoError);
    for (const auto& [method, key] :
         {std::pair{"GetPropertyValue", Backup(5)}, std::pair{"SetPropertyValue", Apo::PKEY_FX_StreamEffectClsid}})
    {
        Fail(method, key);
        EXPECT_EQ(m_injector.Restore(kId), ErrorCode::SystemError);
        EXPECT_EQ(Device().effects[Apo::PKEY_FX_StreamEffectClsid], PropertyValue(kSfx));
        EXPECT_FALSE(Device().effects.contains(Apo::PKEY_FX_Offload_StreamEffectClsid));
        EXPECT_EQ(Device().device[Apo::PKEY_ApoBackedUp], PropertyValue(true));
        EXPECT_FALSE(Device().device.contains(Backup(12)));
        EXPECT_TRUE(Device().visible);
    }

    // A backup that is not there is empty, and clears its target.
    Fail("GetPropertyValue", Backup(5), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    EXPECT_EQ(m_injector.Restore(kId), ErrorCode::NoError);
    EXPECT_FALSE(Device().effects.contains(Apo::PKEY_FX_StreamEffectClsid));
    EXPECT_EQ(Device().device[Apo::PKEY_ApoBackedUp], PropertyValue(false));

    m_machine.interceptor = [](std::string_view method, auto&) {
        return method == "SetPropertyValue" ? throw std::bad_alloc() : S_OK;
    };
    EXPECT_THROW(m_injector.Restore(kId), std::bad_alloc);
    EXPECT_TRUE(Device().visible);
}
} // namespace

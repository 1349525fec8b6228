#include "tests/modulehost/LoadedModule.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoKeys.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"

#include <future>
#include <thread>

using namespace DevHost;
using Testing::Utf16;

namespace
{
class Endpoints : public LoadedModule
{
protected:
    bool HasOriginalEffects(const wchar_t* id)
    {
        return m_machine.Find(id)->effects[ApoInjection::PKEY_FX_StreamEffectClsid] == PropertyValue(kOriginalEffect);
    }

    void MakeHeadphonesCompatible()
    {
        m_machine.Find(kHeadphonesId)->device[ZentrelRPC::kInstanceIdKey] = LR"({1}.USB\VID_26CE&PID_0A04&MI_00\7)";
    }

    // The headphones are never restored, so they keep what the product's installer put there.
    void GiveRenderObjectsTo(const wchar_t* id)
    {
        const Endpoint& headphones = *m_machine.Find(kHeadphonesId);
        m_machine.Find(id)->effects = headphones.effects;
        m_machine.Find(id)->device[ApoInjection::PKEY_ApoOwnerTag] =
            headphones.device.at(ApoInjection::PKEY_ApoOwnerTag);
    }
};

TEST_F(Endpoints, StartUpListsTheHardwareAndRestoresTheCompatibleDefault)
{
    Endpoint jack = *m_machine.Find(kSpeakersId);
    jack.id = L"a second endpoint of the same hardware";
    jack.device[ZentrelRPC::PKEY_AudioEndpoint_FormFactor] = static_cast<std::uint32_t>(Headphones);
    m_machine.endpoints.push_back(jack);
    m_machine.Find(kHeadphonesId)->state = DEVICE_STATE_UNPLUGGED;
    Start();

    EXPECT_EQ(m_folder.Read(L"render.txt"),
              Utf16(L"FUNC_01&VEN_10EC&DEV_0256:speaker\nVID_1234&PID_0001&MI_00:headphone\n"));
    EXPECT_EQ(m_folder.Read(L"capture.txt"), Utf16(L"VID_1234&PID_0002&MI_00:microphone\n"));
    EXPECT_TRUE(HasOriginalEffects(kSpeakersId));
    EXPECT_TRUE(m_machine.Find(kSpeakersId)->visible);
    for (const wchar_t* id : {kHeadphonesId, kMicrophoneId, jack.id.c_str()})
        EXPECT_FALSE(HasOriginalEffects(id)) << id;
}

TEST_F(Endpoints, StatusFilesAreAddedToOnlyWhileOneIsMissing)
{
    m_folder.Write(L"render.txt", Utf16(L"FUNC_01&VEN_10EC&DEV_0256:kept\n"));
    Start();
    EXPECT_EQ(m_folder.Read(L"render.txt"),
              Utf16(L"FUNC_01&VEN_10EC&DEV_0256:kept\nVID_1234&PID_0001&MI_00:headphone\n"));

    m_host->StopModule();
    m_folder.Write(L"render.txt", "");
    Start();
    EXPECT_EQ(m_folder.Read(L"render.txt"), "");
}

TEST_F(Endpoints, WithoutTheProductIdOnlyTheEmptyOwnerTagCounts)
{
    m_machineHive.DeleteKey(kProductIdKey);
    m_machine.Find(kHeadphonesId)->device[ApoInjection::PKEY_ApoOwnerTag] = L"";
    Start();
    EXPECT_EQ(m_folder.Read(L"render.txt"), Utf16(L"VID_1234&PID_0001&MI_00:headphone\n"));
    EXPECT_FALSE(HasOriginalEffects(kSpeakersId));
}

TEST_F(Endpoints, ANewDefaultIsRestoredWhenItIsACompatibleAnalogDevice)
{
    Start();
    m_machine.ChangeDefaultDevice(eRender, eConsole, kHeadphonesId);
    MakeHeadphonesCompatible();
    m_machine.ChangeDefaultDevice(eAll, eConsole, kHeadphonesId);
    m_machine.ChangeDefaultDevice(eRender, eConsole, nullptr);
    m_machine.ChangeDefaultDevice(eRender, eConsole, L"unknown");
    m_machine.Find(kHeadphonesId)->device[ZentrelRPC::PKEY_AudioEndpoint_FormFactor] =
        static_cast<std::uint32_t>(UnknownFormFactor);
    m_machine.ChangeDefaultDevice(eRender, eConsole, kHeadphonesId);
    EXPECT_FALSE(HasOriginalEffects(kHeadphonesId));

    m_machine.Find(kHeadphonesId)->device.erase(ZentrelRPC::PKEY_AudioEndpoint_FormFactor);
    m_machine.ChangeDefaultDevice(eRender, eCommunications, kHeadphonesId);
    EXPECT_TRUE(HasOriginalEffects(kHeadphonesId));
}

// Whatever the flow, the render objects are the ones looked for.
TEST_F(Endpoints, ACompatibleDefaultMicrophoneIsRestoredWhenItCarriesTheRenderObjects)
{
    m_machine.Find(kMicrophoneId)->device[ZentrelRPC::kInstanceIdKey] =
        LR"({1}.HDAUDIO\FUNC_01&VEN_10EC&DEV_0256&REV_1000\4&1A2B3C&0&0002)";
    Start();
    EXPECT_FALSE(HasOriginalEffects(kMicrophoneId));

    GiveRenderObjectsTo(kMicrophoneId);
    m_machine.ChangeDefaultDevice(eCapture, eCommunications, kMicrophoneId);
    EXPECT_TRUE(HasOriginalEffects(kMicrophoneId));

    GiveRenderObjectsTo(kMicrophoneId);
    m_host->StopModule();
    Start();
    EXPECT_TRUE(HasOriginalEffects(kMicrophoneId));
    EXPECT_FALSE(HasOriginalEffects(kHeadphonesId));
}

TEST_F(Endpoints, UninitWaitsForARestoreThatIsUnderWay)
{
    Start();
    MakeHeadphonesCompatible();
    std::promise<void> restoring;
    m_machine.interceptor = [&, once = true](std::string_view method, auto&) mutable {
        if (method == "SetEndpointVisibility" && std::exchange(once, false))
            restoring.set_value();
        return S_OK;
    };
    const std::jthread windows([&] { m_machine.ChangeDefaultDevice(eRender, eConsole, kHeadphonesId); });
    ASSERT_EQ(restoring.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);

    m_host->StopModule();
    EXPECT_EQ(m_machine.references, 0);
}

TEST_F(Endpoints, ANotificationDuringARestoreStartsNoSecondOne)
{
    Start();
    MakeHeadphonesCompatible();
    bool notified = false;
    m_machine.interceptor = [&](std::string_view method, auto&) {
        if (method == "SetEndpointVisibility" && !std::exchange(notified, true))
            m_machine.ChangeDefaultDevice(eRender, eMultimedia, kHeadphonesId);
        return S_OK;
    };
    m_machine.ChangeDefaultDevice(eRender, eConsole, kHeadphonesId);
    m_machine.interceptor = nullptr;
    EXPECT_TRUE(HasOriginalEffects(kHeadphonesId));
    EXPECT_FALSE(m_machine.Find(kHeadphonesId)->device.contains(ApoInjection::PKEY_ApoOwnerTag));
}
} // namespace

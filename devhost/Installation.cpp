#include "devhost/Installation.h"

#include "foundation/product/ProductInfo.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoKeys.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoResolver.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"

namespace DevHost
{
namespace
{
const APOUtils::ApoDescriptor& NewestApo()
{
    return APOUtils::APOResolver::LoadKnownAPOs().back();
}

Endpoint MakeEndpoint(const wchar_t* id, const wchar_t* description, EndpointFormFactor formFactor,
                      const wchar_t* instanceId)
{
    Endpoint endpoint{id, description, formFactor == Microphone ? eCapture : eRender};
    endpoint.device[ZentrelRPC::PKEY_AudioEndpoint_FormFactor] = static_cast<std::uint32_t>(formFactor);
    endpoint.device[ZentrelRPC::kInstanceIdKey] = instanceId;
    endpoint.effects[ApoInjection::PKEY_FX_StreamEffectClsid] = kOriginalEffect;
    endpoint.hasVendorEffects = formFactor == Microphone;
    return endpoint;
}

Endpoint WithProductEffects(Endpoint endpoint)
{
    using namespace ApoInjection;
    const APOUtils::ApoDescriptor& apo = NewestApo();
    endpoint.effects[{PKEY_ApoBackup, PKEY_FX_StreamEffectClsid.pid}] = kOriginalEffect;
    endpoint.device[PKEY_ApoBackedUp] = true;
    endpoint.device[PKEY_ApoOwnerTag] = kDefaultProductOwnerName;
    endpoint.effects[PKEY_FX_StreamEffectClsid] = endpoint.flow == eCapture ? apo.captureSfx : apo.renderSfx;
    if (endpoint.flow == eRender)
    {
        endpoint.effects[PKEY_FX_ModeEffectClsid] = apo.renderMfx;
        endpoint.effects[PKEY_FX_EndpointEffectClsid] = apo.renderEfx;
        endpoint.effects[PKEY_FX_Offload_StreamEffectClsid] = apo.offloadSfx;
        endpoint.effects[PKEY_FX_Offload_ModeEffectClsid] = apo.offloadMfx;
    }
    return endpoint;
}

void CreateKey(HKEY hive, const std::wstring& path)
{
    UniqueKey key;
    if (RegCreateKeyExW(hive, path.c_str(), 0, nullptr, 0, KEY_READ, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the product's registry keys");
}
} // namespace

void AddSampleDevices(CAudioMachine& machine)
{
    machine.endpoints = {
        WithProductEffects(MakeEndpoint(kSpeakersId, L"analog speakers (default)", Speakers,
                                        LR"({1}.HDAUDIO\FUNC_01&VEN_10EC&DEV_0256&REV_1000\4&1A2B3C&0&0001)")),
        WithProductEffects(MakeEndpoint(kHeadphonesId, L"USB headphones", Headphones,
                                        LR"({1}.USB\VID_1234&PID_0001&MI_00\7&1A2B&0&0000)")),
        WithProductEffects(MakeEndpoint(kMicrophoneId, L"microphone (default)", Microphone,
                                        LR"({1}.USB\VID_1234&PID_0002&MI_00\7&3C4D&0&0000)")),
        MakeEndpoint(kDisplayId, L"display", DigitalAudioDisplayDevice,
                     LR"({1}.HDAUDIO\FUNC_01&VEN_1234&DEV_0003&REV_1000\5&5E6F&0&0001)"),
    };
    machine.defaults = {{eRender, kSpeakersId}, {eCapture, kMicrophoneId}};
}

void CreateProductKeys()
{
    CreateKey(HKEY_CLASSES_ROOT, std::wstring(LR"(AudioEngine\AudioProcessingObjects\)") + NewestApo().renderSfx);
    CreateKey(HKEY_LOCAL_MACHINE, LR"(Software\Quorvex\QuorvexAPO4\Orbelan.Quorvex\QuorvexSettings)");
    CreateKey(HKEY_LOCAL_MACHINE, LR"(Software\Quorvex\Quorvex3)");
}
} // namespace DevHost

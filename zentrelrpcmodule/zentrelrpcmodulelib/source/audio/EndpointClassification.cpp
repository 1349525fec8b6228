#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointClassification.h"

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoInjector.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoResolver.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/PolicyConfig.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/product/ProductIdKey.h"

namespace ZentrelRPC
{
namespace
{
enum class JackFlag : DWORD
{
    Headphones = 4,
    AlternateHeadphones = 1,
    SpeakerVariant = 6,
    MicrophoneVariant = 17,
    HeadphoneVariant = 49,
};

// Indexed by the driver's effects kind.
constexpr FormFactor kFormFactorOfKind[] = {
    Headphones,         Speakers,          kSpeakerVariant,   SPDIF,         LineLevel, Microphone, LineLevel,
    kMicrophoneVariant, UnknownFormFactor, kHeadphoneVariant, kOtherVariant,
};

std::optional<ULONG> ReadEffectsNumber(IMMDevice* device, const PROPERTYKEY& key)
{
    const auto endpointId = GetEndpointId(device);
    ComPtr<IPolicyConfig> policy;
    CPropVariant value;
    if (!endpointId || FAILED(CreatePolicyConfig(policy)) ||
        FAILED(policy->GetPropertyValue(endpointId->c_str(), EndpointStore::Effects, key, value.Put())))
        return std::nullopt;
    return value.Number();
}

bool IsSet(IMMDevice* device, JackFlag flag)
{
    return ReadEffectsNumber(device, {kJackFlagSet, static_cast<DWORD>(flag)}) == 1U;
}

// Null for the kinds that have no name.
const wchar_t* GetRenderTypeName(const std::wstring& endpointId)
{
    const CComApartment apartment;
    const ComPtr<IMMDevice> device = OpenEndpoint(endpointId.c_str());
    switch (device ? GetEndpointFormFactor(device.Get()) : FormFactor{UnknownFormFactor})
    {
    case Speakers:
        return L"speaker";
    case Headphones:
        return L"headphone";
    default:
        return nullptr;
    }
}
} // namespace

FormFactor GetFxStoreFormFactor(IMMDevice* device)
{
    const auto kind = ReadEffectsNumber(device, kEffectsKindKey);
    return kind && *kind < std::size(kFormFactorOfKind) ? kFormFactorOfKind[*kind] : FormFactor{UnknownFormFactor};
}

FormFactor RefineSpeakerFormFactor(IMMDevice* device)
{
    if (IsSet(device, JackFlag::Headphones) || IsSet(device, JackFlag::AlternateHeadphones))
        return IsSet(device, JackFlag::HeadphoneVariant) ? kHeadphoneVariant : FormFactor{Headphones};
    return IsSet(device, JackFlag::SpeakerVariant) ? kSpeakerVariant : FormFactor{Speakers};
}

FormFactor RefineMicrophoneFormFactor(IMMDevice* device)
{
    return IsSet(device, JackFlag::MicrophoneVariant) ? kMicrophoneVariant : FormFactor{Microphone};
}

FormFactor GetEndpointFormFactor(IMMDevice* device)
{
    if (const FormFactor fromDriver = GetFxStoreFormFactor(device); fromDriver != UnknownFormFactor)
        return fromDriver;

    FormFactor formFactor = Speakers;
    GetPkeyFormFactor(device, formFactor);
    if (formFactor == Speakers)
        return RefineSpeakerFormFactor(device);
    return formFactor == Microphone ? RefineMicrophoneFormFactor(device) : formFactor;
}

bool GetEndpointTypeName(const std::wstring& endpointId, EDataFlow flow, std::wstring& typeName, bool useOwnerTag)
{
    APOUtils::ApoDescriptor apo;
    if (Failed(APOUtils::APOResolver::GetSystemAPO(apo)))
        return false;

    const wchar_t* owner = GetProductOwnerName();
    const ApoInjection::EffectClassIds capture{apo.captureSfx, apo.captureMfx, apo.captureEfx};
    const ApoInjection::EffectClassIds render{apo.renderSfx, apo.renderMfx, apo.renderEfx, apo.offloadSfx,
                                              apo.offloadMfx};
    if (!ApoInjection::CApoInjector().IsInstalled(endpointId.c_str(), useOwnerTag ? owner : L"",
                                                  flow == eCapture ? capture : render))
        return false;

    const wchar_t* name = flow == eCapture ? L"microphone" : GetRenderTypeName(endpointId);
    if (name)
        typeName = name;
    return name != nullptr;
}
} // namespace ZentrelRPC

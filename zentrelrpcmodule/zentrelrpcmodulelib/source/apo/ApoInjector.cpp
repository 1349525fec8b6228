#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoInjector.h"

#include "foundation/diagnostics/Report.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoKeys.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/EndpointEditor.h"

#include <vector>

namespace ApoInjection
{
namespace
{
constexpr const wchar_t* kDefaultProcessingMode = L"{C18E2F7E-933D-4965-B7D1-1EEF228D2AF3}";
constexpr PROPERTYKEY kOwnerTagBackup{PKEY_ApoBackup, 12};

struct Backup
{
    PROPERTYKEY original;
    VARTYPE type;
    PROPERTYKEY copy;
    EndpointStore store = EndpointStore::Effects;
};

// In the order of saving and of restoring. Some copies are shared: the later one wins, and its type tells which it is.
constexpr Backup kBackups[] = {
    {PKEY_FX_StreamEffectClsid, VT_LPWSTR, {PKEY_ApoBackup, 5}},
    {PKEY_FX_ModeEffectClsid, VT_LPWSTR, {PKEY_ApoBackup, 6}},
    {PKEY_FX_EndpointEffectClsid, VT_LPWSTR, {PKEY_ApoBackup, 7}},
    {PKEY_FX_Offload_StreamEffectClsid, VT_LPWSTR, {PKEY_ApoBackup, 8}},
    {PKEY_FX_Offload_ModeEffectClsid, VT_LPWSTR, {PKEY_ApoBackup, 9}},
    {PKEY_FX_UserInterfaceClsid, VT_LPWSTR, {PKEY_ApoBackup, 3}},
    {PKEY_SFX_ProcessingModes_Supported_For_Streaming, kTextList, {PKEY_ApoBackup, 8}},
    {PKEY_MFX_ProcessingModes_Supported_For_Streaming, kTextList, {PKEY_ApoBackup, 9}},
    {PKEY_EFX_ProcessingModes_Supported_For_Streaming, kTextList, {PKEY_ApoBackup, 10}},
    {PKEY_SFX_Offload_ProcessingModes_Supported_For_Streaming, kTextList, {PKEY_ApoBackup, 11}},
    {PKEY_MFX_Offload_ProcessingModes_Supported_For_Streaming, kTextList, {PKEY_ApoBackup, 12}},
    {PKEY_AudioEndpoint_Disable_SysFx, VT_UI4, {PKEY_ApoBackup, 11}},
    {PKEY_ApoOwnerTag, VT_LPWSTR, kOwnerTagBackup, EndpointStore::Device},
};

struct Effect
{
    const wchar_t* text;
    PROPERTYKEY classIdKey;
    PROPERTYKEY modesKey;
    Common::GUID classId{};
};

// Leaves out the effects without a class id.
ErrorCode ParseEffects(const EffectClassIds& ids, std::vector<Effect>& effects)
{
    effects = {
        {ids.sfx, PKEY_FX_StreamEffectClsid, PKEY_SFX_ProcessingModes_Supported_For_Streaming},
        {ids.mfx, PKEY_FX_ModeEffectClsid, PKEY_MFX_ProcessingModes_Supported_For_Streaming},
        {ids.efx, PKEY_FX_EndpointEffectClsid, PKEY_EFX_ProcessingModes_Supported_For_Streaming},
        {ids.offloadSfx, PKEY_FX_Offload_StreamEffectClsid, PKEY_SFX_Offload_ProcessingModes_Supported_For_Streaming},
        {ids.offloadMfx, PKEY_FX_Offload_ModeEffectClsid, PKEY_MFX_Offload_ProcessingModes_Supported_For_Streaming},
    };
    for (Effect& effect : effects)
        if (*effect.text != L'\0')
            if (const ErrorCode code = Common::GUID::StringToGuid(effect.text, effect.classId); Failed(code))
                return code;
    std::erase_if(effects, [](const Effect& effect) { return effect.classId == Common::GUID{}; });
    return ErrorCode::NoError;
}

bool HasAZeroHalf(const Common::GUID& guid)
{
    const auto [low, high] = guid.Halves();
    return low == 0 || high == 0;
}

bool Carries(IPolicyConfig& policy, const wchar_t* endpointId, const wchar_t* ownerTag,
             const std::vector<Effect>& effects)
{
    CPropVariant stored;
    for (const Effect& effect : effects)
    {
        wchar_t expected[Common::GUID::kTextSize];
        if (FAILED(ReadProperty(policy, endpointId, EndpointStore::Effects, effect.classIdKey, stored)) ||
            !stored.Text() || !EqualsIgnoringAsciiCase(stored.Text(), Common::GUID::Format(effect.classId, expected)))
            return false;
    }

    // A tag that cannot be read counts as missing, as every property here does.
    if (FAILED(ReadProperty(policy, endpointId, EndpointStore::Device, PKEY_ApoOwnerTag, stored)) ||
        stored.Get().vt == VT_EMPTY)
        return !ownerTag;
    return stored.Text() && EqualsIgnoringAsciiCase(stored.Text(), ownerTag ? ownerTag : L"");
}

void TakeBackupOnce(CEndpointEditor& editor)
{
    if (editor.IsTrue(PKEY_ApoBackedUp, EndpointStore::Device))
        return;
    for (const Backup& backup : kBackups)
        if (!editor.HasFailed())
            editor.CopyProperty(backup.original, backup.copy, backup.type, backup.store);
    if (!editor.HasFailed())
        editor.SetBoolProperty(PKEY_ApoBackedUp, true, EndpointStore::Device);
}
} // namespace

ErrorCode CApoInjector::Install(const wchar_t* endpointId, const wchar_t* ownerTag,
                                const EffectClassIds& classIds) const
{
    constexpr const char* kFunction = "ApoInjection::CApoInjector::Install";
    if (!endpointId)
        return ReportError(kFunction, ErrorCode::CannotRead);
    std::vector<Effect> effects;
    if (const ErrorCode code = ParseEffects(classIds, effects); Failed(code))
        return code;
    ComPtr<IPolicyConfig> policy;
    if (const HRESULT result = CreatePolicyConfig(policy); FAILED(result))
        return ReportHResult(kFunction, result, "CoCreateInstance");
    if (Carries(*policy.Get(), endpointId, ownerTag, effects))
        return ReportSystemError(kFunction, ERROR_INVALID_DATA, "APOs on this device are already installed");

    CEndpointEditor editor(kFunction, *policy.Get(), endpointId);
    TakeBackupOnce(editor);
    if (editor.HasFailed())
        return editor.Finish();

    for (const Effect& effect : effects)
    {
        if (HasAZeroHalf(effect.classId))
            continue;
        editor.SetStringProperty(effect.classIdKey, effect.text, EndpointStore::Effects);
        editor.SetStringVectorProperty(effect.modesKey, kDefaultProcessingMode, EndpointStore::Effects);
    }
    editor.SetStringProperty(PKEY_FX_UserInterfaceClsid, L"", EndpointStore::Effects);
    editor.SetNumberProperty(PKEY_AudioEndpoint_Disable_SysFx, 0, EndpointStore::Effects);
    editor.SetStringProperty(PKEY_ApoOwnerTag, ownerTag ? ownerTag : L"", EndpointStore::Device);
    return editor.Finish();
}

ErrorCode CApoInjector::Restore(const wchar_t* endpointId) const
{
    constexpr const char* kFunction = "ApoInjection::CApoInjector::Restore";
    if (!endpointId)
        return ReportError(kFunction, ErrorCode::CannotRead);
    ComPtr<IPolicyConfig> policy;
    if (const HRESULT result = CreatePolicyConfig(policy); FAILED(result))
        return ReportHResult(kFunction, result, "CoCreateInstance");

    CEndpointEditor editor(kFunction, *policy.Get(), endpointId);
    for (const Backup& backup : kBackups)
        editor.RestoreProperty(backup.original, backup.copy, backup.type, backup.store);
    if (!editor.HasFailed())
        editor.SetBoolProperty(PKEY_ApoBackedUp, false, EndpointStore::Device);
    if (!editor.HasFailed())
        editor.SetStringProperty(kOwnerTagBackup, L"none", EndpointStore::Device);
    return editor.Finish();
}

bool CApoInjector::IsInstalled(const wchar_t* endpointId, const wchar_t* ownerTag, const EffectClassIds& classIds) const
{
    ComPtr<IPolicyConfig> policy;
    std::vector<Effect> effects;
    return endpointId && SUCCEEDED(CreatePolicyConfig(policy)) && !Failed(ParseEffects(classIds, effects)) &&
           Carries(*policy.Get(), endpointId, ownerTag, effects);
}
} // namespace ApoInjection

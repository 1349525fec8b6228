#include "foundation/ScopeExit.h"
#include "foundation/diagnostics/Report.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/DaemonModule.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoInjector.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoResolver.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/HardwareId.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/product/ProductIdKey.h"

// The product's processing objects are kept off the default endpoints of compatible analog devices.
namespace ZentrelRPC
{
namespace
{
constexpr std::wstring_view kCompatiblePciVendor = L"VEN_10EC";
constexpr std::wstring_view kCompatibleUsbDevices =
    L"VID_0DB0&PID_0D64|VID_26CE&PID_0A04|VID_0DB0&PID_5F5D|VID_0DB0&PID_80A5";
} // namespace

void CDaemonModule::OnMMDeviceEvent(const Daemon::MMDeviceEvent* event)
{
    if (event->kind != Daemon::MMDeviceEventKind::DefaultDeviceChanged || !event->defaultDeviceId ||
        (event->flow != eRender && event->flow != eCapture))
        return;

    const CComApartment apartment;
    CheckEndpoint(event->defaultDeviceId);
}

bool CDaemonModule::IsCompatibleAnalogDevice(const wchar_t* endpointId)
{
    ComPtr<IMMDeviceEnumerator> enumerator;
    if (const HRESULT result = Daemon::CreateDeviceEnumerator(enumerator); FAILED(result))
    {
        ReportHResult("ZentrelRPC::CDaemonModule::IsCompatibleAnalogDevice", result, "CoCreateInstance");
        return false;
    }

    ComPtr<IMMDevice> device;
    enumerator->GetDevice(endpointId, device.GetAddressOf());
    std::uint32_t formFactor = RemoteNetworkDevice;
    GetPkeyFormFactor(device.Get(), formFactor);
    if (formFactor == UnknownFormFactor)
        return false;

    const std::wstring instanceId = GetDeviceInstanceId(device.Get());
    return instanceId.find(kCompatiblePciVendor) != std::wstring::npos ||
           ContainsAnyId(instanceId, kCompatibleUsbDevices);
}

void CDaemonModule::CheckDefaultEndpoint(IMMDeviceEnumerator& enumerator, EDataFlow flow)
{
    ComPtr<IMMDevice> device;
    enumerator.GetDefaultAudioEndpoint(flow, eMultimedia, device.GetAddressOf());
    if (const auto endpointId = GetEndpointId(device.Get()))
        CheckEndpoint(endpointId->c_str());
}

void CDaemonModule::CheckEndpoint(const wchar_t* endpointId)
{
    if (!IsCompatibleAnalogDevice(endpointId))
        return;

    // Two restores at once would put a spent backup over the owner tag. The latecomer leaves the work to the first,
    // and does not wait: a notification must not block on a thread that is calling the audio service.
    const std::wstring endpoint = endpointId;
    if (const CScopedLock lock(m_endpointsLock); !m_endpointsBeingChecked.insert(endpoint).second)
        return;
    const ScopeExit done([&] {
        const CScopedLock lock(m_endpointsLock);
        m_endpointsBeingChecked.erase(endpoint);
    });
    RestoreApoIfInstalled(endpointId);
}

ErrorCode CDaemonModule::RestoreApoIfInstalled(const wchar_t* endpointId)
{
    APOUtils::ApoDescriptor apo;
    if (const ErrorCode code = APOUtils::APOResolver::GetSystemAPO(apo); Failed(code))
        return code;

    // The render objects are looked for whatever the endpoint's flow.
    const ApoInjection::CApoInjector injector;
    if (!injector.IsInstalled(endpointId, m_bMustUseProductId ? GetProductOwnerName() : L"",
                              {apo.renderSfx, apo.renderMfx, apo.renderEfx}))
        return ErrorCode::NoError;
    return injector.Restore(endpointId);
}
} // namespace ZentrelRPC

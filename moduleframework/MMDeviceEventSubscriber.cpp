#include "moduleframework/MMDeviceEventSubscriber.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/ProcessExit.h"

namespace Daemon
{
HRESULT CreateDeviceEnumerator(ComPtr<IMMDeviceEnumerator>& enumerator)
{
    return CreateComObject(__uuidof(MMDeviceEnumerator), __uuidof(IMMDeviceEnumerator), CLSCTX_ALL, enumerator);
}

CMMDeviceEventSubscriber::~CMMDeviceEventSubscriber()
{
    // At process exit the enumerator's own threads are gone, and its library may be shut down already.
    if (IsProcessExiting())
        m_enumerator.Detach();
    Uninitialize();
}

ErrorCode CMMDeviceEventSubscriber::Initialize(IMMDeviceEventSink* sink)
{
    constexpr const char* kFunction = "Daemon::CMMDeviceEventSubscriber::Initialize";
    ComPtr<IMMDeviceEnumerator> enumerator;
    if (const HRESULT result = CreateDeviceEnumerator(enumerator); FAILED(result))
        return ReportHResult(kFunction, result, "CoCreateInstance");

    m_sink = sink;
    if (const HRESULT result = enumerator->RegisterEndpointNotificationCallback(this); FAILED(result))
    {
        m_sink = nullptr;
        return ReportHResult(kFunction, result, "IMMDeviceEnumerator::RegisterEndpointNotificationCallback");
    }
    m_enumerator = enumerator;
    return ErrorCode::NoError;
}

void CMMDeviceEventSubscriber::Uninitialize()
{
    if (!m_enumerator)
        return;
    m_sink = nullptr;
    std::exchange(m_enumerator, nullptr)->UnregisterEndpointNotificationCallback(this);
    // Windows does not promise to wait for a notification that is under way, and the library may be unloaded next.
    while (m_deliveries != 0)
        Sleep(1);
}

HRESULT CMMDeviceEventSubscriber::QueryInterface(REFIID interfaceId, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (interfaceId != __uuidof(IUnknown) && interfaceId != __uuidof(IMMNotificationClient))
        return E_NOINTERFACE;

    AddRef();
    *object = static_cast<IMMNotificationClient*>(this);
    return S_OK;
}

HRESULT CMMDeviceEventSubscriber::OnDeviceStateChanged(LPCWSTR deviceId, DWORD newState)
{
    return Deliver({.kind = MMDeviceEventKind::DeviceStateChanged, .deviceId = deviceId, .newState = newState});
}

HRESULT CMMDeviceEventSubscriber::OnDeviceAdded(LPCWSTR deviceId)
{
    return Deliver({.kind = MMDeviceEventKind::DeviceAdded, .deviceId = deviceId});
}

HRESULT CMMDeviceEventSubscriber::OnDeviceRemoved(LPCWSTR deviceId)
{
    return Deliver({.kind = MMDeviceEventKind::DeviceRemoved, .deviceId = deviceId});
}

HRESULT CMMDeviceEventSubscriber::OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR deviceId)
{
    return Deliver(
        {.kind = MMDeviceEventKind::DefaultDeviceChanged, .flow = flow, .role = role, .defaultDeviceId = deviceId});
}

HRESULT CMMDeviceEventSubscriber::OnPropertyValueChanged(LPCWSTR deviceId, const PROPERTYKEY key)
{
    return Deliver({.kind = MMDeviceEventKind::PropertyValueChanged, .deviceId = deviceId, .propertyKey = key});
}

HRESULT CMMDeviceEventSubscriber::Deliver(const MMDeviceEvent& event) noexcept
{
    ++m_deliveries;
    try
    {
        if (IMMDeviceEventSink* sink = m_sink)
            sink->OnMMDeviceEvent(&event);
    }
    catch (...)
    {
        ReportCurrentException("Daemon::CMMDeviceEventSubscriber::Deliver");
    }
    --m_deliveries;
    return S_OK;
}
} // namespace Daemon

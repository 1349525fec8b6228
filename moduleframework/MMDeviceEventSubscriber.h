#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/win32/Com.h"
#include "moduleframework/MMDeviceEvent.h"

#include <atomic>

namespace Daemon
{
// Needs COM on the calling thread.
HRESULT CreateDeviceEnumerator(ComPtr<IMMDeviceEnumerator>& enumerator);

// Hands the endpoint notifications of Windows to a sink. It is embedded in its owner, so `Release` never deletes it.
class CMMDeviceEventSubscriber final : public IMMNotificationClient
{
public:
    CMMDeviceEventSubscriber() = default;
    ~CMMDeviceEventSubscriber();

    // Both are for the owner's thread, which has COM initialised. `Uninitialize` may be repeated; when it
    // returns, no call of the sink is running.
    ErrorCode Initialize(IMMDeviceEventSink* sink);
    void Uninitialize();

    STDMETHODIMP QueryInterface(REFIID interfaceId, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }

    STDMETHODIMP OnDeviceStateChanged(LPCWSTR deviceId, DWORD newState) override;
    STDMETHODIMP OnDeviceAdded(LPCWSTR deviceId) override;
    STDMETHODIMP OnDeviceRemoved(LPCWSTR deviceId) override;
    STDMETHODIMP OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR deviceId) override;
    STDMETHODIMP OnPropertyValueChanged(LPCWSTR deviceId, const PROPERTYKEY key) override;

private:
    HRESULT Deliver(const MMDeviceEvent& event) noexcept;

    std::atomic<ULONG> m_references = 0;
    std::atomic<IMMDeviceEventSink*> m_sink = nullptr;
    std::atomic<int> m_deliveries = 0;
    ComPtr<IMMDeviceEnumerator> m_enumerator;
};
} // namespace Daemon

#pragma once

#include <windows.h>

#include <mmdeviceapi.h>

#include <cstdint>

namespace Daemon
{
enum class MMDeviceEventKind : std::uint32_t
{
    DeviceStateChanged = 0,
    DeviceAdded = 1,
    DeviceRemoved = 2,
    DefaultDeviceChanged = 3,
    PropertyValueChanged = 4,
};

// One endpoint notification. Its texts are borrowed for the length of the call.
struct MMDeviceEvent
{
    MMDeviceEventKind kind;
    // For every kind but `DefaultDeviceChanged`.
    const wchar_t* deviceId = nullptr;
    // For `DeviceStateChanged`.
    DWORD newState = 0;
    // For `DefaultDeviceChanged`; the ID is null when no device is left.
    EDataFlow flow = eRender;
    ERole role = eConsole;
    const wchar_t* defaultDeviceId = nullptr;
    // For `PropertyValueChanged`.
    PROPERTYKEY propertyKey{};
};

class IMMDeviceEventSink
{
public:
    // Called on the audio service's threads.
    virtual void OnMMDeviceEvent(const MMDeviceEvent* event) = 0;

protected:
    ~IMMDeviceEventSink() = default;
};
} // namespace Daemon

#pragma once

#include "devhost/ImportOverride.h"
#include "devhost/audio/PropertyValue.h"
#include "foundation/win32/CriticalSection.h"

#include <mmdeviceapi.h>

#include <atomic>
#include <functional>
#include <string_view>

namespace DevHost
{
struct Endpoint
{
    std::wstring id;
    std::wstring description;
    EDataFlow flow = eRender;
    DWORD state = DEVICE_STATE_ACTIVE;
    bool visible = true;
    PropertyMap device{};
    PropertyMap effects{};
    // What the vendor's effects server knows about it.
    bool hasVendorEffects = false;
    std::int32_t micMode = 0;
};

// The audio side of a machine, behind the COM classes that Wine lacks: the device enumerator, the policy object and
// the vendor's effects server. It outlives their objects.
class CAudioMachine
{
public:
    // While the result lives, `CoCreateInstance` of that binary makes this machine's objects.
    [[nodiscard]] ImportOverride Attach(HMODULE module);

    // Tells the subscribers on another thread, as Windows does, and waits for them. The id may be null.
    void ChangeDefaultDevice(EDataFlow flow, ERole role, const wchar_t* id);

    // Null for an unknown id.
    Endpoint* Find(std::wstring_view id);

    // What `interceptor` says to a call; S_OK lets it go ahead.
    HRESULT Intercept(std::string_view method, const PROPERTYKEY& key = {}) const
    {
        return interceptor ? interceptor(method, key) : S_OK;
    }

    // The objects hold it while they use the members below; so does anyone else while objects are in use.
    CCriticalSection lock;
    std::vector<Endpoint> endpoints;
    std::map<EDataFlow, std::wstring> defaults;
    std::vector<IMMNotificationClient*> subscribers;

    // Sees each call before it is served, without the lock: the method's name, or a class's when it is created.
    std::function<HRESULT(std::string_view method, const PROPERTYKEY& key)> interceptor;

    // References on all objects together.
    std::atomic<int> references = 0;
};
} // namespace DevHost

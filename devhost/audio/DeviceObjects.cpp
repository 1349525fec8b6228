// The Core Audio objects of the simulated machine, as far as the module uses them.

#include "devhost/audio/ComObjects.h"

#include <shlwapi.h>

namespace DevHost
{
namespace
{
class CPropertyStore final : public CComObject<IPropertyStore>
{
public:
    CPropertyStore(CAudioMachine& machine, std::wstring id) : CComObject(machine), m_id(std::move(id)) {}

    STDMETHODIMP GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override
    {
        return ServeEndpoint("GetValue", m_id, key,
                             [&](Endpoint& endpoint) { return GetProperty(endpoint.device, key, *value); });
    }

    STDMETHODIMP GetCount(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }
    STDMETHODIMP SetValue(REFPROPERTYKEY, REFPROPVARIANT) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Commit() override { return STG_E_ACCESSDENIED; }

private:
    const std::wstring m_id;
};

class CDevice final : public CComObject<IMMDevice>
{
public:
    CDevice(CAudioMachine& machine, std::wstring id) : CComObject(machine), m_id(std::move(id)) {}

    STDMETHODIMP OpenPropertyStore(DWORD, IPropertyStore** store) override
    {
        return Serve("OpenPropertyStore", {}, [&] { return Make<CPropertyStore>(store, m_id); });
    }

    STDMETHODIMP GetId(LPWSTR* id) override
    {
        return Serve("GetId", {}, [&] { return SHStrDupW(m_id.c_str(), id); });
    }

    STDMETHODIMP Activate(REFIID, DWORD, PROPVARIANT*, void**) override { return E_NOTIMPL; }
    STDMETHODIMP GetState(DWORD*) override { return E_NOTIMPL; }

private:
    const std::wstring m_id;
};

class CDeviceCollection final : public CComObject<IMMDeviceCollection>
{
public:
    CDeviceCollection(CAudioMachine& machine, TextList ids) : CComObject(machine), m_ids(std::move(ids)) {}

    STDMETHODIMP GetCount(UINT* count) override
    {
        *count = m_ids.size();
        return S_OK;
    }

    STDMETHODIMP Item(UINT index, IMMDevice** device) override
    {
        return Serve("Item", {},
                     [&] { return index < m_ids.size() ? Make<CDevice>(device, m_ids[index]) : E_INVALIDARG; });
    }

private:
    const TextList m_ids;
};

class CDeviceEnumerator final : public CComObject<IMMDeviceEnumerator>
{
public:
    using CComObject::CComObject;

    STDMETHODIMP EnumAudioEndpoints(EDataFlow flow, DWORD states, IMMDeviceCollection** devices) override
    {
        return Serve("EnumAudioEndpoints", {}, [&] {
            TextList ids;
            for (const Endpoint& endpoint : m_machine.endpoints)
                if ((flow == eAll || endpoint.flow == flow) && (endpoint.state & states))
                    ids.push_back(endpoint.id);
            return Make<CDeviceCollection>(devices, ids);
        });
    }

    // Only the multimedia role has a default here.
    STDMETHODIMP GetDefaultAudioEndpoint(EDataFlow flow, ERole role, IMMDevice** device) override
    {
        std::wstring id;
        if (const CScopedLock lock(m_machine.lock); role == eMultimedia)
            id = m_machine.defaults[flow];
        return GetDevice(id.c_str(), device);
    }

    STDMETHODIMP GetDevice(LPCWSTR id, IMMDevice** device) override
    {
        return ServeEndpoint("GetDevice", id, {},
                             [&](Endpoint& endpoint) { return Make<CDevice>(device, endpoint.id); });
    }

    STDMETHODIMP RegisterEndpointNotificationCallback(IMMNotificationClient* subscriber) override
    {
        return Serve("RegisterEndpointNotificationCallback", {}, [&] {
            m_machine.subscribers.push_back(subscriber);
            return S_OK;
        });
    }

    STDMETHODIMP UnregisterEndpointNotificationCallback(IMMNotificationClient* subscriber) override
    {
        return Serve("UnregisterEndpointNotificationCallback", {}, [&] {
            return std::erase(m_machine.subscribers, subscriber) ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        });
    }
};
} // namespace

void* NewDeviceEnumerator(CAudioMachine& machine)
{
    return new CDeviceEnumerator(machine);
}
} // namespace DevHost

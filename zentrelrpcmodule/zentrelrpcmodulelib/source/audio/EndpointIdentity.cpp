#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"

#include "moduleframework/MMDeviceEventSubscriber.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/HardwareId.h"

namespace ZentrelRPC
{
namespace
{
HRESULT ReadProperty(IMMDevice* device, const PROPERTYKEY& key, CPropVariant& value)
{
    if (!device)
        return E_POINTER;
    ComPtr<IPropertyStore> store;
    if (const HRESULT result = device->OpenPropertyStore(STGM_READ, store.GetAddressOf()); FAILED(result))
        return result;
    return store->GetValue(key, value.Put());
}
} // namespace

std::optional<std::wstring> GetEndpointId(IMMDevice* device)
{
    UniqueComText id;
    if (!device || FAILED(device->GetId(id.Put())) || !id)
        return std::nullopt;
    return id.Get();
}

HRESULT GetPkeyFormFactor(IMMDevice* device, std::uint32_t& formFactor)
{
    CPropVariant value;
    if (const HRESULT result = ReadProperty(device, PKEY_AudioEndpoint_FormFactor, value); FAILED(result))
        return result;
    if (!value.Number())
        return E_UNEXPECTED;
    formFactor = *value.Number();
    return S_OK;
}

HRESULT GetDeviceInstanceIdProperty(IMMDevice* device, std::wstring& instanceId)
{
    for (const PROPERTYKEY& key : {kInstanceIdKey, kFallbackInstanceIdKey})
    {
        CPropVariant value;
        if (const HRESULT result = ReadProperty(device, key, value); FAILED(result))
            return result;
        if (value.Text())
        {
            instanceId = value.Text();
            return S_OK;
        }
    }
    return E_FAIL;
}

std::wstring GetDeviceInstanceId(IMMDevice* device)
{
    std::wstring instanceId;
    GetDeviceInstanceIdProperty(device, instanceId);
    return instanceId;
}

ComPtr<IMMDevice> OpenEndpoint(const wchar_t* endpointId)
{
    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDevice> device;
    if (SUCCEEDED(Daemon::CreateDeviceEnumerator(enumerator)))
        enumerator->GetDevice(endpointId, device.GetAddressOf());
    return device;
}

std::wstring GetEndpointHardwareId(const wchar_t* endpointId)
{
    const CComApartment apartment;
    return ExtractHardwareId(GetDeviceInstanceId(OpenEndpoint(endpointId).Get()));
}
} // namespace ZentrelRPC

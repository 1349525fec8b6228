#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointStatusFiles.h"

#include "moduleframework/MMDeviceEventSubscriber.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointClassification.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/HardwareId.h"

namespace ZentrelRPC
{
namespace
{
// A hardware id and a status word are short. Every update rewrites the whole file, so a client's status of a
// million characters would make each later update cost megabytes.
constexpr std::size_t kMaxStatusLineLength = 65535;

const wchar_t* StatusFileOf(EDataFlow flow)
{
    return flow == eCapture ? L"capture.txt" : L"render.txt";
}

void AddStatusLine(const CKeyValueStoreHolder& holder, IMMDevice* device, EDataFlow flow)
{
    std::wstring instanceId;
    if (FAILED(GetDeviceInstanceIdProperty(device, instanceId)))
        return;

    const auto endpointId = GetEndpointId(device);
    std::wstring typeName;
    if (endpointId && GetEndpointTypeName(*endpointId, flow, typeName, holder.mustUseProductId))
        holder.store->AddLine(ExtractHardwareId(instanceId) + L":" + typeName, StatusFileOf(flow));
}

void WriteStatusFile(const CKeyValueStoreHolder& holder, EDataFlow flow)
{
    const CComApartment apartment;
    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDeviceCollection> devices;
    UINT count = 0;
    if (FAILED(Daemon::CreateDeviceEnumerator(enumerator)) ||
        FAILED(enumerator->EnumAudioEndpoints(flow, DEVICE_STATEMASK_ALL, devices.GetAddressOf())) ||
        FAILED(devices->GetCount(&count)))
        return;

    for (UINT index = 0; index < count; ++index)
    {
        ComPtr<IMMDevice> device;
        ComPtr<IPropertyStore> properties;
        if (FAILED(devices->Item(index, device.GetAddressOf())) ||
            FAILED(device->OpenPropertyStore(STGM_READ, properties.GetAddressOf())))
            return;
        AddStatusLine(holder, device.Get(), flow);
    }
}
} // namespace

void EnsureEndpointStatusFiles(const CKeyValueStoreHolder& holder)
{
    if (holder.store->Exists(StatusFileOf(eCapture)) && holder.store->Exists(StatusFileOf(eRender)))
        return;
    WriteStatusFile(holder, eRender);
    WriteStatusFile(holder, eCapture);
}

bool UpdateOptimizationStatus(const CKeyValueStoreHolder& holder, const std::wstring& line, EDataFlow flow)
{
    return line.size() <= kMaxStatusLineLength && holder.store->SetEntry(line, StatusFileOf(flow));
}
} // namespace ZentrelRPC

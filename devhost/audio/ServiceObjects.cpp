// The policy object and the vendor's effects server of the simulated machine.

#include "devhost/audio/ComObjects.h"
#include "zentrelrpcmodule/AccessCode.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/PolicyConfig.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/effects/RealtekFxServer.h"

namespace DevHost
{
namespace
{
using ZentrelRPC::RealtekFxCommand;

class CPolicyConfig final : public CComObject<IPolicyConfig>
{
public:
    using CComObject::CComObject;

    STDMETHODIMP GetPropertyValue(const wchar_t* id, EndpointStore store, const PROPERTYKEY& key,
                                  PROPVARIANT* value) override
    {
        return ServeEndpoint("GetPropertyValue", id, key,
                             [&](Endpoint& endpoint) { return GetProperty(StoreOf(endpoint, store), key, *value); });
    }

    STDMETHODIMP SetPropertyValue(const wchar_t* id, EndpointStore store, const PROPERTYKEY& key,
                                  const PROPVARIANT* value) override
    {
        return ServeEndpoint("SetPropertyValue", id, key,
                             [&](Endpoint& endpoint) { return SetProperty(StoreOf(endpoint, store), key, *value); });
    }

    STDMETHODIMP SetEndpointVisibility(const wchar_t* id, BOOL visible) override
    {
        return ServeEndpoint("SetEndpointVisibility", id, {}, [&](Endpoint& endpoint) {
            endpoint.visible = visible != FALSE;
            return S_OK;
        });
    }

private:
    static PropertyMap& StoreOf(Endpoint& endpoint, EndpointStore store)
    {
        return store == EndpointStore::Effects ? endpoint.effects : endpoint.device;
    }
};

class CEffectsServer final : public CComObject<ZentrelRPC::IRealtekFxServer>
{
public:
    using CComObject::CComObject;

    STDMETHODIMP OpenSession(std::uint32_t accessCode) override
    {
        return Serve("OpenSession", {}, [&] {
            m_open = accessCode == ZentrelRPC::kRealtekFxAccessCode;
            return m_open ? S_OK : E_ACCESSDENIED;
        });
    }

    STDMETHODIMP SendCommand(wchar_t* id, RealtekFxCommand command, std::uint32_t, std::int32_t value,
                             std::int32_t* result) override
    {
        // A call that the interceptor answers leaves this behind, as a real failure may leave anything.
        *result = 1;
        return Serve("SendCommand", {},
                     [&] { return m_open ? Run(m_machine.Find(id), command, value, *result) : E_ACCESSDENIED; });
    }

private:
    static HRESULT Run(Endpoint* endpoint, RealtekFxCommand command, std::int32_t value, std::int32_t& result)
    {
        const bool supported = endpoint && endpoint->hasVendorEffects;
        if (command == RealtekFxCommand::FxGen4Supported)
            result = 1;
        else if (command == RealtekFxCommand::FxGen4SupportedForEndpoint)
            result = supported;
        else if (command == RealtekFxCommand::GetMicMode && supported)
            result = endpoint->micMode;
        else if (command == RealtekFxCommand::SetMicMode && supported)
            endpoint->micMode = value;
        else
            return E_INVALIDARG;
        return S_OK;
    }

    bool m_open = false;
};
} // namespace

void* NewPolicyConfig(CAudioMachine& machine)
{
    return new CPolicyConfig(machine);
}

void* NewEffectsServer(CAudioMachine& machine)
{
    return new CEffectsServer(machine);
}
} // namespace DevHost

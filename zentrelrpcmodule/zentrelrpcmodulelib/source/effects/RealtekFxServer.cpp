#include "zentrelrpcmodule/zentrelrpcmodulelib/source/effects/RealtekFxServer.h"

#include "zentrelrpcmodule/AccessCode.h"

namespace ZentrelRPC
{
bool CreateRealtekFxServer(ComPtr<IRealtekFxServer>& server)
{
    return SUCCEEDED(CreateComObject(CLSID_RealtekFxServer, IID_IRealtekFxServer, CLSCTX_LOCAL_SERVER, server)) &&
           SUCCEEDED(server->OpenSession(kRealtekFxAccessCode));
}

RealtekFxAnswer SendRealtekFxCommand(RealtekFxCommand command, std::wstring endpointId, std::int32_t value)
{
    const CComApartment apartment;
    ComPtr<IRealtekFxServer> server;
    if (!CreateRealtekFxServer(server))
        return {E_FAIL, 0};

    std::int32_t result = 0;
    const HRESULT status = server->SendCommand(endpointId.data(), command, 0, value, &result);
    return {status, SUCCEEDED(status) ? result : 0};
}
} // namespace ZentrelRPC

/*
 * Ties a module's initialised period to a registration with the host's request server. Start and
 * stop events from the host are turned into the counted `Start` and `Stop`, with the module as its
 * own requester.
 */
#include "moduleframework/RPCModule.h"

#include "foundation/win32/ForeignCall.h"

namespace Daemon
{
ErrorCode ARPCModule::Initialize()
{
    if (IRPCServer* server = GetRpcServer())
        CallForeign([&] { server->RegisterMessageHandler(this); });
    return ErrorCode::NoError;
}

ErrorCode ARPCModule::Uninitialize()
{
    // Uses the slot that `EnumDependencies` gave to the host, so it must still be filled here.
    if (IRPCServer* server = GetRpcServer())
        CallForeign([&] { server->UnregisterMessageHandler(this); });
    return ErrorCode::NoError;
}

ErrorCode ARPCModule::EnumDependencies(DependencyEnumTarget* target)
{
    return target->RegisterDependency(&CLSID_RPCServerModule, &IRPCServer::kInterfaceId, &m_pRpcServer,
                                      DependencyFlags::Required);
}

ErrorCode ARPCModule::OnModuleEvent(const ModuleEvent* event)
{
    if (event && event->code == ModuleEventCode::Start)
        return Start(this);
    if (event && event->code == ModuleEventCode::Stop)
        Stop(this);
    return ErrorCode::NoError;
}
} // namespace Daemon

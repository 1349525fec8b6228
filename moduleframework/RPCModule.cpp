#include "moduleframework/RPCModule.h"

namespace Daemon
{
ErrorCode ARPCModule::Initialize() noexcept
{
    if (IRPCServer* server = GetRpcServer())
        server->RegisterMessageHandler(this);
    return ErrorCode::NoError;
}

ErrorCode ARPCModule::Uninitialize() noexcept
{
    if (IRPCServer* server = GetRpcServer())
        server->UnregisterMessageHandler(this);
    return ErrorCode::NoError;
}

ErrorCode ARPCModule::EnumDependencies(DependencyEnumTarget* target) noexcept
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

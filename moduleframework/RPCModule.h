#pragma once

#include "moduleframework/Module.h"

namespace Daemon
{
// A module that answers requests, and so requires the host's request server. A concrete module that overrides
// `Initialize` or `Uninitialize` calls these versions itself, and catches what the server throws.
class ARPCModule : public AModule, public IModuleEventHandler, public IRPCMessageHandler
{
public:
    ErrorCode Initialize() override;
    ErrorCode Uninitialize() override;
    void* GetExtension1() override { return static_cast<IModuleEventHandler*>(this); }
    ErrorCode EnumDependencies(DependencyEnumTarget* target) override;

    ErrorCode OnModuleEvent(const ModuleEvent* event) override;

protected:
    using AModule::AModule;

    // Null unless the module is initialised. A request asks once and keeps the answer.
    IRPCServer* GetRpcServer() const { return static_cast<IRPCServer*>(m_pRpcServer.load()); }

private:
    InterfaceSlot m_pRpcServer = nullptr;
};
} // namespace Daemon

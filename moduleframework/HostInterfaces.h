#pragma once

#include "moduleframework/ModuleInterfaces.h"

// What a module calls on the host. The slots that we never call only keep the others in their places.
namespace Daemon
{
inline constexpr Common::GUID IID_IDaemonManager = "{132D536B-C701-4544-838C-90B5E2CD39FA}"_guid;
inline constexpr Common::GUID CLSID_RPCServerModule = "{B0A28360-4B8A-11E7-9598-0800200C9A66}"_guid;

class IModuleHost : public Common::IBinaryInterface
{
public:
    virtual void UnusedSlot1() {}
    // Null when the host has no module of that class. No reference is counted.
    virtual IModule* FindModule(const Common::GUID* classId) = 0;
    virtual void UnusedSlot3() {}
    virtual void OnModuleStateChanged() = 0;

protected:
    ~IModuleHost() = default;
};

// Each operation answers 0 on success.
class IRPCServer : public Common::IBinaryInterface
{
public:
    static constexpr Common::GUID kInterfaceId = "{F67D06B8-C602-471E-9B38-64A59FEB954A}"_guid;

    virtual void UnusedSlot1() {}
    // No request begins after this, but one that is running may go on.
    virtual std::int64_t UnregisterMessageHandler(IRPCMessageHandler* handler) = 0;
    virtual std::int64_t RegisterMessageHandler(IRPCMessageHandler* handler) = 0;
    virtual std::int64_t SendReply(std::uint32_t requestId, const wchar_t* name, const wchar_t* reply) = 0;

protected:
    ~IRPCServer() = default;
};
} // namespace Daemon

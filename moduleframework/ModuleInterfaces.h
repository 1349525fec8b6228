#pragma once

#include "foundation/Extensible.h"

#include <cstdint>

// What the host calls on a module. The order of the operations is the binary contract; see `IBinaryInterface`.
namespace Daemon
{
class IModuleHost;

enum class ModuleState : std::uint32_t
{
    NotInitialized = 0,
    Initialized = 1,
    Started = 2,
};

// The host calls `SetHost` first, pairs `Init` with `Uninit` and `Start` with `Stop`, and makes these calls from one
// thread at a time. A requester is the object on whose behalf a call is made.
class IModule : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{8E335B81-9F5F-490B-A521-97E31A3BD135}"_guid;

    virtual void SetHost(IModuleHost* host) = 0;
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDisplayName() = 0;
    virtual ModuleState GetState() = 0;
    virtual ErrorCode Init(Common::IExtensible* requester) = 0;
    virtual void Uninit(Common::IExtensible* requester) = 0;
    virtual ErrorCode Start(Common::IExtensible* requester) = 0;
    virtual void Stop(Common::IExtensible* requester) = 0;
    virtual ErrorCode Notify(Common::IExtensible* requester, std::uintptr_t notification) = 0;

protected:
    ~IModule() = default;
};

// The host finds it 8 bytes behind a module's `IModule`.
class IModuleExtensions : public Common::IBinaryInterface
{
public:
    virtual void* GetExtension(std::int32_t index) = 0;

protected:
    ~IModuleExtensions() = default;
};

enum class ModuleEventCode : std::uint32_t
{
    Start = 5,
    Stop = 6,
};

// The host's record goes on after the code.
struct ModuleEvent
{
    ModuleEventCode code;
};

class IModuleEventHandler : public Common::IBinaryInterface
{
public:
    virtual ErrorCode OnModuleEvent(const ModuleEvent* event) = 0;

protected:
    ~IModuleEventHandler() = default;
};

class IRPCMessageHandler : public Common::IBinaryInterface
{
public:
    // Called on the request server's threads. The texts are valid during the call, and the reply is sent inside it.
    virtual ErrorCode HandleMessage(std::uint32_t requestId, const wchar_t* name, const wchar_t* payload) = 0;

protected:
    ~IRPCMessageHandler() = default;
};
} // namespace Daemon

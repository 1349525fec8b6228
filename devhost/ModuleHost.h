#pragma once

#include "foundation/win32/UniqueHandle.h"
#include "moduleframework/Module.h"

#include <filesystem>
#include <optional>
#include <string>

namespace DevHost
{
// Stands in for the host's request server module.
class CRequestServer : public Daemon::AModule, public Daemon::IRPCServer
{
public:
    CRequestServer();

    // Sends a command as the product's client would, from any thread. Nothing when it gets no reply.
    std::optional<std::wstring> Request(const std::wstring& command, const std::wstring& payload = {});

    // Null while no handler is registered.
    Daemon::IRPCMessageHandler* Handler() const { return m_handler; }

    std::int64_t UnregisterMessageHandler(Daemon::IRPCMessageHandler* handler) override;
    std::int64_t RegisterMessageHandler(Daemon::IRPCMessageHandler* handler) override;
    std::int64_t SendReply(std::uint32_t requestId, const wchar_t* name, const wchar_t* reply) override;

private:
    std::atomic<Daemon::IRPCMessageHandler*> m_handler = nullptr;
    std::atomic<std::uint32_t> m_lastRequestId = 0;
};

// Stands in for the host service: loads the module library and drives its module. For one thread, with COM initialised.
class CModuleHost final : public Common::IExtensible, public Daemon::IModuleHost
{
public:
    // Throws when the library cannot be loaded or offers no module.
    CModuleHost(const std::filesystem::path& library, CRequestServer& server);
    // Stops the module and unloads the library.
    ~CModuleHost();

    HMODULE Library() const { return m_library.Get(); }
    Daemon::IModule& Module() const { return *m_module; }

    // Init, then Start.
    ErrorCode StartModule();
    // Stop and Uninit, as far as they are due.
    void StopModule();

    void* GetInterface(const Common::GUID& interfaceId) override;
    Daemon::IModule* FindModule(const Common::GUID* classId) override;
    void OnModuleStateChanged() override {}

private:
    CRequestServer& m_server;
    UniqueLibrary m_library;
    Daemon::IModule* m_module = nullptr;
};
} // namespace DevHost

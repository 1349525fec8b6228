#include "devhost/ModuleHost.h"

#include "foundation/win32/CurrentModule.h"
#include "modulehost/DynamicModuleInterface.h"

namespace DevHost
{
namespace
{
struct PendingRequest
{
    std::uint32_t id;
    std::wstring name;
    std::optional<std::wstring> reply;
};

// The reply is sent from inside the request, on its thread.
thread_local PendingRequest* g_pending = nullptr;
} // namespace

CRequestServer::CRequestServer() : AModule(L"RPCServer", nullptr)
{
    RegisterInterface<IRPCServer>(this);
}

std::optional<std::wstring> CRequestServer::Request(const std::wstring& command, const std::wstring& payload)
{
    Daemon::IRPCMessageHandler* handler = m_handler;
    if (!handler)
        return std::nullopt;

    PendingRequest request{++m_lastRequestId, L"ZentrelRPCClient|" + command, {}};
    PendingRequest* const outer = std::exchange(g_pending, &request);
    handler->HandleMessage(request.id, request.name.c_str(), payload.c_str());
    g_pending = outer;
    return request.reply;
}

std::int64_t CRequestServer::UnregisterMessageHandler(Daemon::IRPCMessageHandler* handler)
{
    return m_handler.compare_exchange_strong(handler, nullptr) ? 0 : 1;
}

std::int64_t CRequestServer::RegisterMessageHandler(Daemon::IRPCMessageHandler* handler)
{
    m_handler = handler;
    return 0;
}

std::int64_t CRequestServer::SendReply(std::uint32_t requestId, const wchar_t* name, const wchar_t* reply)
{
    if (!g_pending || g_pending->id != requestId || g_pending->name != name || g_pending->reply)
        return 1;
    g_pending->reply = reply;
    return 0;
}

CModuleHost::CModuleHost(const std::filesystem::path& library, CRequestServer& server)
    : m_server(server), m_library(LoadLibraryW(library.c_str()))
{
    const auto createModule = FindExport<DynamicModuleHost::IDynamicModule*(const wchar_t*)>(Library(), "CreateModule");
    DynamicModuleHost::IDynamicModule* wrapper = createModule ? createModule(L"*") : nullptr;
    if (!wrapper)
        throw std::runtime_error("no module could be loaded from " + library.string());

    m_module = wrapper->GetModule();
    m_module->SetHost(this);
    m_server.SetHost(this);
}

CModuleHost::~CModuleHost()
{
    StopModule();
    m_server.SetHost(nullptr);
}

ErrorCode CModuleHost::StartModule()
{
    const ErrorCode code = m_module->Init(this);
    return Failed(code) ? code : m_module->Start(this);
}

void CModuleHost::StopModule()
{
    if (m_module->GetState() == Daemon::ModuleState::Started)
        m_module->Stop(this);
    if (m_module->GetState() == Daemon::ModuleState::Initialized)
        m_module->Uninit(this);
}

void* CModuleHost::GetInterface(const Common::GUID& interfaceId)
{
    return interfaceId == Daemon::IID_IDaemonManager || interfaceId == kInterfaceId ? this : nullptr;
}

Daemon::IModule* CModuleHost::FindModule(const Common::GUID* classId)
{
    return *classId == Daemon::CLSID_RPCServerModule ? &m_server : nullptr;
}
} // namespace DevHost

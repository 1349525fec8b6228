#include "foundation/diagnostics/Report.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/DaemonModule.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/effects/RealtekFxServer.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/requests/Payload.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/user/AnonymousId.h"

#include <filesystem>

namespace ZentrelRPC
{
namespace
{
constexpr const char* kHandleMessage = "ZentrelRPC::CDaemonModule::HandleMessage";
constexpr std::wstring_view g_ClientName = L"ZentrelRPCClient";
constexpr std::wstring_view g_Separator = L"|";
constexpr std::wstring_view kYes = L"1";
constexpr std::wstring_view kNo = L"0";

std::wstring YesOrNo(bool answer)
{
    return std::wstring(answer ? kYes : kNo);
}

bool SkipPrefix(std::wstring_view& text, std::wstring_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The anonymous id of whoever was last seen at the console.
class CUserIdCache
{
public:
    std::wstring Get()
    {
        const CScopedLock lock(m_lock);
        if (auto user = GetSessionUserSid(WTSGetActiveConsoleSessionId()); !m_id || (user && user != m_user))
        {
            m_id.reset();
            m_user = std::move(user);
        }
        return GetAnonymousId(m_id);
    }

private:
    CCriticalSection m_lock;
    std::optional<std::wstring> m_user;
    std::optional<std::wstring> m_id;
};
} // namespace

// Each worker turns a payload into the reply.
struct CDaemonModule::Commands
{
    struct Command
    {
        std::wstring_view name;
        std::wstring (*work)(CDaemonModule& module, const wchar_t* payload);
        std::wstring_view replyAfterException = kNo;
    };

    static std::wstring MustUseProductId(CDaemonModule& module, const wchar_t*)
    {
        return YesOrNo(module.m_bMustUseProductId);
    }

    static std::wstring GetUserId(CDaemonModule&, const wchar_t*)
    {
        static CUserIdCache cache;
        return cache.Get();
    }

    static std::wstring GetUserSessionId(CDaemonModule&, const wchar_t*)
    {
        return FormatDecimal(WTSGetActiveConsoleSessionId());
    }

    // No toast has an empty id, and every line would hold one.
    static std::wstring IsToastActivated(CDaemonModule& module, const wchar_t* toastId)
    {
        const auto context = module.m_pHttpContext.load();
        if (!context || !*toastId)
            return YesOrNo(false);
        try
        {
            if (context->store->Contains(toastId, kNotificationHistoryFile))
                return YesOrNo(true);
        }
        catch (const std::filesystem::filesystem_error& exception)
        {
            // Without its history the module still knows the last click.
            ReportException(kHandleMessage, exception);
        }

        const CScopedLock lock(context->lock);
        return YesOrNo(module.m_wsLastToastId == toastId);
    }

    static std::wstring RemoveToast(CDaemonModule& module, const wchar_t* toastId)
    {
        const auto context = module.m_pHttpContext.load();
        return YesOrNo(context && *toastId && context->store->RemoveLinesContaining(toastId, kNotificationHistoryFile));
    }

    // The service writes there with its own rights.
    static std::wstring SaveFolder(CDaemonModule& module, const wchar_t* folder)
    {
        const auto context = module.m_pHttpContext.load();
        if (!context || !IsLocalFullPath(folder))
            return YesOrNo(false);
        context->store->SetFolder(folder);
        return folder;
    }

    template <EDataFlow Flow>
    static std::wstring UpdateStatus(CDaemonModule& module, const wchar_t* payload)
    {
        const auto [endpointId, status] = SplitPair(payload);
        // A colon would make the start of the status part of the key, and give the hardware a second line.
        if (endpointId.empty() || status.find(L':') != status.npos)
            return YesOrNo(false);
        std::wstring line = GetEndpointHardwareId(std::wstring(endpointId).c_str());
        if (line.empty())
            return YesOrNo(false);
        line.append(L":").append(status);

        const CScopedLock lock(module.m_statusStoreLock);
        return YesOrNo(module.m_pStatusStoreHolder &&
                       UpdateOptimizationStatus(*module.m_pStatusStoreHolder, line, Flow));
    }

    static std::wstring IsFxSupported(CDaemonModule&, const wchar_t*)
    {
        return YesOrNo(SendRealtekFxCommand(RealtekFxCommand::FxGen4Supported, L"").result != 0);
    }

    static std::wstring IsFxSupportedForEndpoint(CDaemonModule&, const wchar_t* endpointId)
    {
        return YesOrNo(SendRealtekFxCommand(RealtekFxCommand::FxGen4SupportedForEndpoint, endpointId).result != 0);
    }

    static std::wstring GetMicMode(CDaemonModule&, const wchar_t* endpointId)
    {
        return FormatDecimal(SendRealtekFxCommand(RealtekFxCommand::GetMicMode, endpointId).result);
    }

    static std::wstring SetMicMode(CDaemonModule&, const wchar_t* payload)
    {
        const auto [endpointId, modeText] = SplitPair(payload);
        const auto mode = ParseDecimal(modeText);
        if (!mode)
            return YesOrNo(false);
        const auto answer = SendRealtekFxCommand(RealtekFxCommand::SetMicMode, std::wstring(endpointId), *mode);
        return YesOrNo(answer.status == S_OK && answer.result != 0);
    }

    static const Command* Find(std::wstring_view name)
    {
        static constexpr Command CommandTable[] = {
            {L"MustUseProductId", MustUseProductId},
            // A client would take "0" for an id.
            {L"GetUserId", GetUserId, L""},
            {L"GetUserSessionId", GetUserSessionId},
            {L"GetIsToastNotificationActivated", IsToastActivated},
            {L"RemoveToastNotificationResponse", RemoveToast},
            {L"SaveLocalAppDataFolder", SaveFolder},
            {L"UpdateRenderOptimizationStatus", UpdateStatus<eRender>},
            {L"UpdateCaptureOptimizationStatus", UpdateStatus<eCapture>},
            {L"IsRealtekFxGen4Supported", IsFxSupported},
            {L"IsRealtekFxGen4SupportedForEndpointId", IsFxSupportedForEndpoint},
            {L"GetRealtekFxGen4MicMode", GetMicMode},
            {L"SetRealtekFxGen4MicMode", SetMicMode},
        };
        if (!SkipPrefix(name, g_ClientName) || !SkipPrefix(name, g_Separator))
            return nullptr;
        for (const Command& command : CommandTable)
            if (command.name == name)
                return &command;
        return nullptr;
    }
};

ErrorCode CDaemonModule::HandleMessage(std::uint32_t requestId, const wchar_t* name, const wchar_t* payload)
{
    const Commands::Command* command = name ? Commands::Find(name) : nullptr;
    Daemon::IRPCServer* server = GetRpcServer();
    if (!command || !server)
        return ErrorCode::NoError;

    std::optional<std::wstring> reply;
    try
    {
        reply = command->work(*this, payload ? payload : L"");
    }
    catch (...)
    {
        ReportCurrentException(kHandleMessage);
    }

    if (server->SendReply(requestId, name, reply ? reply->c_str() : command->replyAfterException.data()) != 0)
        return ReportError(kHandleMessage, ErrorCode::InvalidOperation, L"Zentrel - %s - SendReply failed",
                           command->name.data());
    return ErrorCode::NoError;
}
} // namespace ZentrelRPC

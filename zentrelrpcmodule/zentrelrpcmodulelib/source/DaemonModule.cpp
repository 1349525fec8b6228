#include "zentrelrpcmodule/zentrelrpcmodulelib/source/DaemonModule.h"

#include "foundation/diagnostics/Report.h"
#include "settings/MasterState.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/product/ProductIdKey.h"

#include <stdexcept>

namespace ZentrelRPC
{
namespace
{
constexpr const char* kInitialize = "ZentrelRPC::CDaemonModule::Initialize";
constexpr std::uint16_t kHttpPort = 9080;
constexpr DWORD kTestExceptionDelayMs = 1000;

// For a step whose failure must not keep the next from running.
template <class Step>
void IgnoreException(Step step) noexcept
try
{
    step();
}
catch (...)
{
}

void LogIfInaccessible(ErrorCode code)
{
    if (Failed(code))
        LogA(LogLevel::Error, kLogChannel, "Product id key does not seem to be accessible");
}
} // namespace

ErrorCode CDaemonModule::Initialize() noexcept
{
    InitCrashReportClient();
    try
    {
        const ErrorCode code = RunStartUpSteps();
        // No `Uninitialize` follows a failure, and the host may unload us next.
        if (Failed(code))
            Disconnect();
        return code;
    }
    catch (...)
    {
        // The commands that need none of the skipped steps are still worth serving.
        ReportCurrentException(kInitialize);
        return ErrorCode::NoError;
    }
}

ErrorCode CDaemonModule::Uninitialize() noexcept
{
    Disconnect();
    const CScopedLock lock(m_statusStoreLock);
    m_pStatusStoreHolder.reset();
    return ErrorCode::NoError;
}

ErrorCode CDaemonModule::OnStart() noexcept
{
    if (GetEnvironmentVariableW(L"QXSVC_SENTRY_DEBUGGER", nullptr, 0) == 0)
        return ErrorCode::NoError;

    Sleep(kTestExceptionDelayMs);
    // Raised only to be seen by whoever watches the process.
    IgnoreException([] { throw std::runtime_error("Test exception from product RPC!"); });
    return ErrorCode::NoError;
}

ErrorCode CDaemonModule::RunStartUpSteps()
{
    ARPCModule::Initialize();
    m_spNotificationStore = std::make_shared<CLineFileStore>();

    bool mustUseProductId = m_bMustUseProductId;
    LogIfInaccessible(TestProductIdSettings(mustUseProductId));
    m_bMustUseProductId = mustUseProductId;

    if (!m_pStatusStoreHolder)
        CreateStatusStore();
    LogIfInaccessible(ProductCohabitation::SetAppIsReady());

    m_subscriber.Initialize(this);
    ComPtr<IMMDeviceEnumerator> enumerator;
    if (const HRESULT result = Daemon::CreateDeviceEnumerator(enumerator); FAILED(result))
        return ReportHResult(kInitialize, result, "CoCreateInstance");
    CheckDefaultEndpoint(*enumerator.Get(), eRender);
    CheckDefaultEndpoint(*enumerator.Get(), eCapture);

    BuildProductRegistryPath();
    ResetMasterStateOnce();

    if (!m_pHttpContext.load())
        StartHttpResponder();
    return ErrorCode::NoError;
}

void CDaemonModule::Disconnect() noexcept
{
    IgnoreException([this] { ARPCModule::Uninitialize(); });
    IgnoreException([this] { m_subscriber.Uninitialize(); });
}

void CDaemonModule::InitCrashReportClient() noexcept
{
    IgnoreException([this] { m_pCrashReportClient = ConnectCrashReportClient(); });
}

void CDaemonModule::CreateStatusStore()
{
    auto holder = std::make_unique<CKeyValueStoreHolder>();
    holder->mustUseProductId = m_bMustUseProductId;
    holder->store = std::make_unique<CKeyValueFileStore>();
    {
        const CScopedLock lock(m_statusStoreLock);
        m_pStatusStoreHolder = std::move(holder);
    }
    EnsureEndpointStatusFiles(*m_pStatusStoreHolder);
}

void CDaemonModule::StartHttpResponder()
{
    const auto context = std::make_shared<CHttpResponderContext>();
    context->store = m_spNotificationStore;
    m_pHttpContext = context;
    m_httpThread.Start(*context, kHttpPort, m_wsLastToastId);
}
} // namespace ZentrelRPC

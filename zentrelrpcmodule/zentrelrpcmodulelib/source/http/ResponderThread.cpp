#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/ResponderThread.h"

#include "foundation/win32/ProcessExit.h"

namespace ZentrelRPC
{
struct CResponderThread::Run
{
    CHttpResponderContext& context;
    std::uint16_t port;
    std::wstring& lastToastId;
    CSocketSignal signal{};
    UniqueHandle setUpEnded = MakeEvent(EventReset::Manual);
    UniqueHandle returned = MakeEvent(EventReset::Manual);
};

CResponderThread::CResponderThread() = default;

CResponderThread::~CResponderThread()
{
    if (!m_run || IsProcessExiting())
        return;
    m_run->signal.RequestStop();
    WaitForSingleObject(m_run->returned.Get(), INFINITE);
}

void CResponderThread::Start(CHttpResponderContext& context, std::uint16_t port, std::wstring& lastToastId)
{
    std::unique_ptr<Run> run(new Run{context, port, lastToastId});
    if (!TrySubmitThreadpoolCallback(Body, run.get(), nullptr))
        throw std::runtime_error("Could not start the HTTP responder");
    m_run = std::move(run);

    // Starting a thread and starting Winsock both need the loader lock, so they must be over before any unload.
    WaitForSingleObject(m_run->setUpEnded.Get(), INFINITE);
}

void CResponderThread::Body(PTP_CALLBACK_INSTANCE instance, void* argument)
{
    Run& run = *static_cast<Run*>(argument);
    CallbackMayRunLong(instance);
    SetEventWhenCallbackReturns(instance, run.returned.Get());
    RunHttpResponder(run.context, run.port, run.signal, run.lastToastId, [&run] { SetEvent(run.setUpEnded.Get()); });
}
} // namespace ZentrelRPC

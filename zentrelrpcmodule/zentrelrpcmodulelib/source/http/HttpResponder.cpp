#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/HttpResponder.h"

#include "foundation/ScopeExit.h"
#include "foundation/diagnostics/Report.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/ClosingConnections.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/HttpRequest.h"

namespace ZentrelRPC
{
namespace
{
constexpr const char* kRunHttpResponder = "RunHttpResponder";
constexpr const char* kHandleHttpRequest = "HandleHttpRequest";
constexpr int kBacklog = 5;

void AcquireWinsock()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0)
        throw std::runtime_error("Could not start WSA");
}

// Answers an empty socket after a failure, which it reports.
UniqueSocket Listen(std::uint16_t port, const CSocketSignal& signal) noexcept
try
{
    AcquireWinsock();
    // After a successful set-up Winsock is never cleaned up: that needs the loader lock, which an unload holds.
    ScopeExit cleanUp([] { WSACleanup(); });

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    UniqueSocket listener(socket(AF_INET, SOCK_STREAM, 0));
    // Accepted sockets inherit the event and the selection.
    if (!listener || bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.Get(), kBacklog) != 0 ||
        WSAEventSelect(listener.Get(), signal.Event(), FD_ACCEPT | FD_READ | FD_CLOSE) != 0)
    {
        const int error = WSAGetLastError();
        throw std::runtime_error("INVALID_SOCKET, error " + std::to_string(error));
    }
    // A child process of the host would otherwise keep the port after we have gone.
    SetHandleInformation(reinterpret_cast<HANDLE>(listener.Get()), HANDLE_FLAG_INHERIT, 0);

    cleanUp.Dismiss();
    return listener;
}
catch (...)
{
    ReportCurrentException(kRunHttpResponder);
    return {};
}

// Asked before each `accept`: under Wine, one that gets ahead of the announcement can leave the socket never announcing
// another. When the question fails, `accept` will say why.
bool IsConnectionAnnounced(const UniqueSocket& listener)
{
    WSANETWORKEVENTS events{};
    return WSAEnumNetworkEvents(listener.Get(), nullptr, &events) != 0 || (events.lNetworkEvents & FD_ACCEPT) != 0;
}

// A failure ends this connection only.
void Serve(CHttpResponderContext& context, CTcpSocket connection, std::wstring& lastToastId,
           CClosingConnections& closing) noexcept
try
{
    HandleHttpRequest(context, connection, lastToastId);
    if (UniqueSocket answered = connection.Finish())
        closing.Add(std::move(answered));
}
catch (...)
{
    ReportCurrentException(kHandleHttpRequest);
}

// Line ends would forge further records in the history, or further headers in the answer.
std::string ValueWithoutLineEnds(const HttpQuery& query, std::string_view key)
{
    const auto entry = query.find(key);
    std::string value = entry == query.end() ? "" : entry->second;
    std::erase_if(value, [](char character) { return character == '\r' || character == '\n'; });
    return value;
}

void RecordActivation(CHttpResponderContext& context, std::string_view toastId, std::wstring& lastToastId)
{
    std::wstring wide;
    for (const char character : toastId)
        wide += static_cast<unsigned char>(character);
    {
        const CScopedLock lock(context.lock);
        lastToastId = wide;
    }
    try
    {
        context.store->AddLine(wide, kNotificationHistoryFile);
    }
    catch (const std::exception& exception)
    {
        // The user still gets to the page.
        ReportException(kHandleHttpRequest, exception);
    }
}

std::string MakeLocationHeader(const std::string& location)
{
    return "Location: " + location;
}
} // namespace

void RunHttpResponder(CHttpResponderContext& context, std::uint16_t port, const CSocketSignal& signal,
                      std::wstring& lastToastId, const std::function<void()>& setUpEnded) noexcept
{
    const UniqueSocket listener = Listen(port, signal);
    setUpEnded();

    CClosingConnections closing;
    bool clientGaveUp = false;
    while (listener && !signal.IsStopping())
    {
        closing.Tend();
        // Others may be waiting behind a client that gave up.
        if (!clientGaveUp && !IsConnectionAnnounced(listener))
        {
            signal.Wait(closing.NextDeadline());
            continue;
        }

        UniqueSocket accepted(accept(listener.Get(), nullptr, nullptr));
        const int error = accepted ? 0 : WSAGetLastError();
        clientGaveUp = error == WSAECONNRESET || error == WSAECONNABORTED;
        if (accepted)
            Serve(context, CTcpSocket(std::move(accepted), signal), lastToastId, closing);
        else if (!clientGaveUp && error != WSAEWOULDBLOCK)
        {
            ReportSystemError(kRunHttpResponder, error, "Invalid Socket");
            return;
        }
    }
}

void HandleHttpRequest(CHttpResponderContext& context, CTcpSocket& connection, std::wstring& lastToastId)
{
    std::string line = connection.ReadLine();
    if (line.empty())
        return;
    const HttpQuery query = ParseRequestLine(line).query;
    do
        line = connection.ReadLine();
    while (!line.empty() && line.front() != '\r' && line.front() != '\n');

    if (const std::string toastId = ValueWithoutLineEnds(query, "toastid"); !toastId.empty())
        RecordActivation(context, toastId, lastToastId);

    // Clients know this answer as it is: bare line feeds, and no empty line after the headers.
    connection.SendLine("HTTP/1.1 301 Moved Permanently");
    connection.SendLine(MakeLocationHeader(query.empty() ? "about:blank" : ValueWithoutLineEnds(query, "location")));
    connection.SendLine("Connection: close");
}
} // namespace ZentrelRPC

#pragma once

#include "foundation/win32/UniqueSocket.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/SocketSignal.h"

#include <string>
#include <string_view>

namespace ZentrelRPC
{
// One accepted connection, for the responder's thread. The socket does not block, and sets `signal`.
class CTcpSocket
{
public:
    // What a client may take, so that no silent or endless one holds up the others.
    static constexpr DWORD kTimeLimitMs = 2000;
    static constexpr std::size_t kHeadSizeLimit = std::size_t{64} * 1024;

    CTcpSocket(UniqueSocket socket, const CSocketSignal& signal);

    // The next line with its line feed, or what is left when the peer has closed. Empty after a failure, and once all
    // lines together have passed a limit.
    std::string ReadLine();

    // Queues the text and a line feed, so that the answer leaves in one piece.
    void SendLine(std::string_view line);

    // Sends what is queued and ends our direction. Hands the socket back when the peer has an answer to collect.
    UniqueSocket Finish();

private:
    enum class Receipt
    {
        Data,
        End,
        Failure,
    };

    Receipt Receive();

    UniqueSocket m_socket;
    const CSocketSignal& m_signal;
    const Deadline m_headDeadline;
    std::string m_received;
    std::size_t m_lineStart = 0;
    std::string m_answer;
};
} // namespace ZentrelRPC

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/ClosingConnections.h"

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/TcpSocket.h"

namespace ZentrelRPC
{
namespace
{
constexpr std::size_t kMaxConnections = 32;
constexpr int kMaxBlocksPerTurn = 16;

// True once nothing more will come. Input that is left over sets the signal again.
bool DiscardInput(SOCKET socket)
{
    char block[16 * 1024];
    for (int turn = 0; turn < kMaxBlocksPerTurn; ++turn)
        if (const int count = recv(socket, block, sizeof block, 0); count <= 0)
            return count == 0 || WSAGetLastError() != WSAEWOULDBLOCK;
    return false;
}
} // namespace

void CClosingConnections::Add(UniqueSocket socket)
{
    if (m_connections.size() == kMaxConnections)
        m_connections.erase(m_connections.begin());
    m_connections.push_back({std::move(socket), GetTickCount64() + CTcpSocket::kTimeLimitMs});
}

void CClosingConnections::Tend()
{
    std::erase_if(m_connections, [now = GetTickCount64()](const Connection& connection) {
        return DiscardInput(connection.socket.Get()) || connection.deadline <= now;
    });
}
} // namespace ZentrelRPC

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/TcpSocket.h"

#include <algorithm>

namespace ZentrelRPC
{
CTcpSocket::CTcpSocket(UniqueSocket socket, const CSocketSignal& signal)
    : m_socket(std::move(socket)), m_signal(signal), m_headDeadline(GetTickCount64() + kTimeLimitMs)
{
}

std::string CTcpSocket::ReadLine()
{
    std::size_t lineFeed = m_received.find('\n', m_lineStart);
    while (lineFeed == std::string::npos)
    {
        const std::size_t searched = m_received.size();
        const Receipt receipt = Receive();
        if (receipt == Receipt::Failure)
            return {};
        if (receipt == Receipt::End)
            break;
        lineFeed = m_received.find('\n', searched);
    }

    const std::size_t end = lineFeed == std::string::npos ? m_received.size() : lineFeed + 1;
    const std::size_t start = std::exchange(m_lineStart, end);
    return m_received.substr(start, end - start);
}

void CTcpSocket::SendLine(std::string_view line)
{
    m_answer.append(line).push_back('\n');
}

UniqueSocket CTcpSocket::Finish()
{
    if (m_answer.empty())
        return {};

    const Deadline deadline = GetTickCount64() + kTimeLimitMs;
    bool watchingWrites = false;
    for (std::string_view rest = m_answer; !rest.empty();)
    {
        const int sent = send(m_socket.Get(), rest.data(), static_cast<int>(rest.size()), 0);
        if (sent != SOCKET_ERROR)
        {
            rest.remove_prefix(sent);
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return {};
        // Asked for only now, since it would wake us for every new connection.
        if (!std::exchange(watchingWrites, true))
            WSAEventSelect(m_socket.Get(), m_signal.Event(), FD_READ | FD_WRITE | FD_CLOSE);
        if (!m_signal.Wait(deadline))
            return {};
    }
    shutdown(m_socket.Get(), SD_SEND);
    return std::move(m_socket);
}

CTcpSocket::Receipt CTcpSocket::Receive()
{
    char block[4096];
    const auto room = static_cast<int>(std::min(sizeof block, kHeadSizeLimit - m_received.size()));
    if (room == 0 || GetTickCount64() >= m_headDeadline)
        return Receipt::Failure;

    int count = 0;
    while ((count = recv(m_socket.Get(), block, room, 0)) == SOCKET_ERROR)
        if (WSAGetLastError() != WSAEWOULDBLOCK || !m_signal.Wait(m_headDeadline))
            return Receipt::Failure;
    m_received.append(block, count);
    return count == 0 ? Receipt::End : Receipt::Data;
}
} // namespace ZentrelRPC

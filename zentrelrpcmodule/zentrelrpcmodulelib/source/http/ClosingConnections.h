#pragma once

#include "foundation/win32/UniqueSocket.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/SocketSignal.h"

#include <vector>

namespace ZentrelRPC
{
// Answered connections, kept until their peers have closed too. Closing a socket with unread input resets the
// connection, and a browser then drops the answer; waiting for each peer in turn would hold up the next client.
class CClosingConnections
{
public:
    void Add(UniqueSocket socket);

    // Discards what has arrived, and closes the connections that have ended or run out of time.
    void Tend();

    // When `Tend` is due even though nothing arrives.
    Deadline NextDeadline() const { return m_connections.empty() ? kNoDeadline : m_connections.front().deadline; }

private:
    struct Connection
    {
        UniqueSocket socket;
        Deadline deadline;
    };

    // Oldest first.
    std::vector<Connection> m_connections;
};
} // namespace ZentrelRPC

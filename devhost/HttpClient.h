#pragma once

#include "devhost/ImportOverride.h"
#include "foundation/win32/UniqueSocket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DevHost
{
// While the result lives, a bind of the library to 127.0.0.1:9080 gets a free port instead, which is stored in `port`.
// Several copies of the module can then run on one machine. A bind to any other address fails.
[[nodiscard]] ImportOverride UseFreePort(HMODULE library, std::uint16_t& port);

// A listening, blocking socket on a free loopback port, which is stored in `port`.
UniqueSocket ListenOnFreePort(std::uint16_t& port);

// One connection to a loopback port. No call waits for more than half a minute.
class CHttpClient
{
public:
    explicit CHttpClient(std::uint16_t port);

    bool IsConnected() const { return static_cast<bool>(m_socket); }
    bool Send(std::string_view bytes);
    void EndSending();
    void Reset();

    // Everything until the peer closes; nothing when the connection is reset or stays open.
    std::optional<std::string> ReadAll();

private:
    UniqueSocket m_socket;
};

// The answer to one request, as `ReadAll` gives it.
std::optional<std::string> Exchange(std::uint16_t port, std::string_view request);
} // namespace DevHost

#include "devhost/HttpClient.h"

#include <cstring>

namespace DevHost
{
namespace
{
constexpr std::uint16_t kModulePort = 9080;
constexpr DWORD kTimeoutMs = 30000;

struct LoopbackAddress
{
    explicit LoopbackAddress(std::uint16_t port)
    {
        inet.sin_family = AF_INET;
        inet.sin_port = htons(port);
        inet.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(&inet); }

    sockaddr_in inet{};
    int size = sizeof inet;
};

UniqueSocket CreateSocket()
{
    WSADATA data;
    [[maybe_unused]] static const int started = WSAStartup(MAKEWORD(2, 2), &data);
    return UniqueSocket(socket(AF_INET, SOCK_STREAM, 0));
}

int BindToFreePort(SOCKET socket, std::uint16_t& port)
{
    LoopbackAddress address(0);
    if (bind(socket, address.Get(), address.size) != 0 || getsockname(socket, address.Get(), &address.size) != 0)
        return SOCKET_ERROR;
    port = ntohs(address.inet.sin_port);
    return 0;
}

template <class Value>
void SetOption(const UniqueSocket& socket, int option, Value value)
{
    setsockopt(socket.Get(), SOL_SOCKET, option, reinterpret_cast<const char*>(&value), sizeof value);
}
} // namespace

ImportOverride UseFreePort(HMODULE library, std::uint16_t& port)
{
    return OVERRIDE_IMPORT_IN(library, bind, [&port](auto, SOCKET socket, const sockaddr* address, int size) {
        LoopbackAddress expected(kModulePort);
        const bool isExpected = size == expected.size && std::memcmp(address, expected.Get(), size) == 0;
        return isExpected ? BindToFreePort(socket, port) : SOCKET_ERROR;
    });
}

UniqueSocket ListenOnFreePort(std::uint16_t& port)
{
    UniqueSocket listener = CreateSocket();
    if (BindToFreePort(listener.Get(), port) != 0 || listen(listener.Get(), SOMAXCONN) != 0)
        throw std::runtime_error("cannot listen on a loopback port");
    return listener;
}

CHttpClient::CHttpClient(std::uint16_t port) : m_socket(CreateSocket())
{
    SetOption(m_socket, SO_RCVTIMEO, kTimeoutMs);
    SetOption(m_socket, SO_SNDTIMEO, kTimeoutMs);
    if (LoopbackAddress address(port); connect(m_socket.Get(), address.Get(), address.size) != 0)
        m_socket.Reset();
}

bool CHttpClient::Send(std::string_view bytes)
{
    const auto size = static_cast<int>(bytes.size());
    return send(m_socket.Get(), bytes.data(), size, 0) == size;
}

void CHttpClient::EndSending()
{
    shutdown(m_socket.Get(), SD_SEND);
}

void CHttpClient::Reset()
{
    SetOption(m_socket, SO_LINGER, linger{1, 0});
    m_socket.Reset();
}

std::optional<std::string> CHttpClient::ReadAll()
{
    std::string received;
    char block[4096];
    int count = 0;
    while ((count = recv(m_socket.Get(), block, sizeof block, 0)) > 0)
        received.append(block, count);
    return count == 0 ? std::optional(received) : std::nullopt;
}

std::optional<std::string> Exchange(std::uint16_t port, std::string_view request)
{
    CHttpClient client(port);
    return client.Send(request) ? client.ReadAll() : std::nullopt;
}
} // namespace DevHost

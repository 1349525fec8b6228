#pragma once

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/LineFileStore.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/TcpSocket.h"

#include <cstdint>
#include <functional>
#include <memory>

// A click on a toast opens a loopback address whose query names the toast and the page to show next. The responder
// records the first and redirects to the second.
namespace ZentrelRPC
{
inline constexpr const wchar_t* kNotificationHistoryFile = L"NotificationHistory.txt";

struct CHttpResponderContext
{
    // Guards the module's last toast id.
    CCriticalSection lock;
    std::shared_ptr<CLineFileStore> store;
};

// Serves one connection after another until `signal` says stop, or the listening socket fails, which is reported.
// Calls `setUpEnded` once it listens, or has given up and cleaned up. From then on it does nothing that needs the
// loader lock, so an unload may wait for it.
void RunHttpResponder(CHttpResponderContext& context, std::uint16_t port, const CSocketSignal& signal,
                      std::wstring& lastToastId, const std::function<void()>& setUpEnded) noexcept;

// Reads one request, records its toast id and queues the answer.
void HandleHttpRequest(CHttpResponderContext& context, CTcpSocket& connection, std::wstring& lastToastId);
} // namespace ZentrelRPC

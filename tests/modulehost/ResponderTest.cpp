#include "tests/modulehost/LoadedModule.h"

#include <future>

using DevHost::CHttpClient;
using DevHost::Exchange;

namespace
{
using Responder = StartedModule;
// Its imports are replaced before it starts, since a running loop may hold on to the old ones.
using FaultyResponder = LoadedModule;

TEST_F(Responder, AClickIsRecordedAndRedirected)
{
    EXPECT_EQ(Get("toastid=a%E9&location=%2Fstart"), RedirectTo("/start"));
    EXPECT_EQ(Exchange(m_port, "GET / HTTP/1.1\n\n"), RedirectTo("about:blank"));
    EXPECT_EQ(Get("toastid=b%0D%0Aforged&location=x%0ASet-Cookie:+y"), RedirectTo("xSet-Cookie: y"));
    EXPECT_EQ(Get("toastid=%0A"), RedirectTo(""));
    EXPECT_EQ(m_folder.Read(kHistory), "a\xE9\r\nbforged\r\n");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"a\u00E9"), L"1");
}

TEST_F(Responder, AFloodOfClicksKeepsTheHistoryWithinItsLimit)
{
    constexpr std::size_t kLimit = 1 << 20;
    const std::string id(30000, 'f');
    // About three times the limit, from two clients at a time.
    const auto flood = [&](char client) {
        for (int click = 0; click < 50; ++click)
            ASSERT_EQ(Get("toastid=" + id + client + std::to_string(click)), RedirectTo(""));
    };
    auto other = std::async(std::launch::async, flood, 'a');
    flood('b');
    other.get();
    EXPECT_LE(m_folder.Read(kHistory).value().size(), kLimit);

    Get("toastid=after");
    Get("toastid=later");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"after"), L"1");
    const std::string history = m_folder.Read(kHistory).value();
    // Only whole records went.
    EXPECT_TRUE(history.starts_with(id));
    EXPECT_TRUE(history.ends_with("\r\nafter\r\nlater\r\n"));
    EXPECT_LE(history.size(), kLimit);
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), std::count(history.begin(), history.end(), '\r'));
}

TEST_F(Responder, ARequestMayComeInPiecesOrEndWithTheConnection)
{
    CHttpClient client(m_port);
    for (const char* piece : {"GET /?loc", "ation=", "x"})
        client.Send(piece);
    client.EndSending();
    EXPECT_EQ(client.ReadAll(), RedirectTo("x"));

    CHttpClient mute(m_port);
    mute.EndSending();
    EXPECT_EQ(mute.ReadAll(), "");
}

TEST_F(Responder, AnUnreadBodyDoesNotResetTheConnection)
{
    CHttpClient client(m_port);
    client.Send("POST /?location=x HTTP/1.1\r\n\r\n" + std::string(20000, 'b'));
    // Served only after the first has its answer; the first one's body then goes on.
    EXPECT_EQ(Get("location=y"), RedirectTo("y"));
    EXPECT_TRUE(client.Send(std::string(1000000, 'b')));
    EXPECT_EQ(client.ReadAll(), RedirectTo("x"));
}

TEST_F(Responder, SilentAndEndlessClientsAreCutOff)
{
    CHttpClient silent(m_port), slowHeaders(m_port);
    slowHeaders.Send("GET /?location=x HTTP/1.1\r\nHost");
    EXPECT_EQ(Get("location=y"), RedirectTo("y"));
    EXPECT_EQ(silent.ReadAll(), "");
    EXPECT_EQ(slowHeaders.ReadAll(), RedirectTo("x"));

    const std::string fitting(65536 - std::string_view("GET /?location= HTTP/1.1\r\n").size(), 'x');
    EXPECT_EQ(Get("location=" + fitting), RedirectTo(fitting));
    EXPECT_EQ(Get("location=x" + fitting).value_or(""), "");
}

TEST_F(FaultyResponder, OneBadConnectionEndsOnlyItself)
{
    m_overrides.push_back(OVERRIDE_IMPORT_IN(Library(), accept, [resets = 1](auto real, auto... args) mutable {
        return resets-- > 0 ? (WSASetLastError(WSAECONNRESET), INVALID_SOCKET) : real(args...);
    }));
    Start();
    CHttpClient(m_port).Reset();

    Ask(L"SaveLocalAppDataFolder", m_folder.Path() + L"\\missing");
    EXPECT_EQ(Get("toastid=t&location=x"), RedirectTo("x"));
    EXPECT_TRUE(m_output->Contains(L"Error 4 in function HandleHttpRequest: STL exception: "));
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"t"), L"1");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"u"), L"0");
    EXPECT_EQ(Get("location=y"), RedirectTo("y"));
}

TEST_F(FaultyResponder, ASendThatWouldBlockIsResumed)
{
    m_overrides.push_back(OVERRIDE_IMPORT_IN(
        Library(), send, [calls = 0](auto real, SOCKET socket, auto bytes, int size, int flags) mutable {
            if (++calls == 2)
                return WSASetLastError(WSAEWOULDBLOCK), SOCKET_ERROR;
            return real(socket, bytes, std::min(size, 10), flags);
        }));
    Start();
    EXPECT_EQ(Get("location=x"), RedirectTo("x"));
}

TEST_F(FaultyResponder, UnloadEndsAWaitForAClientAndFreesThePort)
{
    // Without its time limit, the responder would wait for this client for ever.
    std::promise<void> waiting;
    m_overrides.push_back(OVERRIDE_IMPORT_IN(Library(), WaitForSingleObject,
                                             [&, once = true](auto real, HANDLE event, DWORD time) mutable {
                                                 if (time != INFINITE && std::exchange(once, false))
                                                     waiting.set_value();
                                                 return real(event, INFINITE);
                                             }));
    m_overrides.push_back(OVERRIDE_IMPORT_IN(Library(), WSACleanup, [](auto) {
        ADD_FAILURE() << "WSACleanup needs the loader lock";
        return 0;
    }));
    Start();
    CHttpClient silent(m_port);
    ASSERT_EQ(waiting.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);

    const auto unloading = std::chrono::steady_clock::now();
    Unload();
    EXPECT_LT(std::chrono::steady_clock::now() - unloading, std::chrono::seconds(1));
    EXPECT_EQ(silent.ReadAll(), "");
    EXPECT_FALSE(CHttpClient(m_port).IsConnected());
}

TEST_F(FaultyResponder, AnIdleResponderSleepsUntilWoken)
{
    // One that polled would wait with a time limit, again and again.
    std::promise<void> sleeping;
    std::atomic_flag told;
    m_overrides.push_back(OVERRIDE_IMPORT_IN(
        Library(), WaitForSingleObject, [&, host = GetCurrentThreadId()](auto real, HANDLE event, DWORD time) {
            if (time == INFINITE && GetCurrentThreadId() != host && !told.test_and_set())
                sleeping.set_value();
            return real(event, time);
        }));
    Start();
    ASSERT_EQ(sleeping.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(Get("location=x"), RedirectTo("x"));
}

TEST_F(FaultyResponder, APortInUseIsReportedAndTheModuleGoesOn)
{
    const auto taken =
        OVERRIDE_IMPORT_IN(Library(), bind, [](auto...) { return WSASetLastError(WSAEADDRINUSE), SOCKET_ERROR; });
    Start();
    EXPECT_THAT(
        m_output->Take(),
        testing::ElementsAre(L"Error 4 in function RunHttpResponder: STL exception: INVALID_SOCKET, error 10048"));
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"t"), L"0");
}
} // namespace

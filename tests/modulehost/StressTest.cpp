#include "foundation/Text.h"
#include "tests/modulehost/LoadedModule.h"
#include "tests/support/ProcessResources.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoKeys.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointIdentity.h"

#include <random>
#include <regex>
#include <thread>

using namespace DevHost;
using Testing::Utf16;

namespace
{
constexpr const wchar_t* kCommands[] = {L"MustUseProductId",
                                        L"GetUserSessionId",
                                        L"GetUserId",
                                        L"GetIsToastNotificationActivated",
                                        L"RemoveToastNotificationResponse",
                                        L"UpdateRenderOptimizationStatus",
                                        L"UpdateCaptureOptimizationStatus",
                                        L"IsRealtekFxGen4Supported",
                                        L"IsRealtekFxGen4SupportedForEndpointId",
                                        L"GetRealtekFxGen4MicMode",
                                        L"SetRealtekFxGen4MicMode",
                                        L"SaveLocalAppDataFolder"};

class Stress : public StartedModule
{
protected:
    // Every command, with a payload that makes it do its work, and a click.
    void UseEverything()
    {
        for (const std::wstring_view command : kCommands)
            Ask(command.data(), command.starts_with(L"Save") ? m_folder.Path() : kMicrophoneId + std::wstring(L"|1"));
        Get("toastid=t");
    }
};

template <class Char>
std::basic_string<Char> RandomText(std::mt19937& random, const std::vector<std::basic_string<Char>>& pieces)
{
    std::basic_string<Char> text;
    for (unsigned count = random() % 8; count > 0; --count)
        text +=
            random() % 5 ? pieces[random() % pieces.size()] : std::basic_string<Char>(1, static_cast<Char>(random()));
    return text;
}

TEST_F(Stress, NoUpdateOrActivationIsLostAmongThreads)
{
    constexpr int kThreads = 4, kRounds = 40;
    const Endpoint installed = *m_machine.Find(kHeadphonesId);
    const auto nameOf = [](int thread, int round) {
        return std::to_wstring(thread) + L"_" + std::to_wstring(round) + L"_";
    };
    for (int thread = 0; thread < kThreads; ++thread)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            Endpoint& endpoint = m_machine.endpoints.emplace_back(installed);
            endpoint.id = nameOf(thread, round);
            endpoint.device[ZentrelRPC::kInstanceIdKey] = L"VEN_10EC_" + endpoint.id;
        }
    }

    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < kRounds; ++round)
                EXPECT_EQ(Ask(L"UpdateRenderOptimizationStatus", nameOf(thread, round) + L"|ok"), L"1");
        });
        threads.emplace_back([&, thread] {
            for (int round = 0; round < kRounds; ++round)
            {
                const std::wstring name = nameOf(thread, round);
                EXPECT_EQ(Get("toastid=" + std::string(name.begin(), name.end())), RedirectTo(""));
                EXPECT_EQ(Ask(L"RemoveToastNotificationResponse", L"another"), L"1");
            }
        });
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round)
                m_machine.ChangeDefaultDevice(eRender, eConsole, nameOf(0, round).c_str());
        });
    }
    threads.clear();

    const std::string statuses = m_folder.Read(L"render.txt").value();
    for (int thread = 0; thread < kThreads; ++thread)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            const std::wstring name = nameOf(thread, round);
            EXPECT_NE(statuses.find(Utf16(L"\nVEN_10EC_" + name + L":ok\n")), std::string::npos) << name;
            EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", name), L"1") << name;
            const bool restored = !m_machine.Find(name)->device.contains(ApoInjection::PKEY_ApoOwnerTag);
            EXPECT_EQ(restored, thread == 0 && round < 5) << name;
        }
    }
}

TEST_F(Stress, CyclesAndRequestsLeaveNothingBehind)
{
    UseEverything();
    const auto before = Testing::MeasureProcess();
    for (int cycle = 0; cycle < 200; ++cycle)
    {
        m_host->StopModule();
        Start();
        UseEverything();
        for (int request = 0; request < 500; ++request)
            Ask(kCommands[request % 2]);
    }
    // The responder closes its last connections a moment after their clients did.
    const auto deadline = GetTickCount64() + 30000;
    auto after = Testing::MeasureProcess();
    while (after.handles > before.handles && GetTickCount64() < deadline)
        after = Testing::MeasureProcess();

    EXPECT_LE(after.handles, before.handles);
    EXPECT_LE(after.threads, before.threads);
    EXPECT_LT(after.heapBytes, before.heapBytes + (1 << 20));
    EXPECT_THAT(m_output->Take(), testing::IsEmpty());
}

TEST_F(Stress, RequestsMayRunWhileTheModuleGoesDownAndUp)
{
    // These requests began just before the handler was unregistered, as far as the module can tell.
    Daemon::IRPCMessageHandler* handler = m_server.Handler();
    const std::wstring payload = kSpeakersId + std::wstring(L"|1");
    const std::jthread client([&](const std::stop_token& stop) {
        while (!stop.stop_requested())
            for (const wchar_t* name : {L"ZentrelRPCClient|UpdateRenderOptimizationStatus",
                                        L"ZentrelRPCClient|GetIsToastNotificationActivated"})
                handler->HandleMessage(0, name, payload.c_str());
    });
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        m_host->StopModule();
        Start();
    }
}

TEST_F(Stress, FiftyLoadsAndUnloads)
{
    // Slots of thread-local storage are handed out lowest first.
    const auto firstFreeSlot = [] {
        const DWORD slot = TlsAlloc();
        TlsFree(slot);
        return slot;
    };
    UseEverything();
    const DWORD slotBefore = firstFreeSlot();
    for (int cycle = 0; cycle < 50; ++cycle)
    {
        Unload();
        // Without its marker, each start opens the settings tree, whose keys the thread pool watches.
        m_machineHive.DeleteKey(L"Software\\Quorvex\\Quorvex3");
        CreateProductKeys();
        Load();
        Start();
        // Every other unload follows the start at once.
        if (cycle % 2)
            UseEverything();
    }
    EXPECT_EQ(firstFreeSlot(), slotBefore);
}

TEST_F(Stress, WhicheverFileCallFailsTheReplyTellsWhatTheFileHolds)
{
    // Only this thread touches files here.
    int callsLeft = -1;
    const auto fails = [&] { return callsLeft-- == 0 && (SetLastError(ERROR_GEN_FAILURE), true); };
#define FAIL_IN_TURN(function, failure)                                                                                \
    m_overrides.push_back(OVERRIDE_IMPORT_IN(                                                                          \
        Library(), function, [&](auto real, auto... args) { return fails() ? (failure) : real(args...); }))
    FAIL_IN_TURN(GetFileAttributesW, INVALID_FILE_ATTRIBUTES);
    FAIL_IN_TURN(CreateFileW, INVALID_HANDLE_VALUE);
    FAIL_IN_TURN(GetFileSizeEx, FALSE);
    FAIL_IN_TURN(ReadFile, FALSE);
    FAIL_IN_TURN(WriteFile, FALSE);
    FAIL_IN_TURN(FlushFileBuffers, FALSE);
    FAIL_IN_TURN(MoveFileExW, FALSE);

    const struct
    {
        std::wstring command, payload, file;
        std::string before, after;
    } cases[] = {
        {L"RemoveToastNotificationResponse", L"b", kHistory, "a\r\nb\r\n", "a\r\n"},
        {L"UpdateCaptureOptimizationStatus", kMicrophoneId + std::wstring(L"|1"), L"capture.txt", Utf16(L"A:0\n"),
         Utf16(L"A:0\nVID_1234&PID_0002&MI_00:1\n")},
    };
    for (const auto& test : cases)
    {
        bool succeeded = false;
        for (int failing = 0; !succeeded; ++failing)
        {
            m_folder.Write(test.file, test.before);
            callsLeft = failing;
            const std::wstring reply = Ask(test.command, test.payload);
            succeeded = std::exchange(callsLeft, -1) >= 0;
            ASSERT_EQ(reply, succeeded ? L"1" : L"0") << failing;
            EXPECT_EQ(m_folder.Read(test.file), succeeded ? test.after : test.before) << failing;
            EXPECT_THAT(m_folder.List(), testing::UnorderedElementsAre(kHistory, L"render.txt", L"capture.txt"));
        }
    }
    Unload();
}

TEST_F(Stress, RandomInputLeavesTheFilesWellFormed)
{
    std::mt19937 random(20);
    for (int round = 0; round < 600; ++round)
    {
        CHttpClient client(m_port);
        client.Send((round % 2 ? "GET /?toastid=" : "") +
                    RandomText<char>(random, {"GET ", "?", "&", "=", "%", "%0A", "%0d", "%00", "\r", "\n", "location",
                                              " HTTP/1.1"}));
        client.EndSending();
        const std::string answer = client.ReadAll().value_or("(reset)");
        ASSERT_TRUE(answer.empty() || std::regex_match(answer, std::regex(RedirectTo("[^\r\n]*")))) << answer;
    }
    const std::string history = m_folder.Read(kHistory).value();
    EXPECT_EQ(std::regex_replace(history, std::regex("[^\r\n]+\r\n"), ""), "");

    for (int round = 0; round < 6000; ++round)
    {
        const std::wstring_view command = kCommands[round % std::size(kCommands)];
        // The folders stay below the test's own, where they are missing.
        const std::wstring start = command.starts_with(L"Save") ? m_folder.Path() + L"\\x"
                                   : random() % 2               ? kMicrophoneId + std::wstring(L"|")
                                                                : L"";
        const std::wstring payload =
            start + RandomText<wchar_t>(random, {L"|", L":", L"1", L"-", L"word", L"\n", L"%s", L"9999999999"});
        ASSERT_TRUE(m_server.Request(command.data(), payload));
        if (random() % 2)
            Ask(L"SaveLocalAppDataFolder", m_folder.Path());
    }
    for (const wchar_t* file : {L"render.txt", L"capture.txt"})
    {
        const std::string bytes = m_folder.Read(file).value();
        ASSERT_TRUE(bytes.ends_with(Utf16(L"\n")));
        for (std::wstring_view text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2); !text.empty();)
            EXPECT_TRUE(std::regex_match(std::wstring(TakeUntil(text, L'\n')), std::wregex(L".+:\\w+")));
    }
}
} // namespace

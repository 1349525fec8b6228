#include "tests/modulehost/LoadedModule.h"

#include <sddl.h>

using DevHost::kMicrophoneId;
using Testing::RawValue;
using Testing::Utf16;

namespace
{
using Commands = StartedModule;

TEST_F(Commands, OnlyAnExactNameGetsAReply)
{
    EXPECT_EQ(Ask(L"GetUserSessionId"), std::to_wstring(WTSGetActiveConsoleSessionId()));
    const auto noConsole = OVERRIDE_IMPORT_IN(Library(), WTSGetActiveConsoleSessionId, [](auto) { return 0xFFFFFFFF; });
    EXPECT_EQ(Ask(L"GetUserSessionId"), L"4294967295");

    for (const wchar_t* command : {L"", L"getusersessionid", L"GetUserSessionId "})
        EXPECT_FALSE(m_server.Request(command)) << command;
    // This server refuses a reply that nobody waits for.
    EXPECT_EQ(m_server.Handler()->HandleMessage(1, L"MustUseProductId", L""), ErrorCode::NoError);
    EXPECT_EQ(m_server.Handler()->HandleMessage(1, L"ZentrelRPCClient|MustUseProductId", L""),
              ErrorCode::InvalidOperation);
    EXPECT_THAT(m_output->Take(),
                testing::ElementsAre(L"Error 12 in function ZentrelRPC::CDaemonModule::HandleMessage: "
                                     L"Zentrel - MustUseProductId - SendReply failed"));
}

TEST_F(Commands, TheUserIdIsCachedUntilAnotherUserIsAtTheConsole)
{
    const wchar_t* user = nullptr;
    const auto console = OVERRIDE_IMPORT_IN(Library(), ConvertSidToStringSidW, [&](auto real, PSID, wchar_t** text) {
        UniqueLocal<PSID> other;
        return user && ConvertStringSidToSidW(user, other.Put()) && real(other.Get(), text);
    });
    EXPECT_EQ(Ask(L"GetUserId"), L"");
    EXPECT_TRUE(m_output->Contains(L"HandleMessage: STL exception: Failed to save the new anonymous id"));

    user = L"S-1-5-21-1";
    const std::wstring first = Ask(L"GetUserId");
    EXPECT_EQ(m_usersHive.Read(L"S-1-5-21-1\\Software\\Orbelan", L"anonid"), RawValue::Text(first));
    m_usersHive.DeleteKey(L"S-1-5-21-1");
    EXPECT_EQ(Ask(L"GetUserId"), first);
    user = nullptr;
    EXPECT_EQ(Ask(L"GetUserId"), first);

    user = L"S-1-5-21-2";
    m_usersHive.Write(L"S-1-5-21-2\\Software\\Orbelan", L"anonid", RawValue::Text(L"second"));
    EXPECT_EQ(Ask(L"GetUserId"), L"second");
}

TEST_F(Commands, AToastIsActivatedUntilRemovedAndTheLastOneForLonger)
{
    EXPECT_EQ(Ask(L"RemoveToastNotificationResponse", L"first"), L"0");
    Get("toastid=first");
    Get("toastid=last");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"first"), L"1");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"other"), L"0");

    EXPECT_EQ(Ask(L"RemoveToastNotificationResponse", L"st"), L"1");
    EXPECT_EQ(m_folder.Read(kHistory), "");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"first"), L"0");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L"last"), L"1");
}

TEST_F(Commands, AnEmptyToastIdIsNeverActivatedNorRemoved)
{
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L""), L"0");
    Get("toastid=t");
    EXPECT_EQ(Ask(L"GetIsToastNotificationActivated", L""), L"0");
    EXPECT_EQ(Ask(L"RemoveToastNotificationResponse", L""), L"0");
    EXPECT_EQ(m_folder.Read(kHistory), "t\r\n");
}

TEST_F(Commands, OnlyALocalFullPathIsTakenForTheHistory)
{
    for (const wchar_t* folder :
         {L"", L"\\\\127.0.0.1\\share", L"//host/share", L"\\\\?\\UNC\\host\\share", L"\\\\.\\C:\\x", L"\\\\?\\C:\\x",
          L"relative", L"C:relative", L"C:", L"\\rooted", L"/rooted", L"1:\\x", L"\u00C4:\\x", L" C:\\x"})
        EXPECT_EQ(Ask(L"SaveLocalAppDataFolder", folder), L"0") << folder;
    Get("toastid=t");
    EXPECT_EQ(m_folder.Read(kHistory), "t\r\n");

    std::wstring slashes = m_folder.Path();
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    slashes[0] = static_cast<wchar_t>(towlower(slashes[0]));
    EXPECT_EQ(Ask(L"SaveLocalAppDataFolder", slashes), slashes);
    Get("toastid=u");
    EXPECT_EQ(m_folder.Read(kHistory), "t\r\nu\r\n");
}

TEST_F(Commands, AStatusReplacesTheLineOfItsHardware)
{
    EXPECT_EQ(Ask(L"UpdateRenderOptimizationStatus", DevHost::kHeadphonesId + std::wstring(L"|1")), L"1");
    EXPECT_EQ(Ask(L"UpdateCaptureOptimizationStatus", DevHost::kDisplayId + std::wstring(L"|done")), L"1");

    const std::wstring id = DevHost::kSpeakersId, many(1000000, L'a');
    for (const std::wstring& payload :
         {id, id + L"|", id + L"|a b", id + L"|a:b", id + L"|1|2", id + L"|" + many, many + L"|1", many})
        EXPECT_EQ(Ask(L"UpdateRenderOptimizationStatus", payload), L"0") << payload.substr(0, 60);
    EXPECT_EQ(m_folder.Read(L"render.txt"), Utf16(L"FUNC_01&VEN_10EC&DEV_0256:speaker\nVID_1234&PID_0001&MI_00:1\n"));

    // A long status is a word like any other, up to what a status line may hold.
    const std::wstring longest(65535 - std::wstring_view(L"FUNC_01&VEN_10EC&DEV_0256:").size(), L'a');
    EXPECT_EQ(Ask(L"UpdateRenderOptimizationStatus", id + L"|" + longest + L"a"), L"0");
    EXPECT_EQ(Ask(L"UpdateRenderOptimizationStatus", id + L"|" + longest), L"1");
    EXPECT_EQ(m_folder.Read(L"render.txt"),
              Utf16(L"FUNC_01&VEN_10EC&DEV_0256:" + longest + L"\nVID_1234&PID_0001&MI_00:1\n"));
    EXPECT_EQ(m_folder.Read(L"capture.txt"),
              Utf16(L"VID_1234&PID_0002&MI_00:microphone\nFUNC_01&VEN_1234&DEV_0003:done\n"));
}

TEST_F(Commands, EffectsQuestionsAreRelayed)
{
    const std::wstring microphone = kMicrophoneId;
    int sent = 0;
    const auto countSent = [&](std::string_view method, auto&) {
        sent += method == "SendCommand";
        return S_OK;
    };
    m_machine.interceptor = countSent;
    EXPECT_EQ(Ask(L"IsRealtekFxGen4SupportedForEndpointId", DevHost::kSpeakersId), L"0");
    EXPECT_EQ(Ask(L"SetRealtekFxGen4MicMode", microphone + L"| -12abc"), L"1");
    for (const wchar_t* mode : {L"", L"|x", L"|2147483648"})
        EXPECT_EQ(Ask(L"SetRealtekFxGen4MicMode", microphone + mode), L"0");
    EXPECT_EQ(sent, 2);

    const std::tuple<std::string_view, HRESULT, const wchar_t*, int> cases[] = {
        {"", S_OK, L"1 1 -12 1", 4},
        {"FxServer", REGDB_E_CLASSNOTREG, L"0 0 0 0", 0},
        {"OpenSession", E_ACCESSDENIED, L"0 0 0 0", 0},
        {"SendCommand", E_FAIL, L"0 0 0 0", 4},
        {"SendCommand", S_FALSE, L"1 1 1 0", 4},
    };
    for (const auto& test : cases)
    {
        sent = 0;
        m_machine.interceptor = [&](std::string_view method, auto& key) {
            countSent(method, key);
            return method == get<0>(test) ? get<1>(test) : S_OK;
        };
        EXPECT_EQ(Ask(L"IsRealtekFxGen4Supported") + L" " + Ask(L"IsRealtekFxGen4SupportedForEndpointId", microphone) +
                      L" " + Ask(L"GetRealtekFxGen4MicMode", microphone) + L" " +
                      Ask(L"SetRealtekFxGen4MicMode", microphone + L"|-12"),
                  get<2>(test));
        EXPECT_EQ(sent, get<3>(test)) << get<0>(test);
    }
    m_machine.interceptor = nullptr;
}
} // namespace

#include "settings/SettingsTree.h"
#include "tests/modulehost/LoadedModule.h"
#include "tests/support/ProductInfoLibrary.h"

#include <shlobj.h>

using Testing::RawValue;

namespace
{
using LifeCycle = LoadedModule;

TEST_F(LifeCycle, StartUpMarksTheProductReadyAndDecidesAboutTheProductId)
{
    Start();
    EXPECT_EQ(m_machineHive.Read(kProductIdKey, L"AppIsReady"), RawValue::Dword(1));
    EXPECT_EQ(Ask(L"MustUseProductId"), L"1");
    EXPECT_THAT(m_output->Take(), testing::IsEmpty());

    m_host->StopModule();
    EXPECT_EQ(m_machine.references, 0);
    m_machineHive.DeleteKey(kProductIdKey);
    Start();
    EXPECT_EQ(m_machineHive.Read(kProductIdKey, L"AppIsReady"), RawValue::Dword(1));
    EXPECT_EQ(Ask(L"MustUseProductId"), L"0");
}

TEST_F(LifeCycle, TheFirstStartCreatesTheSettingsAndSetsTheMasterState)
{
    const std::wstring product = L"Software\\Quorvex\\Quorvex3", settings = L"Software\\Quorvex\\QuorvexV3";
    const std::wstring control =
        settings + L"\\{703F89B6-57E8-4B2D-A4C1-F56E236D64FA}\\{7D0091A2-087C-48CF-B466-036F41F8A63A}";
    const std::wstring masterState = L"{CF245DA0-82D5-432B-862E-2793F1B31A39}",
                       minChannels = L"{4290BC24-C691-4F8B-A6DF-8E941A073D73}";
    // The simulated installation has the product's key.
    EXPECT_TRUE(m_machineHive.HasKey(product));
    m_machineHive.DeleteKey(product);
    Start();
    EXPECT_FALSE(m_machineHive.HasKey(settings));

    m_host->StopModule();
    m_machineHive.CreateKey(product);
    m_machineHive.Write(control, minChannels, RawValue::Text(L"of the wrong type"));
    Start();
    EXPECT_EQ(m_machineHive.Read(control, masterState), RawValue::Dword(2));
    EXPECT_EQ(m_machineHive.Read(control, minChannels), RawValue::Dword(3));
    EXPECT_EQ(m_machineHive.Read(product, L"{37CA9702-866E-4C90-9BE2-7078C961DBBA},1"), RawValue::Dword(1));

    // Apart from the master state, the module leaves what a tree opened on an empty machine leaves: every default.
    const Testing::CRedirectedHive::Snapshot started = m_machineHive.TakeSnapshot(settings);
    m_machineHive.DeleteKey(settings);
    {
        SettingsTreeRef tree;
        ASSERT_EQ(CreateVelmarMapperDataSystem(tree, DataSystem::EDataSystemFlags::None, {L"Quorvex", L"QuorvexV3"}),
                  ErrorCode::NoError);
    }
    Testing::CRedirectedHive::Snapshot opened = m_machineHive.TakeSnapshot(settings);
    opened.at({control.substr(settings.size() + 1), masterState}) = RawValue::Dword(2);
    EXPECT_EQ(started, opened);

    m_host->StopModule();
    m_machineHive.Write(control, masterState, RawValue::Dword(1));
    Start();
    EXPECT_EQ(m_machineHive.Read(control, masterState), RawValue::Dword(1));
}

TEST_F(LifeCycle, ARefusedProductIdKeyCountsAsPresent)
{
    const auto denied = OVERRIDE_IMPORT_IN(Library(), RegOpenKeyExW, [](auto real, HKEY key, auto... args) {
        return key == HKEY_LOCAL_MACHINE ? ERROR_ACCESS_DENIED : real(key, args...);
    });
    Start();
    EXPECT_EQ(Ask(L"MustUseProductId"), L"1");
    EXPECT_TRUE(m_output->Contains(L"Product id key does not seem to be accessible"));
}

TEST_F(LifeCycle, WithoutProcessingObjectsTheModuleStillServes)
{
    m_classesHive.DeleteKey(L"AudioEngine");
    Start();
    EXPECT_EQ(Ask(L"MustUseProductId"), L"0");
    EXPECT_FALSE(m_machineHive.Read(kProductIdKey, L"AppIsReady"));
    EXPECT_THAT(m_folder.List(), testing::IsEmpty());
}

TEST_F(LifeCycle, AFailedInitLeavesNothingPointingIntoTheLibrary)
{
    // The enumerator fails once the subscriber has had its own.
    m_machine.interceptor = [&](std::string_view method, auto&) {
        return method == "MMDeviceEnumerator" && !m_machine.subscribers.empty() ? E_OUTOFMEMORY : S_OK;
    };
    EXPECT_EQ(m_host->StartModule(), ErrorCode::SystemError);
    EXPECT_TRUE(m_output->Contains(L"ZentrelRPC::CDaemonModule::Initialize: CoCreateInstance returned 0x8007000E"));
    EXPECT_EQ(m_server.Handler(), nullptr);
    EXPECT_THAT(m_machine.subscribers, testing::IsEmpty());
    EXPECT_EQ(m_port, 0);

    m_machine.interceptor = nullptr;
    Start();
    EXPECT_EQ(Get("location=x"), RedirectTo("x"));
}

TEST_F(LifeCycle, AnExceptionInStartUpIsReportedAndTheRestIsServed)
{
    const auto failing = OVERRIDE_IMPORT_IN(Library(), SHGetKnownFolderPath, [](auto...) { return E_FAIL; });
    EXPECT_EQ(m_host->StartModule(), ErrorCode::NoError);
    EXPECT_TRUE(m_output->Contains(L"Error 4 in function ZentrelRPC::CDaemonModule::Initialize: STL exception: "));

    EXPECT_EQ(Ask(L"MustUseProductId"), L"1");
    for (const wchar_t* command :
         {L"GetIsToastNotificationActivated", L"RemoveToastNotificationResponse", L"SaveLocalAppDataFolder",
          L"UpdateRenderOptimizationStatus", L"UpdateCaptureOptimizationStatus"})
        EXPECT_EQ(Ask(command, DevHost::kSpeakersId + std::wstring(L"|1")), L"0") << command;
}

TEST_F(LifeCycle, ExceptionsOfTheProductsOtherBinariesStopHere)
{
    // As a binary of the Microsoft ABI throws.
    static const auto raise = +[] { RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 0, nullptr); };
    struct : DevHost::CRequestServer
    {
        std::int64_t RegisterMessageHandler(Daemon::IRPCMessageHandler*) override { return raise(), 0; }
        std::int64_t UnregisterMessageHandler(Daemon::IRPCMessageHandler*) override { throw std::logic_error("ours"); }
    } server;
    const auto crashLibrary =
        OVERRIDE_IMPORT_IN(Library(), GetProcAddress, [](auto real, HMODULE library, const char* name) {
            return name == std::string_view("CreateClient") ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(raise))
                                                            : real(library, name);
        });

    DevHost::CModuleHost host(Testing::BuildFolder() / DevHost::kInstalledModule, server);
    EXPECT_EQ(host.StartModule(), ErrorCode::NoError);
    EXPECT_THAT(m_output->Take(), testing::ElementsAre(L"Error 4 in function ZentrelRPC::CDaemonModule::Initialize: "
                                                       L"STL exception: an exception of another library"));
}

TEST_F(LifeCycle, ASecondInitKeepsTheResponderAndItsHistory)
{
    Start();
    const std::uint16_t port = m_port;
    m_host->StopModule();
    EXPECT_EQ(Get("toastid=between"), RedirectTo(""));

    ASSERT_EQ(m_host->StartModule(), ErrorCode::NoError);
    EXPECT_EQ(m_port, port);
    EXPECT_EQ(Get("toastid=after"), RedirectTo(""));
    EXPECT_EQ(m_folder.Read(kHistory), "between\r\nafter\r\n");
}

TEST_F(LifeCycle, NoLibraryIsLoadedWithoutOurOwnPath)
{
    const auto noPath = OVERRIDE_IMPORT_IN(Library(), GetModuleFileNameW, [](auto...) { return 0; });
    const auto noLoad = OVERRIDE_IMPORT_IN(Library(), LoadLibraryW, [](auto, const wchar_t* path) {
        ADD_FAILURE() << path;
        return nullptr;
    });
    Start();
    EXPECT_EQ(Ask(L"MustUseProductId"), L"1");
}

TEST_F(LifeCycle, TheTestExceptionDelaysStartAndStaysInside)
{
    std::vector<DWORD> sleeps;
    const auto sleeping = OVERRIDE_IMPORT_IN(Library(), Sleep, [&](auto, DWORD time) { sleeps.push_back(time); });
    SetEnvironmentVariableW(L"QXSVC_SENTRY_DEBUGGER", L"");
    Start();
    SetEnvironmentVariableW(L"QXSVC_SENTRY_DEBUGGER", nullptr);
    EXPECT_THAT(sleeps, testing::Contains(1000));
}

// The child tidies its folder and keys away, and exits with the module started and a client connected.
TEST(LifeCycleDeathTest, AProcessExitsWhileTheResponderRuns)
{
    struct Running : StartedModule
    {
        void TestBody() override
        {
            DevHost::CHttpClient client(m_port);
            client.Send("GET /");
            m_folder.~CTempFolder();
            for (auto* hive : {&m_machineHive, &m_classesHive, &m_usersHive})
                hive->~CRedirectedHive();
            ExitProcess(7);
        }
    };
    EXPECT_EXIT(Running().TestBody(), testing::ExitedWithCode(7), "");
}
} // namespace

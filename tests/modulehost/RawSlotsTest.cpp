// Plays a host that was built for the Microsoft ABI: it shares no interface header with the DLL, and has only tables of
// function pointers.

#include "devhost/HttpClient.h"
#include "devhost/audio/AudioMachine.h"
#include "foundation/win32/CurrentModule.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/ProductInfoLibrary.h"
#include "tests/support/RedirectedHive.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <objbase.h>

#include <array>
#include <cstring>

namespace
{
template <class Result = int, class... Args>
Result Call(void* object, int slot, Args... args)
{
    return reinterpret_cast<Result (*)(void*, Args...)>((*static_cast<void***>(object))[slot])(object, args...);
}

// An object whose slots all fail the test, except those that are set.
struct RawObject
{
    RawObject()
    {
        table = slots.data();
        for (std::size_t slot = 0; slot < slots.size(); ++slot)
            Set(slot, [] { ADD_FAILURE() << "a wrong slot was called"; });
    }

    template <class Function>
    void Set(std::size_t slot, Function function)
    {
        slots[slot] = reinterpret_cast<void*>(+function);
    }

    void** table;
    std::array<void*, 16> slots;
};

GUID Parse(const wchar_t* text)
{
    GUID guid{};
    IIDFromString(text, &guid);
    return guid;
}

RawObject g_host, g_manager, g_serverModule, g_server, g_crashClient;
std::wstring g_calls;
void* g_handler = nullptr;
std::int64_t g_sendResult = 0;

class RawSlots : public testing::Test
{
protected:
    RawSlots()
    {
        g_calls.clear();
        g_manager.Set(1, [](void* self, const GUID& id) {
            return id == Parse(L"{132D536B-C701-4544-838C-90B5E2CD39FA}") ? self : nullptr;
        });
        g_host.Set(2, [](void*, const GUID& id) {
            return id == Parse(L"{B0A28360-4B8A-11E7-9598-0800200C9A66}") ? &g_serverModule : nullptr;
        });
        g_host.Set(4, [] { g_calls += L"changed "; });
        g_serverModule.Set(1, [](void*, const GUID& id) {
            return id == Parse(L"{F67D06B8-C602-471E-9B38-64A59FEB954A}") ? &g_server : nullptr;
        });
        g_serverModule.Set(6, [] { return g_calls += L"Init ", 0; });
        g_serverModule.Set(7, [] { g_calls += L"Uninit "; });
        g_serverModule.Set(8, [] { return g_calls += L"Start ", 0; });
        g_serverModule.Set(9, [] { g_calls += L"Stop "; });
        g_server.Set(2, [](void*, void* handler) { g_calls += handler == g_handler ? L"unregister " : L"? "; });
        g_server.Set(3, [](void*, void* handler) { g_calls += L"register ", g_handler = handler; });
        g_server.Set(4, [](void*, unsigned id, const wchar_t* name, const wchar_t* reply) {
            g_calls += std::to_wstring(id) + L"," + name + L"," + reply + L" ";
            return g_sendResult;
        });
        g_crashClient.Set(4, [] { return g_calls += L"connect ", 1; });
    }

    template <class Function>
    Function* Export(const char* name) const
    {
        return FindExport<Function>(m_library.Get(), name);
    }

    UniqueLibrary m_library{LoadLibraryW((Testing::BuildFolder() / L"devhost\\modules\\ZentrelRPCModule.dll").c_str())};
};

TEST_F(RawSlots, ExportsListOneModule)
{
    EXPECT_EQ(*Export<DWORD>("NvOptimusEnablement"), 1U);
    EXPECT_EQ(*Export<DWORD>("AmdPowerXpressRequestHighPerformance"), 1U);

    const auto createModule = Export<void*(const wchar_t*)>("CreateModule");
    void* wrapper = createModule(nullptr);
    ASSERT_NE(wrapper, nullptr);
    Export<void(void*)>("ReleaseModule")(wrapper);
    EXPECT_EQ(createModule(L"*"), wrapper);
    EXPECT_EQ(createModule(L"zentrelrpc"), wrapper);
    EXPECT_EQ(createModule(L"Zentrel"), nullptr);
    EXPECT_EQ(Call(wrapper, 1), 0x01010000);

    const auto getNames = Export<int(void*, std::uint64_t)>("GetModuleNames");
    wchar_t names[2][260] = {L"", L"untouched"};
    EXPECT_EQ(getNames(names, 0), 10);
    EXPECT_EQ(getNames(nullptr, 1), 11);
    EXPECT_EQ(getNames(names, 2), 0);
    EXPECT_STREQ(names[0], L"ZentrelRPC");
    EXPECT_STREQ(names[1], L"untouched");

    const auto getClassId = Export<int(GUID*, const wchar_t*)>("GetCLSIDFromModuleName");
    GUID classId{};
    EXPECT_EQ(getClassId(&classId, L"zentrelrpc"), 14);
    EXPECT_EQ(getClassId(&classId, nullptr), 11);
    EXPECT_EQ(getClassId(nullptr, L"ZentrelRPC"), 11);
    EXPECT_EQ(getClassId(&classId, L"ZentrelRPC"), 0);
    EXPECT_TRUE(classId == Parse(L"{7983EDC0-6D2B-11E7-9598-0800200C9A66}"));
}

TEST_F(RawSlots, HostDrivesTheModuleBySlotNumbers)
{
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    // A machine without devices. Wine has an enumerator of its own, but on a busy machine it now and then answers that
    // its class is not registered.
    DevHost::CAudioMachine machine;
    const auto audio = machine.Attach(m_library.Get());
    const Testing::CTempFolder folder;
    const Testing::CRedirectedHive hive(HKEY_LOCAL_MACHINE);
    const auto programData = folder.UseAsProgramData(m_library.Get());
    std::uint16_t port = 0;
    const auto freePort = DevHost::UseFreePort(m_library.Get(), port);
    const auto crashLibrary =
        OVERRIDE_IMPORT_IN(m_library.Get(), GetProcAddress, [](auto real, HMODULE library, const char* name) {
            const auto createClient = +[](const char* channel) {
                return g_calls.append(channel, channel + std::strlen(channel)) += L" ", &g_crashClient;
            };
            return name == std::string_view("CreateClient")
                       ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(createClient))
                       : real(library, name);
        });

    void* module = Call<void*>(Export<void*(const wchar_t*)>("CreateModule")(nullptr), 2);
    for (const wchar_t* id : {L"{8E335B81-9F5F-490B-A521-97E31A3BD135}", L"{076AA9D6-96C6-49E8-9525-AE5BEC6BA03F}"})
        EXPECT_EQ((Call<void*, const GUID&>(module, 1, Parse(id))), module);
    Call<void>(module, 2, &g_host);
    EXPECT_STREQ(Call<const wchar_t*>(module, 3), L"ZentrelRPC");
    EXPECT_STREQ(Call<const wchar_t*>(module, 4), L"ZentrelRPC");
    const Testing::CDebugOutput output(m_library.Get());
    ASSERT_EQ(Call(module, 6, &g_manager), 0) << testing::PrintToString(output.Raw());
    EXPECT_EQ(Call(module, 5), 1);
    EXPECT_EQ(Call(module, 8, &g_manager), 0);
    EXPECT_EQ(Call(module, 5), 2);
    EXPECT_EQ(Call(module, 10, &g_manager, std::uintptr_t{1}), 0);
    Call<void>(module, 9, &g_manager);
    EXPECT_EQ(std::exchange(g_calls, {}),
              L"Init QuorvexSvcRegularIPC connect register changed Start changed Stop changed ");

    void* extensions = static_cast<char*>(module) + 8;
    for (const int index : {-1, 0, 5})
        EXPECT_EQ(Call<void*>(extensions, 1, index), nullptr);
    for (const unsigned event : {5, 5, 7, 6, 6})
        EXPECT_EQ(Call(Call<void*>(extensions, 1, 1), 1, &event), 0);
    EXPECT_EQ(std::exchange(g_calls, {}), L"Start changed Stop changed ");

    const wchar_t* const name = L"ZentrelRPCClient|SaveLocalAppDataFolder";
    EXPECT_EQ(Call(g_handler, 1, 7U, name, L"C:\\x"), 0);
    EXPECT_EQ(Call(g_handler, 1, 8U, nullptr, L"x"), 0);
    // Only the upper half of the status tells the failure.
    g_sendResult = std::int64_t{1} << 32;
    EXPECT_EQ(Call(g_handler, 1, 9U, name, nullptr), 12);
    Call<void>(module, 7, &g_manager);
    EXPECT_EQ(Call(g_handler, 1, 10U, name, L"x"), 0);
    EXPECT_EQ(g_calls, L"7," + std::wstring(name) + L",C:\\x 9," + name + L",0 unregister Uninit changed ");
    m_library.Reset();
    EXPECT_EQ(machine.references, 0);
    CoUninitialize();
}
} // namespace

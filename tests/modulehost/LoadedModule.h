#pragma once

#include "devhost/HttpClient.h"
#include "devhost/Installation.h"
#include "devhost/ModuleHost.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/RedirectedHive.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

inline constexpr const wchar_t* kHistory = L"NotificationHistory.txt";
inline constexpr const wchar_t* kProductIdKey = L"Software\\Quorvex\\QuorvexAPO4\\Orbelan.Quorvex";

// The built DLL in the stand-in host, on a simulated machine with its own hives, folder and port.
class LoadedModule : public testing::Test
{
protected:
    LoadedModule();
    // Unloads, and checks that no COM reference is left.
    ~LoadedModule() override;

    void Load();
    void Unload();
    // Also names the folder of the history.
    void Start();

    HMODULE Library() const { return m_host->Library(); }

    std::wstring Ask(const std::wstring& command, const std::wstring& payload = {})
    {
        return m_server.Request(command, payload).value_or(L"(no reply)");
    }

    std::optional<std::string> Get(const std::string& query) const
    {
        return DevHost::Exchange(m_port, "GET /?" + query + " HTTP/1.1\r\nHost: x\r\n\r\n");
    }

    static std::string RedirectTo(const std::string& location)
    {
        return "HTTP/1.1 301 Moved Permanently\nLocation: " + location + "\nConnection: close\n";
    }

    CComApartment m_apartment;
    Testing::CTempFolder m_folder;
    Testing::CRedirectedHive m_machineHive{HKEY_LOCAL_MACHINE};
    Testing::CRedirectedHive m_classesHive{HKEY_CLASSES_ROOT};
    Testing::CRedirectedHive m_usersHive{HKEY_USERS};
    DevHost::CAudioMachine m_machine;
    DevHost::CRequestServer m_server;
    std::uint16_t m_port = 0;
    // These last until the DLL is unloaded.
    std::vector<DevHost::ImportOverride> m_overrides;
    std::optional<Testing::CDebugOutput> m_output;
    std::optional<DevHost::CModuleHost> m_host;
};

class StartedModule : public LoadedModule
{
protected:
    StartedModule() { Start(); }
};

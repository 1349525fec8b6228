#include "zentrelrpcmodule/zentrelrpcmodulelib/source/crashreport/CrashReportClient.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/product/ProductInfo.h"
#include "foundation/win32/CurrentModule.h"
#include "foundation/win32/ForeignCall.h"

#include <cstdlib>

namespace ZentrelRPC
{
namespace
{
std::string GetChannelName()
{
    const std::wstring_view name =
        Orbelan::GetProductInfo(PKEY_RegularIpcChannelName, kDefaultRegularIpcChannelName).pszValue;
    std::string narrow(name.size(), '\0');
    std::wcstombs(narrow.data(), name.data(), narrow.size());
    return narrow;
}
} // namespace

ISharedMemoryClient* ConnectCrashReportClient()
{
    const std::string channel = GetChannelName();

    // Without our own path nothing is loaded: a relative one would be searched for in folders that are not ours.
    static const auto ownPath = GetModulePath(GetCurrentModule());
    if (!ownPath)
        return nullptr;
    const HMODULE library = LoadLibraryW((ownPath->parent_path() / L"QuorvexSharedMemory.dll").c_str());
    const auto createClient = FindExport<ISharedMemoryClient*(const char*)>(library, "CreateClient");
    if (!createClient)
        return nullptr;

    ISharedMemoryClient* client = nullptr;
    bool connected = false;
    CallForeign([&] {
        client = createClient(channel.c_str());
        connected = client && client->Init() != 0;
    });
    if (!connected)
    {
        Log(LogLevel::Debug, kLogChannel, L"[ZentrelRPC]-[Sentry]init client failed");
        FreeLibrary(library);
        return nullptr;
    }
    Log(LogLevel::Debug, kLogChannel, L"[ZentrelRPC]-[Sentry]init client successful");
    return client;
}
} // namespace ZentrelRPC

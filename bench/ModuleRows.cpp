// The rows that go through the built DLL.

#include "bench/Comparison.h"
#include "devhost/HttpClient.h"
#include "devhost/Installation.h"
#include "devhost/ModuleHost.h"
#include "foundation/win32/CurrentModule.h"

#include <thread>

namespace Bench
{
namespace
{
constexpr const wchar_t* kFolder = LR"(C:\ProgramData)";
constexpr const wchar_t* kHistory = LR"(C:\ProgramData\Quorvex\NotificationHistory.txt)";
constexpr const wchar_t* kStatusFile = LR"(C:\ProgramData\Quorvex\render.txt)";
constexpr const wchar_t* kStatusCopy = LR"(C:\ProgramData\Quorvex\render_copy.txt)";

// As cheap as a server can be, so that it hides nothing of the module's cost.
class CBareServer final : public DevHost::CRequestServer
{
public:
    std::int64_t SendReply(std::uint32_t, const wchar_t*, const wchar_t* reply) override
    {
        m_firstCharacter = *reply;
        return 0;
    }

    void Expect(wchar_t reply, const wchar_t* name, const wchar_t* payload = L"")
    {
        Handler()->HandleMessage(0, name, payload);
        Require(m_firstCharacter == reply, "a request got the wrong reply");
    }

private:
    wchar_t m_firstCharacter = 0;
};

UniqueFile Open(const wchar_t* path, DWORD access, DWORD disposition)
{
    UniqueFile file(CreateFileW(path, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    Require(static_cast<bool>(file), "a file did not open");
    return file;
}

std::string Read(const wchar_t* path)
{
    const UniqueFile file = Open(path, GENERIC_READ, OPEN_EXISTING);
    std::string bytes(GetFileSize(file.Get(), nullptr), '\0');
    DWORD count = 0;
    ReadFile(file.Get(), bytes.data(), bytes.size(), &count, nullptr);
    return bytes;
}

UniqueFile Write(UniqueFile file, std::string_view bytes)
{
    DWORD count = 0;
    WriteFile(file.Get(), bytes.data(), bytes.size(), &count, nullptr);
    return file;
}

void CompareRequest(CBareServer& server)
{
    const wchar_t* volatile name = L"ZentrelRPCClient|MustUseProductId";
    Daemon::IRPCServer* volatile opaque = &server;
    Compare({"request without I/O", 3, 100000, [&] { server.Expect(L'1', name); },
             [&] { opaque->SendReply(0, std::wstring(name).c_str(), L"1"); }});
}

void CompareLookup(CBareServer& server)
{
    std::string history;
    for (int line = 0; line < 10000; ++line)
        history += "toast-0800200c9a66-" + std::to_string(line) + "\r\n";
    Write(Open(kHistory, GENERIC_WRITE, CREATE_ALWAYS), history);

    Compare({"history lookup, 10,000 lines", 3, 50,
             [&] { server.Expect(L'0', L"ZentrelRPCClient|GetIsToastNotificationActivated", L"toast-0800200c9a66-x"); },
             [] { Require(Read(kHistory).find("toast-0800200c9a66-x") == std::string::npos, "a toast was found"); }});
}

void CompareStatusUpdate(CBareServer& server)
{
    const std::wstring payload = DevHost::kHeadphonesId + std::wstring(L"|1");
    Compare({"status update", 2, 30,
             [&] { server.Expect(L'1', L"ZentrelRPCClient|UpdateRenderOptimizationStatus", payload.c_str()); },
             [] {
                 FlushFileBuffers(Write(Open(kStatusCopy, GENERIC_WRITE, CREATE_ALWAYS), Read(kStatusFile)).Get());
                 Require(MoveFileExW(kStatusCopy, kStatusFile, MOVEFILE_REPLACE_EXISTING), "a file was not replaced");
             }});
}

void CompareRedirect(const char* name, std::uint16_t modulePort, bool recordsToast)
{
    constexpr std::size_t kRequestSize = 600;
    constexpr std::string_view kAnswer = "HTTP/1.1 301 Moved Permanently\nLocation: /page\nConnection: close\n";
    constexpr std::string_view kHeadEnd = "\r\n\r\n";
    std::string request = std::string("GET /?location=%2Fpage") + (recordsToast ? "&toastid=t" : "") + " HTTP/1.1";
    while (request.size() < kRequestSize)
        request += "\r\nHeader: of about the length that a browser sends";
    request.resize(kRequestSize - kHeadEnd.size());
    request += kHeadEnd;

    std::uint16_t barePort = 0;
    const UniqueSocket listener = DevHost::ListenOnFreePort(barePort);
    // A client that sends nothing ends it.
    std::thread bareServer([&] {
        for (char block[kRequestSize];;)
        {
            const UniqueSocket connection(accept(listener.Get(), nullptr, nullptr));
            if (recv(connection.Get(), block, sizeof block, 0) <= 0)
                return;
            if (recordsToast)
                Write(Open(kHistory, FILE_APPEND_DATA, OPEN_ALWAYS), "t\r\n");
            send(connection.Get(), kAnswer.data(), kAnswer.size(), 0);
        }
    });
    const auto click = [&](std::uint16_t port) { Require(DevHost::Exchange(port, request) == kAnswer, "no redirect"); };
    Compare({name, 1.5, 100, [&] { click(modulePort); }, [&] { click(barePort); }});
    DevHost::CHttpClient(barePort).EndSending();
    bareServer.join();
}
} // namespace

void RunModuleRows()
{
    DevHost::CreateProductKeys();
    DevHost::CAudioMachine machine;
    DevHost::AddSampleDevices(machine);

    const CComApartment apartment;
    CBareServer server;
    const auto buildFolder = GetModulePath(nullptr).value().parent_path().parent_path();
    DevHost::CModuleHost host(buildFolder / DevHost::kInstalledModule, server);
    std::uint16_t port = 0;
    const auto audio = machine.Attach(host.Library());
    const auto freePort = DevHost::UseFreePort(host.Library(), port);
    Require(!Failed(host.StartModule()), "the module did not start");
    server.Expect(*kFolder, L"ZentrelRPCClient|SaveLocalAppDataFolder", kFolder);

    CompareRequest(server);
    CompareLookup(server);
    CompareStatusUpdate(server);
    CompareRedirect("redirect, 600-byte request", port, false);
    CompareRedirect("the same, recording a toast", port, true);
}
} // namespace Bench

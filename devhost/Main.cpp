// ZentrelDevHost LIBRARY [COMMAND [PAYLOAD]]
//
// Runs the module on a simulated machine, for one request or for the lines of its input. Replies go to standard output
// and everything else to standard error, in UTF-8. It writes to the registry, so run it through scripts/run.

#include "devhost/Installation.h"
#include "devhost/ModuleHost.h"
#include "foundation/Text.h"

#include <fcntl.h>
#include <io.h>

#include <iostream>

namespace
{
std::string ToUtf8(std::wstring_view text)
{
    const auto length = static_cast<int>(text.size());
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    return bytes;
}

std::wstring FromUtf8(std::string_view bytes)
{
    const auto length = static_cast<int>(bytes.size());
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, text.data(), length));
    return text;
}

bool Answer(DevHost::CRequestServer& server, const std::wstring& command, const std::wstring& payload)
{
    const auto reply = server.Request(command, payload);
    if (reply)
        std::cout << ToUtf8(*reply) << std::endl;
    else
        std::cerr << "No reply: \"" << ToUtf8(command) << "\" is not a command of the module (see --help).\n";
    return reply.has_value();
}

bool AnswerLines(DevHost::CRequestServer& server)
{
    bool allAnswered = true;
    for (std::string line; std::getline(std::cin, line);)
    {
        if (line.ends_with('\r'))
            line.pop_back();
        std::string_view payload = line;
        const std::string_view command = TakeUntil(payload, ' ');
        if (!line.empty() && !Answer(server, FromUtf8(command), FromUtf8(payload)))
            allAnswered = false;
    }
    return allAnswered;
}

void Introduce(const wchar_t* library, DevHost::CModuleHost& host, const DevHost::CAudioMachine& machine)
{
    std::cerr << "Loaded the module " << ToUtf8(host.Module().GetName()) << " from " << ToUtf8(library) << "\n"
              << "Simulated audio endpoints:\n";
    for (const DevHost::Endpoint& endpoint : machine.endpoints)
        std::cerr << "  " << ToUtf8(endpoint.id) << "  " << ToUtf8(endpoint.description) << "\n";
    std::cerr << "Type COMMAND [PAYLOAD]; Ctrl-D or Ctrl-C ends.\n";
}

bool Run(const std::vector<std::wstring>& arguments)
{
    // Until a client names its folder the history lies at the root of the current drive; Wine's Z: is the real root.
    SetCurrentDirectoryW(L"C:\\");
    DevHost::CreateProductKeys();
    DevHost::CAudioMachine machine;
    DevHost::AddSampleDevices(machine);

    const CComApartment apartment;
    DevHost::CRequestServer server;
    // Declared before the host, so that they serve until the library is gone.
    std::vector<DevHost::ImportOverride> overrides;
    DevHost::CModuleHost host(arguments[0], server);
    const HMODULE library = host.Library();
    overrides.push_back(machine.Attach(library));
    // We read the log as a debugger would, so reports need not be written twice.
    overrides.push_back(OVERRIDE_IMPORT_IN(library, IsDebuggerPresent, [](auto) { return TRUE; }));
    overrides.push_back(OVERRIDE_IMPORT_IN(library, OutputDebugStringA, [](auto, auto text) { std::cerr << text; }));
    overrides.push_back(
        OVERRIDE_IMPORT_IN(library, OutputDebugStringW, [](auto, auto text) { std::cerr << ToUtf8(text); }));

    if (const ErrorCode code = host.StartModule(); Failed(code))
        throw std::runtime_error("the module did not start: code " + std::to_string(static_cast<int>(code)));
    if (arguments.size() > 1)
        return Answer(server, arguments[1], arguments.size() > 2 ? arguments[2] : L"");

    Introduce(arguments[0].c_str(), host, machine);
    const bool allAnswered = AnswerLines(server);
    host.StopModule();
    std::cerr << "Stopped.\n";
    return allAnswered;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    // Ctrl-C ends the input, and the shut-down follows from that.
    SetConsoleCtrlHandler([](DWORD event) -> BOOL { return event == CTRL_C_EVENT; }, TRUE);

    try
    {
        if (argc < 2 || argc > 4)
            throw std::invalid_argument("usage: ZentrelDevHost LIBRARY [COMMAND [PAYLOAD]]");
        return Run({argv + 1, argv + argc}) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    catch (const std::exception& exception)
    {
        std::cerr << exception.what() << "\n";
        return EXIT_FAILURE;
    }
}

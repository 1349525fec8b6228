#include "foundation/diagnostics/Log.h"

#include "foundation/ScopeExit.h"

#include <windows.h>

#include <ctime>
#include <iterator>
#include <utility>

namespace
{
constexpr int kFirstYear = 1900;
constexpr const char* kClosingRule = "--------------------------------------------------------------------------------";

constinit LogConfiguration g_configuration;
constinit std::int32_t g_lineCounter = 0;

const ScopeExit g_closeAtUnload(CloseLog);

// The file takes narrow characters, so `format` converts a wide text.
template <class Char>
void WriteToOutputs(const char* format, const Char* text)
{
    if (g_configuration.level == LogLevel::Off)
        return;
    WriteDebugString(text);
    if (!g_configuration.file)
        return;

    LogTime time;
    GetLocalLogTime(time);
    std::fprintf(g_configuration.file, format, g_lineCounter++, time.hour, time.minute, time.second, text);
    std::fflush(g_configuration.file);
}
} // namespace

LogConfiguration& GetLogConfiguration()
{
    return g_configuration;
}

void GetLocalLogTime(LogTime& time)
{
    const std::time_t now = std::time(nullptr);
    const CLogLock lock;
    std::tm local{};
    localtime_s(&local, &now);
    time = {local.tm_sec,   local.tm_min,
            local.tm_hour,  local.tm_mday,
            local.tm_mon,   local.tm_year + kFirstYear,
            local.tm_wday,  local.tm_yday,
            local.tm_isdst, {}};
    // The buffer ends just before the line feed of the standard text.
    if (const wchar_t* text = _wasctime(&local))
        SafeSwprintf(time.text, std::size(time.text), L"%s", text);
}

void CloseLog()
{
    // No lock when there is nothing to do: at process exit its owner may be gone.
    if (!g_configuration.file)
        return;

    const CLogLock lock;
    std::FILE* file = std::exchange(g_configuration.file, nullptr);
    LogTime time;
    GetLocalLogTime(time);
    std::fprintf(file, "%s\nLog stopped %ls\n", kClosingRule, time.text);
    std::fclose(file);
}

void WriteDebugString(const wchar_t* text)
{
    static wchar_t line[Detail::kLogTextSize];
    const CLogLock lock;
    SafeSwprintf(line, std::size(line), L"%s\n", text);
    OutputDebugStringW(line);
}

void WriteDebugString(const char* text)
{
    static char line[Detail::kLogTextSize];
    const CLogLock lock;
    Detail::FormatInto(line, std::size(line), "%s\n", text);
    OutputDebugStringA(line);
}

void Detail::WriteLogLine(const char* channel, const wchar_t* text)
{
    WriteToOutputs("%08d\t%02d:%02d:%02d\t%ls\n", text);
    if (g_configuration.sink)
        g_configuration.sink->WriteWideLine(text, channel);
}

void Detail::WriteLogLine(const char* channel, const char* text)
{
    WriteToOutputs("%08d\t%02d:%02d:%02d\t%s\n", text);
    if (g_configuration.sink)
        g_configuration.sink->WriteNarrowLine(text, channel);
}

#pragma once

#include "foundation/SafeFormat.h"
#include "foundation/diagnostics/LogLock.h"

#include <cstdint>
#include <cstdio>

// Levelled log lines. Any thread may log at any time, also during unload; nothing is allocated, and long texts are cut.

enum class LogLevel : std::int32_t
{
    Off = 0,
    Error = 1,
    Warning = 2,
    Info = 3,
    Debug = 4,
    Trace = 5,
};

inline constexpr const char* kLogChannel = "Orbelan";

// Called under the log lock.
class ILogSink
{
public:
    virtual void WriteWideLine(const wchar_t* text, const char* channel) = 0;
    virtual void WriteNarrowLine(const char* text, const char* channel) = 0;

protected:
    ~ILogSink() = default;
};

struct LogConfiguration
{
    LogLevel level = LogLevel::Warning;
    std::FILE* file = nullptr;
    ILogSink* sink = nullptr;
};

struct LogTime
{
    std::int32_t second, minute, hour, dayOfMonth, month, year, dayOfWeek, dayOfYear, daylightSaving;
    wchar_t text[25];
};

// Read and changed under the log lock.
LogConfiguration& GetLogConfiguration();

void GetLocalLogTime(LogTime& time);

// Ends and closes the log file, when there is one. Runs by itself at unload.
void CloseLog();

// Writes the text and a line feed to the debugger output.
void WriteDebugString(const wchar_t* text);
void WriteDebugString(const char* text);

// Whether a line of this level would be written now. Lets a caller skip the work of building a text that nobody reads.
inline bool IsLogged(LogLevel level)
{
    const CLogLock lock;
    return GetLogConfiguration().level >= level;
}

namespace Detail
{
inline constexpr std::size_t kLogTextSize = 2048;

template <class Char>
inline Char g_logText[kLogTextSize];

void WriteLogLine(const char* channel, const wchar_t* text);
void WriteLogLine(const char* channel, const char* text);

template <class Char, class... Args>
void Log(LogLevel level, const char* channel, const Char* format, Args... args)
{
    const CLogLock lock;
    if (GetLogConfiguration().level < level || !format)
        return;
    FormatInto(g_logText<Char>, kLogTextSize, format, args...);
    WriteLogLine(channel, g_logText<Char>);
}
} // namespace Detail

template <FormatArgument... Args>
void Log(LogLevel level, const char* channel, const wchar_t* format, Args... args)
{
    Detail::Log(level, channel, format, args...);
}

template <FormatArgument... Args>
void LogA(LogLevel level, const char* channel, const char* format, Args... args)
{
    Detail::Log(level, channel, format, args...);
}

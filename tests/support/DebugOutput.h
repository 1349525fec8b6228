#pragma once

#include "devhost/ImportOverride.h"
#include "foundation/diagnostics/Report.h"
#include "foundation/win32/CriticalSection.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

inline void PrintTo(ErrorCode code, std::ostream* stream)
{
    *stream << "code " << static_cast<int>(code);
}

namespace Testing
{
// Collects what the test program, or a DLL that it loaded, writes to the debugger output. One at a time.
class CDebugOutput
{
public:
    explicit CDebugOutput(HMODULE module = GetModuleHandleW(nullptr));

    // Every call so far, as it was made.
    std::vector<std::wstring> Raw() const;

    // The lines since the last call, without their line feeds. A report, which is written twice, appears once.
    std::vector<std::wstring> Take();

    // Whether a line that has not been taken holds the text.
    bool Contains(std::wstring_view text) const;

private:
    void Add(std::wstring text);

    mutable CCriticalSection m_lock;
    std::vector<std::wstring> m_calls;
    DevHost::ImportOverride m_wide;
    DevHost::ImportOverride m_narrow;
};

// Sets the test program's log level for a scope.
class CScopedLogLevel
{
public:
    explicit CScopedLogLevel(LogLevel level) : m_previous(Exchange(level)) {}
    ~CScopedLogLevel() { Exchange(m_previous); }

private:
    static LogLevel Exchange(LogLevel level);

    LogLevel m_previous;
};
} // namespace Testing

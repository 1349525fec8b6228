// A library whose last static reports and logs while it is destroyed, after every other static of the library.

#include "foundation/diagnostics/Report.h"

namespace
{
struct CLastStatic
{
    CLastStatic() = default;
    CLastStatic(const CLastStatic&) = delete;
    CLastStatic& operator=(const CLastStatic&) = delete;

    ~CLastStatic()
    {
        SetLastError(ERROR_ACCESS_DENIED);
        ReportError("CLastStatic::~CLastStatic", ErrorCode::SystemError);
        Log(LogLevel::Warning, kLogChannel, L"wide %d", 1);
        LogA(LogLevel::Warning, kLogChannel, "narrow %d", 2);
    }
};

// Made before the other statics, and so destroyed after them.
__attribute__((init_priority(101))) const CLastStatic g_last;
} // namespace

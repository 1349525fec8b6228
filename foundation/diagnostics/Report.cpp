#include "foundation/diagnostics/Report.h"

#include <cwchar>

namespace
{
using ReportText = FixedText<512>;

constexpr const wchar_t* kExceptionFormat = L"STL exception: %S";

void Publish(ReportText report)
{
    std::size_t length = std::wcslen(report.text);
    while (length > 1 && (report.text[length - 1] == L'\r' || report.text[length - 1] == L'\n'))
        report.text[--length] = L'\0';

    const bool attached = IsDebuggerAttached();
    const CLogLock lock;
    if (!attached)
        WriteDebugString(report.c_str());
    Log(LogLevel::Error, kLogChannel, L"%s", report.c_str());
}
} // namespace

ErrorCode Detail::ReportWithMessage(const char* function, ErrorCode code, const ReportMessage& message)
{
    Publish(ReportText::Format(L"Error %d in function %S: %s", code, function, message.c_str()));
    return code;
}

ErrorCode ReportError(const char* function, ErrorCode code)
{
    // Nothing may run before this, or the caller's Windows error is lost.
    if (code == ErrorCode::SystemError)
        return ReportSystemError(function, GetLastSystemError(), nullptr);

    Publish(ReportText::Format(L"Error %d (%s) in function %S", code, GetErrorCodeText(code), function));
    return code;
}

ErrorCode ReportSystemError(const char* function, DWORD error, const char* call)
{
    const SystemErrorText text = GetSystemErrorText(error);
    return Detail::ReportWithMessage(
        function, ErrorCode::SystemError,
        call ? Detail::ReportMessage::Format(L"%S raised error %d: %s", call, error, text.c_str())
             : Detail::ReportMessage::Format(L"System error %d: %s", error, text.c_str()));
}

ErrorCode ReportHResult(const char* function, HRESULT result, const char* call)
{
    return ReportError(function, ErrorCode::SystemError, L"%S returned 0x%08X (%s)", call, result,
                       GetHResultText(result).c_str());
}

ErrorCode ReportException(const char* function, const std::exception& exception)
{
    return ReportError(function, ErrorCode::StlException, kExceptionFormat, exception.what());
}

ErrorCode ReportCurrentException(const char* function)
{
    try
    {
        throw;
    }
    catch (const std::exception& exception)
    {
        return ReportException(function, exception);
    }
    catch (...)
    {
        return ReportError(function, ErrorCode::StlException, kExceptionFormat, "unknown exception");
    }
}

bool IsDebuggerAttached()
{
    static const bool attached = IsDebuggerPresent() != FALSE;
    return attached;
}

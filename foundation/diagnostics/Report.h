#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/diagnostics/ErrorText.h"
#include "foundation/diagnostics/Log.h"

#include <exception>

// Failure reports. Each takes the qualified name of the failing function, logs one line and returns the code, so that
// the caller can return it in the same statement. Like logging, they work on any thread and allocate nothing.

namespace Detail
{
using ReportMessage = FixedText<256>;
ErrorCode ReportWithMessage(const char* function, ErrorCode code, const ReportMessage& message);
} // namespace Detail

// Reports the code's own text; for `SystemError`, the Windows error that the calling thread holds.
ErrorCode ReportError(const char* function, ErrorCode code);

template <FormatArgument... Args>
ErrorCode ReportError(const char* function, ErrorCode code, const wchar_t* format, Args... args)
{
    if (!format)
        return ReportError(function, code);
    return Detail::ReportWithMessage(function, code, Detail::ReportMessage::Format(format, args...));
}

// `call` names the Windows call that failed, and may be null. Returns `SystemError`.
ErrorCode ReportSystemError(const char* function, DWORD error, const char* call);

// Returns `SystemError`.
ErrorCode ReportHResult(const char* function, HRESULT result, const char* call);

// Returns `StlException`.
ErrorCode ReportException(const char* function, const std::exception& exception);

// The same for the exception being handled, whatever its type. Only for use inside a catch block.
ErrorCode ReportCurrentException(const char* function);

// Windows is asked once; the answer holds for the life of the process.
bool IsDebuggerAttached();

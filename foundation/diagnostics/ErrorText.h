#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/SafeFormat.h"

#include <windows.h>

using SystemErrorText = FixedText<2048>;
using HResultText = FixedText<128>;

const wchar_t* GetErrorCodeText(ErrorCode code);

// The system's message, with its own line end.
SystemErrorText GetSystemErrorText(DWORD error);

// The system's message, without its line end.
HResultText GetHResultText(HRESULT result);

inline DWORD GetLastSystemError()
{
    return GetLastError();
}

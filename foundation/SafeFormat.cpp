#include "foundation/SafeFormat.h"

#include <cstdarg>
#include <cstdio>

// Only the underscore family reads "%s" and "%S" the Windows way, and it does not terminate a full buffer.

int Detail::FormatInto(wchar_t* buffer, std::size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    buffer[0] = L'\0';
    const int length = _vsnwprintf(buffer, size - 1, format, args);
    va_end(args);
    buffer[size - 1] = L'\0';
    return length < 0 ? -1 : length;
}

int Detail::FormatInto(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    buffer[0] = '\0';
    const int length = _vsnprintf(buffer, size - 1, format, args);
    va_end(args);
    buffer[size - 1] = '\0';
    return length < 0 ? -1 : length;
}

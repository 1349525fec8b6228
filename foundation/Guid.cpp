#include "foundation/Guid.h"

#include "foundation/diagnostics/Report.h"

#include <cwchar>

namespace Common
{
ErrorCode GUID::StringToGuid(const wchar_t* text, GUID& guid)
{
    constexpr int kFieldCount = 11;
    unsigned long data1 = 0;
    unsigned short data2 = 0, data3 = 0, data4[8] = {};
    if (!text || std::swscanf(text + (*text == L'{' ? 1 : 0), L"%8lX-%4hX-%4hX-%2hX%2hX-%2hX%2hX%2hX%2hX%2hX%2hX",
                              &data1, &data2, &data3, &data4[0], &data4[1], &data4[2], &data4[3], &data4[4], &data4[5],
                              &data4[6], &data4[7]) != kFieldCount)
        return ReportError("Common::GUID::StringToGuid", ErrorCode::InvalidParameter, L"Guid string bad format");

    guid = {data1, data2, data3, {}};
    std::copy(std::begin(data4), std::end(data4), guid.Data4);
    return ErrorCode::NoError;
}

ErrorCode GUID::ToString(const GUID& guid, wchar_t* buffer, std::size_t size)
{
    if (size < kTextSize)
        return ReportError("Common::GUID::ToString", ErrorCode::InvalidParameter, L"Destination string is too small");

    SafeSwprintf(buffer, kTextSize, L"{%08lX-%04hX-%04hX-%02hX%02hX-%02hX%02hX%02hX%02hX%02hX%02hX}", guid.Data1,
                 guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                 guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return ErrorCode::NoError;
}

const wchar_t* GUID::Format(const GUID& guid, wchar_t (&buffer)[kTextSize])
{
    ToString(guid, buffer, kTextSize);
    return buffer;
}
} // namespace Common

#include "storagesystem/registry/values/CasterValues.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/FunctionName.h"

#include <cmath>
#include <cwchar>

namespace StorageSystem::Registry
{
namespace
{
constexpr std::size_t kNumberTextSize = 32;

// Returns the length, or -1 when the text does not fit.
int FormatNumber(double number, wchar_t (&text)[kNumberTextSize])
{
    if (std::isfinite(number))
        return SafeSwprintf(text, kNumberTextSize, L"%f", number);

    // The system's C library would write "1.#INF00", which reads back as 1.
    return SafeSwprintf(text, kNumberTextSize, L"%s%s", std::signbit(number) ? L"-" : L"",
                        std::isnan(number) ? L"nan" : L"inf");
}

// Returns what the scan does: 1, 0 for a text that is no number, or EOF for an empty one.
template <class Number>
int ScanNumber(const wchar_t* text, const wchar_t* format, void* destination)
{
    Number number = 0;
    const int fields = std::swscanf(text, format, &number);
    if (fields == 1)
        MemCopy(destination, &number, sizeof number);
    return fields;
}

template <class Number>
Number Load(const void* source)
{
    Number number = 0;
    MemCopy(&number, source, sizeof number);
    return number;
}
} // namespace

ErrorCode CBuiltInCasterValue::ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size)
{
    const std::uint32_t bytes = GetType()->GetSize();
    std::uint64_t number = 0;
    if (const ErrorCode code = Read(&number, bytes); Failed(code))
        return code;

    CReallocBuffer result(GetAllocator(*this), buffer, capacity, size);
    if (const ErrorCode code = BufferRealloc(result, bytes); Failed(code))
        return code;
    result.Assign(&number, bytes);
    return ErrorCode::NoError;
}

ErrorCode CBitsCasterValue::Read(void* buffer, std::uint32_t /*bytes*/)
{
    std::uint64_t bits = 0;
    const ErrorCode code = CNativeValue::Read(&bits, GetNativeType()->GetSize());
    if (!Failed(code))
        MemCopy(buffer, &bits, GetType()->GetSize());
    return code;
}

ErrorCode CBitsCasterValue::Write(const void* data, std::uint32_t /*bytes*/)
{
    std::uint64_t bits = 0;
    MemCopy(&bits, data, GetType()->GetSize());
    return CNativeValue::Write(&bits, GetNativeType()->GetSize());
}

ErrorCode CBoolCasterValue::Read(void* buffer, std::uint32_t /*bytes*/)
{
    std::uint8_t lowByte = 0;
    const ErrorCode code = CBitsCasterValue::Read(&lowByte, sizeof lowByte);
    if (!Failed(code))
        *static_cast<bool*>(buffer) = lowByte != 0;
    return code;
}

ErrorCode CTextCasterValue::Read(void* buffer, std::uint32_t /*bytes*/)
{
    ReadBuffer stored(GetAllocator(*this));
    if (const ErrorCode code = ReadStored(stored); Failed(code))
        return code;

    const auto* text = static_cast<const wchar_t*>(stored.data);
    const int fields = IsFloat() ? ScanNumber<float>(text, L"%f", buffer) : ScanNumber<double>(text, L"%lf", buffer);
    return fields == 0 ? Report("Read", ErrorCode::CannotRead) : ErrorCode::NoError;
}

ErrorCode CTextCasterValue::Write(const void* data, std::uint32_t /*bytes*/)
{
    wchar_t text[kNumberTextSize];
    const int length = FormatNumber(IsFloat() ? Load<float>(data) : Load<double>(data), text);
    if (length < 0)
        return Report("Write", ErrorCode::OutOfBounds);
    return CNativeValue::Write(text, length * sizeof(wchar_t));
}

ErrorCode CTextCasterValue::Report(const char* operation, ErrorCode code) const
{
    return ReportError(CFunctionName("StorageSystem::BuiltInCasterCategory<unsigned short *>::"
                                     "CBuiltInCasterValue<%ls,class StorageSystem::Registry::CNativeValue>::%s",
                                     GetType()->GetName(), operation),
                       code);
}
} // namespace StorageSystem::Registry

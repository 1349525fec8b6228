#include "foundation/diagnostics/ErrorText.h"

#include <iterator>
#include <string_view>

namespace
{
struct CodeText
{
    ErrorCode code;
    const wchar_t* text;
};

constexpr CodeText kCodeTexts[] = {
    {ErrorCode::NoError, L"no error"},
    {ErrorCode::OutOfMemory, L"out of memory"},
    {ErrorCode::ThirdPartyError, L"error in a third party framework"},
    {ErrorCode::StlException, L"STL exception"},
    {ErrorCode::CannotOpen, L"cannot open resource"},
    {ErrorCode::CannotRead, L"cannot read resource"},
    {ErrorCode::CannotWrite, L"cannot write to resource"},
    {ErrorCode::AccessDenied, L"access denied"},
    {ErrorCode::Timeout, L"the operation timed out"},
    {ErrorCode::OutOfBounds, L"argument is out of bounds"},
    {ErrorCode::InvalidParameter, L"invalid parameter"},
    {ErrorCode::InvalidOperation, L"invalid operation in this context"},
    {ErrorCode::AlreadyExists, L"resource or object already exists"},
    {ErrorCode::NotFound, L"resource or object not found"},
    {ErrorCode::NotSupported, L"this feature is not supported"},
    {ErrorCode::Unavailable, L"unavailable resource, function or feature"},
    {ErrorCode::NotImplemented, L"this feature has not been implemented yet"},
    {ErrorCode::Unreachable, L"the code section should not be reached"},
    {ErrorCode::GenericError, L"generic error"},
};

constexpr DWORD kDispatchErrorBase = 0x80040200;
constexpr DWORD kLastDispatchError = 0x8004FFFF;

// Empty when Windows has no message.
std::wstring_view ReadSystemMessage(DWORD error, SystemErrorText& message)
{
    return {message.text,
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                           MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message.text, std::size(message.text), nullptr)};
}
} // namespace

const wchar_t* GetErrorCodeText(ErrorCode code)
{
    for (const CodeText& entry : kCodeTexts)
        if (entry.code == code)
            return entry.text;
    return L"deprecated or unknown error code";
}

SystemErrorText GetSystemErrorText(DWORD error)
{
    SystemErrorText message;
    if (ReadSystemMessage(error, message).empty())
        return {L"Unknown system error"};
    return message;
}

HResultText GetHResultText(HRESULT result)
{
    const auto bits = static_cast<DWORD>(result);
    SystemErrorText buffer;
    std::wstring_view message = ReadSystemMessage(bits, buffer);
    if (message.empty())
    {
        if (bits > kDispatchErrorBase && bits <= kLastDispatchError)
            return HResultText::Format(L"IDispatch error #%d", bits - kDispatchErrorBase);
        return HResultText::Format(L"Unknown error 0x%0lX", bits);
    }

    if (message.size() > 1 && message.ends_with(L'\n'))
        message.remove_suffix(message.ends_with(L"\r\n") ? 2 : 1);
    return HResultText::Format(L"%.*s", static_cast<int>(message.size()), message.data());
}

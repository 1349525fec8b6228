#pragma once

#include <cstdint>

// The result of almost every operation. A failure is reported once, where it arises, and travels up unchanged.
enum class ErrorCode : std::int32_t
{
    NoError = 0,
    OutOfMemory = 1,
    SystemError = 2,
    ThirdPartyError = 3,
    StlException = 4,
    CannotOpen = 5,
    CannotRead = 6,
    CannotWrite = 7,
    AccessDenied = 8,
    Timeout = 9,
    OutOfBounds = 10,
    InvalidParameter = 11,
    InvalidOperation = 12,
    AlreadyExists = 13,
    NotFound = 14,
    NotSupported = 15,
    Unavailable = 16,
    NotImplemented = 20,
    Unreachable = 21,
    GenericError = 22,
};

constexpr bool Failed(ErrorCode code)
{
    return code != ErrorCode::NoError;
}

// For work that goes on after a failure, and answers the first one at the end.
constexpr void KeepFirstFailure(ErrorCode& result, ErrorCode code)
{
    if (!Failed(result))
        result = code;
}

#include "foundation/win32/RegistryHelper.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/RegistrySecurityDescriptor.h"

namespace Win32Helper::RegistryHelper
{
namespace
{
constexpr REGSAM kOpenAccess = KEY_READ | KEY_WRITE | KEY_WOW64_64KEY;
constexpr REGSAM kCreateAccess = kOpenAccess | DELETE | WRITE_DAC;

CRegistrySecurityDescriptor g_security;
} // namespace

ErrorCode CreateSubKey(HKEY parent, const wchar_t* path, DWORD options, UniqueKey& key)
{
    constexpr const char* kFunction = "Win32Helper::RegistryHelper::CreateSubKey";
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (Failed(g_security.GetSecurityDescriptor(&attributes.lpSecurityDescriptor)))
        return ReportError(kFunction, ErrorCode::CannotOpen);

    HKEY created = nullptr;
    DWORD disposition = 0;
    const LSTATUS status =
        RegCreateKeyExW(parent, path, 0, nullptr, LOBYTE(options), kCreateAccess, &attributes, &created, &disposition);
    if (status != ERROR_SUCCESS)
    {
        ReportError(kFunction, ErrorCode::CannotOpen);
        // The registry returns its errors; a caller that reports the thread's last one should name this failure.
        SetLastError(status);
        return ErrorCode::CannotOpen;
    }

    key.Reset(created);
    if (disposition == REG_OPENED_EXISTING_KEY)
        return ReportError(kFunction, ErrorCode::AlreadyExists);
    return ErrorCode::NoError;
}

ErrorCode OpenSubKey(HKEY parent, const wchar_t* path, UniqueKey& key)
{
    bool notFound = false;
    const ErrorCode code = TryOpenSubKey(parent, path, key, notFound);
    if (notFound)
        return ReportError("Win32Helper::RegistryHelper::OpenSubKey", ErrorCode::NotFound, L"%s", path);
    return code;
}

ErrorCode TryOpenSubKey(HKEY parent, const wchar_t* path, UniqueKey& key, bool& notFound)
{
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExW(parent, path, 0, kOpenAccess, &opened);
    notFound = status == ERROR_FILE_NOT_FOUND || status == ERROR_KEY_DELETED;
    if (status == ERROR_SUCCESS)
        key.Reset(opened);
    if (status == ERROR_SUCCESS || notFound)
        return ErrorCode::NoError;

    Log(LogLevel::Debug, kLogChannel, L"Win32Helper::RegistryHelper::TryOpenSubKeyError %ld %s", status, path);
    return ReportError("Win32Helper::RegistryHelper::TryOpenSubKey", ErrorCode::CannotOpen);
}

ErrorCode SetDwValue(HKEY key, const wchar_t* name, std::uint32_t value)
{
    constexpr const char* kFunction = "Win32Helper::RegistryHelper::SetDwValue";
    if (!key)
        return ReportError(kFunction, ErrorCode::InvalidParameter);

    switch (RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value))
    {
    case ERROR_SUCCESS:
        return ErrorCode::NoError;
    case ERROR_FILE_NOT_FOUND:
        return ReportError(kFunction, ErrorCode::NotFound);
    case ERROR_KEY_DELETED:
        return ReportError(kFunction, ErrorCode::Unavailable);
    default:
        return ReportError(kFunction, ErrorCode::CannotWrite);
    }
}

ErrorCode SetBoolValue(HKEY key, const wchar_t* name, bool value)
{
    return SetDwValue(key, name, value ? 1 : 0);
}

ErrorCode TryGetDwValue(HKEY key, const wchar_t* name, std::uint32_t& value, bool* notFound)
{
    constexpr const char* kFunction = "Win32Helper::RegistryHelper::TryGetDwValue";
    if (!key)
        return ReportError(kFunction, ErrorCode::InvalidParameter);

    std::uint32_t stored = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof stored;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size);
    if (status == ERROR_SUCCESS && type != REG_DWORD)
        return ReportError(kFunction, ErrorCode::InvalidParameter);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return ReportError(kFunction, status == ERROR_KEY_DELETED ? ErrorCode::Unavailable : ErrorCode::CannotRead);

    if (status == ERROR_SUCCESS)
        value = stored;
    if (notFound)
        *notFound = status == ERROR_FILE_NOT_FOUND;
    return ErrorCode::NoError;
}

ErrorCode TryGetBoolValue(HKEY key, const wchar_t* name, bool& value, bool* notFound)
{
    std::uint32_t number = 0;
    bool missing = false;
    if (const ErrorCode code = TryGetDwValue(key, name, number, &missing); Failed(code))
        return code;

    if (!missing)
        value = number != 0;
    if (notFound)
        *notFound = missing;
    return ErrorCode::NoError;
}
} // namespace Win32Helper::RegistryHelper

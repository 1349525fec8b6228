#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/win32/UniqueHandle.h"

#include <cstdint>

// Direct access to keys of the 64-bit registry view. Failures are reported, and leave the out values untouched.
namespace Win32Helper::RegistryHelper
{
// `AlreadyExists` is reported too, but the key is then open. A new key gets `CRegistrySecurityDescriptor`.
ErrorCode CreateSubKey(HKEY parent, const wchar_t* path, DWORD options, UniqueKey& key);

// Both open for reading and writing. A missing key is no failure of `TryOpenSubKey`.
ErrorCode OpenSubKey(HKEY parent, const wchar_t* path, UniqueKey& key);
ErrorCode TryOpenSubKey(HKEY parent, const wchar_t* path, UniqueKey& key, bool& notFound);

ErrorCode SetDwValue(HKEY key, const wchar_t* name, std::uint32_t value);
ErrorCode SetBoolValue(HKEY key, const wchar_t* name, bool value);

// A missing value is no failure. `notFound` may be null.
ErrorCode TryGetDwValue(HKEY key, const wchar_t* name, std::uint32_t& value, bool* notFound);
ErrorCode TryGetBoolValue(HKEY key, const wchar_t* name, bool& value, bool* notFound);
} // namespace Win32Helper::RegistryHelper

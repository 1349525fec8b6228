#pragma once

#include <optional>
#include <string>

// Text values below HKEY_USERS, where a service finds the hives of the users who are logged on.
namespace ZentrelRPC
{
// Nothing when the value is missing, unreadable or no REG_SZ.
std::optional<std::wstring> ReadUserRegistryString(const std::wstring& subKey, const std::wstring& valueName);

// Creates the key when it is missing. A failure is reported.
bool WriteUserRegistryString(const std::wstring& subKey, const std::wstring& valueName, const std::wstring& text);
} // namespace ZentrelRPC

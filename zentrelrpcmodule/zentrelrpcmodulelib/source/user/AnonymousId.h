#pragma once

#include "foundation/Guid.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZentrelRPC
{
// The random id of the user at the console, made once and kept in that user's hive. A filled cache is the answer;
// the caller keeps other threads away from it. Throws `std::runtime_error` on failure.
std::wstring GetAnonymousId(std::optional<std::wstring>& cache);

// Nothing when nobody is logged on there, or the token cannot be read.
std::optional<std::wstring> GetSessionUserSid(std::uint32_t sessionId);

// In upper case, without braces.
std::wstring GuidToBareString(const Common::GUID& guid);
} // namespace ZentrelRPC

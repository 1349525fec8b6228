#pragma once

#include "foundation/Flags.h"
#include "foundation/win32/UniqueHandle.h"

#include <cstdint>

namespace Common
{
enum class AccessLevel : std::uint32_t
{
    None = 0,
    Read = 0x1,
    Write = 0x2,
    Full = 0x8,
};
ZENTREL_FLAG_OPERATORS(AccessLevel)

// Security attributes with one inheritable entry for each well-known group that has any access.
class CSecurityAttributes
{
public:
    CSecurityAttributes(AccessLevel interactiveUsers, AccessLevel administrators, AccessLevel localService,
                        AccessLevel localSystem, AccessLevel applicationPackages);

    // Null when the descriptor could not be built, which Windows takes for default security.
    SECURITY_ATTRIBUTES* Get() { return m_descriptor ? &m_attributes : nullptr; }

private:
    UniqueLocal<PSECURITY_DESCRIPTOR> m_descriptor;
    SECURITY_ATTRIBUTES m_attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};
} // namespace Common

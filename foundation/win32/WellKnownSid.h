#pragma once

#include "foundation/win32/UniqueHandle.h"

// Both answer an empty SID on failure.

inline UniqueSid AllocateSid(SID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD first, DWORD second = 0)
{
    PSID sid = nullptr;
    return UniqueSid(AllocateAndInitializeSid(&authority, count, first, second, 0, 0, 0, 0, 0, 0, &sid) ? sid
                                                                                                        : nullptr);
}

inline UniqueSid AllocateAllPackagesSid()
{
    UniqueSid sid = AllocateSid({SECURITY_APP_PACKAGE_AUTHORITY}, SECURITY_BUILTIN_APP_PACKAGE_RID_COUNT,
                                SECURITY_APP_PACKAGE_BASE_RID, SECURITY_BUILTIN_PACKAGE_ANY_PACKAGE);
    if (sid && !IsValidSid(sid.Get()))
        sid.Reset();
    return sid;
}

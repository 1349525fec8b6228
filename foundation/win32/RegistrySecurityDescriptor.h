#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/win32/Heap.h"
#include "foundation/win32/UniqueHandle.h"

namespace Win32Helper::RegistryHelper
{
// Full access for interactive users, the local service, administrators and application packages.
// Built on first use, without a lock: keys are created on the host's thread only.
class CRegistrySecurityDescriptor
{
public:
    // After a failure the next call tries again.
    ErrorCode GetSecurityDescriptor(PSECURITY_DESCRIPTOR* descriptor);

private:
    struct AclTraits : NullTraits<ACL*>
    {
        static void Close(ACL* acl) { HeapRelease(acl); }
    };

    bool Build();

    SECURITY_DESCRIPTOR m_descriptor{};
    // Held once the descriptor is built.
    UniqueResource<AclTraits> m_acl;
};
} // namespace Win32Helper::RegistryHelper

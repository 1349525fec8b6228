#include "foundation/win32/RegistrySecurityDescriptor.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/WellKnownSid.h"

#include <cstddef>

namespace Win32Helper::RegistryHelper
{
namespace
{
struct Grant
{
    PSID sid;
    DWORD inheritance;
    const wchar_t* failure;
};

bool Fail(const wchar_t* text)
{
    Log(LogLevel::Debug, kLogChannel, text);
    return false;
}
} // namespace

ErrorCode CRegistrySecurityDescriptor::GetSecurityDescriptor(PSECURITY_DESCRIPTOR* descriptor)
{
    constexpr const char* kFunction = "Win32Helper::RegistryHelper::CRegistrySecurityDescriptor::GetSecurityDescriptor";
    if (!descriptor)
        return ReportError(kFunction, ErrorCode::InvalidParameter);
    if (!m_acl && !Build())
        return ReportError(kFunction, ErrorCode::InvalidOperation);

    *descriptor = &m_descriptor;
    return ErrorCode::NoError;
}

bool CRegistrySecurityDescriptor::Build()
{
    const UniqueSid interactive = AllocateSid({SECURITY_NT_AUTHORITY}, 1, SECURITY_INTERACTIVE_RID);
    if (!interactive)
        return Fail(L"Failed to allocate the Interfactive users SID");
    const UniqueSid administrators =
        AllocateSid({SECURITY_NT_AUTHORITY}, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    if (!administrators)
        return Fail(L"Failed to allocate the Administrator SID");
    const UniqueSid localService = AllocateSid({SECURITY_NT_AUTHORITY}, 1, SECURITY_LOCAL_SERVICE_RID);
    if (!localService)
        return Fail(L"Failed to allocate the Local service user SID");
    const UniqueSid packages = AllocateAllPackagesSid();
    if (!packages)
        Log(LogLevel::Debug, kLogChannel, L"Failed to allocate ALL APPLICATION PACKAGES SID");

    const Grant grants[] = {
        {interactive.Get(), 0, L"Failed to add the READ and WRITE access permission to the interactive user"},
        {localService.Get(), 0, L"Failed to add the ALL_ACCESS permission to the local service user"},
        {administrators.Get(), 0, L"Failed to add the ALL_ACCESS permission to the administrator user"},
        {packages.Get(), OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
         L"Failed to add the ALL_ACCESS permission to ALL APPLICATION PACKAGES"},
    };

    DWORD size = sizeof(ACL);
    for (const Grant& grant : grants)
        if (grant.sid)
            size += offsetof(ACCESS_ALLOWED_ACE, SidStart) + GetLengthSid(grant.sid);

    UniqueResource<AclTraits> acl(static_cast<ACL*>(HeapAllocate(size)));
    if (!acl)
        return Fail(L"Failed to allocate the ACL object");
    if (!InitializeAcl(acl.Get(), size, ACL_REVISION))
        return Fail(L"Failed to initialize the ACL object");
    for (const Grant& grant : grants)
        if (grant.sid && !AddAccessAllowedAceEx(acl.Get(), ACL_REVISION, grant.inheritance, KEY_ALL_ACCESS, grant.sid))
            return Fail(grant.failure);

    if (!InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION))
        return Fail(L"Failed to initialize the security descriptor");
    if (!SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl.Get(), FALSE))
        return Fail(L"Failed to set the security descriptor Dacl");

    m_acl = std::move(acl);
    return true;
}
} // namespace Win32Helper::RegistryHelper

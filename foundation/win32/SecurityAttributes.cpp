#include "foundation/win32/SecurityAttributes.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/WellKnownSid.h"
#include "foundation/win32/WindowsVersion.h"

#include <sddl.h>

namespace Common
{
namespace
{
const wchar_t* RightsText(AccessLevel level)
{
    if (HasAny(level, AccessLevel::Full))
        return L"GA";
    if (level == AccessLevel::Read)
        return L"GR";
    if (level == AccessLevel::Write)
        return L"GW";
    return level == (AccessLevel::Read | AccessLevel::Write) ? L"GRGW" : L"";
}

FixedText<32> EntryText(AccessLevel level, const wchar_t* trustee)
{
    if (level == AccessLevel::None)
        return {};
    return FixedText<32>::Format(L"(A;OICI;%s;;;%s)", RightsText(level), trustee);
}
} // namespace

CSecurityAttributes::CSecurityAttributes(AccessLevel interactiveUsers, AccessLevel administrators,
                                         AccessLevel localService, AccessLevel localSystem,
                                         AccessLevel applicationPackages)
{
    if (!AllocateAllPackagesSid() || IsWindows7Exactly())
        applicationPackages = AccessLevel::None;

    const auto text =
        FixedText<256>::Format(L"D:%s%s%s%s%s", EntryText(interactiveUsers, L"IU").c_str(),
                               EntryText(administrators, L"BA").c_str(), EntryText(localService, L"LS").c_str(),
                               EntryText(localSystem, L"SY").c_str(), EntryText(applicationPackages, L"AC").c_str());
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                             &m_attributes.lpSecurityDescriptor, nullptr))
        m_descriptor.Reset(m_attributes.lpSecurityDescriptor);
    else
        ReportError("Common::CSecurityAttributes::CSecurityAttributes", ErrorCode::SystemError);
}
} // namespace Common

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/DataFolder.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/Com.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/FileAccess.h"

#include <aclapi.h>
#include <shlobj.h>

namespace ZentrelRPC
{
namespace
{
struct Grant
{
    WELL_KNOWN_SID_TYPE trustee;
    TRUSTEE_TYPE trusteeType;
    DWORD rights;
};

// The first trustee also becomes the owner.
constexpr Grant kGrants[] = {
    {WinBuiltinAdministratorsSid, TRUSTEE_IS_WELL_KNOWN_GROUP, GENERIC_ALL},
    {WinLocalSystemSid, TRUSTEE_IS_USER, GENERIC_ALL},
    {WinBuiltinUsersSid, TRUSTEE_IS_WELL_KNOWN_GROUP, GENERIC_READ},
};
constexpr std::size_t kGrantCount = std::size(kGrants);

// ERROR_REPARSE_POINT_ENCOUNTERED, which the headers of this toolchain lack.
constexpr DWORD kLinkEncountered = 4395;

// Returns the Windows error.
DWORD MakeDirectoryPrivileged(const std::wstring& path)
{
    // Whoever planted a link must not have us take over its target. The folder is held from its test to its change,
    // so that nobody can swap a link in between; under Wine a link shows by its name only.
    if (ExaminePath(path) == PathKind::Link)
        return kLinkEncountered;
    const UniqueFile folder = OpenFolderItself(path, READ_CONTROL | WRITE_DAC | WRITE_OWNER);
    FILE_ATTRIBUTE_TAG_INFO held{};
    if (!folder || !GetFileInformationByHandleEx(folder.Get(), FileAttributeTagInfo, &held, sizeof held))
        return GetLastSystemError();
    if (held.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return kLinkEncountered;

    alignas(SID) BYTE sids[kGrantCount][SECURITY_MAX_SID_SIZE];
    EXPLICIT_ACCESS_W entries[kGrantCount];
    for (std::size_t index = 0; index < kGrantCount; ++index)
    {
        const Grant& grant = kGrants[index];
        DWORD size = SECURITY_MAX_SID_SIZE;
        if (!CreateWellKnownSid(grant.trustee, nullptr, sids[index], &size))
            return GetLastSystemError();
        entries[index] = {
            grant.rights,
            SET_ACCESS,
            SUB_CONTAINERS_AND_OBJECTS_INHERIT,
            {nullptr, NO_MULTIPLE_TRUSTEE, TRUSTEE_IS_SID, grant.trusteeType, reinterpret_cast<wchar_t*>(sids[index])}};
    }

    UniqueLocal<ACL*> accessList;
    if (const DWORD error = SetEntriesInAclW(kGrantCount, entries, nullptr, accessList.Put()); error != ERROR_SUCCESS)
        return error;
    return SetSecurityInfo(folder.Get(), SE_FILE_OBJECT,
                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                           sids[0], nullptr, accessList.Get(), nullptr);
}

ErrorCode UpdateDirectoryRestriction(const std::wstring& path)
{
    if (const DWORD error = MakeDirectoryPrivileged(path); error != ERROR_SUCCESS)
        return ReportSystemError("`anonymous-namespace'::UpdateDirectoryRestriction", error, "MakeDirectoryPrivileged");
    return ErrorCode::NoError;
}
} // namespace

void SetupDataFolder(std::wstring& folder)
{
    UniqueComText programData;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_CREATE, nullptr, programData.Put())))
        folder = std::wstring(programData.Get()) + kProductSubFolder;
    EnsureFolder(folder);
    UpdateDirectoryRestriction(folder);
}

void PrepareDataFolder(const std::wstring& folder)
{
    if (EnsureFolder(folder))
        UpdateDirectoryRestriction(folder);
}
} // namespace ZentrelRPC

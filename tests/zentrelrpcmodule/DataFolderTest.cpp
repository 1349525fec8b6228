#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/DataFolder.h"
#include "foundation/win32/UniqueHandle.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include <filesystem>

using namespace ZentrelRPC;

namespace
{
// Wine rewrites the access lists of folders, so these tests look at what is handed to it.
class DataFolder : public testing::Test
{
protected:
    DWORD Record(SECURITY_INFORMATION information, PSID owner, ACL* accessList)
    {
        EXPECT_EQ(information, 0x80000005);
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorOwner(&descriptor, owner, FALSE);
        SetSecurityDescriptorDacl(&descriptor, TRUE, accessList, FALSE);
        UniqueLocal<wchar_t*> text;
        ConvertSecurityDescriptorToStringSecurityDescriptorW(&descriptor, SDDL_REVISION_1, information, text.Put(),
                                                             nullptr);
        m_applied.emplace_back(text.Get());
        return m_result;
    }

    Testing::CTempFolder m_folder;
    Testing::CDebugOutput m_output;
    DevHost::ImportOverride m_programData = m_folder.UseAsProgramData();
    DevHost::ImportOverride m_recording =
        OVERRIDE_IMPORT(SetSecurityInfo, [this](auto, auto, auto, auto information, PSID owner, PSID, ACL* accessList,
                                                ACL*) { return Record(information, owner, accessList); });
    std::vector<std::wstring> m_applied;
    DWORD m_result = ERROR_SUCCESS;
    std::wstring m_path;
};

TEST_F(DataFolder, IsRestrictedAtEverySetUpAndWhenCreatedAnew)
{
    SetupDataFolder(m_path);
    EXPECT_EQ(m_path, m_folder.PathOf(L""));
    SetupDataFolder(m_path);
    PrepareDataFolder(m_path);
    EXPECT_EQ(m_applied.size(), 2U);

    ASSERT_TRUE(RemoveDirectoryW(m_path.c_str()));
    PrepareDataFolder(m_path);
    EXPECT_EQ(m_applied, std::vector<std::wstring>(3, L"O:BAD:(A;OICI;GA;;;BA)(A;OICI;GA;;;SY)(A;OICI;GR;;;BU)"));
}

TEST_F(DataFolder, AFailureIsReportedWithItsOwnErrorAndALinkIsLeftAlone)
{
    m_result = ERROR_INVALID_OWNER;
    SetupDataFolder(m_path);
    EXPECT_TRUE(m_output.Contains(L"UpdateDirectoryRestriction: MakeDirectoryPrivileged raised error 1307"));

    m_output.Take();
    auto link = OVERRIDE_IMPORT(GetFileAttributesW, [](auto real, const wchar_t* path) {
        return real(path) | (std::wstring_view(path).ends_with(L"\\Quorvex") ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    });
    SetupDataFolder(m_path);
    // One swapped in after the test of the path shows on the folder that is held.
    link = OVERRIDE_IMPORT(GetFileInformationByHandleEx, [](auto real, HANDLE file, auto type, void* info, DWORD size) {
        const BOOL got = real(file, type, info, size);
        static_cast<FILE_ATTRIBUTE_TAG_INFO*>(info)->FileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        return got;
    });
    SetupDataFolder(m_path);
    EXPECT_EQ(m_applied.size(), 1U);
    const auto linkReport =
        testing::HasSubstr(L"UpdateDirectoryRestriction: MakeDirectoryPrivileged raised error 4395");
    EXPECT_THAT(m_output.Take(), testing::ElementsAre(linkReport, linkReport));
}

TEST_F(DataFolder, WithoutProgramDataSetUpThrows)
{
    const auto failing = OVERRIDE_IMPORT(SHGetKnownFolderPath, [](auto...) { return E_FAIL; });
    EXPECT_THROW(SetupDataFolder(m_path), std::filesystem::filesystem_error);
}
} // namespace

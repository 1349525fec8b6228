#include "foundation/win32/CriticalSection.h"
#include "foundation/win32/Heap.h"
#include "foundation/win32/RegistryHelper.h"
#include "foundation/win32/RegistrySecurityDescriptor.h"
#include "foundation/win32/SecurityAttributes.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/RedirectedHive.h"

#include <gmock/gmock.h>

#include <sddl.h>

#include <cstring>
#include <thread>

using namespace Win32Helper::RegistryHelper;
using Common::AccessLevel;
using Testing::RawValue;

namespace
{
std::wstring AccessListText(PSECURITY_DESCRIPTOR descriptor)
{
    UniqueLocal<wchar_t*> text;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                         text.Put(), nullptr);
    return text.Get();
}

TEST(Heap, AlignsToAnyNumberAndRefusesAnOverflowingSize)
{
    for (const std::size_t alignment : {1, 3, 16, 24, 4096})
    {
        void* address = AlignedHeapAlloc(10, alignment);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(address) % alignment, 0U);
        std::memset(address, 0xFF, 10);
        AlignedHeapFree(address);
    }
    AlignedHeapFree(nullptr);
    EXPECT_EQ(AlignedHeapAlloc(SIZE_MAX - 4, 32), nullptr);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}

TEST(CriticalSection, IsReentrantAndRefusesOtherThreadsWhileHeld)
{
    CCriticalSection section;
    section.Lock();
    bool enteredElsewhere = true;
    std::thread([&] { enteredElsewhere = section.TryLock(); }).join();
    EXPECT_FALSE(enteredElsewhere);
    EXPECT_TRUE(section.TryLock());
    section.Unlock();
    section.Unlock();

    std::thread([&] {
        enteredElsewhere = section.TryLock();
        if (enteredElsewhere)
            section.Unlock();
    }).join();
    EXPECT_TRUE(enteredElsewhere);
}

TEST(SecurityAttributes, EachGroupWithAccessGetsOneEntry)
{
    Common::CSecurityAttributes attributes(AccessLevel::Read, AccessLevel::Full | AccessLevel::Read,
                                           AccessLevel::Read | AccessLevel::Write, AccessLevel::None,
                                           AccessLevel::Write);
    ASSERT_NE(attributes.Get(), nullptr);
    EXPECT_EQ(AccessListText(attributes.Get()->lpSecurityDescriptor),
              L"D:(A;OICI;GR;;;IU)(A;OICI;GA;;;BA)(A;OICI;GWGR;;;LS)(A;OICI;GW;;;AC)");
}

TEST(SecurityAttributes, TheAccessListTextFollowsTheLevels)
{
    std::wstring text;
    const auto watching =
        OVERRIDE_IMPORT(ConvertStringSecurityDescriptorToSecurityDescriptorW, [&](auto real, auto given, auto... rest) {
            text = given;
            return real(given, rest...);
        });
    const auto level = [](unsigned bits) { return static_cast<AccessLevel>(bits); };
    const auto textFor = [&](unsigned iu, unsigned ba, unsigned ls, unsigned sy, unsigned ac) {
        const Common::CSecurityAttributes attributes(level(iu), level(ba), level(ls), level(sy), level(ac));
        return text;
    };
    EXPECT_EQ(textFor(0, 0, 0, 0, 0), L"D:");
    EXPECT_EQ(textFor(8, 9, 1, 2, 3), L"D:(A;OICI;GA;;;IU)(A;OICI;GA;;;BA)(A;OICI;GR;;;LS)(A;OICI;GW;;;SY)"
                                      L"(A;OICI;GRGW;;;AC)");
    EXPECT_EQ(textFor(4, 7, 0, 0, 0), L"D:(A;OICI;;;;IU)(A;OICI;;;;BA)");
    EXPECT_EQ(textFor(8, 8, 8, 0, 8), L"D:(A;OICI;GA;;;IU)(A;OICI;GA;;;BA)(A;OICI;GA;;;LS)(A;OICI;GA;;;AC)");

    const auto windows7 = OVERRIDE_IMPORT(VerifyVersionInfoW, [](auto, OSVERSIONINFOEXW* wanted, auto...) -> BOOL {
        return wanted->dwMajorVersion < 6 || (wanted->dwMajorVersion == 6 && wanted->dwMinorVersion <= 1);
    });
    EXPECT_EQ(textFor(8, 8, 8, 0, 8), L"D:(A;OICI;GA;;;IU)(A;OICI;GA;;;BA)(A;OICI;GA;;;LS)");
}

TEST(SecurityAttributes, FailedBuildFallsBackToDefaultSecurity)
{
    const auto failing =
        OVERRIDE_IMPORT(ConvertStringSecurityDescriptorToSecurityDescriptorW, [](auto...) { return FALSE; });
    EXPECT_EQ(Common::CSecurityAttributes({}, {}, {}, {}, {}).Get(), nullptr);
}

class Registry : public testing::Test
{
protected:
    Testing::CRedirectedHive m_hive{HKEY_LOCAL_MACHINE};
    Testing::CDebugOutput m_output;
    UniqueKey m_key;
};

TEST_F(Registry, CreatesWithTheFixedDescriptorAndTellsAnExistingKey)
{
    {
        const auto failing = OVERRIDE_IMPORT(InitializeAcl, [](auto...) { return FALSE; });
        EXPECT_EQ(CreateSubKey(HKEY_LOCAL_MACHINE, L"A\\B", 0, m_key), ErrorCode::CannotOpen);
    }
    std::wstring accessList;
    const auto watching = OVERRIDE_IMPORT(RegCreateKeyExW, [&](auto real, auto... args) {
        accessList = AccessListText(std::get<SECURITY_ATTRIBUTES*>(std::tuple(args...))->lpSecurityDescriptor);
        return real(args...);
    });
    EXPECT_EQ(CreateSubKey(HKEY_LOCAL_MACHINE, L"A\\B", 0, m_key), ErrorCode::NoError);
    EXPECT_EQ(accessList, L"D:(A;;KA;;;IU)(A;;KA;;;LS)(A;;KA;;;BA)(A;OICI;KA;;;AC)");

    UniqueKey again;
    EXPECT_EQ(CreateSubKey(HKEY_LOCAL_MACHINE, L"A\\B", 0, again), ErrorCode::AlreadyExists);
    EXPECT_EQ(SetBoolValue(again.Get(), L"flag", true), ErrorCode::NoError);
    EXPECT_EQ(m_hive.Read(L"A\\B", L"flag"), RawValue::Dword(1));
}

TEST(RegistrySecurityDescriptor, LeavesOutTheApplicationPackagesWhenTheirSidCannotBeMade)
{
    const auto noPackages = OVERRIDE_IMPORT(
        AllocateAndInitializeSid, [](auto real, PSID_IDENTIFIER_AUTHORITY authority, auto... rest) -> BOOL {
            const SID_IDENTIFIER_AUTHORITY packages = SECURITY_APP_PACKAGE_AUTHORITY;
            if (std::memcmp(authority, &packages, sizeof packages) == 0)
                return FALSE;
            return real(authority, rest...);
        });
    CRegistrySecurityDescriptor security;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_EQ(security.GetSecurityDescriptor(nullptr), ErrorCode::InvalidParameter);
    ASSERT_EQ(security.GetSecurityDescriptor(&descriptor), ErrorCode::NoError);
    EXPECT_EQ(AccessListText(descriptor), L"D:(A;;KA;;;IU)(A;;KA;;;LS)(A;;KA;;;BA)");
}

TEST_F(Registry, OpeningTellsAMissingKeyFromARefusedOne)
{
    bool notFound = false;
    EXPECT_EQ(TryOpenSubKey(HKEY_LOCAL_MACHINE, L"A", m_key, notFound), ErrorCode::NoError);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(OpenSubKey(HKEY_LOCAL_MACHINE, L"A", m_key), ErrorCode::NotFound);

    const auto denied = OVERRIDE_IMPORT(RegOpenKeyExW, [](auto...) { return ERROR_ACCESS_DENIED; });
    EXPECT_EQ(OpenSubKey(HKEY_LOCAL_MACHINE, L"A", m_key), ErrorCode::CannotOpen);
    EXPECT_FALSE(m_key);
    EXPECT_THAT(
        m_output.Take(),
        testing::ElementsAre(L"Error 14 in function Win32Helper::RegistryHelper::OpenSubKey: A",
                             L"Error 5 (cannot open resource) in function Win32Helper::RegistryHelper::TryOpenSubKey"));
}

TEST_F(Registry, OnlyADwordIsRead)
{
    m_key = m_hive.CreateKey(L"A");
    const std::tuple<RawValue, ErrorCode, std::uint32_t> cases[] = {
        {RawValue::Dword(7), ErrorCode::NoError, 7},
        {RawValue::Text(L"1"), ErrorCode::InvalidParameter, 99},
        {RawValue::Text(L"long"), ErrorCode::CannotRead, 99},
        {{REG_QWORD, std::string(8, '\1')}, ErrorCode::CannotRead, 99},
    };
    for (const auto& [stored, code, expected] : cases)
    {
        m_hive.Write(L"A", L"value", stored);
        std::uint32_t value = 99;
        EXPECT_EQ(TryGetDwValue(m_key.Get(), L"value", value, nullptr), code);
        EXPECT_EQ(value, expected);
    }

    bool value = true, notFound = false;
    EXPECT_EQ(TryGetBoolValue(m_key.Get(), L"missing", value, &notFound), ErrorCode::NoError);
    EXPECT_TRUE(value && notFound);

    m_hive.DeleteKey(L"A");
    EXPECT_EQ(TryGetBoolValue(m_key.Get(), L"value", value, nullptr), ErrorCode::Unavailable);
    EXPECT_EQ(SetDwValue(m_key.Get(), L"value", 1), ErrorCode::Unavailable);
    EXPECT_EQ(SetDwValue(nullptr, L"value", 1), ErrorCode::InvalidParameter);
}
} // namespace

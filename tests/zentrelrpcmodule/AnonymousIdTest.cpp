#include "zentrelrpcmodule/zentrelrpcmodulelib/source/user/AnonymousId.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/RedirectedHive.h"

#include <gmock/gmock.h>

#include <rpc.h>

#include <thread>

using namespace ZentrelRPC;
using Testing::RawValue;

namespace
{
class AnonymousId : public testing::Test
{
protected:
    static std::wstring Fetch()
    {
        std::optional<std::wstring> cache;
        return GetAnonymousId(cache);
    }

    void ExpectFailure(const char* text)
    {
        std::optional<std::wstring> cache;
        EXPECT_THAT([&] { GetAnonymousId(cache); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(text)));
        EXPECT_FALSE(cache);
        EXPECT_FALSE(m_hive.Read(m_key, L"anonid"));
    }

    Testing::CRedirectedHive m_hive{HKEY_USERS};
    Testing::CDebugOutput m_output;
    const std::wstring m_key = GetSessionUserSid(WTSGetActiveConsoleSessionId()).value() + L"\\Software\\Orbelan";
};

TEST_F(AnonymousId, IsMadeOnceAndKeptInTheUsersHive)
{
    m_hive.Write(m_key, L"anonid", RawValue::Dword(1));
    std::wstring fromOtherThread;
    std::thread other([&] { fromOtherThread = Fetch(); });
    const std::wstring id = Fetch();
    other.join();

    EXPECT_THAT(std::string(id.begin(), id.end()),
                testing::MatchesRegex(R"(\w\w\w\w\w\w\w\w-....-4...-....-............)"));
    EXPECT_EQ(id.find_first_not_of(L"0123456789ABCDEF-"), id.npos);
    EXPECT_EQ(fromOtherThread, id);
    EXPECT_EQ(m_hive.Read(m_key, L"anonid"), RawValue::Text(id));

    for (const wchar_t* stored : {L"", L"any form"})
    {
        m_hive.Write(m_key, L"anonid", RawValue::Text(stored));
        EXPECT_EQ(Fetch(), stored);
    }
}

TEST_F(AnonymousId, AnAbandonedMutexCountsAsAcquired)
{
    const UniqueHandle mutex(CreateMutexW(nullptr, FALSE, L"ORBL_USERID_MTX"));
    std::thread([&] { WaitForSingleObject(mutex.Get(), INFINITE); }).join();
    EXPECT_EQ(Fetch().size(), 36U);
}

TEST_F(AnonymousId, AFailureRaisesAndStoresNothing)
{
    auto failing = OVERRIDE_IMPORT(CreateMutexExW, [](auto...) { return nullptr; });
    ExpectFailure("mutex");
    failing = OVERRIDE_IMPORT(UuidCreate, [](auto...) { return RPC_S_UUID_NO_ADDRESS; });
    ExpectFailure("Failed to generate a new anonymous id");
    failing = OVERRIDE_IMPORT(RegSetValueExW, [](auto...) { return ERROR_ACCESS_DENIED; });
    ExpectFailure("Failed to save the new anonymous id");
    EXPECT_TRUE(m_output.Contains(L"RegSetValueExW returned 0x80070005"));

    failing = OVERRIDE_IMPORT(UuidCreate, [](auto real, UUID* uuid) { return real(uuid), RPC_S_UUID_LOCAL_ONLY; });
    EXPECT_EQ(Fetch().size(), 36U);
}
} // namespace

#include "foundation/diagnostics/Report.h"
#include "tests/support/DebugOutput.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class Diagnostics : public testing::Test
{
protected:
    Testing::CDebugOutput m_output;
};

TEST_F(Diagnostics, FormattingCutsAndTerminates)
{
    wchar_t buffer[4];
    EXPECT_EQ(SafeSwprintf(buffer, 4, L"%s", L"abcdef"), -1);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(SafeSwprintf(buffer, 4, L"%S%s", "x", L"yz"), 3);
    EXPECT_STREQ(buffer, L"xyz");
    EXPECT_EQ(SafeSwprintf(buffer, 1, L"a"), -1);
    EXPECT_STREQ(buffer, L"");
}

TEST_F(Diagnostics, ReportReachesTheDebuggerTwiceAndReturnsItsCode)
{
    EXPECT_EQ(ReportError("A::B", ErrorCode::NotFound, L"no %s\r\n", L"key"), ErrorCode::NotFound);
    EXPECT_THAT(m_output.Raw(),
                ElementsAre(L"Error 14 in function A::B: no key\n", L"Error 14 in function A::B: no key\n"));
}

TEST_F(Diagnostics, EachKindOfReportHasItsText)
{
    ReportError("F", ErrorCode::NoError);
    ReportError("F", static_cast<ErrorCode>(23), nullptr);
    ReportSystemError("F", ERROR_ACCESS_DENIED, "Call");
    ReportSystemError("F", 0x2FFFFFFF, nullptr);
    ReportHResult("F", E_ACCESSDENIED, "Call");
    ReportException("F", std::runtime_error("100% bad"));
    ReportError("F", ErrorCode::Timeout, L"%s", std::wstring(300, L'x').c_str());
    EXPECT_THAT(m_output.Take(), ElementsAre(L"Error 0 (no error) in function F",
                                             L"Error 23 (deprecated or unknown error code) in function F",
                                             L"Error 2 in function F: Call raised error 5: Access denied.",
                                             L"Error 2 in function F: System error 805306367: Unknown system error",
                                             L"Error 2 in function F: Call returned 0x80070005 (Access denied.)",
                                             L"Error 4 in function F: STL exception: 100% bad",
                                             L"Error 9 in function F: " + std::wstring(255, L'x')));
}

TEST_F(Diagnostics, SystemErrorReportsTheErrorThatTheCallerLeft)
{
    const auto clobbering = OVERRIDE_IMPORT(AcquireSRWLockExclusive, [](auto real, auto lock) {
        real(lock);
        SetLastError(ERROR_SUCCESS);
    });
    SetLastError(ERROR_ACCESS_DENIED);
    ReportError("F", ErrorCode::SystemError);
    EXPECT_THAT(m_output.Take(), ElementsAre(L"Error 2 in function F: System error 5: Access denied."));
}

TEST_F(Diagnostics, HResultTextsAreIndependentAndHaveFallbacks)
{
    const HResultText dispatch = GetHResultText(static_cast<HRESULT>(0x8004F123));
    const HResultText unknown = GetHResultText(static_cast<HRESULT>(0xA0001234));
    EXPECT_STREQ(dispatch.c_str(), L"IDispatch error #61219");
    EXPECT_STREQ(unknown.c_str(), L"Unknown error 0xA0001234");
}

TEST_F(Diagnostics, LogWritesUpToWarningsAndCutsLongLines)
{
    Log(LogLevel::Info, kLogChannel, L"dropped");
    Log(LogLevel::Error, kLogChannel, nullptr);
    EXPECT_THAT(m_output.Raw(), IsEmpty());

    LogA(LogLevel::Warning, kLogChannel, "narrow %d", 1);
    Log(LogLevel::Error, kLogChannel, L"%s", std::wstring(3000, L'x').c_str());
    EXPECT_THAT(m_output.Raw(), ElementsAre(L"narrow 1\n", std::wstring(2047, L'x')));
}

TEST_F(Diagnostics, LinesOfTwoThreadsNeverMix)
{
    const auto write = [](wchar_t letter) {
        for (int count = 0; count < 2000; ++count)
            Log(LogLevel::Error, kLogChannel, L"%s", std::wstring(500, letter).c_str());
    };
    std::thread other(write, L'a');
    write(L'b');
    other.join();
    EXPECT_THAT(m_output.Take(), testing::Each(testing::AnyOf(std::wstring(500, L'a'), std::wstring(500, L'b'))));
}

TEST_F(Diagnostics, FileAndSinkGetEveryLine)
{
    struct Sink final : ILogSink
    {
        void WriteWideLine(const wchar_t*, const char* channel) override { seen += std::string("wide ") + channel; }
        void WriteNarrowLine(const char* text, const char*) override { seen += text; }
        std::string seen;
    } sink;
    const std::string path = testing::TempDir() + "log" + std::to_string(GetCurrentProcessId());
    GetLogConfiguration() = {LogLevel::Warning, std::fopen(path.c_str(), "wb"), &sink};
    Log(LogLevel::Error, kLogChannel, L"one");
    LogA(LogLevel::Error, kLogChannel, ", two");
    CloseLog();
    GetLogConfiguration() = {};

    std::string text;
    std::getline(std::ifstream(path), text, '\0');
    std::remove(path.c_str());
    EXPECT_EQ(sink.seen, "wide Orbelan, two");
    EXPECT_THAT(text, testing::MatchesRegex("00000000\t..:..:..\tone\n00000001\t..:..:..\t, two\n-+\n"
                                            "Log stopped ... ... .. ..:..:.. 2...\n"));
}
} // namespace

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/CurrentModule.h"
#include "tests/support/DebugOutput.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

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
    // Taking the lock, and asking once whether a debugger is attached, must not change what is reported.
    const auto locking = OVERRIDE_IMPORT(AcquireSRWLockExclusive, [](auto real, auto lock) {
        real(lock);
        SetLastError(ERROR_SUCCESS);
    });
    const auto asking = OVERRIDE_IMPORT(IsDebuggerPresent, [](auto real) {
        const BOOL present = real();
        SetLastError(ERROR_INVALID_HANDLE);
        return present;
    });
    SetLastError(ERROR_ACCESS_DENIED);
    ReportError("F", ErrorCode::SystemError);
    SetLastError(ERROR_ACCESS_DENIED);
    ReportError("F", ErrorCode::SystemError, nullptr);
    EXPECT_THAT(m_output.Take(), ElementsAre(L"Error 2 in function F: System error 5: Access denied.",
                                             L"Error 2 in function F: System error 5: Access denied."));
}

TEST_F(Diagnostics, HResultTextsAreIndependentAndHaveFallbacks)
{
    const HResultText dispatch = GetHResultText(static_cast<HRESULT>(0x8004F123));
    const HResultText unknown = GetHResultText(static_cast<HRESULT>(0xA0001234));
    const HResultText first = GetHResultText(static_cast<HRESULT>(0x80040200));
    EXPECT_STREQ(dispatch.c_str(), L"IDispatch error #61219");
    EXPECT_STREQ(unknown.c_str(), L"Unknown error 0xA0001234");
    EXPECT_STREQ(first.c_str(), L"Unknown error 0x80040200");
}

TEST_F(Diagnostics, HResultTextIsTheSystemMessageAsPlainTextWithoutItsLineEnd)
{
    const wchar_t* message = nullptr;
    const auto system =
        OVERRIDE_IMPORT(FormatMessageW, [&](auto, auto, auto, auto, auto, wchar_t* buffer, DWORD size, auto) {
            return DWORD(SafeSwprintf(buffer, size, message));
        });
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"100%% done\r\n", L"100% done"}, {L"a\n", L"a"}, {L"\n", L"\n"}, {L"b\r", L"b\r"}, {L"c\n\n", L"c\n"}};
    for (const auto& [given, expected] : cases)
    {
        message = given;
        EXPECT_STREQ(GetHResultText(E_FAIL).c_str(), expected);
    }
}

TEST_F(Diagnostics, EachThreadGetsItsOwnErrorText)
{
    const auto countMixedTexts = [](HRESULT result, DWORD error, int& mixed) {
        const std::wstring hresultText = GetHResultText(result).c_str();
        const std::wstring systemText = GetSystemErrorText(error).c_str();
        for (int count = 0; count < 5000; ++count)
        {
            mixed += hresultText != GetHResultText(result).c_str();
            mixed += systemText != GetSystemErrorText(error).c_str();
        }
    };
    int mixedHere = 0, mixedThere = 0;
    std::thread other(countMixedTexts, E_ACCESSDENIED, ERROR_FILE_NOT_FOUND, std::ref(mixedThere));
    countMixedTexts(static_cast<HRESULT>(0x8004F123), ERROR_ACCESS_DENIED, mixedHere);
    other.join();
    EXPECT_EQ(mixedHere + mixedThere, 0);
}

TEST(Reporting, WorksInTheDestructorsOfStaticsAtUnload)
{
    const auto path = GetModulePath(nullptr).value().replace_filename(L"LateReporter.dll");
    const HMODULE library = LoadLibraryW(path.c_str());
    ASSERT_NE(library, nullptr);
    Testing::CDebugOutput output(library);
    FreeLibrary(library);
    ASSERT_EQ(GetModuleHandleW(L"LateReporter.dll"), nullptr);
    EXPECT_THAT(output.Take(),
                ElementsAre(L"Error 2 in function CLastStatic::~CLastStatic: System error 5: Access denied.", L"wide 1",
                            L"narrow 2"));
}

TEST(Reporting, AllocatesNothingPerCall)
{
    const std::runtime_error exception("failed");
    const std::wstring longText(3000, L'x');
    const auto reportAndLog = [&] {
        SetLastError(ERROR_ACCESS_DENIED);
        ReportError("F", ErrorCode::SystemError);
        ReportError("F", ErrorCode::NotFound);
        ReportError("F", ErrorCode::Timeout, L"%s %d", longText.c_str(), 1);
        ReportSystemError("F", ERROR_FILE_NOT_FOUND, "Call");
        ReportHResult("F", E_ACCESSDENIED, "Call");
        ReportException("F", exception);
        Log(LogLevel::Warning, kLogChannel, L"%s", longText.c_str());
        Log(LogLevel::Trace, kLogChannel, L"dropped");
        LogA(LogLevel::Error, kLogChannel, "narrow %d", 2);
    };

    int writes = 0;
    const auto wide = OVERRIDE_IMPORT(OutputDebugStringW, [&](auto, auto) { ++writes; });
    const auto narrow = OVERRIDE_IMPORT(OutputDebugStringA, [&](auto, auto) { ++writes; });
    reportAndLog();
    const int firstWrites = std::exchange(writes, 0);

    // In this order, making the overrides is not counted.
    int allocations = 0;
    {
        const auto countingHeap = OVERRIDE_IMPORT(HeapAlloc, [&](auto real, HANDLE heap, DWORD flags, SIZE_T size) {
            ++allocations;
            return real(heap, flags, size);
        });
        const auto counting = OVERRIDE_IMPORT(malloc, [&](auto real, std::size_t size) {
            ++allocations;
            return real(size);
        });
        reportAndLog();
    }
    const int secondWrites = writes;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(secondWrites, firstWrites);
    EXPECT_GT(firstWrites, 0);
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

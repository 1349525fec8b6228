#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/HardwareId.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueText.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/HttpRequest.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/requests/Payload.h"

#include <gmock/gmock.h>

#include <random>
#include <regex>

using namespace ZentrelRPC;

namespace
{
// Short texts, since the library's patterns recurse once a character.
std::vector<std::wstring> RandomTexts(const std::vector<std::wstring>& pieces, const std::wstring& prefix = {})
{
    std::mt19937 random(1);
    std::vector<std::wstring> texts(20000, prefix);
    for (std::wstring& text : texts)
        for (unsigned count = random() % 9; count > 0; --count)
            text += pieces[random() % pieces.size()];
    return texts;
}

TEST(Parsing, SplitPairAndKeyValueLinesFollowTheirPatterns)
{
    const std::wregex pair(LR"((.+)\|(.+))"), keyValue(LR"((.+):(\w+))");
    for (const std::wstring& text : RandomTexts({L"a", L"_9", L"|", L":", L"-", L"\n", L"\r", L"\u2028"}))
    {
        std::wsmatch match;
        std::regex_search(text, match, pair);
        ASSERT_EQ(SplitPair(text).first, match.str(1)) << text;
        ASSERT_EQ(SplitPair(text).second, match.str(2)) << text;
        std::regex_match(text, match, keyValue);
        ASSERT_EQ(ParseKeyValueLine(text).key, match.str(1)) << text;
        ASSERT_EQ(ParseKeyValueLine(text).value, match.str(2)) << text;
    }
}

TEST(Parsing, HardwareIdFollowsItsPatterns)
{
    const std::wregex location(LR"(^[a-zA-Z\{\}0-9\.]+\\([a-zA-Z0-9&_\{\}-]+(?=\\)))"), revision(L"(.+)&REV[_0-9]{4,}");
    for (const wchar_t* prefix : {L"", L"{1}.USB\\"})
    {
        for (const std::wstring& text : RandomTexts({L"A-", L"\\", L"&REV", L"&REV_100", L"&rev", L"_1", L"."}, prefix))
        {
            std::wstring expected = text;
            if (std::wsmatch match; std::regex_search(text, match, location))
                if (expected = match.str(1); std::regex_search(expected, match, revision))
                    expected = match.str(1);
            ASSERT_EQ(ExtractHardwareId(text), expected) << text;
        }
    }
}

TEST(Parsing, AMillionCharactersNeedNoStack)
{
    const std::wstring many(1000000, L'a');
    EXPECT_EQ(SplitPair(many + L"|" + many).second.size(), many.size());
    EXPECT_EQ(ParseKeyValueLine(many + L":" + many).key.size(), many.size());
    EXPECT_EQ(ExtractHardwareId(L"A\\" + many + L"&REV_100\\").size(), many.size());
    // A search that went back to the start from each marker that does not count would take hours.
    std::wstring markers;
    for (int count = 0; count < 250000; ++count)
        markers += L"&REV";
    EXPECT_EQ(ExtractHardwareId(L"A\\" + markers + L"\\"), markers);
}

TEST(Parsing, IdListsAreNormalisedButTheTextIsNot)
{
    EXPECT_THAT(SplitIdList(L"|a b||\tc|"), testing::ElementsAre(L"AB", L"C"));
    EXPECT_TRUE(ContainsAnyId(L"xABx", L"q|ab"));
    EXPECT_FALSE(ContainsAnyId(L"xabx", L"q|ab|"));
}

TEST(Parsing, ModesAreSigned32BitDecimals)
{
    const std::pair<const wchar_t*, std::optional<std::int32_t>> cases[] = {{L" 12abc", 12},
                                                                            {L"+007", 7},
                                                                            {L"-2147483648", INT32_MIN},
                                                                            {L"2147483647", INT32_MAX},
                                                                            {L"2147483648", {}},
                                                                            {L"-2147483649", {}},
                                                                            {L"", {}},
                                                                            {L"-", {}},
                                                                            {L"x1", {}},
                                                                            {L"99999999999999999999", {}}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseDecimal(text), number) << text;
}

TEST(Parsing, RequestLineGivesPathAndDecodedQuery)
{
    const std::tuple<const char*, const char*, HttpQuery> cases[] = {
        {"GET / HTTP/1.1\r\n", "/", {}},
        {"GET", "", {}},
        {"GET HTTP/1.1\n", "HTTP/1.1", {}},
        {"POST   /p? HTTP/1.0\n", "/p", {{"", ""}}},
        {"PUT /?toastid=q", "PUT /", {{"toastid", "q"}}},
        {"GET /?k=x&k=y&word&", "/", {{"k", "x"}, {"word", "word"}, {"", ""}}},
        {"GET /?a+%41=a+b%20c=?&b=%41%2541%2b", "/", {{"a+%41", "a b c=?"}, {"b", "A%41+"}}},
        {"GET /?a=%9x%+9%zz.%&b=%e9%4&c=%-1%-a%-", "/", {{"a", "\t\t?.?"}, {"b", "\xE9\x04"}, {"c", "\xFF\xF6?"}}},
    };
    for (const auto& [line, path, query] : cases)
    {
        EXPECT_EQ(ParseRequestLine(line).path, path) << line;
        EXPECT_EQ(ParseRequestLine(line).query, query) << line;
    }
}
} // namespace

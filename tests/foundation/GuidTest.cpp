#include "foundation/Extensible.h"
#include "tests/support/DebugOutput.h"

#include <gmock/gmock.h>

namespace Sample
{
struct IFirst : Common::IExtensible
{
    static constexpr Common::GUID kInterfaceId = "{00000001-0000-0000-0000-000000000000}"_guid;

protected:
    ~IFirst() = default;
};

struct CObject : Common::CExtensible<IFirst>
{
    using CExtensible::RegisterInterfaceBase;
};
} // namespace Sample

namespace
{
constexpr Common::GUID kSample{0x7983EDC0, 0x6D2B, 0x11E7, {0x95, 0x98, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66}};
static_assert(kSample == "{7983EDC0-6D2B-11E7-9598-0800200c9a66}"_guid);

TEST(Guid, ParsesWithOrWithoutBracesInAnyCase)
{
    for (const wchar_t* text : {L"{7983EDC0-6D2B-11E7-9598-0800200C9A66}", L"7983edc0-6d2b-11e7-9598-0800200c9a66",
                                L" 7983EDC0- 6D2B-11E7-9598-0800200C9A66} and more"})
    {
        Common::GUID guid{};
        EXPECT_EQ(Common::GUID::StringToGuid(text, guid), ErrorCode::NoError);
        EXPECT_TRUE(guid == kSample) << text;
    }
}

TEST(Guid, MalformedTextIsReportedAndChangesNothing)
{
    Testing::CDebugOutput output;
    for (const wchar_t* text : {L"", L"{11111111-2222-3333-4444", L"{{7983EDC0-6D2B-11E7-9598-0800200C9A66}"})
    {
        Common::GUID guid = kSample;
        EXPECT_EQ(Common::GUID::StringToGuid(text, guid), ErrorCode::InvalidParameter);
        EXPECT_TRUE(guid == kSample);
        EXPECT_THAT(output.Take(),
                    testing::ElementsAre(L"Error 11 in function Common::GUID::StringToGuid: Guid string bad format"));
    }
}

TEST(Guid, TextNeedsRoomForItsTerminator)
{
    wchar_t text[39] = L"untouched";
    EXPECT_EQ(Common::GUID::ToString(kSample, text, 38), ErrorCode::InvalidParameter);
    EXPECT_STREQ(text, L"untouched");
    EXPECT_STREQ(Common::GUID::Format(kSample, text), L"{7983EDC0-6D2B-11E7-9598-0800200C9A66}");
}

TEST(Guid, OrdersByLittleEndianHalves)
{
    EXPECT_TRUE("{FFFFFFFF-0000-0000-FFFF-FFFFFFFFFFFF}"_guid < "{00000000-0000-0001-0000-000000000000}"_guid);
    EXPECT_TRUE("{00000000-0000-0000-FF00-000000000000}"_guid < "{00000000-0000-0000-0000-000000000001}"_guid);
}

TEST(Extensible, AnswersTheLastPointerRegisteredForAnId)
{
    Sample::CObject object;
    EXPECT_EQ(Common::FindInterface<Common::IExtensible>(object), &object);
    EXPECT_EQ(object.GetInterface(kSample), nullptr);

    int first = 0, second = 0;
    object.RegisterInterfaceBase(kSample, &first);
    object.RegisterInterfaceBase(kSample, &second);
    EXPECT_EQ(object.GetInterface(kSample), &second);
}

TEST(Extensible, FailedRegistrationIsReportedUnderTheInterfaceName)
{
    Testing::CDebugOutput output;
    Sample::CObject object;
    const auto noMemory = OVERRIDE_IMPORT(
        malloc, [failures = 1](auto real, std::size_t size) mutable { return failures-- > 0 ? nullptr : real(size); });
    object.RegisterInterfaceBase(kSample, &object);
    EXPECT_EQ(object.GetInterface(kSample), nullptr);
    EXPECT_TRUE(
        output.Contains(L"Error 4 in function Common::CExtensible<class Sample::IFirst>::RegisterInterfaceBase: "
                        L"STL exception: std::bad_alloc"));
}
} // namespace

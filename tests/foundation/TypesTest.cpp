#include "foundation/Guid.h"
#include "foundation/types/TypeDescriptorImpl.h"
#include "tests/support/DebugOutput.h"

#include <gmock/gmock.h>

namespace
{
template <class T>
const TypeDescriptor* Of()
{
    return GetTypeDescriptor<T>();
}

// Every described type, with what the rest of the product expects of it, whatever this compiler makes of the type.
const std::pair<const TypeDescriptor*, const wchar_t*> kDescribedTypes[] = {
    {Of<void>(), L"void 10000001 8 -1 -1"},
    {Of<bool>(), L"bool 11110004 798 1 1"},
    {Of<char>(), L"char 11110004 3D8 1 1"},
    {Of<signed char>(), L"signed char 11110004 3D8 1 1"},
    {Of<unsigned char>(), L"unsigned char 11110004 798 1 1"},
    {Of<short>(), L"short 11110004 3D8 2 2"},
    {Of<wchar_t>(), L"unsigned short 11110004 798 2 2"},
    {Of<int>(), L"int 11110004 3D8 4 4"},
    {Of<unsigned int>(), L"unsigned int 11110004 798 4 4"},
    {Of<long>(), L"long 11110004 3D8 4 4"},
    {Of<unsigned long>(), L"unsigned long 11110004 798 4 4"},
    {Of<long long>(), L"long long 11110004 3D8 8 8"},
    {Of<unsigned long long>(), L"unsigned long long 11110004 798 8 8"},
    {Of<float>(), L"float 11110008 3D8 4 4"},
    {Of<double>(), L"double 11110008 3D8 8 8"},
    {Of<long double>(), L"long double 11110008 3D8 8 8"},
    {Of<NativeWideChar>(), L"__wchar_t 21000000 398 2 2"},
    {Of<const void*>(), L"void * 21100010 398 8 8"},
    {Of<const wchar_t*>(), L"unsigned short * 21100010 398 8 8"},
    {Of<const wchar_t* const*>(), L"unsigned short * * 21100010 398 8 8"},
    {Of<unsigned char*>(), L"unsigned char * 21100010 398 8 8"},
    {Of<unsigned char[8]>(), L"unsigned char[8] 21000400 398 8 1"},
    {Of<Common::GUID>(), L"Common::GUID 21000200 80 16 1"},
    {Of<GUID>(), L"GUID 21000200 398 16 4"},
};

TEST(Types, DescriptorsAnswerWhatTheRestOfTheProductExpects)
{
    for (const auto& [type, expected] : kDescribedTypes)
        EXPECT_STREQ(FixedText<128>::Format(L"%s %X %X %d %d", type->GetName(), type->GetTraits().uCategory,
                                            type->GetTraits().uProperties, type->GetSize(), type->GetAlignment())
                         .c_str(),
                     expected);
}

TEST(Types, CompoundTypesNameWhatTheyAreMadeOf)
{
    EXPECT_EQ(Of<wchar_t**>()->GetPointeeType(), Of<unsigned short*>());
    EXPECT_EQ(Of<unsigned char[8]>()->GetDecayedType(), Of<unsigned char*>());
    EXPECT_EQ(Of<unsigned char[8]>()->GetArrayLength(), 8U);
    EXPECT_EQ(Of<int>()->GetMembers(), nullptr);
    EXPECT_EQ(*Of<NativeWideChar>()->GetMembers(), nullptr);

    const IMemberDescriptor* const* members = Of<Common::GUID>()->GetMembers();
    EXPECT_EQ(members[0]->GetType(), Of<unsigned int>());
    EXPECT_EQ(Of<GUID>()->GetMembers()[0]->GetType(), Of<unsigned long>());
    EXPECT_EQ(members[3]->GetOffset(), 8U);
    EXPECT_EQ(members[3]->GetOwner(), Of<Common::GUID>());
    EXPECT_EQ(members[4], nullptr);
}

TEST(Types, CompatibilityFollowsTheFlagsAndExplainsRefusals)
{
    const auto guidLike = [](TypeDefinition::Member first) {
        return TypeDefinition{
            .name = L"Other", .traits = Of<GUID>()->GetTraits(), .size = 16, .alignment = 4, .members = {first}};
    };
    const TypeDescriptorImpl shorter(guidLike({L"First", Of<unsigned long>(), 0}));
    const TypeDescriptorImpl shifted(guidLike({L"Data1", Of<unsigned long>(), 4}));
    const TypeDescriptorImpl retyped(guidLike({L"Data1", Of<float>(), 0}));
    const struct
    {
        const TypeDescriptor *expected, *actual;
        unsigned flags;
        bool compatible;
        const wchar_t* line;
    } cases[] = {
        {Of<unsigned>(), Of<unsigned long>(), 125, true, L"they are different (unsigned int vs unsigned long)"},
        {Of<unsigned>(), Of<unsigned long>(), 121, false, L"unsigned int and unsigned long: type names are different"},
        {Of<int>(), Of<unsigned>(), 125, false, L"traits 0x11110004/0x000003D8, found 0x11110004/0x00000798"},
        {Of<int>(), Of<unsigned>(), 0x2, false, L"int and unsigned int: type names are different"},
        {Of<int>(), Of<unsigned>(), 0x6, true, L"Warning: type signness does not match"},
        {Of<int>(), Of<short>(), 125, false, L"expected size 4, found 2"},
        {Of<int>(), Of<float>(), 0x7F, false, L"traits 0x11110004/0x000003D8, found 0x11110008/0x000003D8"},
        {Of<Common::GUID>(), Of<GUID>(), 125, false, L"expected type traits"},
        {Of<wchar_t*>(), Of<wchar_t**>(), 125, false, L"types unsigned short and unsigned short *: expected type"},
        {Of<GUID>(), &shorter, 0, false, L"classes have different names"},
        {Of<GUID>(), &shorter, 0x20, false, L"members GUID::Data1 and Other::First: members have different names"},
        {Of<GUID>(), &shorter, 0x60, false, L"member Data2 not found in Other"},
        {&shorter, Of<GUID>(), 0x60, false, L"unexpected member Data2 found in GUID"},
        {Of<GUID>(), &shifted, 0x20, false, L"expected offset 0x0, found 0x4"},
        {Of<GUID>(), &retyped, 0x20, false, L"expected type unsigned long, found float"},
    };
    const Testing::CScopedLogLevel level(LogLevel::Trace);
    Testing::CDebugOutput output;
    for (const auto& test : cases)
    {
        EXPECT_EQ(test.expected->IsCompatible(test.actual, static_cast<TypeCompareFlags>(test.flags)), test.compatible)
            << test.line;
        EXPECT_TRUE(output.Contains(test.line)) << test.line;
        output.Take();
    }

    for (const auto& [type, name] : kDescribedTypes)
        EXPECT_TRUE(type->IsCompatible(type, TypeCompareFlags::None)) << name;
    EXPECT_THAT(output.Take(), testing::IsEmpty());
}
} // namespace

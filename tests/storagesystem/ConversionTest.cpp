/*
 * Checks how typed content becomes a raw registry value and how it is read back: numbers as bits,
 * floats as bits or text, GUIDs as text, structures as bytes. `ExpectStoredAs` makes the whole
 * round trip, with one read into a buffer of fixed size and one into a buffer that the read may
 * allocate. Other tests place raw values with `Put` and read them through a typed value, to reach
 * stored forms that do not fit the type. The last two tests turn to the serializers, which convert
 * a type to text, and to how the manager chooses among them.
 */
#include "foundation/types/TypeDescriptorImpl.h"
#include "storagesystem/serializers/BuiltInSerializers.h"
#include "storagesystem/serializers/SerializerManager.h"
#include "tests/storagesystem/StorageFixture.h"

#include <limits>

using namespace Testing;

namespace
{
constexpr Common::GUID kGuid = "{703F89B6-57E8-4B2D-A4C1-F56E236D64FA}"_guid;

// Describes a type without a C++ counterpart, so that a test can choose its size and use plain
// strings as content.
TypeDefinition Structure(std::uint64_t size)
{
    return {L"Structure", {TypeCategory::Class | TypeCategory::Object | TypeCategory::Compound, {}}, size, 1};
}

// Accepts one type, knows the size of its text, and fails to write it.
class CBrokenSerializer final : public ASerializerBase
{
public:
    // The type is matched by its address, so the descriptor has to outlive the serializer. `exact`
    // is what `CanSerialize` reports, and the manager ranks serializers by it.
    CBrokenSerializer(const TypeDescriptor* type, bool exact) : ASerializerBase(3), m_type(type), m_exact(exact) {}

    bool CanSerialize(const TypeDescriptor* type, bool& exact) const override
    {
        exact = m_exact;
        return type == m_type;
    }

    // A call without a buffer asks for the size and succeeds with 8 bytes; the call with a buffer
    // fails. A writer thus gets past the sizing and meets the error in the conversion itself.
    ErrorCode ToString(const TypeDescriptor*, const void*, std::size_t, void* text, std::size_t& bytes) const override
    {
        bytes = 8;
        return text ? ErrorCode::GenericError : kOk;
    }

    ErrorCode FromString(const TypeDescriptor*, const void*, std::size_t, void*, std::size_t&) const override
    {
        return ErrorCode::GenericError;
    }

private:
    const TypeDescriptor* m_type;
    bool m_exact;
};

class Conversions : public CStorageFixture
{
protected:
    // Writes the content, checks the stored form, and reads the content back in both ways.
    void ExpectStoredAs(const TypeDescriptor* type, const std::string& content, const RawValue& stored)
    {
        SCOPED_TRACE(testing::PrintToString(type->GetName()));
        // A test calls this repeatedly with the same name, so a REG_QWORD may follow a REG_DWORD.
        // `ResetWrongType` is there for the value that the call before has left.
        const NodeRef<IValue> value = Value(L"v", type, kCreate | AccessMask::ResetWrongType);
        EXPECT_TRUE(value->IsTypeCompatible(type));
        ASSERT_EQ(value->Write(content.data(), content.size()), kOk);
        EXPECT_EQ(Stored(), stored);

        // The string has one byte more than the read is told about. That last `#` must survive,
        // which shows that the read keeps to the given size.
        std::string read(content.size() + 1, '#');
        EXPECT_EQ(value->Read(read.data(), content.size()), kOk);
        EXPECT_EQ(read, content + '#');

        ReadBuffer buffer(m_allocator);
        ASSERT_EQ(ReadInto(*value, buffer), kOk);
        EXPECT_EQ(Content(buffer), content);
        // The buffer started empty, so its capacity shows what was allocated: exactly the content,
        // for instance 4 bytes for a float.
        EXPECT_EQ(buffer.capacity, content.size());
    }

    // `type_identity_t` keeps `Content` from being deduced, so it is `Described` unless it is
    // named. `<long double, double>` uses this to describe a long double while passing the bytes
    // of a double.
    template <class Described, class Content = Described>
    void ExpectStoredAs(std::type_identity_t<Content> content, const RawValue& stored)
    {
        ExpectStoredAs(GetTypeDescriptor<Described>(), BytesOf(content), stored);
    }
};

// The width of the type decides how many bits are set, and the sign is not extended: a char of -1
// is 0xFF and is stored as 255, a short of -1 as 65535. Types of up to four bytes become a
// REG_DWORD, those of eight bytes a REG_QWORD.
TEST_F(Conversions, NumbersAreStoredAsTheirBitsExtendedWithZeros)
{
    ExpectStoredAs<char>(-1, RawValue::Dword(255));
    ExpectStoredAs<signed char>(-2, RawValue::Dword(254));
    ExpectStoredAs<unsigned char>(200, RawValue::Dword(200));
    ExpectStoredAs<bool>(true, RawValue::Dword(1));
    ExpectStoredAs<short>(-1, RawValue::Dword(65535));
    ExpectStoredAs<unsigned short>(40000, RawValue::Dword(40000));
    ExpectStoredAs<NativeWideChar>(NativeWideChar{0x20AC}, RawValue::Dword(0x20AC));
    ExpectStoredAs<int>(-1, RawValue::Dword(0xFFFFFFFF));
    ExpectStoredAs<long>(-2, RawValue::Dword(0xFFFFFFFE));
    ExpectStoredAs<long long>(-2, {REG_QWORD, BytesOf(0xFFFFFFFFFFFFFFFE)});
    ExpectStoredAs<float>(1.5F, RawValue::Dword(0x3FC00000));
    ExpectStoredAs<double>(1.5, {REG_QWORD, BytesOf(0x3FF8000000000000)});
    ExpectStoredAs<long double, double>(1.5, {REG_QWORD, BytesOf(0x3FF8000000000000)});
}

TEST_F(Conversions, ABoolIsWhetherTheLowByteIsSet)
{
    // 256 is 0x100, whose low byte is zero, so it reads as 0 although the number is not zero. The
    // 9 that `byte` starts with is neither result, so a read that writes nothing fails the check.
    for (const auto& [stored, expected] : {std::pair(2, 1), {255, 1}, {256, 0}})
    {
        Put(RawValue::Dword(stored));
        std::uint8_t byte = 9;
        EXPECT_EQ(Value(L"v", GetTypeDescriptor<bool>())->Read(&byte, 1), kOk);
        EXPECT_EQ(byte, expected);
    }
}

TEST_F(Conversions, AnOversizedBufferIsReplacedWhenThereIsRoom)
{
    const NodeRef<IValue> value = Value(L"v", GetTypeDescriptor<short>());
    // A short needs 2 bytes. A buffer of 64 is exchanged for one of 2, while one of 3 is near
    // enough to be kept. When the new allocation fails, the 64 bytes stay in use and the read
    // still succeeds.
    for (const auto& [given, untilFailure, kept] : {std::tuple(64U, -1, 2U), {3U, -1, 3U}, {64U, 0, 64U}})
    {
        ReadBuffer buffer(m_allocator);
        buffer.data = m_allocator.Alloc(buffer.capacity = given);
        // Set only now, as the allocation of the given buffer would otherwise be the one that
        // fails.
        m_allocator.untilFailure = untilFailure;
        EXPECT_EQ(ReadInto(*value, buffer), kOk);
        EXPECT_EQ(buffer.capacity, kept);
    }
}

// The registry itself keeps the terminator that it finds behind a text.
TEST_F(Conversions, FloatsCanBeStoredAsText)
{
    // The mask of the tree decides the form of floats, so the tree is opened again before a value
    // is made.
    Reopen(kCreate | AccessMask::FloatsAsStrings);
    ExpectStoredAs<float>(1.5F, RawValue::Text(L"1.500000"));
    ExpectStoredAs<double>(-0.1, RawValue::Text(L"-0.100000"));
    ExpectStoredAs<long double, double>(2.25, RawValue::Text(L"2.250000"));
    ExpectStoredAs<float>(-std::numeric_limits<float>::infinity(), RawValue::Text(L"-inf"));
    ExpectStoredAs<double>(std::numeric_limits<double>::quiet_NaN(), RawValue::Text(L"nan"));
}

TEST_F(Conversions, ANumberWhoseTextIsTooLongIsRefused)
{
    Reopen(kCreate | AccessMask::FloatsAsStrings);
    const NodeRef<IValue> value = Value(L"v", GetTypeDescriptor<double>());
    // With six decimals, 5e23 takes 24 digits, a point and 6 more digits, which is 31 characters.
    // The minus sign makes it 32, and that one character is the difference between success and
    // refusal.
    const double longest = 5e23, tooLong = -5e23;
    EXPECT_EQ(value->Write(&longest, sizeof longest), kOk);
    const auto stored = Stored();
    EXPECT_EQ(value->Write(&tooLong, sizeof tooLong), ErrorCode::OutOfBounds);
    // The refused write must leave the earlier number in place.
    EXPECT_EQ(Stored(), stored);
}

TEST_F(Conversions, ATextWithoutANumberLeavesTheCallersValue)
{
    Reopen(kCreate | AccessMask::FloatsAsStrings);
    const NodeRef<IValue> value = Value(L"v", GetTypeDescriptor<float>());
    float number = 7;
    ReadBuffer buffer(m_allocator);
    // Nothing has been written yet. This read succeeds but leaves `number` at 7, while the read
    // into an allocated buffer delivers 0.0. The last check of the test covers this read and the
    // failing one together.
    EXPECT_EQ(value->Read(&number, sizeof number), kOk);
    ASSERT_EQ(ReadInto(*value, buffer), kOk);
    EXPECT_EQ(Content(buffer), BytesOf(0.0F));

    Put(RawValue::Text(L"loud"));
    EXPECT_EQ(value->Read(&number, sizeof number), ErrorCode::CannotRead);
    EXPECT_TRUE(m_output.Contains(L"CBuiltInCasterValue<float,class StorageSystem::Registry::CNativeValue>::Read"));
    EXPECT_EQ(number, 7);
}

TEST_F(Conversions, AGuidIsStoredAsText)
{
    const RawValue text = RawValue::Text(L"{703F89B6-57E8-4B2D-A4C1-F56E236D64FA}");
    ExpectStoredAs<Common::GUID>(kGuid, text);
    ExpectStoredAs<::GUID>(kGuid, text);

    const NodeRef<IValue> value = Value(L"v", GetTypeDescriptor<Common::GUID>());
    Common::GUID guid{};
    ReadBuffer buffer(m_allocator);
    // A GUID has 16 bytes; a buffer of 15 is refused.
    EXPECT_EQ(value->Read(&guid, sizeof guid - 1), ErrorCode::OutOfBounds);
    // The braces may be missing when a text is read, although writing adds them.
    Put(RawValue::Text(L"703F89B6-57E8-4B2D-A4C1-F56E236D64FA"));
    EXPECT_EQ(value->Read(&guid, sizeof guid), kOk);
    EXPECT_EQ(guid, kGuid);
    // Cleared, so that the check after the broken text shows that the failed read has stored no
    // part of it.
    guid = {};
    Put(RawValue::Text(L"{703F89B6"));
    EXPECT_EQ(value->Read(&guid, sizeof guid), ErrorCode::InvalidParameter);
    EXPECT_EQ(guid, Common::GUID{});

    // Neither an empty buffer nor one that a good text would replace is touched.
    EXPECT_EQ(ReadInto(*value, buffer), ErrorCode::InvalidParameter);
    EXPECT_EQ(buffer.data, nullptr);
    buffer.data = m_allocator.Alloc(buffer.capacity = 64);
    std::memcpy(buffer.data, "kept", buffer.size = 4);
    EXPECT_EQ(ReadInto(*value, buffer), ErrorCode::InvalidParameter);
    EXPECT_EQ(Content(buffer), "kept");
    EXPECT_EQ(buffer.capacity, 64U);
}

TEST_F(Conversions, AStructureIsStoredAsItsBytes)
{
    const TypeDescriptorImpl type(Structure(5));
    ExpectStoredAs(&type, "12345", {REG_BINARY, "12345"});

    const NodeRef<IValue> value = Value(L"v", &type);
    char content[5];
    // Six bytes are stored for a type of five. The caller's array cannot take them, so that read
    // fails, whereas a buffer that can be allocated to fit receives them.
    Put({REG_BINARY, "123456"});
    EXPECT_EQ(value->Read(content, sizeof content), ErrorCode::OutOfBounds);

    ReadBuffer buffer(m_allocator);
    ASSERT_EQ(ReadInto(*value, buffer), kOk);
    // Writing zero bytes is allowed even though the type has five, and it reads back as empty
    // content, not as an error.
    EXPECT_EQ(value->Write(content, 0), kOk);
    EXPECT_EQ(ReadInto(*value, buffer), kOk);
    EXPECT_EQ(buffer.size, 0U);
}

TEST_F(Conversions, AFailedSerializationWritesNothing)
{
    // The process-wide manager keeps the address of the serializer, and the serializer that of the
    // type. Both are static because locals would be gone while the manager still refers to them.
    static const TypeDescriptorImpl type(Structure(3));
    static const CBrokenSerializer serializer(&type, true);
    CSerializerManager::Instance().RegisterSerializer(serializer);

    Put(RawValue::Text(L"kept"));
    // The serializer gives a size of 8 and then fails to write the text. `kept` survives only if
    // the conversion is finished before the stored value is touched.
    EXPECT_EQ(Value(L"v", &type)->Write("abc", 3), ErrorCode::GenericError);
    EXPECT_EQ(Stored(), RawValue::Text(L"kept"));
}

TEST(Serializers, TheLatestWinsUnlessAnEarlierOneIsExact)
{
    const TypeDescriptor* guid = GetTypeDescriptor<::GUID>();
    const TypeDescriptorImpl structure(Structure(5));
    const CBrokenSerializer forGuid(guid, false), forStructure(&structure, false);
    CSerializerManager manager;
    // A new manager already holds the serializer for GUIDs, so adding it a second time is refused.
    EXPECT_EQ(manager.RegisterSerializer(CGuidSerializer::Instance()), ErrorCode::AlreadyExists);
    EXPECT_EQ(manager.RegisterSerializer(forGuid), kOk);
    EXPECT_EQ(manager.RegisterSerializer(forStructure), kOk);

    bool exact = false;
    // Two serializers accept this type. `forGuid` was registered later but is not exact, so the
    // earlier exact one is chosen.
    EXPECT_EQ(manager.FindSerializer(guid, &exact), &CGuidSerializer::Instance());
    EXPECT_TRUE(exact);
    EXPECT_EQ(manager.FindSerializer(&structure, &exact), &forStructure);
    EXPECT_FALSE(exact);
    // A type that no serializer accepts gives null, and a caller that does not care about
    // exactness may pass null for the flag.
    EXPECT_EQ(manager.FindSerializer(GetTypeDescriptor<unsigned char[8]>(), nullptr), nullptr);
}
} // namespace

/*
 * Creates, reads and writes registry values, chiefly the value "v" of the root, and checks what is
 * stored from outside the storage system. `Put` and `Stored` go straight to the hive, so a test
 * can plant content that the interface would not write and see the exact bytes it did write. Reads
 * take two routes: `Read` fills a block of fixed size, while `ReadInto` lets the value enlarge a
 * `ReadBuffer` that can be reused between reads. Replaced system calls simulate errors and changes
 * by others in the middle of an operation.
 */
#include "tests/storagesystem/StorageFixture.h"

using namespace Testing;
using testing::ElementsAreArray;

namespace
{
class Values : public CStorageFixture
{
protected:
    // These three are stored as REG_DWORD, REG_SZ and REG_MULTI_SZ.
    const TypeDescriptor* const m_number = GetTypeDescriptor<unsigned long>();
    const TypeDescriptor* const m_text = GetTypeDescriptor<wchar_t*>();
    const TypeDescriptor* const m_list = GetTypeDescriptor<wchar_t**>();
};

TEST_F(Values, AMissingValueIsCreatedWithItsDefault)
{
    // The default depends on the type: an empty text still has its terminator, and an empty list
    // consists of two of them, which makes four bytes.
    const std::pair<const TypeDescriptor*, RawValue> cases[] = {
        {m_text, RawValue::Text(L"")},
        {GetTypeDescriptor<void*>(), {REG_BINARY, ""}},
        {GetTypeDescriptor<unsigned int>(), RawValue::Dword(0)},
        {m_list, {REG_MULTI_SZ, std::string(4, '\0')}},
        {GetTypeDescriptor<unsigned long long>(), {REG_QWORD, std::string(8, '\0')}}};
    for (const auto& [type, stored] : cases)
    {
        // AllowMissing wins over Create: the opening succeeds but stores nothing. It has to come
        // before the plain opening, which does write the default.
        Value(L"v", type, kCreate | AccessMask::AllowMissing);
        EXPECT_EQ(Stored(), std::nullopt);
        Value(L"v", type);
        EXPECT_EQ(Stored(), stored);
        // The next case needs a missing value again, otherwise it would meet one of another type.
        m_root->DeleteValue(L"v");
    }
}

TEST_F(Values, TheCallersDefaultReplacesOnlyAMissingOrResetValue)
{
    // Returns what the registry holds after the opening, not what the value reads. The two bytes
    // of a short are stored as a four-byte REG_DWORD.
    const auto open = [&](short fallback) {
        NodeRef<IValue> value;
        EXPECT_EQ(m_root->OpenValue(L"v", value, kCreate | AccessMask::ResetWrongType, GetTypeDescriptor<short>(),
                                    &fallback, sizeof fallback),
                  kOk);
        return Stored();
    };
    EXPECT_EQ(open(5), RawValue::Dword(5));
    EXPECT_EQ(open(6), RawValue::Dword(5));
    // A text is the wrong type for a number, so ResetWrongType lets the third fallback replace it,
    // whereas the second one left the existing 5 alone.
    Put(RawValue::Text(L"longer than the probe's buffer"));
    EXPECT_EQ(open(7), RawValue::Dword(7));
    EXPECT_TRUE(m_output.Contains(L"WARNING: Registry value 'v' has unexpected type ID 1 (unsigned short *). "
                                  L"Trying to reset the value in order to store type unsigned long."));
}

TEST_F(Values, ARefusedOpeningSaysWhyAndChangesNothing)
{
    m_hive.Write(L"Root\\s", L"text", RawValue::Text(L"kept"));
    m_hive.Write(L"Root", L"none", {REG_NONE, "x"});
    // The columns are path, type, mask, expected error code and a part of the message. A missing
    // type can only be deduced from a stored value, and ResetWrongType together with Write alone
    // does not replace a value of another type.
    const std::tuple<const wchar_t*, const TypeDescriptor*, AccessMask, int, const wchar_t*> cases[] = {
        {L"s/v", m_number, AccessMask::Read, 14, L"RegTestValue: Value 's\\v' does not exist"},
        {L"s/text", m_number, kCreate, 5,
         L"'s\\text' cannot store type unsigned long: registry type already set to 1 (unsigned short *)."},
        {L"s/text", m_number, AccessMask::Write | AccessMask::ResetWrongType, 5, L"cannot store type"},
        {L"none", m_number, kCreate, 15, L"Value type 0 is not currently supported"},
        {L"s/text", nullptr, AccessMask::Write, 5, L"Registry key 's/text'. You must specify a data type."},
        {L"v", nullptr, AccessMask::AllowMissing, 5, L"Cannot deduce data type from Registry for value 'v'"},
        {L"v", GetTypeDescriptor<unsigned char[8]>(), kCreate, 15, L"Type unsigned char * is not supported"},
        {L"a|b:c", m_number, kCreate, 11, L"Path 'a|b:c' contains forbiden character ':'"},
        {L"v/", m_number, kCreate, 11, L"Unexpected trailing separator"},
        {nullptr, m_number, kCreate, 11, L"CheckAndSplit"}};
    for (const auto& [path, type, mask, code, text] : cases)
    {
        NodeRef<IValue> value;
        // Empties the recorded output, so that a message from an earlier case cannot satisfy this
        // one.
        m_output.Take();
        EXPECT_EQ(m_root->OpenValue(path, value, mask, type, nullptr, 0), static_cast<ErrorCode>(code)) << text;
        EXPECT_TRUE(m_output.Contains(text)) << text;
        EXPECT_FALSE(value);
    }
    EXPECT_EQ(m_hive.Read(L"Root\\s", L"text"), RawValue::Text(L"kept"));
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(Values, AFailedDefaultFailsTheOpening)
{
    const auto failing = OVERRIDE_IMPORT(RegSetKeyValueW, [](auto...) { return ERROR_ACCESS_DENIED; });
    const DWORD fallback = 1;
    // Both the caller's default and the built-in one have to be written, so each must pass the
    // write error on instead of handing out a value that is not stored.
    for (const DWORD* data : {&fallback, static_cast<const DWORD*>(nullptr)})
    {
        NodeRef<IValue> value;
        EXPECT_EQ(m_root->OpenValue(L"v", value, kCreate, m_number, data, sizeof fallback), ErrorCode::SystemError);
        EXPECT_FALSE(value);
    }
}

TEST_F(Values, WithoutATypeAValueTakesTheStoredOneAndInheritsNoWriting)
{
    Put(RawValue::Dword(3));
    // The root was opened with Create, yet the value inherits only reading. This is reported as a
    // message, not as an error.
    const NodeRef<IValue> value = Value(L"v", nullptr, AccessMask::Inherit);
    EXPECT_TRUE(m_output.Contains(L"All access rights could not be inherited when opening Registry value 'v'"));
    EXPECT_TRUE(value->IsTypeCompatible(GetTypeDescriptor<unsigned int>()));
    // Signedness matters even at equal size: the stored type is unsigned long, which matches
    // unsigned int but not int.
    EXPECT_FALSE(value->IsTypeCompatible(GetTypeDescriptor<int>()));

    DWORD number = 0;
    // The refused write would have stored 0, so reading 3 afterwards shows that nothing changed.
    EXPECT_EQ(value->Write(&number, sizeof number), ErrorCode::CannotWrite);
    EXPECT_EQ(value->Read(&number, sizeof number), kOk);
    EXPECT_EQ(number, 3U);
}

TEST_F(Values, ReadingNeedsTheRight)
{
    // Create is enough to store the default but does not include reading, and both ways to read
    // must check that.
    const NodeRef<IValue> value = Value(L"v", m_number, AccessMask::Create);
    DWORD number = 0;
    ReadBuffer buffer(m_allocator);
    EXPECT_EQ(value->Read(&number, sizeof number), ErrorCode::CannotRead);
    EXPECT_EQ(ReadInto(*value, buffer), ErrorCode::CannotRead);
}

TEST_F(Values, AKeptKeyIsNotReplacedByANewOneOfTheSameName)
{
    const NodeRef<IValue> kept = Value(L"s/v", m_number, kCreate | AccessMask::KeepKeyOpen);
    const NodeRef<IValue> plain = Value(L"s/v", m_number);
    DWORD number = 8;
    EXPECT_EQ(kept->Write(&number, sizeof number), kOk);
    EXPECT_EQ(m_hive.Read(L"Root\\s", L"v"), RawValue::Dword(8));

    // From here on the two values differ: `kept` holds a handle to the deleted key, while `plain`
    // looks up its path on each access.
    m_hive.DeleteKey(L"Root\\s");
    EXPECT_EQ(plain->Read(&number, sizeof number), ErrorCode::SystemError);
    // This write creates the key "s" again. It must precede the accesses through `kept`, which
    // have to fail although a key of that name exists once more.
    EXPECT_EQ(plain->Write(&number, sizeof number), kOk);
    EXPECT_EQ(kept->Read(&number, sizeof number), ErrorCode::SystemError);
    EXPECT_EQ(kept->Write(&number, sizeof number), ErrorCode::SystemError);
}

TEST_F(Values, WithoutAKeptKeyAValueFollowsItsPathToANewKey)
{
    const auto first = Value(L"sub/first", GetTypeDescriptor<DWORD>());
    m_hive.DeleteKey(L"Root\\sub");
    // The new key has the old name but is a different key, so the values can be reached only by
    // their path.
    m_hive.Write(L"Root\\sub", L"first", RawValue::Dword(1));
    m_hive.Write(L"Root\\sub", L"second", RawValue::Dword(2));

    DWORD number = 0;
    EXPECT_EQ(first->Read(&number, sizeof number), kOk);
    EXPECT_EQ(Value(L"sub/second", GetTypeDescriptor<DWORD>())->Write(&number, sizeof number), kOk);
    // The 1 read through `first` has replaced the 2, so both the read and the write reached the
    // new key.
    EXPECT_EQ(m_hive.Read(L"Root\\sub", L"second"), RawValue::Dword(1));
}

TEST_F(Values, ABufferGrowsToAPowerOfTwoAndNeverShrinks)
{
    const NodeRef<IValue> value = Value(L"v", m_text);
    ReadBuffer buffer(m_allocator);
    // The lengths exclude the terminator and a character takes two bytes. 31 characters need
    // exactly 64 bytes and still fit, 100 need 202 and get 256, and 5000 need 10002 and get 16384.
    // The shorter texts that follow keep this block.
    for (const auto& [length, capacity] :
         {std::pair(5U, 64U), {31U, 64U}, {100U, 256U}, {5000U, 16384U}, {300U, 16384U}, {0U, 16384U}})
    {
        const RawValue text = RawValue::Text(std::wstring(length, L'x'));
        ASSERT_EQ(value->Write(text.bytes.data(), text.bytes.size()), kOk);
        EXPECT_EQ(Stored(), text);
        ASSERT_EQ(ReadInto(*value, buffer), kOk);
        EXPECT_EQ(Content(buffer), text.bytes);
        EXPECT_EQ(buffer.capacity, capacity);
    }
}

TEST_F(Values, AValueThatGrowsDuringTheReadIsReadWhole)
{
    Put({REG_BINARY, std::string(1000, 'a')});
    const NodeRef<IValue> value = Value(L"v", GetTypeDescriptor<void*>());
    const RawValue grown{REG_BINARY, std::string(3000, 'b')};
    // The value changes right after each real call, so a size learned from the first call is out
    // of date by the next. The reader has to try again until the data fits.
    const auto growing = OVERRIDE_IMPORT(RegGetValueW, [&](auto real, auto... args) {
        const LSTATUS status = real(args...);
        Put(grown);
        return status;
    });
    ReadBuffer buffer(m_allocator);
    ASSERT_EQ(ReadInto(*value, buffer), kOk);
    EXPECT_EQ(Content(buffer), grown.bytes);
}

TEST_F(Values, AMalformedTextComesTerminated)
{
    const NodeRef<IValue> value = Value(L"v", m_text);
    // The lengths at which a buffer on the way is exactly full.
    for (const std::size_t length : {0, 3, 32, 256, 512})
    {
        const RawValue whole = RawValue::Text(std::wstring(length, L'x'));
        // The first tail leaves out just the terminator, and the second adds half a character.
        // Both must read as the whole text, with the odd byte dropped and a terminator added.
        for (const char* tail : {"", "!"})
        {
            Put({REG_SZ, whole.bytes.substr(0, length * sizeof(wchar_t)) + tail});
            ReadBuffer buffer(m_allocator);
            ASSERT_EQ(ReadInto(*value, buffer), kOk);
            EXPECT_EQ(Content(buffer), whole.bytes);
        }
    }

    Put({REG_SZ, Characters(L"abc")});
    // The dots make a missing terminator visible: the text would then read "abc.". Three
    // characters of room are refused because the added terminator needs a fourth.
    wchar_t text[] = L"....";
    EXPECT_EQ(value->Read(text, 3 * sizeof(wchar_t)), ErrorCode::SystemError);
    EXPECT_EQ(value->Read(text, 4 * sizeof(wchar_t)), kOk);
    EXPECT_STREQ(text, L"abc");
}

TEST_F(Values, ANumberOfTheWrongSizeOrTypeLeavesNoStrayBytes)
{
    const NodeRef<IValue> value = Value(L"v", m_number);
    // Two stored bytes give 0x102, so the upper half of the number, previously all ones, must be
    // cleared. A fifth byte or another type is refused, and the caller's number stays as it was.
    const std::tuple<RawValue, ErrorCode, DWORD> cases[] = {{{REG_DWORD, "\x02\x01"}, kOk, 0x102},
                                                            {{REG_DWORD, "12345"}, ErrorCode::SystemError, MAXDWORD},
                                                            {{REG_BINARY, "1234"}, ErrorCode::SystemError, MAXDWORD}};
    for (const auto& [stored, code, expected] : cases)
    {
        Put(stored);
        DWORD number = MAXDWORD;
        EXPECT_EQ(value->Read(&number, sizeof number), code);
        EXPECT_EQ(number, expected);
    }

    Put(RawValue::Dword(9));
    ReadBuffer buffer(m_allocator);
    // The block is too small for a number and must be replaced. It comes from the same allocator
    // that the buffer uses to free it. A number gets exactly four bytes, not the 64 that a short
    // text gets.
    buffer.data = m_allocator.Alloc(buffer.capacity = 2);
    ASSERT_EQ(ReadInto(*value, buffer), kOk);
    EXPECT_EQ(Content(buffer), BytesOf(9UL));
    EXPECT_EQ(buffer.capacity, 4U);
}

TEST_F(Values, AFailedReadKeepsTheTextInTheBuffer)
{
    Put(RawValue::Text(L"cached"));
    const NodeRef<IValue> value = Value(L"v", m_text);
    ReadBuffer buffer(m_allocator);
    ASSERT_EQ(ReadInto(*value, buffer), kOk);

    // The content is as large as the buffer, so a read that copied it before checking the type
    // would overwrite the cached text completely.
    Put({REG_BINARY, std::string(buffer.capacity, 'x')});
    EXPECT_EQ(ReadInto(*value, buffer), ErrorCode::SystemError);
    // Lifts the type restriction of the system call, which then delivers the binary data
    // successfully. Now the value's own check has to notice the wrong type, hence the different
    // error code.
    const auto lenient =
        OVERRIDE_IMPORT(RegGetValueW, [](auto real, HKEY key, auto path, auto name, DWORD, auto... rest) {
            return real(key, path, name, RRF_RT_ANY, rest...);
        });
    EXPECT_EQ(ReadInto(*value, buffer), ErrorCode::ThirdPartyError);
    EXPECT_TRUE(m_output.Contains(L"CVarSizeIOHandler<1>::ReadRealloc: Registry value 'v' was corrupted by a rude"));
    EXPECT_EQ(Content(buffer), RawValue::Text(L"cached").bytes);
}

TEST_F(Values, AListIsWrittenUpToItsFirstEmptyText)
{
    const NodeRef<IValue> value = Value(L"v", m_list);
    // An empty text would end the list when it is read back, so writing stops there and "lost" is
    // not stored. The end comes from the array itself, which is why the size passed is 0.
    const wchar_t* const texts[] = {L"one", L"two", L"", L"lost", nullptr};
    EXPECT_EQ(value->Write(texts, 0), kOk);
    EXPECT_EQ(Stored(), (RawValue{REG_MULTI_SZ, Characters(L"one\0two\0\0")}));
    EXPECT_EQ(value->Write(nullptr, 0), kOk);
    // A null array is an empty list and stores a single terminator, one fewer than the default of
    // a missing list.
    EXPECT_EQ(Stored(), (RawValue{REG_MULTI_SZ, Characters(L"\0")}));
    // A list can be read only into a buffer that may grow, not into a block of fixed size.
    EXPECT_EQ(value->Read(nullptr, 0), ErrorCode::NotSupported);
}

TEST_F(Values, AListIsReadAsAnArrayHoweverItEnds)
{
    const NodeRef<IValue> value = Value(L"v", m_list);
    // Missing terminators and half a character at the end do not lose the last text, but an empty
    // text in the middle ends the list early.
    const std::pair<std::string, std::vector<std::wstring>> cases[] = {{Characters(L"a\0bc\0\0"), {L"a", L"bc"}},
                                                                       {Characters(L"a\0bc"), {L"a", L"bc"}},
                                                                       {Characters(L"a\0bc") + "!", {L"a", L"bc"}},
                                                                       {Characters(L"a\0\0lost\0\0"), {L"a"}},
                                                                       {"", {}}};
    ReadBuffer buffer(m_allocator);
    for (const auto& [stored, expected] : cases)
    {
        Put({REG_MULTI_SZ, stored});
        ASSERT_EQ(ReadInto(*value, buffer), kOk);
        // The buffer begins with an array of pointers to the texts, closed by a null pointer. For
        // an empty list the first entry is already null.
        const auto* array = static_cast<wchar_t**>(buffer.data);
        EXPECT_THAT(std::vector<std::wstring>(array, array + expected.size()), ElementsAreArray(expected));
        EXPECT_EQ(array[expected.size()], nullptr);
        // For a list the reported size is that of the whole block, even when a smaller list reuses
        // a larger one.
        EXPECT_EQ(buffer.size, buffer.capacity);
    }
}
} // namespace

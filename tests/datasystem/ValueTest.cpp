#include "tests/datasystem/TreeFixture.h"

#include <cmath>
#include <thread>

namespace Testing
{
namespace
{
class ValueTest : public CTreeFixture
{
protected:
    std::optional<RawValue> Stored(const IModel& value) { return m_hive.Read(KeyOf(g_watched), StoredName(value)); }
    void Put(const IModel& value, const RawValue& raw) { m_hive.Write(KeyOf(g_watched), StoredName(value), raw); }

    std::string BlobContent()
    {
        std::size_t size = 0;
        const void* data = Value<Blob>(L"Watched.data").GetValue(size);
        return {static_cast<const char*>(data), size};
    }
};

constexpr EDataSystemFlags kManual = EDataSystemFlags::NoAutoUpdate;

TEST(ModelTest, AnswersTheInterfacesAndBoundsOfItsKind)
{
    EXPECT_EQ(Common::FindInterface<IModel>(g_root), &g_root);
    EXPECT_EQ(Common::FindInterface<IValueModel>(g_root), nullptr);
    EXPECT_EQ(Common::FindInterface<IStoreModel>(g_count), nullptr);
    EXPECT_STREQ(g_length.GetType()->GetName(), L"unsigned long");
    EXPECT_STREQ(g_text.GetType()->GetName(), L"unsigned short *");

    std::size_t size = 99;
    EXPECT_EQ(g_data.GetMin(size), nullptr);
    EXPECT_EQ(size, 99u);
    EXPECT_TRUE(*static_cast<const bool*>(g_on.GetMax(size)));
    EXPECT_EQ(size, 1u);
}

TEST_F(ValueTest, TheFirstOpeningStoresEveryDefaultAndResetsWrongTypes)
{
    Put(g_count, RawValue::Text(L"seven"));
    Open();
    EXPECT_EQ(Stored(g_count), RawValue::Dword(5));
    EXPECT_EQ(Stored(g_length), RawValue::Dword(7));
    EXPECT_EQ(Stored(g_ratio), RawValue::Dword(0x3F000000));
    EXPECT_EQ(Stored(g_stamp), (RawValue{REG_QWORD, std::string("\0\0\0\0\0\1\0\0", 8)}));
    EXPECT_EQ(Stored(g_on), RawValue::Dword(1));
    EXPECT_EQ(Stored(g_text), RawValue::Text(L"hello"));
    EXPECT_EQ(Stored(g_data), (RawValue{REG_BINARY, "abc"}));
    EXPECT_EQ(m_hive.Read(KeyOf(g_polled) + L"\\" + StoredName(g_inner), StoredName(g_slot, 1)), RawValue::Dword(21));
}

TEST_F(ValueTest, EveryTypeComesBackAfterReopening)
{
    Open();
    EXPECT_EQ(Value(L"Watched.count").SetValue(10), kOk);
    EXPECT_EQ(Value<unsigned long>(L"Watched.length").SetValue(100), kOk);
    EXPECT_EQ(Value<float>(L"Watched.ratio").SetValue(-0.15f), kOk);
    EXPECT_EQ(Value<unsigned long long>(L"Watched.stamp").SetValue(UINT64_MAX), kOk);
    EXPECT_EQ(Value<bool>(L"Watched.on").SetValue(false), kOk);
    EXPECT_EQ(Value<WideString>(L"Watched.text").SetValue(L"ab"), kOk);
    EXPECT_EQ(Value<Blob>(L"Watched.data").SetValue("12345", 5), kOk);

    Open();
    EXPECT_EQ(*Value(L"Watched.count").GetValue(), 10u);
    EXPECT_EQ(*Value<unsigned long>(L"Watched.length").GetValue(), 100u);
    EXPECT_EQ(*Value<float>(L"Watched.ratio").GetValue(), -0.15f);
    EXPECT_EQ(*Value<unsigned long long>(L"Watched.stamp").GetValue(), UINT64_MAX);
    EXPECT_FALSE(*Value<bool>(L"Watched.on").GetValue());
    EXPECT_STREQ(Value<WideString>(L"Watched.text").GetValue(), L"ab");
    EXPECT_EQ(BlobContent(), "12345");
    EXPECT_EQ(Common::FindInterface<ITypedValue<unsigned int>>(Item(L"Watched.length")), nullptr);
}

TEST_F(ValueTest, WritesFollowTheRangePolicy)
{
    using enum EDataSystemFlags;
    struct Case
    {
        EDataSystemFlags policy;
        float value;
        ErrorCode result;
        float stored;
    };
    for (const Case& test : {Case{None, 1, kOk, 1}, Case{None, -1, kOk, -1}, Case{None, 2, ErrorCode::OutOfBounds, 0},
                             Case{None, -2, ErrorCode::OutOfBounds, 0}, Case{None, NAN, ErrorCode::OutOfBounds, 0},
                             Case{WriteUnchecked, 2, kOk, 2}, Case{WriteClamped, 2, kOk, 1},
                             Case{WriteClamped, NAN, kOk, -1}, Case{WriteNothing, 1, kOk, 0}})
    {
        SCOPED_TRACE(testing::Message() << test.value << " with flags " << ToBits(test.policy));
        Put(g_ratio, RawValue::Dword(0));
        Open(test.policy | NoClampOnRead | kManual);
        EXPECT_EQ(Value<float>(L"Watched.ratio").SetValue(test.value), test.result);
        EXPECT_EQ(*Value<float>(L"Watched.ratio").GetValue(), test.stored);
    }
}

TEST_F(ValueTest, ReadsAreClampedIntoTheRange)
{
    Put(g_count, RawValue::Dword(0xFFFFFFFF));
    Put(g_ratio, RawValue::Dword(0x7FC00000));
    Open();
    EXPECT_EQ(*Value(L"Watched.count").GetValue(), 10u);
    EXPECT_EQ(*Value<float>(L"Watched.ratio").GetValue(), -1);
}

TEST_F(ValueTest, ACachedReadMakesNoRegistryCall)
{
    Open();
    // The lock keeps the updates away.
    const CScopedLock lock(m_tree->GetLock());
    Value(L"Watched.count").GetValue();
    ASSERT_EQ(Value(L"Watched.count").SetValue(8), kOk);

    int reads = 0;
    const auto counting =
        OVERRIDE_IMPORT(RegGetValueW, [&](auto real, auto... args) { return ++reads, real(args...); });
    EXPECT_EQ(*Value(L"Watched.count").GetValue(), 8u);
    EXPECT_STREQ(Value<WideString>(L"Watched.text").GetValue(), L"hello");
    EXPECT_EQ(reads, 0);
    Value(L"Polled.count").GetValue();
    EXPECT_EQ(reads, 1);
}

// An update on a pool thread replaces the cache that a read or a write uses.
TEST_F(ValueTest, EveryStorageCallOfAReadOrAWriteHoldsTheTreeLock)
{
    Open(kManual);
    int calls = 0;
    int unlocked = 0;
    const auto check = [&] {
        bool free = false;
        std::thread([&] {
            free = m_tree->GetLock().TryLock();
            if (free)
                m_tree->GetLock().Unlock();
        }).join();
        ++calls;
        unlocked += free ? 1 : 0;
    };
    const auto reading = OVERRIDE_IMPORT(RegGetValueW, [&](auto real, auto... args) { return check(), real(args...); });
    const auto writing =
        OVERRIDE_IMPORT(RegSetKeyValueW, [&](auto real, auto... args) { return check(), real(args...); });

    EXPECT_EQ(*Value(L"Watched.count").GetValue(), 5u);
    EXPECT_EQ(Value(L"Watched.count").SetValue(6), kOk);
    EXPECT_STREQ(Value<WideString>(L"Watched.text").GetValue(), L"hello");
    EXPECT_EQ(Value<WideString>(L"Watched.text").SetValue(L"x"), kOk);
    EXPECT_EQ(BlobContent(), "abc");
    EXPECT_EQ(Value<Blob>(L"Watched.data").SetValue("x", 1), kOk);
    EXPECT_GE(calls, 6);
    EXPECT_EQ(unlocked, 0);
}

TEST_F(ValueTest, WithoutUpdatesEveryReadAsksTheStorageAndAFailedOneKeepsTheContent)
{
    Open(kManual);
    for (const bool wrongTypes : {false, true})
    {
        Put(g_count, wrongTypes ? RawValue::Text(L"x") : RawValue::Dword(9));
        Put(g_text, wrongTypes ? RawValue{REG_BINARY, std::string(500, 'x')} : RawValue::Text(std::wstring(200, 'y')));
        EXPECT_EQ(*Value(L"Watched.count").GetValue(), 9u);
        EXPECT_EQ(Value<WideString>(L"Watched.text").GetValue(), std::wstring(200, 'y'));
    }
}

TEST_F(ValueTest, InLocalModeAWriteShowsOnlyAfterAnUpdate)
{
    Open(EDataSystemFlags::LocalOn);
    const CScopedLock lock(m_tree->GetLock());
    auto& count = Value(L"Watched.count");
    count.GetValue();
    ASSERT_EQ(count.SetValue(8), kOk);
    EXPECT_EQ(*count.GetValue(), 5u);
    ASSERT_EQ(Store(L"Watched").Update(), kOk);
    EXPECT_EQ(*count.GetValue(), 8u);
}

TEST_F(ValueTest, TextsAndBlobsTakeNullAndTheirOwnContent)
{
    Open();
    const CScopedLock lock(m_tree->GetLock());
    auto& text = Value<WideString>(L"Watched.text");
    ASSERT_EQ(text.SetValue((std::wstring(100, 'a') + L"tail").c_str()), kOk);
    ASSERT_EQ(text.SetValue(text.GetValue() + 100), kOk);
    EXPECT_STREQ(text.GetValue(), L"tail");
    ASSERT_EQ(text.SetValue(nullptr), kOk);
    EXPECT_STREQ(text.GetValue(), L"");
    EXPECT_EQ(Stored(g_text), (RawValue{REG_SZ, ""}));

    auto& blob = Value<Blob>(L"Watched.data");
    EXPECT_EQ(blob.SetValue(nullptr, 100), ErrorCode::InvalidParameter);
    EXPECT_EQ(BlobContent(), "abc");
    EXPECT_EQ(blob.SetValue(nullptr, 0), kOk);
    EXPECT_EQ(BlobContent(), "");
}

TEST_F(ValueTest, AFailedWriteLeavesTheCache)
{
    Open();
    Value(L"Watched.count").GetValue();
    const auto failing = OVERRIDE_IMPORT(RegSetKeyValueW, [](auto, auto...) { return ERROR_ACCESS_DENIED; });
    EXPECT_EQ(Value(L"Watched.count").SetValue(8), ErrorCode::SystemError);
    EXPECT_EQ(Value<Blob>(L"Watched.data").SetValue("x", 1), ErrorCode::SystemError);
    EXPECT_EQ(*Value(L"Watched.count").GetValue(), 5u);
    EXPECT_EQ(BlobContent(), "abc");
}
} // namespace
} // namespace Testing

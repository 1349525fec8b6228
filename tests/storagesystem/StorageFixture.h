#pragma once

#include "storagesystem/registry/RegistryStorageSystem.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/RedirectedHive.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstring>

namespace Testing
{
using namespace StorageSystem;

inline constexpr ErrorCode kOk = ErrorCode::NoError;
inline constexpr AccessMask kCreate = AccessMask::Read | AccessMask::Create;

template <class T>
std::string BytesOf(const T& value)
{
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The characters of the literal, without the terminator that the compiler adds.
template <std::size_t Size>
std::string Characters(const wchar_t (&text)[Size])
{
    return BytesOf(text).substr(0, (Size - 1) * sizeof(wchar_t));
}

// Counts its blocks, fills them with rubbish, notices a write behind one, and fails on demand.
class CCountingAllocator final : public IAllocator
{
public:
    void* Alloc(std::size_t bytes) override
    {
        if (untilFailure-- == 0)
            return nullptr;
        auto* start = new char[sizeof bytes + bytes + kGuard.size()];
        std::memcpy(start, &bytes, sizeof bytes);
        std::memset(start + sizeof bytes, '7', bytes);
        kGuard.copy(start + sizeof bytes + bytes, kGuard.size());
        ++blocks;
        return start + sizeof bytes;
    }

    void Free(void* block) override
    {
        std::size_t bytes = 0;
        char* start = static_cast<char*>(block) - sizeof bytes;
        std::memcpy(&bytes, start, sizeof bytes);
        EXPECT_EQ(std::string_view(start + sizeof bytes + bytes, kGuard.size()), kGuard);
        delete[] start;
        --blocks;
    }

    std::atomic<int> blocks = 0;
    // How many allocations succeed before one fails; negative for all.
    std::atomic<int> untilFailure = -1;

private:
    static constexpr std::string_view kGuard = "guarded!";
};

class CReleaseCounter final : public IFinalReleaseHandler
{
public:
    void OnFinalRelease(IStorageSystem& /*system*/) override { ++releases; }

    std::atomic<int> releases = 0;
};

// A storage system on the key "Root" of a throwaway hive. No test may leave a block or a node behind.
class CStorageFixture : public testing::Test
{
protected:
    void SetUp() override { Reopen(kCreate); }

    void TearDown() override
    {
        m_root.Reset();
        EXPECT_EQ(m_handler.releases, m_openings);
        EXPECT_EQ(m_allocator.blocks, 0);
    }

    Registry::StorageSystemParams Params()
    {
        return {HKEY_LOCAL_MACHINE, L"Root", 0, nullptr, m_allocator, Registry::StorageFlags::None};
    }

    void Reopen(AccessMask mask)
    {
        ASSERT_EQ(Registry::OpenStorageSystem(Params(), m_root, mask, &m_handler, false), kOk);
        ++m_openings;
    }

    NodeRef<IStore> Store(const wchar_t* path, AccessMask mask = kCreate)
    {
        NodeRef<IStore> store;
        if (Failed(m_root->OpenStore(path, store, mask)))
            throw std::runtime_error("the store did not open");
        return store;
    }

    NodeRef<IValue> Value(const wchar_t* path, const TypeDescriptor* type, AccessMask mask = kCreate)
    {
        NodeRef<IValue> value;
        if (Failed(m_root->OpenValue(path, value, mask, type, nullptr, 0)))
            throw std::runtime_error("the value did not open");
        return value;
    }

    // The value "v" of the root, as another process sees it.
    void Put(const RawValue& value) { m_hive.Write(L"Root", L"v", value); }
    std::optional<RawValue> Stored() { return m_hive.Read(L"Root", L"v"); }

    static ErrorCode ReadInto(IValue& value, ReadBuffer& buffer)
    {
        return value.ReadRealloc(buffer.data, buffer.capacity, &buffer.size);
    }

    static std::string Content(const ReadBuffer& buffer) { return {static_cast<char*>(buffer.data), buffer.size}; }

    CRedirectedHive m_hive{HKEY_LOCAL_MACHINE};
    CDebugOutput m_output;
    CCountingAllocator m_allocator;
    CReleaseCounter m_handler;
    int m_openings = 0;
    NodeRef<IStorageSystem> m_root;
};
} // namespace Testing

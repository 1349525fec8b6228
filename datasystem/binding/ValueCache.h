#pragma once

#include "datasystem/binding/StorageSystemValueDelegate.h"

namespace DataSystem
{
// The content of a value of fixed size. `Get` and `Set` take the tree lock.
template <class T>
class CValueCache final : public CStorageSystemValueDelegate
{
public:
    using CStorageSystemValueDelegate::CStorageSystemValueDelegate;

    const T& Get()
    {
        const CScopedLock lock(GetLock());
        if (MustRead(m_cached) && !Failed(Read(&m_content, sizeof m_content)))
            m_cached = true;
        return m_content;
    }

    ErrorCode Set(T value)
    {
        const CScopedLock lock(GetLock());
        if (const ErrorCode code = Write(BytesOf(value)); Failed(code))
            return code;
        if (HasAny(GetCacheMode(), EValueCacheMode::KeepWritten))
            m_content = value;
        return ErrorCode::NoError;
    }

    ErrorCode Refresh(bool& changed) override
    {
        const T before = m_content;
        if (const ErrorCode code = Read(&m_content, sizeof m_content); Failed(code))
            return code;
        changed = m_content != before;
        return ErrorCode::NoError;
    }

private:
    T m_content{};
    bool m_cached = false;
};

// The content of a text or a blob, in a block of the storage system's allocator.
template <>
class CValueCache<Blob> final : public CStorageSystemValueDelegate
{
public:
    using CStorageSystemValueDelegate::CStorageSystemValueDelegate;

    Blob Get();
    // `OutOfMemory` means that the storage has the new content and the cache the old.
    ErrorCode Set(Blob bytes);

    // An unchanged content keeps its block.
    ErrorCode Refresh(bool& changed) override;
    void Uninitialize() override;

private:
    struct Buffer
    {
        StorageSystem::Allocated<std::byte> block;
        std::size_t capacity = 0;
        std::size_t size = 0;
    };

    ErrorCode ReadInto(Buffer& buffer);
    ErrorCode Keep(Blob bytes);

    Buffer m_content;
};
} // namespace DataSystem

#include "datasystem/binding/ValueCache.h"

#include <algorithm>
#include <cstring>

namespace DataSystem
{
Blob CValueCache<Blob>::Get()
{
    const CScopedLock lock(GetLock());
    if (MustRead(m_content.block != nullptr))
        ReadInto(m_content);
    return {m_content.block.get(), m_content.size};
}

ErrorCode CValueCache<Blob>::Set(Blob bytes)
{
    const CScopedLock lock(GetLock());
    if (const ErrorCode code = Write(bytes); Failed(code))
        return code;
    return GetCacheMode() == EValueCacheMode::None ? ErrorCode::NoError : Keep(bytes);
}

ErrorCode CValueCache<Blob>::Refresh(bool& changed)
{
    Buffer fresh;
    if (const ErrorCode code = ReadInto(fresh); Failed(code))
        return code;

    const std::byte* kept = m_content.block.get();
    changed = !kept || !std::equal(kept, kept + m_content.size, fresh.block.get(), fresh.block.get() + fresh.size);
    if (changed)
        m_content = std::move(fresh);
    return ErrorCode::NoError;
}

void CValueCache<Blob>::Uninitialize()
{
    m_content = {};
    CStorageSystemValueDelegate::Uninitialize();
}

ErrorCode CValueCache<Blob>::ReadInto(Buffer& buffer)
{
    StorageSystem::IValue* value = GetOpenedValue();
    if (!value)
        return ErrorCode::InvalidOperation;

    void* block = buffer.block.release();
    const ErrorCode code = value->ReadRealloc(block, buffer.capacity, &buffer.size);
    buffer.block = {static_cast<std::byte*>(block), {&StorageSystem::GetAllocator(*value)}};
    return code;
}

ErrorCode CValueCache<Blob>::Keep(Blob bytes)
{
    // No data is kept as zeros, which read as an empty text.
    static constexpr std::byte kZeros[16] = {};
    const Blob source = bytes.size == 0 ? Blob{kZeros, sizeof kZeros} : bytes;

    // The source may lie in the present block, which therefore stays until the copy is made.
    StorageSystem::Allocated<std::byte> other;
    if (m_content.capacity < source.size || source.size < m_content.capacity / 2)
        other = StorageSystem::Allocate<std::byte>(StorageSystem::GetAllocator(*GetOpenedValue()), source.size);
    if (other)
    {
        m_content.block.swap(other);
        m_content.capacity = source.size;
    }
    if (m_content.capacity < source.size)
        return ErrorCode::OutOfMemory;

    std::memmove(m_content.block.get(), source.data, source.size);
    m_content.size = bytes.size;
    return ErrorCode::NoError;
}
} // namespace DataSystem

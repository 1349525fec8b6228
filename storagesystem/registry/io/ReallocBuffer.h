#pragma once

#include "foundation/win32/Heap.h"
#include "storagesystem/Allocator.h"

namespace StorageSystem::Registry
{
// The caller's side of a `ReadRealloc`.
class CReallocBuffer
{
public:
    CReallocBuffer(IAllocator& allocator, void*& buffer, std::size_t& capacity, std::size_t* size)
        : m_allocator(allocator), m_buffer(buffer), m_capacity(capacity), m_size(size)
    {
    }

    void* Data() const { return m_buffer; }
    std::size_t Capacity() const { return m_buffer ? m_capacity : 0; }
    bool Holds(std::size_t bytes) const { return m_buffer && bytes <= m_capacity; }

    // Frees the buffer and takes a block of the same allocator in its place.
    void Replace(void* block, std::size_t capacity)
    {
        if (m_buffer)
            m_allocator.Free(m_buffer);
        m_buffer = block;
        m_capacity = capacity;
    }

    // Replaces the buffer by a new, uninitialised one. False, with nothing changed, when there is no room.
    bool Reallocate(std::size_t capacity)
    {
        void* block = m_allocator.Alloc(capacity);
        if (block)
            Replace(block, capacity);
        return block != nullptr;
    }

    void SetSize(std::size_t bytes)
    {
        if (m_size)
            *m_size = bytes;
    }

    // The buffer must hold that many bytes.
    void Assign(const void* data, std::size_t bytes)
    {
        MemCopy(m_buffer, data, bytes);
        SetSize(bytes);
    }

private:
    IAllocator& m_allocator;
    void*& m_buffer;
    std::size_t& m_capacity;
    std::size_t* m_size;
};
} // namespace StorageSystem::Registry

#include "foundation/win32/Heap.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace
{
// The start of an aligned block is kept right before the address that is handed out.
constexpr std::size_t kHeaderSize = sizeof(void*);
} // namespace

void* HeapAllocate(std::size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size);
}

bool HeapRelease(void* block)
{
    return HeapFree(GetProcessHeap(), 0, block) != FALSE;
}

void* AlignedHeapAlloc(std::size_t size, std::size_t alignment)
{
    const std::size_t overhead = kHeaderSize + alignment - 1;
    if (overhead < alignment || size > SIZE_MAX - overhead)
        return nullptr;
    void* block = HeapAllocate(size + overhead);
    if (!block)
        return nullptr;

    std::byte* address = static_cast<std::byte*>(block) + kHeaderSize;
    address += (alignment - reinterpret_cast<std::uintptr_t>(address) % alignment) % alignment;
    MemCopy(address - kHeaderSize, &block, kHeaderSize);
    return address;
}

void AlignedHeapFree(void* address)
{
    void* block = nullptr;
    if (address)
        MemCopy(&block, static_cast<std::byte*>(address) - kHeaderSize, kHeaderSize);
    HeapRelease(block);
}

void* MemCopy(void* destination, const void* source, std::size_t size)
{
    return size == 0 ? destination : std::memcpy(destination, source, size);
}

#pragma once

#include <cstddef>

// Blocks of the process heap. Allocations answer null when there is no room; the releases accept null.

void* HeapAllocate(std::size_t size);
bool HeapRelease(void* block);

// The alignment is at least 1 and need not be a power of two.
void* AlignedHeapAlloc(std::size_t size, std::size_t alignment);
void AlignedHeapFree(void* address);

void* MemCopy(void* destination, const void* source, std::size_t size);

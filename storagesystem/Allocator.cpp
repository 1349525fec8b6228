#include "storagesystem/Allocator.h"

#include "foundation/win32/Heap.h"
#include "storagesystem/Interfaces.h"

namespace StorageSystem
{
CDefaultAllocator& CDefaultAllocator::Instance()
{
    static constinit CDefaultAllocator instance;
    return instance;
}

void* CDefaultAllocator::Alloc(std::size_t bytes)
{
    constexpr std::size_t kAlignment = 32;
    return AlignedHeapAlloc(bytes, kAlignment);
}

void CDefaultAllocator::Free(void* block)
{
    AlignedHeapFree(block);
}

IAllocator& GetAllocator(INode& node)
{
    return node.GetStorageSystem().GetProperties().GetAllocator();
}
} // namespace StorageSystem

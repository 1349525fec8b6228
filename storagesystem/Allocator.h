#pragma once

#include <cstddef>
#include <memory>

namespace StorageSystem
{
class INode;

// Owns every buffer that crosses the interfaces of one storage system, and outlives it. Called on any thread.
class IAllocator
{
public:
    // Null when there is no room.
    virtual void* Alloc(std::size_t bytes) = 0;
    virtual void Free(void* block) = 0;

protected:
    ~IAllocator() = default;
};

// Blocks of the process heap, aligned to 32 bytes. `Free` accepts null.
class CDefaultAllocator final : public IAllocator
{
public:
    static CDefaultAllocator& Instance();

    void* Alloc(std::size_t bytes) override;
    void Free(void* block) override;
};

// The allocator of the node's storage system.
IAllocator& GetAllocator(INode& node);

struct AllocatorDeleter
{
    void operator()(void* block) const { allocator->Free(block); }

    IAllocator* allocator = nullptr;
};

// The one owner of a block of an allocator.
template <class T>
using Allocated = std::unique_ptr<T[], AllocatorDeleter>;

// Empty when there is no room. The elements are not initialised.
template <class T>
Allocated<T> Allocate(IAllocator& allocator, std::size_t count)
{
    return Allocated<T>(static_cast<T*>(allocator.Alloc(count * sizeof(T))), {&allocator});
}

// The three arguments of `IValue::ReadRealloc`, with the block freed at the end of the scope.
struct ReadBuffer
{
    explicit ReadBuffer(IAllocator& owner) : allocator(owner) {}
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    ~ReadBuffer()
    {
        if (data)
            allocator.Free(data);
    }

    IAllocator& allocator;
    void* data = nullptr;
    std::size_t capacity = 0;
    std::size_t size = 0;
};
} // namespace StorageSystem

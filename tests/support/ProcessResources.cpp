#include "tests/support/ProcessResources.h"

#include "foundation/win32/UniqueHandle.h"

#include <tlhelp32.h>

#include <cstdint>
#include <vector>

namespace Testing
{
namespace
{
// Wine answers 0 to `GetProcessHandleCount`, and asking it for the handles of the whole system crashes its server when
// another process of the prefix holds none at that moment. Handles are numbered from 4 in steps of 4, lowest first.
std::size_t CountHandles()
{
    constexpr std::uintptr_t kStep = 4;
    constexpr std::uintptr_t kLastProbed = kStep << 16;
    std::size_t count = 0;
    DWORD flags = 0;
    for (std::uintptr_t value = kStep; value <= kLastProbed; value += kStep)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    return count;
}

std::size_t CountThreads()
{
    const UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    std::size_t count = 0;
    for (BOOL more = Thread32First(snapshot.Get(), &thread); more; more = Thread32Next(snapshot.Get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

std::size_t CountHeapBytes()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    GetProcessHeaps(heaps.size(), heaps.data());
    std::size_t bytes = 0;
    for (const HANDLE heap : heaps)
    {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        HeapUnlock(heap);
    }
    return bytes;
}
} // namespace

ProcessResources MeasureProcess()
{
    return {CountHandles(), CountThreads(), CountHeapBytes()};
}
} // namespace Testing

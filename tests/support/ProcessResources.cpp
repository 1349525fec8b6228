#include "tests/support/ProcessResources.h"

#include "foundation/win32/UniqueHandle.h"

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Testing
{
namespace
{
// Wine answers 0 to `GetProcessHandleCount`.
std::size_t CountHandles()
{
    constexpr auto kBufferTooSmall = static_cast<NTSTATUS>(0xC0000004);
    std::vector<BYTE> buffer(1 << 16);
    NTSTATUS status = kBufferTooSmall;
    while ((status = NtQuerySystemInformation(SystemHandleInformation, buffer.data(), buffer.size(), nullptr)) ==
           kBufferTooSmall)
        buffer.resize(2 * buffer.size());
    if (!NT_SUCCESS(status))
        throw std::runtime_error("the handles cannot be listed");
    const auto* list = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    const SYSTEM_HANDLE_ENTRY* first = list->Handle;
    return std::count_if(first, first + list->Count,
                         [](const auto& entry) { return entry.OwnerPid == GetCurrentProcessId(); });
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

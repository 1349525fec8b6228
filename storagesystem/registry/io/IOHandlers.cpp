#include "storagesystem/registry/io/IOHandlers.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/io/ReallocBuffer.h"

#include <algorithm>
#include <bit>

namespace StorageSystem::Registry
{
namespace
{
// Drops half a character and adds a missing terminator. The new size may exceed the capacity; nothing is added then.
DWORD TerminateText(void* buffer, DWORD bytes, DWORD capacity)
{
    auto* text = static_cast<wchar_t*>(buffer);
    const std::size_t length = bytes / sizeof(wchar_t);
    if (length > 0 && text[length - 1] == L'\0')
        return length * sizeof(wchar_t);
    if (length < capacity / sizeof(wchar_t))
        text[length] = L'\0';
    return (length + 1) * sizeof(wchar_t);
}

std::size_t CapacityFor(std::size_t bytes)
{
    constexpr std::size_t kMinimumCapacity = 64;
    return std::max(std::bit_ceil(bytes), kMinimumCapacity);
}
} // namespace

LSTATUS RegSetKeyValueHelper(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
                             DWORD bytes)
{
    LSTATUS status = RegSetKeyValueW(key, subKey, name, type, data, bytes);
    if (status != ERROR_CHILD_MUST_BE_VOLATILE)
        return status;

    UniqueKey created;
    status = RegCreateKeyExW(key, subKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_READ | KEY_WRITE, nullptr, created.Put(),
                             nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    return RegSetValueExW(created.Get(), name, 0, type, static_cast<const BYTE*>(data), bytes);
}

ErrorCode ATypeIOHandlerBase::Read(const RegistryValueInfo& info, void* buffer, std::uint32_t bytes) const
{
    const Answer answer = Query(info, buffer, bytes);
    return IsGood(answer) ? ErrorCode::NoError : ReportBadAnswer(NameOf("Read"), info, answer);
}

ErrorCode ATypeIOHandlerBase::Write(const RegistryValueInfo& info, const void* data, std::uint32_t bytes) const
{
    const LSTATUS status = info.Reach([&](HKEY key, const wchar_t* subKey) {
        return RegSetKeyValueHelper(key, subKey, info.name.c_str(), m_type, data, bytes);
    });
    return status == ERROR_SUCCESS ? ErrorCode::NoError : ReportSystemError(NameOf("Write"), status, "RegSetKeyValueW");
}

ATypeIOHandlerBase::Answer ATypeIOHandlerBase::Query(const RegistryValueInfo& info, void* buffer, DWORD capacity) const
{
    Answer answer{ERROR_SUCCESS, REG_NONE, capacity};
    answer.status = info.Reach([&](HKEY key, const wchar_t* subKey) {
        answer.bytes = capacity;
        return RegGetValueW(key, subKey, info.name.c_str(), m_restriction, &answer.type, buffer, &answer.bytes);
    });
    if (buffer && m_type == REG_SZ && IsGood(answer))
    {
        answer.bytes = TerminateText(buffer, answer.bytes, capacity);
        if (answer.bytes > capacity)
            answer.status = ERROR_MORE_DATA;
    }
    return answer;
}

ErrorCode ATypeIOHandlerBase::ReportBadAnswer(const char* function, const RegistryValueInfo& info, const Answer& answer)
{
    if (answer.status != ERROR_SUCCESS)
        return ReportSystemError(function, answer.status, "RegGetValueW");
    return ReportError(function, ErrorCode::ThirdPartyError,
                       L"Registry value '%s%s' was corrupted by a rude process or user", info.subKey.c_str(),
                       info.name.c_str());
}

CFunctionName ATypeIOHandlerBase::ReadReallocName() const
{
    return CFunctionName("StorageSystem::Registry::%s<%lu>::ReadRealloc",
                         m_variableSize ? "CVarSizeIOHandler" : "CFixedSizeIOHandler", m_type);
}

CFunctionName ATypeIOHandlerBase::NameOf(const char* operation) const
{
    return CFunctionName("StorageSystem::Registry::ATypeIOHandlerBase<%lu,%d>::%s", m_type, m_variableSize, operation);
}

ErrorCode CFixedSizeIOHandler::Read(const RegistryValueInfo& info, void* buffer, std::uint32_t bytes) const
{
    std::uint64_t number = 0;
    bytes = std::min(bytes, m_size);
    const ErrorCode code = ATypeIOHandlerBase::Read(info, &number, bytes);
    if (!Failed(code))
        MemCopy(buffer, &number, bytes);
    return code;
}

ErrorCode CFixedSizeIOHandler::ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                                           std::size_t* size) const
{
    std::uint64_t number = 0;
    if (const ErrorCode code = Read(info, &number, m_size); Failed(code))
        return code;

    CReallocBuffer result(*info.allocator, buffer, capacity, size);
    if (!result.Holds(m_size) && !result.Reallocate(m_size))
        return ReportError(ReadReallocName(), ErrorCode::OutOfMemory);
    result.Assign(&number, m_size);
    return ErrorCode::NoError;
}

ErrorCode CVarSizeIOHandler::ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                                         std::size_t* size) const
{
    // Most values fit here and cost one registry call. The others may grow between two calls.
    wchar_t onStack[256];
    Allocated<std::byte> onHeap;
    void* data = onStack;
    Answer answer = Query(info, onStack, sizeof onStack);
    while (answer.status == ERROR_MORE_DATA)
    {
        const std::size_t room = CapacityFor(answer.bytes);
        onHeap = Allocate<std::byte>(*info.allocator, room);
        if (!onHeap)
            return ReportError(ReadReallocName(), ErrorCode::OutOfMemory);
        data = onHeap.get();
        answer = Query(info, data, std::min<std::size_t>(room, MAXDWORD));
    }
    if (answer.status != ERROR_SUCCESS)
        Log(LogLevel::Error, kLogChannel, L"Error while reading Registry value '%s%s'", info.subKey.c_str(),
            info.name.c_str());
    if (!IsGood(answer))
        return ReportBadAnswer(ReadReallocName(), info, answer);

    CReallocBuffer result(*info.allocator, buffer, capacity, size);
    if (!result.Holds(answer.bytes) && !result.Reallocate(CapacityFor(answer.bytes)))
        return ReportError(ReadReallocName(), ErrorCode::OutOfMemory);
    result.Assign(data, answer.bytes);
    return ErrorCode::NoError;
}
} // namespace StorageSystem::Registry

#pragma once

#include "storagesystem/FunctionName.h"
#include "storagesystem/registry/io/TypeIOHandler.h"

// The handlers that move data as it is stored.
//
// The registry fills a buffer before it looks at the value's type, so a refused read leaves foreign bytes behind.
// Callers keep their cached content in their buffers; wherever the size allows, the data is read elsewhere first.
namespace StorageSystem::Registry
{
// Creates the sub-key when it is missing, volatile if its parent is. Returns the Windows error.
LSTATUS RegSetKeyValueHelper(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
                             DWORD bytes);

class ATypeIOHandlerBase : public ITypeIOHandler
{
public:
    ErrorCode Read(const RegistryValueInfo& info, void* buffer, std::uint32_t bytes) const override;
    ErrorCode Write(const RegistryValueInfo& info, const void* data, std::uint32_t bytes) const final;

protected:
    struct Answer
    {
        LSTATUS status;
        DWORD type;
        // What was read, or what is needed.
        DWORD bytes;
    };

    // `restriction` is the type's RRF_RT flag.
    constexpr ATypeIOHandlerBase(DWORD type, DWORD restriction, bool variableSize)
        : m_type(type), m_restriction(restriction), m_variableSize(variableSize)
    {
    }
    ~ATypeIOHandlerBase() = default;

    // One registry call. A text that was read consists of whole characters and ends with a terminator.
    Answer Query(const RegistryValueInfo& info, void* buffer, DWORD capacity) const;
    bool IsGood(const Answer& answer) const { return answer.status == ERROR_SUCCESS && answer.type == m_type; }
    static ErrorCode ReportBadAnswer(const char* function, const RegistryValueInfo& info, const Answer& answer);
    CFunctionName ReadReallocName() const;

private:
    CFunctionName NameOf(const char* operation) const;

    DWORD m_type;
    DWORD m_restriction;
    bool m_variableSize;
};

// Numbers of up to 8 bytes. One that is stored too short reads as if padded with zeros.
class CFixedSizeIOHandler final : public ATypeIOHandlerBase
{
public:
    constexpr CFixedSizeIOHandler(DWORD type, DWORD restriction, std::uint32_t size)
        : ATypeIOHandlerBase(type, restriction, false), m_size(size)
    {
    }

    ErrorCode Read(const RegistryValueInfo& info, void* buffer, std::uint32_t bytes) const override;
    ErrorCode ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                          std::size_t* size) const override;

private:
    std::uint32_t m_size;
};

// Buffers grow to a power of two, and never shrink.
class CVarSizeIOHandler final : public ATypeIOHandlerBase
{
public:
    constexpr CVarSizeIOHandler(DWORD type, DWORD restriction) : ATypeIOHandlerBase(type, restriction, true) {}

    ErrorCode ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                          std::size_t* size) const override;
};
} // namespace StorageSystem::Registry

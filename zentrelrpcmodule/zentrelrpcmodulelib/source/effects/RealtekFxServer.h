#pragma once

#include "foundation/Guid.h"
#include "foundation/win32/Com.h"

#include <cstdint>
#include <string>

// The audio vendor's effects server, a COM server in a process of its own. Nothing here is reported.
namespace ZentrelRPC
{
inline constexpr Common::GUID CLSID_RealtekFxServer = "{615AC66B-72C3-4DEB-8F22-19B372142787}"_guid;
inline constexpr Common::GUID IID_IRealtekFxServer = "{5FF6484C-1BC1-49E6-B61F-A207D656CBDC}"_guid;

enum class RealtekFxCommand : std::uint32_t
{
    FxGen4Supported = 0x20000008,
    FxGen4SupportedForEndpoint = 0x10000220,
    GetMicMode = 0x10000222,
    SetMicMode = 0x10000223,
};

class IRealtekFxServer : public IUnknown
{
public:
    virtual void UnusedSlot3() {}
    virtual void UnusedSlot4() {}
    virtual void UnusedSlot5() {}
    virtual void UnusedSlot6() {}
    STDMETHOD(OpenSession)(std::uint32_t accessCode) = 0;
    virtual void UnusedSlot8() {}
    STDMETHOD(SendCommand)
    (wchar_t* endpointId, RealtekFxCommand command, std::uint32_t reserved, std::int32_t value,
     std::int32_t* result) = 0;

protected:
    ~IRealtekFxServer() = default;
};

// Creates the server and opens a session. A server that refuses the session stays in the pointer.
bool CreateRealtekFxServer(ComPtr<IRealtekFxServer>& server);

struct RealtekFxAnswer
{
    HRESULT status;
    // 0 after a failure.
    std::int32_t result;
};

// Initialises COM and opens a session for this one command.
RealtekFxAnswer SendRealtekFxCommand(RealtekFxCommand command, std::wstring endpointId, std::int32_t value = 0);
} // namespace ZentrelRPC

#pragma once

#include "foundation/BinaryInterface.h"

#include <cstdint>

namespace ZentrelRPC
{
// Implemented by "QuorvexSharedMemory.dll".
class ISharedMemoryClient : public Common::IBinaryInterface
{
public:
    virtual void UnusedSlot1() {}
    virtual void UnusedSlot2() {}
    virtual void UnusedSlot3() {}
    // Not 0 when the client is connected.
    virtual std::int32_t Init() = 0;

protected:
    ~ISharedMemoryClient() = default;
};

// Null when the library beside ours is missing or its client does not connect. A connected client and its library are
// never released, so that crashes are reported to the end of the process.
ISharedMemoryClient* ConnectCrashReportClient();
} // namespace ZentrelRPC

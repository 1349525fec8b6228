// Stands in for the product's "QuorvexSharedMemory.dll". Its client connects to any channel that has a name.

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/crashreport/CrashReportClient.h"

namespace
{
class CClient final : public ZentrelRPC::ISharedMemoryClient
{
public:
    std::int32_t Init() override { return 1; }
};
} // namespace

extern "C" __declspec(dllexport) ZentrelRPC::ISharedMemoryClient* CreateClient(const char* channel)
{
    static CClient client;
    return channel && *channel ? &client : nullptr;
}

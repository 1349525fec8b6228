#pragma once

#include "moduleframework/ModuleInterfaces.h"

namespace DynamicModuleHost
{
// What `CreateModule` hands to the host.
class IDynamicModule : public Common::IBinaryInterface
{
public:
    virtual std::uint32_t GetVersion() = 0;
    virtual Daemon::IModule* GetModule() = 0;

protected:
    ~IDynamicModule() = default;
};
} // namespace DynamicModuleHost

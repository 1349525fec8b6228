#pragma once

#include "moduleframework/Dependencies.h"

namespace Daemon
{
// What a concrete module overrides. It lets no exception out, since the host is the caller.
class IModuleCallbacks
{
public:
    // A failure fails `Init`, and `Uninitialize` is then not called.
    virtual ErrorCode Initialize() { return ErrorCode::NoError; }
    virtual ErrorCode Uninitialize() { return ErrorCode::NoError; }
    // A failure fails `Start`, and `OnStop` is then not called.
    virtual ErrorCode OnStart() { return ErrorCode::NoError; }
    virtual ErrorCode OnStop() { return ErrorCode::NoError; }
    virtual ErrorCode OnNotify(std::uintptr_t /*notification*/) { return ErrorCode::NoError; }
    virtual void* GetExtension0() { return nullptr; }
    virtual void* GetExtension1() { return nullptr; }
    virtual void* GetExtension2() { return nullptr; }
    virtual void* GetExtension3() { return nullptr; }
    virtual void* GetExtension4() { return nullptr; }
    virtual ErrorCode EnumDependencies(DependencyEnumTarget* /*target*/) { return ErrorCode::NoError; }

protected:
    ~IModuleCallbacks() = default;
};
} // namespace Daemon

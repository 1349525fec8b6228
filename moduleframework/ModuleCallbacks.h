#pragma once

#include "moduleframework/Dependencies.h"

namespace Daemon
{
// What a concrete module overrides. None of it may throw: the host is the caller.
class IModuleCallbacks
{
public:
    // A failure fails `Init`, and `Uninitialize` is then not called.
    virtual ErrorCode Initialize() noexcept { return ErrorCode::NoError; }
    virtual ErrorCode Uninitialize() noexcept { return ErrorCode::NoError; }
    // A failure fails `Start`, and `OnStop` is then not called.
    virtual ErrorCode OnStart() noexcept { return ErrorCode::NoError; }
    virtual ErrorCode OnStop() noexcept { return ErrorCode::NoError; }
    virtual ErrorCode OnNotify(std::uintptr_t /*notification*/) noexcept { return ErrorCode::NoError; }
    virtual void* GetExtension0() noexcept { return nullptr; }
    virtual void* GetExtension1() noexcept { return nullptr; }
    virtual void* GetExtension2() noexcept { return nullptr; }
    virtual void* GetExtension3() noexcept { return nullptr; }
    virtual void* GetExtension4() noexcept { return nullptr; }
    virtual ErrorCode EnumDependencies(DependencyEnumTarget* /*target*/) noexcept { return ErrorCode::NoError; }

protected:
    ~IModuleCallbacks() = default;
};
} // namespace Daemon

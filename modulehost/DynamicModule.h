#pragma once

#include "modulehost/DynamicModuleInterface.h"

namespace DynamicModuleHost
{
class CDynamicModule final : public IDynamicModule
{
public:
    explicit CDynamicModule(Daemon::IModule* module) : m_module(module) {}

    std::uint32_t GetVersion() override { return kVersion; }
    Daemon::IModule* GetModule() override { return m_module; }

private:
    static constexpr std::uint32_t kVersion = 0x01010000;

    Daemon::IModule* m_module;
};

// Owns the wrappers until unload. It has no lock: only the building of the module table calls it.
class CDynamicModuleManager
{
public:
    // One wrapper for each module. Null when there is no memory.
    static IDynamicModule* GetDynamicModuleM(Daemon::IModule* module);
};
} // namespace DynamicModuleHost

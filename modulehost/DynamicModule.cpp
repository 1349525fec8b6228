/*
 * Builds the wrapper of a module on the first request and finds it again later. Map nodes do not
 * move, so the addresses handed out outlast later insertions.
 */
#include "modulehost/DynamicModule.h"

#include "foundation/diagnostics/Report.h"

#include <map>

namespace DynamicModuleHost
{
IDynamicModule* CDynamicModuleManager::GetDynamicModuleM(Daemon::IModule* module)
{
    static std::map<Daemon::IModule*, CDynamicModule> wrappers;
    try
    {
        return &wrappers.try_emplace(module, module).first->second;
    }
    catch (const std::bad_alloc&)
    {
        ReportError("DynamicModuleHost::CDynamicModuleManager::GetDynamicModuleM", ErrorCode::OutOfMemory);
        return nullptr;
    }
}
} // namespace DynamicModuleHost

#include "foundation/win32/ProcessExit.h"
#include "modulehost/ModuleTable.h"

#include <windows.h>

// Exports.def lists what is exported.
extern "C"
{
    // Graphics drivers read these two, and run the host on the high-performance processor.
    DWORD NvOptimusEnablement = 1;
    DWORD AmdPowerXpressRequestHighPerformance = 1;

    DynamicModuleHost::IDynamicModule* CreateModule(const wchar_t* name)
    {
        return DynamicModuleHost::CreateModule(name);
    }

    // The wrapper and its module live until unload.
    void ReleaseModule(DynamicModuleHost::IDynamicModule*) {}

    ErrorCode GetModuleNames(DynamicModuleHost::ModuleNameSlot* slots, std::uint64_t slotCount)
    {
        return DynamicModuleHost::GetModuleNames(slots, slotCount);
    }

    ErrorCode GetCLSIDFromModuleName(Common::GUID* classId, const wchar_t* name)
    {
        return DynamicModuleHost::GetCLSIDFromModuleName(classId, name);
    }

    BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processEnding)
    {
        if (reason == DLL_PROCESS_DETACH && processEnding)
            MarkProcessExiting();
        return TRUE;
    }
}

#pragma once

#include "modulehost/DynamicModuleInterface.h"

// The modules of this library, as the exports show them. Any thread may ask; the first call builds the modules.
namespace DynamicModuleHost
{
using ModuleNameSlot = wchar_t[260];

// Ignores case. Null and "*" name the first module.
IDynamicModule* CreateModule(const wchar_t* name);

// Slots after the last name are left as they are.
ErrorCode GetModuleNames(ModuleNameSlot* slots, std::uint64_t slotCount);

// Minds case.
ErrorCode GetCLSIDFromModuleName(Common::GUID* classId, const wchar_t* name);
} // namespace DynamicModuleHost

#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

// The binary that this code is linked into.
HMODULE GetCurrentModule();

// The full path of a loaded binary (of the executable, for null); nothing when it cannot be read whole.
std::optional<std::filesystem::path> GetModulePath(HMODULE module);

// Null when the library or its export is missing.
template <class Function>
Function* FindExport(HMODULE library, const char* name)
{
    return library ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

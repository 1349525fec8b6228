#pragma once

#include "foundation/win32/CriticalSection.h"
#include "foundation/win32/UniqueHandle.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

// The nearest entry of that name in the folder or a folder above it.
std::optional<std::filesystem::path> FindFileUpward(std::filesystem::path folder, const std::wstring& fileName);

// Loads the product's other libraries from our own folder or a folder above it, and keeps them until we are unloaded.
// Any thread may call it.
class CLibraryLoader
{
public:
    static CLibraryLoader& Instance();

    // Null when the library is not found or cannot be loaded.
    HMODULE GetModule(const std::wstring& fileName);

private:
    CCriticalSection m_lock;
    std::unordered_map<std::wstring, UniqueLibrary> m_libraries;
};

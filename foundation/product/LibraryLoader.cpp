#include "foundation/product/LibraryLoader.h"

#include "foundation/win32/CurrentModule.h"

std::optional<std::filesystem::path> FindFileUpward(std::filesystem::path folder, const std::wstring& fileName)
{
    for (;; folder = folder.parent_path())
    {
        std::filesystem::path candidate = folder / fileName;
        if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
            return candidate;
        // The top of a network or extended path is "\", which would mean the root of the current drive.
        if (!folder.has_relative_path() || folder.parent_path() == folder.root_directory())
            return std::nullopt;
    }
}

CLibraryLoader& CLibraryLoader::Instance()
{
    static CLibraryLoader loader;
    return loader;
}

HMODULE CLibraryLoader::GetModule(const std::wstring& fileName)
{
    const auto ownPath = GetModulePath(GetCurrentModule());
    if (!ownPath)
        return nullptr;
    const auto path = FindFileUpward(ownPath->parent_path(), fileName);
    if (!path)
        return nullptr;

    const CScopedLock lock(m_lock);
    if (const auto loaded = m_libraries.find(path->native()); loaded != m_libraries.end())
        return loaded->second.Get();
    UniqueLibrary library(LoadLibraryW(path->c_str()));
    if (!library)
        return nullptr;
    return m_libraries.emplace(path->native(), std::move(library)).first->second.Get();
}

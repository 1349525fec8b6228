#include "tests/support/TempFolder.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace Testing
{
CTempFolder::CTempFolder()
{
    static int count = 0;
    m_path = fs::temp_directory_path() /
             (L"ZentrelTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count));
    // Process ids come round again, and a test that was killed leaves its folder.
    fs::remove_all(m_path);
    fs::create_directory(m_path);
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::optional<std::string> CTempFolder::Read(const std::wstring& name) const
{
    std::ifstream file(fs::path(PathOf(name)), std::ios::binary);
    return file ? std::optional(std::string(std::istreambuf_iterator<char>(file), {})) : std::nullopt;
}

void CTempFolder::Write(const std::wstring& name, std::string_view bytes) const
{
    CreateDirectoryW(PathOf(L"").c_str(), nullptr);
    std::ofstream(fs::path(PathOf(name)), std::ios::binary) << bytes;
}

std::vector<std::wstring> CTempFolder::List() const
{
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(L".")))
        names.push_back(entry.path().filename());
    return names;
}

DevHost::ImportOverride CTempFolder::UseAsProgramData(HMODULE module) const
{
    return OVERRIDE_IMPORT_IN(module, SHGetKnownFolderPath,
                              [this](auto, REFKNOWNFOLDERID id, DWORD, HANDLE, PWSTR* path) {
                                  return id == FOLDERID_ProgramData ? SHStrDupW(m_path.c_str(), path) : E_INVALIDARG;
                              });
}
} // namespace Testing

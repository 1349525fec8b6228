#include "foundation/win32/CurrentModule.h"

#include "foundation/diagnostics/Report.h"

extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier): the linker's name

HMODULE GetCurrentModule()
{
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&GetCurrentModule), &module))
        return module;

    ReportSystemError("GetCurrentModule", GetLastSystemError(), "GetModuleHandleExW");
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::optional<std::filesystem::path> GetModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::nullopt;
    return std::wstring(path, length);
}

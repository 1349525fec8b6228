#include "tests/support/ProductInfoLibrary.h"

#include "foundation/SafeFormat.h"
#include "foundation/win32/CurrentModule.h"

namespace Testing
{
std::filesystem::path BuildFolder()
{
    static const std::filesystem::path folder = GetModulePath(nullptr).value().parent_path().parent_path();
    return folder;
}

DevHost::ImportOverride UseProductInfoLibrary()
{
    return OVERRIDE_IMPORT(GetModuleFileNameW, [path = BuildFolder() / L"devhost\\one\\two\\module.dll"](
                                                   auto, HMODULE, wchar_t* buffer, DWORD size) {
        return SafeSwprintf(buffer, size, L"%s", path.c_str());
    });
}
} // namespace Testing

#include "devhost/ImportOverride.h"

#include <cstring>
#include <string>

namespace DevHost
{
namespace
{
template <class T>
T* At(HMODULE module, ULONGLONG offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void** FindImport(HMODULE module, const char* name)
{
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name; ++library)
    {
        void** entry = At<void*>(module, library->FirstThunk);
        for (const auto* source = At<ULONGLONG>(module, library->OriginalFirstThunk); *source; ++source, ++entry)
            if (!IMAGE_SNAP_BY_ORDINAL(*source) &&
                std::strcmp(At<char>(module, *source + offsetof(IMAGE_IMPORT_BY_NAME, Name)), name) == 0)
                return entry;
    }
    throw std::logic_error(std::string(name) + " is not imported");
}

void Store(void** entry, void* function)
{
    DWORD protection = 0;
    VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection);
    InterlockedExchangePointer(entry, function);
    VirtualProtect(entry, sizeof *entry, protection, &protection);
}
} // namespace

CImportPatch::CImportPatch(HMODULE module, const char* name) : m_entry(FindImport(module, name)), m_original(*m_entry)
{
}

void CImportPatch::Apply(void* replacement)
{
    Store(m_entry, replacement);
}

void CImportPatch::Undo(void* replacement)
{
    MEMORY_BASIC_INFORMATION memory{};
    if (VirtualQuery(m_entry, &memory, sizeof memory) && memory.State == MEM_COMMIT && memory.Type == MEM_IMAGE &&
        *m_entry == replacement)
        Store(m_entry, m_original);
}
} // namespace DevHost

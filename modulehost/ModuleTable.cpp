/*
 * Answers the three lookups from a table of at most one entry. The first lookup builds the module,
 * then its wrapper, then the entry that pairs the wrapper with a class ID. Each lookup compares
 * against the name that the module itself reports, and callers receive pointers they do not own.
 */
#include "modulehost/ModuleTable.h"

#include "foundation/diagnostics/Report.h"
#include "modulehost/DynamicModule.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/DaemonModule.h"

#include <span>

namespace DynamicModuleHost
{
namespace
{
constexpr Common::GUID CLSID_DaemonModule = "{7983EDC0-6D2B-11E7-9598-0800200C9A66}"_guid;
constexpr const wchar_t* kDaemonModuleName = L"ZentrelRPC";

struct ModuleTableEntry
{
    std::wstring_view Name() const { return wrapper->GetModule()->GetName(); }

    Common::GUID classId;
    IDynamicModule* wrapper;
};

std::span<const ModuleTableEntry> GetModuleTable()
{
    static ZentrelRPC::CDaemonModule module(kDaemonModuleName, kDaemonModuleName);
    static const ModuleTableEntry entry{CLSID_DaemonModule, CDynamicModuleManager::GetDynamicModuleM(&module)};
    // Without a wrapper the span is empty, so `Name` meets no null pointer. The entry is built
    // once, so the table then stays empty until unload.
    return {&entry, entry.wrapper ? 1U : 0U};
}
} // namespace

IDynamicModule* CreateModule(const wchar_t* name)
{
    const std::wstring_view wanted = name ? name : L"*";
    for (const ModuleTableEntry& entry : GetModuleTable())
        if (wanted == L"*" || EqualsIgnoringAsciiCase(entry.Name(), wanted))
            return entry.wrapper;

    // `%s` needs a terminated text, and `wanted` has one: it views either the whole of `name` or a
    // literal.
    ReportError("DynamicModuleHost::CreateModule", ErrorCode::NotFound, L"Could not found daemon module %s",
                wanted.data());
    return nullptr;
}

ErrorCode GetModuleNames(ModuleNameSlot* slots, std::uint64_t slotCount)
{
    constexpr const char* kFunction = "DynamicModuleHost::GetModuleNames";
    if (!slots && slotCount != 0)
        return ReportError(kFunction, ErrorCode::InvalidParameter);

    std::uint64_t index = 0;
    for (const ModuleTableEntry& entry : GetModuleTable())
    {
        // Tested before the write. Null slots with a count of 0 pass the check above and end here
        // if the table has an entry.
        if (index == slotCount)
            return ReportError(kFunction, ErrorCode::OutOfBounds,
                               L"Module names container has not enough memory to add all available modules names");
        const std::wstring_view name = entry.Name();
        // The terminator needs a place too: 259 characters fit into a slot of 260, while 260 are
        // refused.
        if (name.size() >= std::extent_v<ModuleNameSlot>)
            return ReportError(kFunction, ErrorCode::OutOfBounds, L"Size of a module name exceeded");
        std::copy_n(name.data(), name.size() + 1, slots[index++]);
    }
    return ErrorCode::NoError;
}

ErrorCode GetCLSIDFromModuleName(Common::GUID* classId, const wchar_t* name)
{
    constexpr const char* kFunction = "DynamicModuleHost::GetCLSIDFromModuleName";
    if (!classId || !name)
        return ReportError(kFunction, ErrorCode::InvalidParameter);

    for (const ModuleTableEntry& entry : GetModuleTable())
    {
        if (entry.Name() == name)
        {
            *classId = entry.classId;
            return ErrorCode::NoError;
        }
    }
    return ReportError(kFunction, ErrorCode::NotFound, L"Could not found module with name %s", name);
}
} // namespace DynamicModuleHost

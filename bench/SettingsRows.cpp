// The rows of the settings tree, which the DLL does not hand out; they link its libraries instead.

#include "bench/Comparison.h"
#include "datasystem/binding/StorageNames.h"
#include "devhost/ImportOverride.h"
#include "foundation/win32/UniqueHandle.h"
#include "settings/SettingsTree.h"

#include <vector>

using namespace DataSystem;

namespace Bench
{
namespace
{
constexpr const wchar_t* kCompanyKey = L"Software\\Bench";

SettingsTreeRef OpenTree(const wchar_t* product, EDataSystemFlags flags = EDataSystemFlags::None)
{
    SettingsTreeRef tree;
    Require(!Failed(CreateVelmarMapperDataSystem(tree, flags, {L"Bench", product})), "the settings did not open");
    return tree;
}

// The stored names of a category and of all below it.
struct Shape final : IItemEnumTarget
{
    Shape(std::wstring storedName, IDataStore& store) : name(std::move(storedName)) { store.EnumItems(*this, {}); }

    ErrorCode OnEnumeratedItem(IDataItem& item, bool&) override
    {
        if (auto* store = Common::FindInterface<IDataStore>(item))
            keys.emplace_back(GetStorageName(item).c_str(), *store);
        else
            values.emplace_back(GetStorageName(item).c_str());
        return ErrorCode::NoError;
    }

    std::wstring name;
    std::vector<std::wstring> values;
    std::vector<Shape> keys;
};

void CreateBare(HKEY parent, const Shape& shape)
{
    UniqueKey key;
    RegCreateKeyExW(parent, shape.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.Put(), nullptr);
    for (const std::wstring& name : shape.values)
    {
        BYTE number[sizeof(DWORD)] = {};
        DWORD size = sizeof number;
        RegQueryValueExW(key.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr);
        RegSetValueExW(key.Get(), name.c_str(), 0, REG_DWORD, number, size);
        Require(RegQueryValueExW(key.Get(), name.c_str(), nullptr, nullptr, number, &size) == ERROR_SUCCESS,
                "a value is missing");
    }
    for (const Shape& below : shape.keys)
        CreateBare(key.Get(), below);
}

void CompareFirstOpening()
{
    const Shape shape(kCompanyKey + std::wstring(L"\\First\\") + GetVelmarMapperStoragePath({}), *OpenTree(L"First"));
    SettingsTreeRef tree;
    Compare({"first opening of the settings tree", 1.5, 1, [&] { tree = OpenTree(L"First"); },
             [&] { CreateBare(HKEY_LOCAL_MACHINE, shape); },
             [&] {
                 tree.Reset();
                 RegDeleteTreeW(HKEY_LOCAL_MACHINE, kCompanyKey);
             }});
}

void AddProfiles(const wchar_t* product, int count)
{
    const SettingsTreeRef tree = OpenTree(product, EDataSystemFlags::NoAutoUpdate);
    IDataItem* profiles = nullptr;
    Require(!Failed(tree->GetItem(L"Profiles", profiles)), "there are no profiles");
    for (IDataItem* profile = nullptr; count > 0; --count)
        Require(!Failed(As<IDataStore>(*profiles).InsertDefaultItem(L"Profile", profile)), "a profile was not added");
}

void CompareLoading()
{
    AddProfiles(L"Many", 1000);
    AddProfiles(L"Few", 100);
    Compare({"loading 1,000 profiles, against 100", 12, 1, [] { OpenTree(L"Many"); }, [] { OpenTree(L"Few"); }});
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kCompanyKey);
}
} // namespace

void RunSettingsRows()
{
    // No product information lies above this program, so the descriptions here are taken as they are.
    // Each opening reports that, which is no part of the work.
    const auto quiet = OVERRIDE_IMPORT(OutputDebugStringW, [](auto...) {});
    CompareFirstOpening();
    CompareLoading();
}
} // namespace Bench

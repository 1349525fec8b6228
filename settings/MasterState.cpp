/*
 * Gives Control.MasterState its initial value once and records that in a marker in the registry.
 * `BuildProductRegistryPath` has to run first, because the check and the marker both use the
 * static path it fills. The value itself goes through the settings tree, opened under the
 * description that `ResolveProductDesc` picks.
 */
#include "settings/MasterState.h"

#include "foundation/product/ProductInfo.h"
#include "foundation/win32/RegistryHelper.h"
#include "settings/ProductCohabitation.h"
#include "settings/SettingsTree.h"

namespace
{
namespace RegistryHelper = Win32Helper::RegistryHelper;

constexpr const wchar_t* kMarker = L"{37CA9702-866E-4C90-9BE2-7078C961DBBA},1";
// The upper bound of the value in Schema.h, where the default is 0.
constexpr unsigned int kInitialMasterState = 2;

wchar_t ProductRegistryPath[MAX_PATH];

bool IsResetDue()
{
    UniqueKey key;
    bool done = false;
    // A failed open or read counts as not due.
    return !Failed(RegistryHelper::OpenSubKey(HKEY_LOCAL_MACHINE, ProductRegistryPath, key)) &&
           !Failed(RegistryHelper::TryGetBoolValue(key.Get(), kMarker, done, nullptr)) && !done;
}

bool WriteMasterState()
{
    // The defaults serve when the product information is missing.
    ProductIdentity description;
    DataSystem::GetProductDesc(description);

    SettingsTreeRef tree;
    if (Failed(CreateVelmarMapperDataSystem(tree, DataSystem::EDataSystemFlags::None, ResolveProductDesc(description))))
        return false;

    // The first key points to this one through `pNext`, so it needs a name and must live until the
    // call returns.
    const DataSystem::ItemKey masterState{.pModel = GetMasterStateModel()->GetGuid()};
    DataSystem::ItemRef item;
    if (Failed(tree->GetDirectChildItem({.pModel = GetControlModel()->GetGuid(), .pNext = &masterState}, item)))
        return false;

    auto* value = Common::FindInterface<DataSystem::ITypedValue<unsigned int>>(*item);
    return value && !Failed(value->SetValue(kInitialMasterState));
}

void SetMarker()
{
    UniqueKey key;
    if (!Failed(RegistryHelper::OpenSubKey(HKEY_LOCAL_MACHINE, ProductRegistryPath, key)))
        RegistryHelper::SetBoolValue(key.Get(), kMarker, true);
}
} // namespace

void BuildProductRegistryPath()
{
    SafeSwprintf(ProductRegistryPath, std::size(ProductRegistryPath), L"Software\\Quorvex\\%s",
                 Orbelan::GetProductInfo(PKEY_ProductKeyName, kDefaultProductKeyName).pszValue);
}

void ResetMasterStateOnce()
{
    // If `SetMarker` fails, the value is already written, and the next start writes it again.
    if (IsResetDue() && WriteMasterState())
        SetMarker();
}

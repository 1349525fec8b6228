#include "datasystem/binding/StorageSystemItemDelegate.h"

#include "datasystem/binding/StorageNames.h"
#include "datasystem/tree/Containers.h"
#include "datasystem/tree/TreeObject.h"

namespace DataSystem
{
ErrorCode QueryAllocStorageSystemPath(IDataItem& item, StorageLocation& location)
{
    const auto* store = Common::FindInterface<IStorageSystemStore>(item);
    if (store && store->GetOpenedStore())
    {
        location.base = store->GetOpenedStore();
        location.owner = &As<IDataStore>(item);
        return AllocString({L"/"}, location.path);
    }

    auto& parent = As<IStorageSystemItem>(*item.GetParent());
    location.base = parent.GetStorageBase();
    location.owner = parent.GetStorageOwner();
    return AllocString({parent.GetStoragePath(), GetStorageName(item).c_str(), store ? L"/" : L""}, location.path);
}
} // namespace DataSystem

// Finding, enumerating, inserting and erasing the children of a store.

#include "datasystem/tree/Containers.h"
#include "datasystem/tree/StoreDelegate.h"
#include "datasystem/tree/TreeObject.h"

namespace DataSystem
{
namespace
{
constexpr const char* kInsertDefaultItem = "DataSystem::CStoreDelegate::InsertDefaultItem";
constexpr const wchar_t* kNotInStore = L"Could not find item '%s' in store '%s'";

IDataItem* FindBySegment(const std::vector<IDataItem*>& items, std::wstring_view segment)
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const IDataItem* item) { return segment == GetPathSegment(*item).c_str(); });
    return found == items.end() ? nullptr : *found;
}

// Passes items on, and remembers a stop beyond the walk in which it was asked for.
class CStopRecorder final : public IItemEnumTarget
{
public:
    explicit CStopRecorder(IItemEnumTarget& target) : m_target(target) {}

    ErrorCode OnEnumeratedItem(IDataItem& item, bool& stop) override
    {
        const ErrorCode code = m_target.OnEnumeratedItem(item, stop);
        m_stopped = stop;
        return code;
    }

    bool Stopped() const { return m_stopped; }

private:
    IItemEnumTarget& m_target;
    bool m_stopped = false;
};
} // namespace

IItemIndexer* CStoreDelegate::FindIndexer(const Common::GUID& model) const
{
    const auto entry = m_indexers.find(model);
    return entry == m_indexers.end() ? nullptr : entry->second;
}

ErrorCode CStoreDelegate::EnumItems(IItemEnumTarget& target, const EnumFilter& filter)
{
    // The target may erase this very store, or drop the last reference on the tree.
    const ItemRef self(&GetOwner());
    const CScopedLock lock(GetLock());
    return EnumItemsBase(target, filter);
}

ErrorCode CStoreDelegate::EnumItemsBase(IItemEnumTarget& target, const EnumFilter& filter)
{
    if (filter.pModelGuid)
        return ReportError("DataSystem::CStoreDelegate::EnumItemsBase", ErrorCode::NotImplemented,
                           L"Support for model GUID enumeration not implemented yet");

    std::vector<ItemRef> children;
    for (const auto* items : {&m_values, &m_stores})
        if (const ErrorCode code = HoldItems(*items, children); Failed(code))
            return code;
    const auto erasedMeanwhile = [wasValid = IsValid()](const ItemRef& child) { return wasValid && !child->IsValid(); };

    for (const ItemRef& child : children)
    {
        if (erasedMeanwhile(child) || (filter.pInterfaceId && !child->GetInterface(*filter.pInterfaceId)))
            continue;
        bool stop = false;
        if (const ErrorCode code = target.OnEnumeratedItem(*child, stop); Failed(code) || stop)
            return code;
    }
    if (filter.recursive != EnumFilter::kRecursive)
        return ErrorCode::NoError;

    CStopRecorder recorder(target);
    for (const ItemRef& child : children)
    {
        auto* store = Common::FindInterface<IDataStore>(*child);
        if (!store || erasedMeanwhile(child))
            continue;
        if (const ErrorCode code = store->EnumItems(recorder, filter); Failed(code) || recorder.Stopped())
            return code;
    }
    return ErrorCode::NoError;
}

std::uint64_t CStoreDelegate::GetItemCount(const Common::GUID& model) const
{
    const CScopedLock lock(GetLock());
    if (const IItemIndexer* indexer = FindIndexer(model))
        return indexer->GetItemCount();
    ReportError("DataSystem::CStoreDelegate::GetItemCount", ErrorCode::NotFound);
    return kNoIndex;
}

template <class Out>
ErrorCode CStoreDelegate::GetDirectChildItem(const ItemKey& key, Out& item)
{
    constexpr const char* kFunction = "DataSystem::CStoreDelegate::GetDirectChildItem";
    const CScopedLock lock(GetLock());
    IItemIndexer* indexer = FindIndexer(*key.pModel);
    if (!indexer)
    {
        wchar_t model[Common::GUID::kTextSize];
        Common::GUID::Format(*key.pModel, model);
        if (key.index == kNoIndex)
            return ReportError(kFunction, ErrorCode::NotFound, kNotInStore, model, GetOwner().GetName());
        return ReportError(kFunction, ErrorCode::NotFound, L"Could not find item '%s[%u]'", model,
                           static_cast<unsigned>(key.index));
    }

    IDataItem* child = nullptr;
    if (const ErrorCode code = indexer->GetItem(key.index, child); Failed(code))
        return code;
    if (!key.pNext)
    {
        item = Out(child);
        return ErrorCode::NoError;
    }

    if (auto* store = Common::FindInterface<IDataStore>(*child))
        return store->GetDirectChildItem(*key.pNext, item);
    return ReportError(kFunction, ErrorCode::NotFound, L"Could not find item: item '%s' is not a store",
                       child->GetPath());
}

template <class Out>
ErrorCode CStoreDelegate::GetItem(const wchar_t* path, Out& item)
{
    const CScopedLock lock(GetLock());
    if (const wchar_t* point = std::wcschr(path, L'.'))
    {
        const Segment first = Segment::Format(L"%.*s", static_cast<int>(point - path), path);
        if (IDataItem* store = FindBySegment(m_stores, first.c_str()))
            return As<IDataStore>(*store).GetItem(point + 1, item);
    }
    else
    {
        for (const auto* children : {&m_values, &m_stores})
        {
            if (IDataItem* child = FindBySegment(*children, path))
            {
                item = Out(child);
                return ErrorCode::NoError;
            }
        }
    }
    return ReportError("DataSystem::CStoreDelegate::GetItem", ErrorCode::NotFound, kNotInStore, path,
                       GetOwner().GetName());
}

template <class Out>
ErrorCode CStoreDelegate::InsertDefaultItem(const Common::GUID& model, Out* item)
{
    const CScopedLock lock(GetLock());
    if (HasDataSystemFlag(EDataSystemFlags::ReadOnly))
        return ReportError(kInsertDefaultItem, ErrorCode::InvalidOperation,
                           L"Cannot create new item: Data system '%s' is read-only", GetDataSystem().GetName());
    // It would bring the erased element back into storage.
    if (!IsValid())
        return ErrorCode::InvalidOperation;

    IItemIndexer* indexer = FindIndexer(model);
    if (!indexer)
        return ReportError(kInsertDefaultItem, ErrorCode::NotFound);

    IDataItem* element = nullptr;
    if (const ErrorCode code = indexer->InsertDefaultItem(element); Failed(code))
        return code;
    if (item)
        *item = Out(element);
    return ErrorCode::NoError;
}

template <class Out>
ErrorCode CStoreDelegate::InsertDefaultItem(const wchar_t* modelName, Out* item)
{
    const CScopedLock lock(GetLock());
    for (const auto& [model, indexer] : m_indexers)
        if (modelName && std::wcscmp(modelName, indexer->GetModel().GetName()) == 0)
            return InsertDefaultItem(model, item);
    return ReportError(kInsertDefaultItem, ErrorCode::NotFound, kNotInStore, modelName, GetPath());
}

template ErrorCode CStoreDelegate::GetDirectChildItem(const ItemKey&, IDataItem*&);
template ErrorCode CStoreDelegate::GetDirectChildItem(const ItemKey&, ItemRef&);
template ErrorCode CStoreDelegate::GetItem(const wchar_t*, IDataItem*&);
template ErrorCode CStoreDelegate::GetItem(const wchar_t*, ItemRef&);
template ErrorCode CStoreDelegate::InsertDefaultItem(const Common::GUID&, IDataItem**);
template ErrorCode CStoreDelegate::InsertDefaultItem(const Common::GUID&, ItemRef*);
template ErrorCode CStoreDelegate::InsertDefaultItem(const wchar_t*, IDataItem**);
template ErrorCode CStoreDelegate::InsertDefaultItem(const wchar_t*, ItemRef*);

ErrorCode CStoreDelegate::EraseItem(IDataItem& item)
{
    constexpr const char* kFunction = "DataSystem::CStoreDelegate::EraseItem";
    const CScopedLock lock(GetLock());
    if (HasDataSystemFlag(EDataSystemFlags::ReadOnly))
        return ReportError(kFunction, ErrorCode::InvalidOperation, L"Cannot delete item: Data system '%s' is read-only",
                           GetDataSystem().GetName());

    IItemIndexer* indexer = FindIndexer(*item.GetModelGuid());
    return indexer ? indexer->EraseItem(item) : ReportError(kFunction, ErrorCode::NotFound);
}

ErrorCode CStoreDelegate::ResetToDefault(EResetFlags flags)
{
    const CScopedLock lock(GetLock());
    ErrorCode result = ErrorCode::NoError;
    for (const auto& [model, indexer] : m_indexers)
        KeepFirstFailure(result, indexer->ResetToDefault(flags));
    return result;
}

std::uint64_t CStoreDelegate::GetItemIndex(const IDataItem& item) const
{
    const IItemIndexer* indexer = FindIndexer(*item.GetModelGuid());
    return indexer ? indexer->GetItemIndex(item) : kNoIndex;
}

std::uint64_t CStoreDelegate::GetItemPhysicalIndex(const IDataItem& item) const
{
    const IItemIndexer* indexer = FindIndexer(*item.GetModelGuid());
    return indexer ? indexer->GetItemPhysicalIndex(item) : kNoIndex;
}
} // namespace DataSystem

#include "datasystem/indexers/ItemIndexerBase.h"

#include "datasystem/tree/Containers.h"

namespace DataSystem
{
CItemIndexerBase::CItemIndexerBase(IModel& model, IDataStore& parent)
    : m_model(model), m_host(As<IDataStoreHost>(parent))
{
    Register<IInitializable, IItemIndexer>(*this);
    m_host.AttachIndexer(*this, *model.GetGuid());
}

CItemIndexerBase::~CItemIndexerBase()
{
    m_host.DetachIndexer(*this);
}

ErrorCode CItemIndexerBase::EnumItems(IItemEnumTarget& target)
{
    std::vector<ItemRef> items;
    if (const ErrorCode code = HoldItems(GetItems(), items); Failed(code))
        return code;

    for (const ItemRef& item : items)
    {
        bool stop = false;
        if (const ErrorCode code = target.OnEnumeratedItem(*item, stop); Failed(code) || stop)
            return code;
    }
    return ErrorCode::NoError;
}

ErrorCode CItemIndexerBase::InsertDefaultItem(IDataItem*&)
{
    return ErrorCode::InvalidOperation;
}

ErrorCode CItemIndexerBase::EraseItem(IDataItem&)
{
    return ErrorCode::InvalidOperation;
}

ErrorCode CItemIndexerBase::ResetToDefault(EResetFlags flags)
{
    ErrorCode result = ErrorCode::NoError;
    for (IDataItem* item : GetItems())
        KeepFirstFailure(result, item->ResetToDefault(flags));
    return result;
}

ErrorCode CItemIndexerBase::Update(CStoreMonitorDispatchList&, CNotificationCompletionList&)
{
    return ErrorCode::NoError;
}

std::uint64_t CItemIndexerBase::GetItemPhysicalIndex(const IDataItem& item) const
{
    return GetItemIndex(item);
}

ErrorCode CItemIndexerBase::Initialize()
{
    return ErrorCode::NoError;
}

void CItemIndexerBase::Uninitialize() {}
} // namespace DataSystem

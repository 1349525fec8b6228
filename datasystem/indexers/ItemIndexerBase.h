#pragma once

#include "datasystem/tree/TreeInterfaces.h"
#include "datasystem/tree/TreeObject.h"

#include <span>

namespace DataSystem
{
// An indexer is a member of its store, and attaches itself there before its items do. The store holds the tree lock
// when it calls. As it stands here, it has a fixed set of items, which the store initialises itself.
class CItemIndexerBase : public ATreeObject<IItemIndexer, IInitializable>
{
public:
    ~CItemIndexerBase() override;

    IModel& GetModel() const final { return m_model; }
    ErrorCode EnumItems(IItemEnumTarget& target) final;
    ErrorCode InsertDefaultItem(IDataItem*& item) override;
    ErrorCode EraseItem(IDataItem& item) override;
    ErrorCode ResetToDefault(EResetFlags flags) override;
    ErrorCode Update(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions) override;
    std::uint64_t GetItemPhysicalIndex(const IDataItem& item) const override;

    ErrorCode Initialize() override;
    void Uninitialize() override;

protected:
    CItemIndexerBase(IModel& model, IDataStore& parent);

    // In the order of their indices.
    virtual std::span<IDataItem* const> GetItems() const = 0;

private:
    IModel& m_model;
    IDataStoreHost& m_host;
};
} // namespace DataSystem

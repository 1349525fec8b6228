#pragma once

#include "datasystem/binding/BindingInterfaces.h"
#include "datasystem/indexers/ElementTable.h"
#include "datasystem/indexers/ItemIndexerBase.h"

namespace DataSystem
{
struct CIndexChangeEnumerator;

class IItemFactory
{
public:
    // A new element that is attached to its store but not initialised. It ends through `IItemNode::Destroy`.
    virtual ErrorCode Create(IDataItem*& item) = 0;

protected:
    ~IItemFactory() = default;
};

// All of a vector indexer that does not depend on the class of its elements. It owns them until they are erased; after
// that they belong to whoever still holds them.
class CItemVectorIndexerDelegate : public CItemIndexerBase, protected IItemFactory, protected INotificationCompletion
{
public:
    std::uint64_t GetItemCount() const final { return GetItems().size(); }
    ErrorCode GetItem(std::uint64_t index, IDataItem*& item) final;
    ErrorCode InsertDefaultItem(IDataItem*& item) final;
    ErrorCode EraseItem(IDataItem& item) final;
    ErrorCode ResetToDefault(EResetFlags flags) final;
    ErrorCode Update(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions) final;
    std::uint64_t GetItemIndex(const IDataItem& item) const final;
    std::uint64_t GetItemPhysicalIndex(const IDataItem& item) const final;

    // Loads the elements that the storage has.
    ErrorCode Initialize() final;
    // Drops them from memory only.
    void Uninitialize() final;

protected:
    CItemVectorIndexerDelegate(IModel& model, IDataStore& parent);

    IDataStore& GetParent() const { return m_parent; }

private:
    std::span<IDataItem* const> GetItems() const final { return m_elements.GetItems(); }
    // Ends the erasure of an element that an update found missing.
    void Complete(void* argument) final;

    ErrorCode CreateElement(std::uint64_t physicalIndex, EOpenMode mode, IDataItem*& element);
    void RemoveFromTree(IDataItem& element);
    void RefreshPaths(std::size_t firstPosition);
    ErrorCode FindChanges(CIndexChangeEnumerator& changes);
    ErrorCode AnnounceErased(std::uint64_t physicalIndex, IStoreMonitor& dispatch,
                             CNotificationCompletionList& completions);
    ErrorCode AnnounceInserted(std::uint64_t physicalIndex, IStoreMonitor& dispatch,
                               CNotificationCompletionList& completions);

    IDataStore& m_parent;
    IStorageSystemIndex& m_indexService;
    CElementTable m_elements;
    // Of all the elements that this vector ever had.
    std::uint64_t m_highestIndex = kNoIndex;
};
} // namespace DataSystem

#pragma once

#include "datasystem/monitors/StoreMonitorAsyncAdapter.h"
#include "datasystem/monitors/StoreMonitorDispatchList.h"
#include "datasystem/tree/ItemDelegate.h"

#include <map>
#include <memory>
#include <vector>

namespace DataSystem
{
// The part of a store that knows its children and its monitors. It borrows them all: the children belong to the
// indexers, and those to the store object.
class CStoreDelegate : public CItemDelegate, public IDataStoreHost
{
public:
    using CItemDelegate::CItemDelegate;

    // The operations of `IDataStore`, which take the tree lock. `Out` is a borrowed pointer or an `ItemRef`.
    ErrorCode EnumItems(IItemEnumTarget& target, const EnumFilter& filter);
    std::uint64_t GetItemCount(const Common::GUID& model) const;
    template <class Out>
    ErrorCode GetDirectChildItem(const ItemKey& key, Out& item);
    template <class Out>
    ErrorCode GetItem(const wchar_t* path, Out& item);
    template <class Out>
    ErrorCode InsertDefaultItem(const Common::GUID& model, Out* item);
    template <class Out>
    ErrorCode InsertDefaultItem(const wchar_t* modelName, Out* item);
    ErrorCode ResetToDefault(EResetFlags flags);
    ErrorCode RegisterMonitor(IStoreMonitor& monitor, EMonitorMode mode);
    ErrorCode UnregisterMonitor(IStoreMonitor& monitor);

    // A store that is not bound to storage has none of these.
    virtual EStoreModelFlags GetStoreFlags() const { return EStoreModelFlags::None; }
    virtual EStoreRights GetRights() const { return EStoreRights::None; }
    virtual EStoreCapabilities GetCapabilities() const { return EStoreCapabilities::None; }

    ErrorCode AttachIndexer(IItemIndexer& indexer, const Common::GUID& model) override;
    ErrorCode AttachItem(IDataItem& item) override;
    void DetachIndexer(const IItemIndexer& indexer) override;
    void DetachItem(const IDataItem& item) override;
    ErrorCode Update(CStoreMonitorDispatchList* dispatch, CNotificationCompletionList* completions) override;
    void NotifyErased(CNotificationCompletionList& completions) override;
    std::uint64_t GetItemIndex(const IDataItem& item) const override;
    std::uint64_t GetItemPhysicalIndex(const IDataItem& item) const override;
    ErrorCode EraseItem(IDataItem& item) override;

    // The values, the stores and then the indexers, which load the elements of vectors; undone in reverse.
    ErrorCode Initialize() override;
    void Uninitialize() override;
    void RefreshPath() override;
    void SetOpenMode(EOpenMode mode) override;
    std::uint32_t GetDescendantRefCount() const override;

protected:
    // The step of an update that concerns this store itself.
    virtual ErrorCode OnEvent(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions);
    void OrphanChildren(IDataItem& subtreeRoot) override;

    const std::vector<IDataItem*>& GetValues() const { return m_values; }
    bool HasDataSystemFlag(EDataSystemFlags flag) const { return HasAny(GetDataSystem().GetDataSystemFlags(), flag); }

private:
    template <class Action>
    void ForEachChild(Action action) const;
    IItemIndexer* FindIndexer(const Common::GUID& model) const;
    ErrorCode EnumItemsBase(IItemEnumTarget& target, const EnumFilter& filter);
    ErrorCode RegisterMonitorAsync(IStoreMonitor& monitor);
    ErrorCode ListMonitor(IStoreMonitor& monitor, std::unique_ptr<CStoreMonitorAsyncAdapter> adapter);
    ErrorCode UpdateSubtree(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions);

    // In attach order.
    std::vector<IDataItem*> m_values;
    std::vector<IDataItem*> m_stores;
    std::map<Common::GUID, IItemIndexer*> m_indexers;
    ErrorCode m_attachError = ErrorCode::NoError;

    CStoreMonitorDispatchList m_monitors;
    // Each registered monitor, with the adapter that is listed in its place when it is asynchronous.
    std::map<IStoreMonitor*, std::unique_ptr<CStoreMonitorAsyncAdapter>> m_monitorMap;
};
} // namespace DataSystem

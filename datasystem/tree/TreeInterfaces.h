#pragma once

#include "datasystem/Interfaces.h"

// How the nodes and indexers of a tree reach each other. Callers hold the tree lock, or are building the tree.
namespace DataSystem
{
class CStoreMonitorDispatchList;

class IItemNode
{
public:
    static constexpr Common::GUID kInterfaceId = "{EB550B49-0E3A-4941-B005-666AEAC0B14D}"_guid;

    // Uninitialises and deletes a root or an element, whatever its count.
    virtual void Destroy() = 0;
    virtual std::uint32_t GetRefCount() const = 0;
    virtual std::uint32_t GetDescendantRefCount() const = 0;
    // The node on which references to this one count as well; the data system answers itself.
    virtual IDataItem& GetRootObject() const = 0;
    // With null, takes the node out of its tree: its last release then destroys it. The nodes below it are given that
    // node as their new root.
    virtual void Orphan(IDataItem* newRoot) = 0;
    virtual void SetOpenMode(EOpenMode mode) = 0;
    virtual void RefreshPath() = 0;

protected:
    ~IItemNode() = default;
};

// The two are called in turn. A failed `Initialize` has undone its work.
class IInitializable
{
public:
    static constexpr Common::GUID kInterfaceId = "{D55B102C-6DF5-4C80-A955-00794CB38504}"_guid;

    virtual ErrorCode Initialize() = 0;
    virtual void Uninitialize() = 0;

protected:
    ~IInitializable() = default;
};

// Owns the children of one model in a store.
class IItemIndexer : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{19A5F29E-E973-43DF-9D38-49335CB4E653}"_guid;

    virtual std::uint64_t GetItemCount() const = 0;
    virtual IModel& GetModel() const = 0;
    virtual ErrorCode EnumItems(IItemEnumTarget& target) = 0;
    virtual ErrorCode GetItem(std::uint64_t index, IDataItem*& item) = 0;
    virtual ErrorCode InsertDefaultItem(IDataItem*& item) = 0;
    virtual ErrorCode EraseItem(IDataItem& item) = 0;
    virtual ErrorCode ResetToDefault(EResetFlags flags) = 0;
    virtual ErrorCode Update(CStoreMonitorDispatchList& dispatch, CNotificationCompletionList& completions) = 0;
    virtual std::uint64_t GetItemIndex(const IDataItem& item) const = 0;
    virtual std::uint64_t GetItemPhysicalIndex(const IDataItem& item) const = 0;

protected:
    ~IItemIndexer() = default;
};

// The side of a store that its children and indexers see.
class IDataStoreHost
{
public:
    static constexpr Common::GUID kInterfaceId = "{8973A422-5880-4DB4-99FB-34ACAD78D0A8}"_guid;

    // Both are called from constructors; a failure is kept, and fails the store's `Initialize`.
    virtual ErrorCode AttachIndexer(IItemIndexer& indexer, const Common::GUID& model) = 0;
    virtual ErrorCode AttachItem(IDataItem& item) = 0;
    // Both are called from destructors, and use nothing but the address.
    virtual void DetachIndexer(const IItemIndexer& indexer) = 0;
    virtual void DetachItem(const IDataItem& item) = 0;

    // Null starts a list that ends with this call.
    virtual ErrorCode Update(CStoreMonitorDispatchList* dispatch, CNotificationCompletionList* completions) = 0;
    // Tells the store's own monitors that the store itself is being erased.
    virtual void NotifyErased(CNotificationCompletionList& completions) = 0;

    virtual std::uint64_t GetItemIndex(const IDataItem& item) const = 0;
    virtual std::uint64_t GetItemPhysicalIndex(const IDataItem& item) const = 0;
    virtual ErrorCode EraseItem(IDataItem& item) = 0;

protected:
    ~IDataStoreHost() = default;
};
} // namespace DataSystem

#pragma once

#include "datasystem/Monitor.h"
#include "datasystem/models/Model.h"
#include "foundation/win32/CriticalSection.h"
#include "storagesystem/NodeRef.h"

// A data system is a typed tree of stores and values on top of a storage system.
//
// Any thread may use a tree: each operation holds the one re-entrant tree lock, so a callback may call into the tree
// again. Nothing here throws, and an out parameter is written only on success.
//
// A reference on any node keeps the whole tree alive, and with it every fixed node. The elements of a vector can also
// go when another thread or another process erases them: whoever uses one holds a reference on it, or the tree lock.
namespace DataSystem
{
class IDataSystem;

// The index of what is no element, and the count of what is no array or vector.
inline constexpr std::uint64_t kNoIndex = ~std::uint64_t{0};

class IDataItem : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{00BBCDA2-D926-4033-B980-375EC93F383D}"_guid;

    virtual void AddRef() = 0;
    // The tree lock goes with the tree, so the last reference must not be dropped inside a `CScopedLock` on it.
    virtual void Release() = 0;

    virtual IDataSystem& GetDataSystem() const = 0;
    virtual IModel& GetModel() const = 0;
    // Null for the data system.
    virtual IDataItem* GetParent() const = 0;
    // The position in an array or a vector. In a vector it shifts as earlier elements come and go.
    virtual std::uint64_t GetIndex() const = 0;
    // "Root.Profiles.Profile[2].bState". Within a vector, hold the tree lock for as long as the text is used.
    virtual const wchar_t* GetPath() const = 0;
    // The index in the storage name, which never changes.
    virtual std::uint64_t GetPhysicalIndex() const = 0;

    // Only for the elements of a vector. One that nobody holds is gone on return, also when its storage could not be
    // deleted; an update then finds it again.
    virtual ErrorCode Erase() = 0;
    // Resets all it can, and answers the first failure.
    virtual ErrorCode ResetToDefault(EResetFlags flags) = 0;
    // False for an erased element and all below it. These can still be read, but refuse every change.
    virtual bool IsValid() const = 0;

    virtual const Common::GUID* GetModelGuid() const = 0;
    virtual const wchar_t* GetName() const = 0;

protected:
    ~IDataItem() = default;
};

using ItemRef = StorageSystem::NodeRef<IDataItem>;

class IItemEnumTarget
{
public:
    // A failure ends the walk with that code; setting `stop` ends it with success.
    virtual ErrorCode OnEnumeratedItem(IDataItem& item, bool& stop) = 0;

protected:
    ~IItemEnumTarget() = default;
};

// Names a child. A chain of keys leads down several levels.
struct ItemKey
{
    const Common::GUID* pModel;
    std::uint64_t index = kNoIndex;
    const ItemKey* pNext = nullptr;
};

struct EnumFilter
{
    static constexpr std::uint32_t kRecursive = 1;

    // Anything but `kRecursive` means the direct children only.
    std::uint32_t recursive = 0;
    // When set, only the items that answer this interface.
    const Common::GUID* pInterfaceId = nullptr;
    // Not implemented: must be null.
    const Common::GUID* pModelGuid = nullptr;
};

// Items are handed out either borrowed or in an `ItemRef`.
class IDataStore : public IDataItem
{
public:
    static constexpr Common::GUID kInterfaceId = "{36AD4D7D-5A26-456F-B8C4-5C7E8D82DDF4}"_guid;

    // The values, then the stores, then the same below each store.
    virtual ErrorCode EnumItems(IItemEnumTarget& target, const EnumFilter& filter) = 0;
    virtual std::uint64_t GetItemCount(const Common::GUID* model) const = 0;

    virtual EStoreModelFlags GetStoreFlags() const = 0;
    virtual EStoreRights GetRights() const = 0;
    virtual EStoreCapabilities GetCapabilities() const = 0;

    // Brings the subtree in line with its storage and tells the monitors on the way what had changed. Stores that watch
    // their own storage are left to do that themselves.
    virtual ErrorCode Update() = 0;
    // The monitor is borrowed until it is unregistered and every notification queued for it has been delivered.
    virtual ErrorCode RegisterMonitor(IStoreMonitor& monitor, EMonitorMode mode) = 0;
    virtual ErrorCode UnregisterMonitor(IStoreMonitor& monitor) = 0;

    // Short forms of the four at the end.
    virtual ErrorCode InsertDefaultItem(const wchar_t* modelName, IDataItem*& item) = 0;
    virtual ErrorCode InsertDefaultItem(const wchar_t* modelName, ItemRef& item) = 0;
    virtual ErrorCode InsertDefaultItem(const Common::GUID& model, ItemRef& item) = 0;

    // A path is relative to this store: "Profiles.Profile[2].bState".
    virtual ErrorCode GetDirectChildItem(const ItemKey& key, IDataItem*& item) = 0;
    virtual ErrorCode GetItem(const wchar_t* path, IDataItem*& item) = 0;
    virtual ErrorCode GetDirectChildItem(const ItemKey& key, ItemRef& item) = 0;
    virtual ErrorCode GetItem(const wchar_t* path, ItemRef& item) = 0;

    // Adds an element with its defaults to a vector of this store. `item` may be null.
    virtual ErrorCode InsertDefaultItem(const wchar_t* modelName, IDataItem** item) = 0;
    virtual ErrorCode InsertDefaultItem(const Common::GUID* model, IDataItem** item) = 0;
    virtual ErrorCode InsertDefaultItem(const wchar_t* modelName, ItemRef* item) = 0;
    virtual ErrorCode InsertDefaultItem(const Common::GUID* model, ItemRef* item) = 0;

protected:
    ~IDataStore() = default;
};

// The root store.
class IDataSystem : public IDataStore
{
public:
    static constexpr Common::GUID kInterfaceId = "{F2D04F0A-0BAB-4D85-9CDC-67B2A798754B}"_guid;

    virtual EDataSystemFlags GetDataSystemFlags() const = 0;
    // The tree lock, which is the lock of the storage system.
    virtual CCriticalSection& GetLock() const = 0;

protected:
    ~IDataSystem() = default;
};
} // namespace DataSystem

#pragma once

#include "datasystem/Interfaces.h"
#include "datasystem/ValueTypes.h"
#include "storagesystem/Interfaces.h"

// How the nodes of a tree are bound to storage. The answers are borrowed, and hold while the node is initialised.
// Callers hold the tree lock.
namespace DataSystem
{
class IStorageSystemItem
{
public:
    static constexpr Common::GUID kInterfaceId = "{7610AA25-A8E7-475A-B633-D54C3A1D9399}"_guid;

    // Relative to the base. It begins with "/", and a store's ends with one.
    virtual const wchar_t* GetStoragePath() const = 0;
    // The nearest storage store that was opened by this node or by one above it.
    virtual StorageSystem::IStore* GetStorageBase() const = 0;
    // The node that opened the base.
    virtual IDataStore* GetStorageOwner() = 0;

protected:
    ~IStorageSystemItem() = default;
};

class IStorageSystemStore : public IStorageSystemItem
{
public:
    static constexpr Common::GUID kInterfaceId = "{7D9AA5B8-CFA0-4D10-A321-C69737913D53}"_guid;

    // Null for a store that lives in the storage store of another.
    virtual StorageSystem::IStore* GetOpenedStore() const = 0;
    virtual EValueCacheMode GetValueCacheMode() const = 0;
    virtual StorageSystem::AccessMask GetAccessMask() const = 0;

protected:
    ~IStorageSystemStore() = default;
};

class IStorageSystemValue : public IStorageSystemItem
{
public:
    static constexpr Common::GUID kInterfaceId = "{EDC263A5-2E81-4146-AF27-BE3ED9748AA9}"_guid;

    virtual Blob GetDefaultData() = 0;
    // Reads the storage again. A failure leaves the cache and `changed` as they were.
    virtual ErrorCode Refresh(bool& changed) = 0;
    virtual void SetCacheMode(EValueCacheMode mode) = 0;

protected:
    ~IStorageSystemValue() = default;
};

class IIndexEnumTarget
{
public:
    // A failure ends the walk with that code; setting `stop` ends it with success.
    virtual ErrorCode OnEnumeratedItem(std::uint64_t index, bool& stop) = 0;

protected:
    ~IIndexEnumTarget() = default;
};

// The numbers under which the elements of a store's vectors are kept.
class IStorageSystemIndex
{
public:
    static constexpr Common::GUID kInterfaceId = "{3E077F26-9A57-40CF-A418-82AAC5079439}"_guid;

    // In ascending order. A storage store that cannot be read has none.
    virtual ErrorCode EnumIndices(IModel& model, IIndexEnumTarget& target) = 0;
    // Chooses an index, no lower than the one passed in, that the storage does not use. Nothing is written.
    virtual ErrorCode CreateIndex(IModel& model, std::uint64_t& index, std::uint64_t highestKnown) = 0;
    // An element that is not stored counts as deleted.
    virtual ErrorCode DeleteIndex(IModel& model, std::uint64_t index) = 0;

protected:
    ~IStorageSystemIndex() = default;
};
} // namespace DataSystem

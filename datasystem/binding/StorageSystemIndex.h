#pragma once

#include "datasystem/binding/BindingInterfaces.h"

#include <set>

namespace DataSystem
{
// The index service of a storage-bound store: it reads the indices off the names in the store's storage.
class CStorageSystemIndex final : public IStorageSystemIndex
{
public:
    explicit CStorageSystemIndex(IDataStore& store) : m_store(store) {}

    ErrorCode EnumIndices(IModel& model, IIndexEnumTarget& target) override;
    // Unless the tree reuses indices, those of one model only grow within a process.
    ErrorCode CreateIndex(IModel& model, std::uint64_t& index, std::uint64_t highestKnown) override;
    ErrorCode DeleteIndex(IModel& model, std::uint64_t index) override;

private:
    ErrorCode OpenStorage(StorageSystem::AccessMask mask, StorageSystem::NodeRef<StorageSystem::IStore>& storage) const;
    ErrorCode ReadIndices(IModel& model, StorageSystem::AccessMask mask, std::set<std::uint64_t>& indices) const;
    EDataSystemFlags GetFlags() const { return m_store.GetDataSystem().GetDataSystemFlags(); }

    IDataStore& m_store;
};
} // namespace DataSystem

#include "datasystem/binding/StorageSystemIndex.h"

#include "datasystem/binding/StorageNames.h"
#include "datasystem/tree/TreeObject.h"
#include "foundation/diagnostics/Report.h"

#include <limits>
#include <map>

namespace DataSystem
{
using StorageSystem::AccessMask;
using StoreRef = StorageSystem::NodeRef<StorageSystem::IStore>;

namespace
{
// Collects the indices from the names of the sub-stores or the values that it is shown.
class CStorageSystemIndexEnumerator final : public StorageSystem::IEnumTarget
{
public:
    CStorageSystemIndexEnumerator(const Segment& modelName, std::set<std::uint64_t>& indices)
        : m_modelName(modelName), m_indices(indices)
    {
    }

    ErrorCode OnEnumeratedItem(Common::IExtensible& item, bool&) override
    try
    {
        const auto* store = Common::FindInterface<StorageSystem::IStoreEnumItem>(item);
        const auto* value = Common::FindInterface<StorageSystem::IValueEnumItem>(item);
        const wchar_t* name = store ? store->GetName() : value ? value->GetName() : L"";
        if (const auto index = ParseStorageIndex(name, m_modelName.c_str()))
            m_indices.insert(*index);
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException("DataSystem::CStorageSystemIndexEnumerator::OnEnumeratedItem", exception);
    }

private:
    const Segment m_modelName;
    std::set<std::uint64_t>& m_indices;
};

// The next index of the model in this process, over all trees, and no lower than `lowest`.
std::uint64_t TakeNextIndex(const Common::GUID& model, std::uint64_t lowest)
{
    static CCriticalSection tableLock;
    static std::map<Common::GUID, std::uint64_t> table;

    const CScopedLock lock(tableLock);
    std::uint64_t& next = table[model];
    next = std::max(next, lowest);
    return next++;
}
} // namespace

ErrorCode CStorageSystemIndex::EnumIndices(IModel& model, IIndexEnumTarget& target)
{
    std::set<std::uint64_t> indices;
    if (Failed(ReadIndices(model, AccessMask::Read, indices)))
        return ErrorCode::NoError;

    for (const std::uint64_t index : indices)
    {
        bool stop = false;
        if (const ErrorCode code = target.OnEnumeratedItem(index, stop); Failed(code) || stop)
            return code;
    }
    return ErrorCode::NoError;
}

ErrorCode CStorageSystemIndex::CreateIndex(IModel& model, std::uint64_t& index, std::uint64_t highestKnown)
{
    constexpr const char* kFunction = "DataSystem::CStorageSystemIndex::CreateIndex";
    std::set<std::uint64_t> existing;
    if (const ErrorCode code = ReadIndices(model, AccessMask::Read | AccessMask::Write, existing); Failed(code))
        return code;

    std::uint64_t candidate = index;
    if (!HasAny(GetFlags(), EDataSystemFlags::ReuseIndices))
    {
        const std::uint64_t aboveStored = existing.empty() ? 0 : *existing.rbegin() + 1;
        const std::uint64_t aboveKnown = highestKnown == kNoIndex ? 0 : highestKnown + 1;
        try
        {
            candidate = TakeNextIndex(*model.GetGuid(), std::max({index, aboveStored, aboveKnown}));
        }
        catch (const std::exception& exception)
        {
            return ReportException(kFunction, exception);
        }
    }
    while (existing.contains(candidate))
        ++candidate;
    // A name holds 32 bits of the index, so the element would share the storage of another.
    if (candidate > std::numeric_limits<std::uint32_t>::max())
        return ReportError(kFunction, ErrorCode::OutOfBounds);

    Log(LogLevel::Info, kLogChannel, L"New index created for model '%s': %u", model.GetName(),
        static_cast<unsigned>(candidate));
    index = candidate;
    return ErrorCode::NoError;
}

ErrorCode CStorageSystemIndex::DeleteIndex(IModel& model, std::uint64_t index)
{
    StoreRef storage;
    if (const ErrorCode code = OpenStorage(AccessMask::Read | AccessMask::Write, storage); Failed(code))
        return code;

    const Segment name = GetStorageName(model, GetFlags(), index);
    const ErrorCode code = Common::FindInterface<IStoreModel>(model) ? storage->DeleteStore(name.c_str())
                                                                     : storage->DeleteValue(name.c_str());
    return code == ErrorCode::NotFound ? ErrorCode::NoError : code;
}

ErrorCode CStorageSystemIndex::OpenStorage(AccessMask mask, StoreRef& storage) const
{
    const auto& binding = As<IStorageSystemStore>(m_store);
    if (binding.GetOpenedStore())
    {
        storage = StoreRef(binding.GetOpenedStore());
        return ErrorCode::NoError;
    }

    StorageSystem::IStore* base = binding.GetStorageBase();
    if (!base)
        return ErrorCode::InvalidOperation;
    // Below a volatile store nothing else may be opened, and the path of a store must not begin with a separator.
    return base->OpenStore(binding.GetStoragePath() + 1, storage,
                           mask | (base->GetAccessMask() & AccessMask::Volatile));
}

ErrorCode CStorageSystemIndex::ReadIndices(IModel& model, AccessMask mask, std::set<std::uint64_t>& indices) const
{
    StoreRef storage;
    if (const ErrorCode code = OpenStorage(mask, storage); Failed(code))
        return code;

    CStorageSystemIndexEnumerator enumerator(GetStorageName(model, GetFlags()), indices);
    return Common::FindInterface<IStoreModel>(model) ? storage->EnumStores(enumerator)
                                                     : storage->EnumValues(enumerator);
}
} // namespace DataSystem

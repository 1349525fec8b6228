// The life cycle of a store's children.

#include "datasystem/tree/StoreDelegate.h"

#include "datasystem/TypedValue.h"
#include "datasystem/tree/Containers.h"
#include "datasystem/tree/TreeObject.h"
#include "foundation/ScopeExit.h"

namespace DataSystem
{
namespace
{
constexpr const char* kAttach = "DataSystem::CStoreDelegate::Attach";

IInitializable& LifeCycleOf(IDataItem* item)
{
    return As<IInitializable>(*item);
}

IInitializable& LifeCycleOf(const std::pair<const Common::GUID, IItemIndexer*>& entry)
{
    return As<IInitializable>(*entry.second);
}

template <class Iterator>
void UninitializeBackward(Iterator first, Iterator last)
{
    while (last != first)
        LifeCycleOf(*--last).Uninitialize();
}

template <class Members>
void UninitializeAll(const Members& members)
{
    UninitializeBackward(members.begin(), members.end());
}

// All of them, or none.
template <class Members>
ErrorCode InitializeAll(const Members& members)
{
    for (auto member = members.begin(); member != members.end(); ++member)
    {
        if (const ErrorCode code = LifeCycleOf(*member).Initialize(); Failed(code))
        {
            UninitializeBackward(members.begin(), member);
            return code;
        }
    }
    return ErrorCode::NoError;
}
} // namespace

template <class Action>
void CStoreDelegate::ForEachChild(Action action) const
{
    for (const auto* children : {&m_values, &m_stores})
        for (IDataItem* child : *children)
            action(As<IItemNode>(*child));
}

ErrorCode CStoreDelegate::AttachIndexer(IItemIndexer& indexer, const Common::GUID& model)
try
{
    m_indexers[model] = &indexer;
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    m_attachError = ReportException(kAttach, exception);
    return m_attachError;
}

ErrorCode CStoreDelegate::AttachItem(IDataItem& item)
{
    const ErrorCode code = Common::FindInterface<IDataStore>(item) ? AddUnique(m_stores, item)
                           : Common::FindInterface<IDataValue>(item)
                               ? AddUnique(m_values, item)
                               : ReportError(kAttach, ErrorCode::InvalidOperation);
    KeepFirstFailure(m_attachError, code);
    return code;
}

void CStoreDelegate::DetachIndexer(const IItemIndexer& indexer)
{
    std::erase_if(m_indexers, [&](const auto& entry) { return entry.second == &indexer; });
}

void CStoreDelegate::DetachItem(const IDataItem& item)
{
    std::erase(m_values, &item);
    std::erase(m_stores, &item);
}

ErrorCode CStoreDelegate::Initialize()
{
    if (Failed(m_attachError))
        return m_attachError;

    if (const ErrorCode code = CItemDelegate::Initialize(); Failed(code))
        return code;
    ScopeExit undoItem([this] { CItemDelegate::Uninitialize(); });

    if (const ErrorCode code = InitializeAll(m_values); Failed(code))
        return code;
    ScopeExit undoValues([this] { UninitializeAll(m_values); });

    if (const ErrorCode code = InitializeAll(m_stores); Failed(code))
        return code;
    ScopeExit undoStores([this] { UninitializeAll(m_stores); });

    if (const ErrorCode code = InitializeAll(m_indexers); Failed(code))
        return code;

    undoStores.Dismiss();
    undoValues.Dismiss();
    undoItem.Dismiss();
    return ErrorCode::NoError;
}

void CStoreDelegate::Uninitialize()
{
    UninitializeAll(m_indexers);
    UninitializeAll(m_stores);
    UninitializeAll(m_values);
    CItemDelegate::Uninitialize();
}

void CStoreDelegate::RefreshPath()
{
    CItemDelegate::RefreshPath();
    ForEachChild([](IItemNode& child) { child.RefreshPath(); });
}

void CStoreDelegate::SetOpenMode(EOpenMode mode)
{
    ForEachChild([&](IItemNode& child) { child.SetOpenMode(mode); });
}

std::uint32_t CStoreDelegate::GetDescendantRefCount() const
{
    const CScopedLock lock(GetLock());
    std::uint32_t count = 0;
    ForEachChild([&](const IItemNode& child) { count += child.GetRefCount() + child.GetDescendantRefCount(); });
    return count;
}

void CStoreDelegate::OrphanChildren(IDataItem& subtreeRoot)
{
    ForEachChild([&](IItemNode& child) { child.Orphan(&subtreeRoot); });
}
} // namespace DataSystem

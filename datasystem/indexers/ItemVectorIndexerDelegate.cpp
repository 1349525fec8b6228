#include "datasystem/indexers/ItemVectorIndexerDelegate.h"

#include "datasystem/indexers/IndexEnumTargets.h"
#include "datasystem/monitors/StoreMonitorDispatchList.h"
#include "foundation/ScopeExit.h"

namespace DataSystem
{
namespace
{
// Another process may still be writing the element.
constexpr int kInitializeRetries = 25;

ErrorCode InitializeWithRetries(IDataItem& element)
{
    for (int retry = 0;; ++retry)
    {
        const ErrorCode code = As<IInitializable>(element).Initialize();
        if (!Failed(code) || retry == kInitializeRetries)
            return code;
        Log(LogLevel::Warning, kLogChannel, L"Failed to initialize new instance of item '%s', retrying...",
            element.GetName());
        Sleep(1);
    }
}

std::uint64_t ReportNotHeld(const char* function, const IDataItem& item)
{
    ReportError(function, ErrorCode::InvalidParameter, L"Item '%s' not found - was probably deleted", item.GetPath());
    return kNoIndex;
}
} // namespace

CItemVectorIndexerDelegate::CItemVectorIndexerDelegate(IModel& model, IDataStore& parent)
    : CItemIndexerBase(model, parent), m_parent(parent), m_indexService(As<IStorageSystemIndex>(parent))
{
    if (HasAny(parent.GetDataSystem().GetDataSystemFlags(), EDataSystemFlags::LocalOn))
        Log(LogLevel::Warning, kLogChannel,
            L"WARNING: Item insert/release notifications are not supported yet in LOCAL_ON mode");
}

ErrorCode CItemVectorIndexerDelegate::Initialize()
{
    SimpleIndexEnumTarget stored;
    if (const ErrorCode code = m_indexService.EnumIndices(GetModel(), stored); Failed(code))
        return code;
    for (const std::uint64_t index : stored.indices)
    {
        IDataItem* element = nullptr;
        if (const ErrorCode code = CreateElement(index, EOpenMode::AllowMissing, element); Failed(code))
        {
            Uninitialize();
            return code;
        }
    }
    return ErrorCode::NoError;
}

void CItemVectorIndexerDelegate::Uninitialize()
{
    while (!GetItems().empty())
        RemoveFromTree(*GetItems().back());
}

ErrorCode CItemVectorIndexerDelegate::GetItem(std::uint64_t index, IDataItem*& item)
{
    constexpr const char* kFunction = "DataSystem::CItemVectorIndexerDelegate::GetItem";
    if (index == kNoIndex)
        return ReportError(kFunction, ErrorCode::OutOfBounds, L"Trying to access item vector '%s' without index",
                           GetModel().GetName());
    if (index >= GetItemCount())
        return ReportError(kFunction, ErrorCode::OutOfBounds);
    item = GetItems()[index];
    return ErrorCode::NoError;
}

std::uint64_t CItemVectorIndexerDelegate::GetItemIndex(const IDataItem& item) const
{
    if (const auto* entry = m_elements.FindEntry(item))
        return m_elements.GetPosition(entry->physicalIndex);
    return ReportNotHeld("DataSystem::CItemVectorIndexerDelegate::GetItemIndex", item);
}

std::uint64_t CItemVectorIndexerDelegate::GetItemPhysicalIndex(const IDataItem& item) const
{
    if (const auto* entry = m_elements.FindEntry(item))
        return entry->physicalIndex;
    return ReportNotHeld("DataSystem::CItemVectorIndexerDelegate::GetItemPhysicalIndex", item);
}

ErrorCode CItemVectorIndexerDelegate::InsertDefaultItem(IDataItem*& item)
{
    // An index that is free in storage may still belong to an element whose loss no update has found yet.
    std::uint64_t index = 0;
    for (;; ++index)
    {
        if (const ErrorCode code = m_indexService.CreateIndex(GetModel(), index, m_highestIndex); Failed(code))
            return code;
        if (!m_elements.FindItem(index))
            break;
    }

    const ErrorCode code = CreateElement(index, EOpenMode::WriteDefaults, item);
    if (Failed(code))
        m_indexService.DeleteIndex(GetModel(), index);
    return code;
}

ErrorCode CItemVectorIndexerDelegate::EraseItem(IDataItem& item)
{
    const std::uint64_t index = GetItemPhysicalIndex(item);
    if (index == kNoIndex)
        return ErrorCode::InvalidParameter;

    RemoveFromTree(item);
    return m_indexService.DeleteIndex(GetModel(), index);
}

ErrorCode CItemVectorIndexerDelegate::ResetToDefault(EResetFlags flags)
{
    if (!HasAny(flags, EResetFlags::EmptyVectors))
        return CItemIndexerBase::ResetToDefault(flags);

    // From the end, so that no path changes.
    ErrorCode result = ErrorCode::NoError;
    for (std::size_t position = GetItems().size(); position > 0; --position)
        KeepFirstFailure(result, GetItems()[position - 1]->Erase());
    return result;
}

ErrorCode CItemVectorIndexerDelegate::CreateElement(std::uint64_t physicalIndex, EOpenMode mode, IDataItem*& element)
{
    IDataItem* item = nullptr;
    if (const ErrorCode code = Create(item); Failed(code))
        return code;
    auto& node = As<IItemNode>(*item);
    ScopeExit destroy([&] { node.Destroy(); });
    node.SetOpenMode(mode);

    // The element needs its indices in order to initialise.
    if (const ErrorCode code = m_elements.Add(*item, physicalIndex); Failed(code))
        return code;
    if (m_highestIndex == kNoIndex || m_highestIndex < physicalIndex)
        m_highestIndex = physicalIndex;
    if (const ErrorCode code = InitializeWithRetries(*item); Failed(code))
    {
        m_elements.Remove(*item);
        return code;
    }

    destroy.Dismiss();
    RefreshPaths(m_elements.GetPosition(physicalIndex) + 1);
    element = item;
    return ErrorCode::NoError;
}

void CItemVectorIndexerDelegate::RemoveFromTree(IDataItem& element)
{
    // Destroys the element on return, unless someone else holds it.
    const ItemRef held(&element);
    As<IItemNode>(element).Orphan(nullptr);
    RefreshPaths(m_elements.Remove(element));
}

void CItemVectorIndexerDelegate::RefreshPaths(std::size_t firstPosition)
{
    for (IDataItem* element : GetItems().subspan(firstPosition))
        As<IItemNode>(*element).RefreshPath();
}

ErrorCode CItemVectorIndexerDelegate::Update(CStoreMonitorDispatchList& dispatch,
                                             CNotificationCompletionList& completions)
{
    CIndexChangeEnumerator changes;
    if (const ErrorCode code = FindChanges(changes); Failed(code))
        return code;

    // Monitors may insert, erase and update in between, so each step looks again at what the vector holds.
    ErrorCode result = ErrorCode::NoError;
    for (const std::uint64_t index : changes.known)
        if (const ErrorCode code = AnnounceErased(index, dispatch, completions); Failed(code))
            result = code;
    for (const std::uint64_t index : changes.added)
        if (const ErrorCode code = AnnounceInserted(index, dispatch, completions); Failed(code))
            result = code;
    return result;
}

ErrorCode CItemVectorIndexerDelegate::FindChanges(CIndexChangeEnumerator& changes)
try
{
    for (const IDataItem* element : GetItems())
        changes.known.insert(GetItemPhysicalIndex(*element));
    return m_indexService.EnumIndices(GetModel(), changes);
}
catch (const std::exception& exception)
{
    return ReportException("DataSystem::CItemVectorIndexerDelegate::Update", exception);
}

ErrorCode CItemVectorIndexerDelegate::AnnounceErased(std::uint64_t physicalIndex, IStoreMonitor& dispatch,
                                                     CNotificationCompletionList& completions)
{
    IDataItem* element = m_elements.FindItem(physicalIndex);
    if (!element || m_elements.FindEntry(*element)->leaving)
        return ErrorCode::NoError;
    if (const ErrorCode code = completions.Queue(*this, element); Failed(code))
        return code;

    // Until `Complete`. It keeps this vector alive as well, should a monitor erase the store.
    element->AddRef();
    m_elements.MarkLeaving(*element);
    dispatch.OnItemErase(*element, &completions);
    if (auto* store = Common::FindInterface<IDataStoreHost>(*element))
        store->NotifyErased(completions);
    return ErrorCode::NoError;
}

void CItemVectorIndexerDelegate::Complete(void* argument)
{
    const auto element = ItemRef::Adopt(static_cast<IDataItem*>(argument));
    if (m_elements.FindEntry(*element))
        RemoveFromTree(*element);
}

ErrorCode CItemVectorIndexerDelegate::AnnounceInserted(std::uint64_t physicalIndex, IStoreMonitor& dispatch,
                                                       CNotificationCompletionList& completions)
{
    if (m_elements.FindItem(physicalIndex) || !m_parent.IsValid())
        return ErrorCode::NoError;

    IDataItem* element = nullptr;
    if (const ErrorCode code = CreateElement(physicalIndex, EOpenMode::AllowMissing, element); Failed(code))
        return code;
    const ItemRef held(element);
    dispatch.OnItemInsert(*held, &completions);
    return ErrorCode::NoError;
}
} // namespace DataSystem

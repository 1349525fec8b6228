#include "datasystem/binding/StorageSystemStoreDelegate.h"

#include "datasystem/TypedValue.h"
#include "datasystem/binding/StorageNames.h"
#include "datasystem/tree/Containers.h"
#include "datasystem/tree/TreeObject.h"
#include "foundation/ScopeExit.h"

namespace DataSystem
{
using StorageSystem::AccessMask;

namespace
{
AccessMask ToAccessMask(EStoreModelFlags flags, bool readOnly)
{
    AccessMask mask = AccessMask::None;
    if (HasAny(flags, EStoreModelFlags::Writable))
        mask = AccessMask::Read | AccessMask::Write | AccessMask::Create | AccessMask::ResetWrongType;
    else if (HasAny(flags, EStoreModelFlags::Readable))
        mask = AccessMask::Read;

    if (HasAny(flags, EStoreModelFlags::Volatile))
        mask |= AccessMask::Volatile;
    if (HasAny(flags, EStoreModelFlags::KeepKeyOpen))
        mask |= AccessMask::KeepKeyOpen;
    return readOnly ? mask & ~(AccessMask::Write | AccessMask::Create) : mask;
}
} // namespace

CStorageSystemStoreDelegate::CStorageSystemStoreDelegate(IDataItem& owner, IStoreModel& model, IDataStore& parent)
    : CStoreDelegate(owner, model, parent), m_modelFlags(model.GetFlags()),
      m_accessMask(ToAccessMask(m_modelFlags, HasDataSystemFlag(EDataSystemFlags::ReadOnly)))
{
}

ErrorCode CStorageSystemStoreDelegate::Initialize()
{
    ScopeExit undo([this] { Close(); });
    if (m_accessMask != AccessMask::None)
        if (const ErrorCode code = OpenOwnStore(); Failed(code))
            return code;
    if (const ErrorCode code = Bind(GetOwner()); Failed(code))
        return code;

    if (m_openedStore)
        DeriveCapabilities();
    else
        InheritCapabilities();
    for (IDataItem* value : GetValues())
        As<IStorageSystemValue>(*value).SetCacheMode(m_cacheMode);

    if (const ErrorCode code = CStoreDelegate::Initialize(); Failed(code))
        return code;
    if (HasAny(m_capabilities, EStoreCapabilities::WatchesStorage))
    {
        if (const ErrorCode code = m_openedStore->QueueMonitor(*this); Failed(code))
        {
            CStoreDelegate::Uninitialize();
            return code;
        }
    }
    undo.Dismiss();
    return ErrorCode::NoError;
}

void CStorageSystemStoreDelegate::Uninitialize()
{
    if (HasAny(m_capabilities, EStoreCapabilities::WatchesStorage))
        m_openedStore->UnqueueMonitor(*this);
    CStoreDelegate::Uninitialize();
    Close();
}

ErrorCode CStorageSystemStoreDelegate::OpenOwnStore()
{
    // Null only under a schema that gives flags to a category whose parent has none.
    StorageSystem::IStore* parentStore = As<IStorageSystemStore>(*GetParent()).GetOpenedStore();
    if (!parentStore)
        return ReportError("DataSystem::CStorageSystemItemDelegate::QueryAllocStorageSystemPath",
                           ErrorCode::Unreachable);
    return parentStore->OpenStore(GetStorageName(GetOwner()).c_str(), m_openedStore, m_accessMask | GetExtraAccess());
}

void CStorageSystemStoreDelegate::DeriveCapabilities()
{
    m_rights = EStoreRights::Read | EStoreRights::Write | EStoreRights::Monitor;
    m_capabilities = EStoreCapabilities::RaisesInsertAndErase;
    if (HasAny(m_modelFlags, EStoreModelFlags::Volatile))
        m_capabilities |= EStoreCapabilities::Volatile;

    const StorageSystem::Capabilities storage = m_openedStore->GetStorageSystem().GetProperties().GetCapabilities();
    if (!HasAny(m_modelFlags, EStoreModelFlags::AutoUpdate) || HasDataSystemFlag(EDataSystemFlags::NoAutoUpdate) ||
        !HasAny(storage, StorageSystem::Capabilities::SupportsNotifications))
    {
        m_cacheMode = EValueCacheMode::KeepRead | EValueCacheMode::AlwaysRead | EValueCacheMode::KeepWritten;
        return;
    }

    m_capabilities |= EStoreCapabilities::AutoUpdate | EStoreCapabilities::RaisesValueChange;
    if (!HasAny(GetParent()->GetCapabilities(), EStoreCapabilities::AutoUpdate))
        m_capabilities |= EStoreCapabilities::WatchesStorage;
    m_cacheMode = EValueCacheMode::KeepRead;
    if (!HasDataSystemFlag(EDataSystemFlags::LocalOn))
        m_cacheMode |= EValueCacheMode::KeepWritten;
}

void CStorageSystemStoreDelegate::InheritCapabilities()
{
    IDataStore& owner = *GetStorageOwner();
    m_rights = owner.GetRights();
    m_capabilities = owner.GetCapabilities() & ~EStoreCapabilities::WatchesStorage;
    m_cacheMode = As<IStorageSystemStore>(owner).GetValueCacheMode();
}

void CStorageSystemStoreDelegate::Close()
{
    m_cacheMode = EValueCacheMode::KeepRead;
    m_capabilities = EStoreCapabilities::None;
    Unbind();
    m_openedStore.Reset();
}

void CStorageSystemStoreDelegate::SetOpenMode(EOpenMode mode)
{
    KeepOpenMode(mode);
    CStoreDelegate::SetOpenMode(mode);
}

ErrorCode CStorageSystemStoreDelegate::AttachItem(IDataItem& item)
{
    if (const ErrorCode code = CStoreDelegate::AttachItem(item); Failed(code))
        return code;
    if (auto* value = Common::FindInterface<IStorageSystemValue>(item))
        value->SetCacheMode(m_cacheMode);
    return ErrorCode::NoError;
}

EStoreModelFlags CStorageSystemStoreDelegate::GetStoreFlags() const
{
    return m_modelFlags == EStoreModelFlags::Inherit ? GetParent()->GetStoreFlags() : m_modelFlags;
}

ErrorCode CStorageSystemStoreDelegate::OnEvent(CStoreMonitorDispatchList& dispatch,
                                               CNotificationCompletionList& completions)
{
    CStoreDelegate::OnEvent(dispatch, completions);
    if (!HasAny(m_capabilities, EStoreCapabilities::RaisesValueChange))
        return ErrorCode::NoError;

    std::vector<ItemRef> values;
    if (const ErrorCode code = HoldItems(GetValues(), values); Failed(code))
        return code;
    for (const ItemRef& value : values)
    {
        bool changed = false;
        if (value->IsValid() && Failed(As<IStorageSystemValue>(*value).Refresh(changed)))
            Log(LogLevel::Info, kLogChannel,
                L"Failed to update value '%s'. The value was probably deleted, trying with next one.",
                value->GetPath());
        if (changed)
            dispatch.OnValueChange(As<IDataValue>(*value), &completions);
    }
    return ErrorCode::NoError;
}

void CStorageSystemStoreDelegate::OnChange(StorageSystem::ChangeKind kind)
try
{
    // Without a reference, the tree or the erased element is waiting for the lock in order to be torn down. A reference
    // taken now, such as that of an asynchronous notification, would not keep it alive.
    if (!IsValid() || As<IItemNode>(GetDataSystem()).GetRefCount() == 0)
        return;
    if (kind == StorageSystem::ChangeKind::Content)
        Update(nullptr, nullptr);
}
catch (...)
{
    ReportCurrentException("DataSystem::CStorageSystemStoreDelegate::OnChange");
}
} // namespace DataSystem

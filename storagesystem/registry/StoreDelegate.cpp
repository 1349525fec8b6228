#include "storagesystem/registry/StoreDelegate.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/RegistryProperties.h"
#include "storagesystem/registry/RegistryStore.h"
#include "storagesystem/registry/notification/ChangeNotifier.h"
#include "storagesystem/registry/values/CreateValue.h"

namespace StorageSystem::Registry
{
namespace
{
// How the failures of one kind of deletion are reported.
struct Deletion
{
    const char* function;
    const char* call;
    const wchar_t* notFound;
    const wchar_t* denied;
};

constexpr Deletion kStoreDeletion{"StorageSystem::Registry::CStoreDelegate::DeleteStore", "RegDeleteTreeW",
                                  L"Store '%s' was not found", L"Access to store '%s' was denied"};
constexpr Deletion kValueDeletion{"StorageSystem::Registry::CStoreDelegate::DeleteValue", "RegDeleteKeyValueW",
                                  L"Value '%s' was not found", L"Access to value '%s' was denied"};

ErrorCode CheckDeletion(const Deletion& deletion, LSTATUS status, const wchar_t* path)
{
    switch (status)
    {
    case ERROR_SUCCESS:
        return ErrorCode::NoError;
    case ERROR_FILE_NOT_FOUND:
        return ReportError(deletion.function, ErrorCode::NotFound, deletion.notFound, path);
    case ERROR_ACCESS_DENIED:
        return ReportError(deletion.function, ErrorCode::AccessDenied, deletion.denied, path);
    default:
        return ReportSystemError(deletion.function, status, deletion.call);
    }
}
} // namespace

ErrorCode CStoreDelegate::Open(HKEY parent, const wchar_t* subKey, AccessMask mask)
{
    m_mask = mask;
    m_keyAccess = CProperties::Of(m_owner).GetKeyAccessRights() | KEY_WOW64_64KEY;
    if (HasAny(mask, AccessMask::Read))
        m_keyAccess |= KEY_READ;
    if (HasAny(mask, AccessMask::Write))
        m_keyAccess |= KEY_WRITE;
    return OpenOrCreateSubKey(parent, subKey, m_key);
}

void CStoreDelegate::Close()
{
    if (m_notifier)
        std::exchange(m_notifier, nullptr)->Disarm();
    m_key.Reset();
}

ErrorCode CStoreDelegate::OpenOrCreateSubKey(HKEY parent, const wchar_t* subKey, UniqueKey& key) const
{
    constexpr const char* kFunction = "StorageSystem::Registry::CStoreDelegate::OpenOrCreateSubKey";
    HKEY opened = nullptr;
    if (LSTATUS status = RegOpenKeyExW(parent, subKey, 0, m_keyAccess, &opened); status != ERROR_SUCCESS)
    {
        if (!HasAny(m_mask, AccessMask::Create))
        {
            Log(LogLevel::Error, kLogChannel, L"Error while opening subkey '%s' of Registry key 0x%p", subKey, parent);
            return ReportSystemError(kFunction, status, "RegOpenKeyExW");
        }

        const DWORD options = HasAny(m_mask, AccessMask::Volatile) ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE;
        status = RegCreateKeyExW(parent, subKey, 0, nullptr, options, m_keyAccess,
                                 CProperties::Of(m_owner).GetSecurityAttributes(), &opened, nullptr);
        if (status != ERROR_SUCCESS)
        {
            Log(LogLevel::Error, kLogChannel, L"Error while creating subkey '%s' of Registry key 0x%p", subKey, parent);
            return ReportSystemError(kFunction, status, "RegCreateKeyExW");
        }
    }
    key.Reset(opened);
    return ErrorCode::NoError;
}

ErrorCode CStoreDelegate::OpenStore(const wchar_t* path, NodeRef<IStore>& store, AccessMask mask)
{
    Allocated<wchar_t> subKey;
    if (const ErrorCode code = m_path.AllocReplace(path, subKey); Failed(code))
        return code;
    auto created = MakeNode<CRegistryStore>(m_owner);
    if (!created)
        return ReportError("StorageSystem::Registry::CStoreDelegate::OpenStore", ErrorCode::OutOfMemory);
    if (const ErrorCode code = created->Open(m_key.Get(), subKey.get(), path, mask); Failed(code))
        return code;
    store = std::move(created);
    return ErrorCode::NoError;
}

ErrorCode CStoreDelegate::DeleteStore(const wchar_t* path)
{
    Allocated<wchar_t> subKey;
    if (const ErrorCode code = m_path.AllocReplace(path, subKey); Failed(code))
        return code;
    return CheckDeletion(kStoreDeletion, RegDeleteTreeW(m_key.Get(), subKey.get()), path);
}

ErrorCode CStoreDelegate::OpenValue(const wchar_t* path, NodeRef<IValue>& value, AccessMask mask,
                                    const TypeDescriptor* type, const void* defaultData, std::size_t defaultSize)
{
    if (!type && HasAny(mask, kModifyingAccess))
        return ReportError("StorageSystem::Registry::CStoreDelegate::OpenValue", ErrorCode::CannotOpen,
                           L"Write access denied for Registry key '%s'. You must specify a data type.", path);

    NewValue created;
    if (const ErrorCode code = CreateValue(m_owner, type, created); Failed(code))
        return code;
    SplitPath parts;
    if (const ErrorCode code = m_path.CheckAndSplit(path, parts); Failed(code))
        return code;

    if (!type && HasAny(mask, AccessMask::Inherit) && HasAny(m_mask, kModifyingAccess))
    {
        mask = (mask | m_mask) & ~(kModifyingAccess | AccessMask::Inherit);
        Log(LogLevel::Warning, kLogChannel,
            L"WARNING: All access rights could not be inherited when opening Registry value '%s'", parts.name);
    }

    const ValueInitParams params{m_key.Get(),        parts.path,  parts.name,  path,
                                 created.nativeType, defaultData, defaultSize, m_recentSubKey};
    if (const ErrorCode code = created.value->Initialize(params, mask); Failed(code))
        return code;
    value = std::move(created.value);
    return ErrorCode::NoError;
}

ErrorCode CStoreDelegate::DeleteValue(const wchar_t* path)
{
    SplitPath parts;
    if (const ErrorCode code = m_path.CheckAndSplit(path, parts); Failed(code))
        return code;
    return CheckDeletion(kValueDeletion, RegDeleteKeyValueW(m_key.Get(), parts.path, parts.name), path);
}

ErrorCode CStoreDelegate::QueueMonitor(IMonitor& monitor)
{
    constexpr const char* kFunction = "StorageSystem::Registry::CStoreDelegate::QueueMonitor";
    const CProperties& properties = CProperties::Of(m_owner);
    const CScopedLock lock(properties.GetLock());
    try
    {
        if (m_notifier)
            return m_notifier->Monitors().Add(monitor) ? ErrorCode::NoError
                                                       : ReportError(kFunction, ErrorCode::AlreadyExists);

        auto notifier = std::make_shared<CChangeNotifier>(m_key.Get(), properties.ShareLock());
        notifier->Monitors().Add(monitor);
        if (const ErrorCode code = notifier->Arm(); Failed(code))
            return code;
        m_notifier = std::move(notifier);
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException(kFunction, exception);
    }
}

ErrorCode CStoreDelegate::UnqueueMonitor(IMonitor& monitor)
{
    const CScopedLock lock(CProperties::Of(m_owner).GetLock());
    if (!m_notifier || !m_notifier->Monitors().Remove(monitor))
        return ReportError("StorageSystem::Registry::CStoreDelegate::UnqueueMonitor", ErrorCode::NotFound);
    if (m_notifier->Monitors().IsEmpty())
        std::exchange(m_notifier, nullptr)->Disarm();
    return ErrorCode::NoError;
}
} // namespace StorageSystem::Registry

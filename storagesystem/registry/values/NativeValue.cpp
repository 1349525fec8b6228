#include "storagesystem/registry/values/NativeValue.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/io/IOHandlers.h"

namespace StorageSystem::Registry
{
namespace
{
constexpr const char* kInitialize = "StorageSystem::Registry::CNativeValue::Initialize";

const wchar_t* SubKeyText(const ValueInitParams& params)
{
    return params.subKey ? params.subKey : L"";
}
} // namespace

CNativeValue::CNativeValue(IStore& store) : ANode(&store)
{
    RegisterInterface<IValue>(this);
}

bool CNativeValue::IsTypeCompatible(const TypeDescriptor* type)
{
    return GetType()->IsCompatible(type, GetStorageSystem().GetProperties().GetTypeMatchFlags());
}

ErrorCode CNativeValue::Read(void* buffer, std::uint32_t bytes)
{
    const ErrorCode code = CheckReadAccess("StorageSystem::Registry::CNativeValue::Read");
    return Failed(code) ? code : m_row->handler.Read(m_info, buffer, bytes);
}

ErrorCode CNativeValue::ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size)
{
    const ErrorCode code = CheckReadAccess("StorageSystem::Registry::CNativeValue::ReadRealloc");
    return Failed(code) ? code : m_row->handler.ReadRealloc(m_info, buffer, capacity, size);
}

ErrorCode CNativeValue::Write(const void* data, std::uint32_t bytes)
{
    if (!HasAny(m_mask, AccessMask::Write))
        return ReportError("StorageSystem::Registry::CNativeValue::Write", ErrorCode::CannotWrite,
                           L"Write access denied for Registry value '%s'", GetName());
    return m_row->handler.Write(m_info, data, bytes);
}

ErrorCode CNativeValue::Initialize(const ValueInitParams& params, AccessMask mask)
{
    if (const ErrorCode code = PrepareAccessMask(*this, mask); Failed(code))
        return code;
    m_info.shortcut = params.recentSubKey.Open(params.key, params.subKey, CRecentSubKey::IfMissing::Fail);
    const NativeTypeInfo* row = nullptr;
    if (const ErrorCode code = RegTestValue(params, mask, row); Failed(code))
        return code;

    const bool missing = !row;
    if (missing)
    {
        if (!params.nativeType)
            return ReportError(kInitialize, ErrorCode::CannotOpen,
                               L"Cannot deduce data type from Registry for value '%s%s'", SubKeyText(params),
                               params.name);
        if (const ErrorCode code = GetNativeTypeInfo(params.nativeType, row); Failed(code))
            return code;
    }

    m_mask = mask;
    m_row = row;
    ErrorCode code = Locate(params);
    if (!Failed(code) && missing && HasAny(mask, AccessMask::Create) && !HasAny(mask, AccessMask::AllowMissing))
        code = WriteDefault(params);
    if (Failed(code))
        Close();
    return code;
}

void CNativeValue::Close()
{
    m_row = nullptr;
    m_mask = AccessMask::None;
    m_info = {};
    Path().Reset();
}

ErrorCode CNativeValue::RegTestValue(const ValueInitParams& params, AccessMask mask, const NativeTypeInfo*& row) const
{
    constexpr const char* kFunction = "StorageSystem::Registry::CNativeValue::RegTestValue";
    const wchar_t* subKey = SubKeyText(params);

    DWORD type = REG_NONE;
    const LSTATUS status =
        CallOnSubKey(params.key, params.subKey, m_info.shortcut, [&](HKEY key, const wchar_t* below) {
            std::uint64_t sample[2];
            DWORD bytes = sizeof sample;
            return RegGetValueW(key, below, params.name, RRF_RT_ANY, &type, sample, &bytes);
        });
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_NOT_FOUND)
    {
        if (!HasAny(mask, AccessMask::Create | AccessMask::AllowMissing))
            return ReportError(kFunction, ErrorCode::NotFound, L"Value '%s%s' does not exist", subKey, params.name);
        row = nullptr;
        return ErrorCode::NoError;
    }
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
    {
        Log(LogLevel::Error, kLogChannel, L"Error reading Registry value '%s%s'", subKey, params.name);
        return ReportSystemError(kFunction, status, "RegGetValueW");
    }

    if (const ErrorCode code = GetNativeTypeInfo(type, row); Failed(code))
        return code;
    if (!params.nativeType || row->type->IsCompatible(params.nativeType, kTypeMatchFlags))
        return ErrorCode::NoError;

    const wchar_t* wanted = params.nativeType->GetName();
    const wchar_t* stored = row->type->GetName();
    if (!HasAll(mask, kModifyingAccess))
        return ReportError(kFunction, ErrorCode::CannotOpen,
                           L"Registry value '%s%s' cannot store type %s: registry type already set to %d (%s).", subKey,
                           params.name, wanted, type, stored);
    Log(LogLevel::Warning, kLogChannel,
        L"WARNING: Registry value '%s%s' has unexpected type ID %d (%s). Trying to reset the value in order to store type %s.",
        subKey, params.name, type, stored, wanted);
    row = nullptr;
    return ErrorCode::NoError;
}

ErrorCode CNativeValue::Locate(const ValueInitParams& params)
{
    if (const ErrorCode code = Path().InitializeNameAndPath(params.path); Failed(code))
        return code;

    // Without a key of its own the value still works, through the parent key.
    if (HasAny(m_mask, AccessMask::KeepKeyOpen))
        if (auto* store = Common::FindInterface<IRegistryStore>(*GetParent()))
            store->OpenOrCreateSubKey(params.key, params.subKey, m_info.ownKey);

    try
    {
        m_info.parentKey = params.key;
        m_info.subKey = SubKeyText(params);
        m_info.name = params.name;
        m_info.allocator = &GetAllocator(*this);
        return ErrorCode::NoError;
    }
    catch (const std::bad_alloc&)
    {
        return ReportError(kInitialize, ErrorCode::OutOfMemory);
    }
}

ErrorCode CNativeValue::WriteDefault(const ValueInitParams& params)
{
    // The write would create the sub-key in any case.
    m_info.shortcut = params.recentSubKey.Open(params.key, params.subKey, CRecentSubKey::IfMissing::Create);

    // The caller's default has the caller's type, so it goes through the conversion of a derived class.
    if (params.defaultData)
        return Write(params.defaultData, params.defaultSize);

    const LSTATUS status = m_info.Reach([&](HKEY key, const wchar_t* subKey) {
        return RegSetKeyValueHelper(key, subKey, params.name, m_row->registryType, m_row->defaultData.data(),
                                    m_row->defaultData.size());
    });
    if (status != ERROR_SUCCESS)
        return ReportSystemError("StorageSystem::Registry::CNativeValue::WriteDefault", status, "RegSetKeyValueHelper");
    return ErrorCode::NoError;
}

ErrorCode CNativeValue::CheckReadAccess(const char* function) const
{
    if (HasAny(m_mask, AccessMask::Read))
        return ErrorCode::NoError;
    return ReportError(function, ErrorCode::CannotRead, L"Read access denied for Registry value '%s'", GetName());
}
} // namespace StorageSystem::Registry

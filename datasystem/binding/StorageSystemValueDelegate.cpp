#include "datasystem/binding/StorageSystemValueDelegate.h"

#include "foundation/ScopeExit.h"

#include <limits>

namespace DataSystem
{
namespace
{
// Another process may still be writing the element that the value belongs to.
constexpr int kReadRetries = 10;
} // namespace

ErrorCode CStorageSystemValueDelegate::Initialize()
{
    ScopeExit undo([this] { Close(); });
    if (const ErrorCode code = Bind(GetOwner()); Failed(code))
        return code;
    if (const ErrorCode code = CItemDelegate::Initialize(); Failed(code))
        return code;

    const Blob defaultData = GetDefaultData();
    const StorageSystem::AccessMask mask = GetExtraAccess() | StorageSystem::AccessMask::Inherit;
    if (const ErrorCode code = GetStorageBase()->OpenValue(GetStoragePath(), m_openedValue, mask, GetType(),
                                                           defaultData.data, defaultData.size);
        Failed(code))
        return code;
    undo.Dismiss();

    bool changed = false;
    for (int retry = 0; Failed(Refresh(changed)) && retry < kReadRetries; ++retry)
        Sleep(1);
    return ErrorCode::NoError;
}

void CStorageSystemValueDelegate::Uninitialize()
{
    Close();
}

void CStorageSystemValueDelegate::Close()
{
    m_openedValue.Reset();
    CItemDelegate::Uninitialize();
    Unbind();
}

Blob CStorageSystemValueDelegate::GetDefaultData()
{
    const CScopedLock lock(GetLock());
    Blob bytes;
    bytes.data = GetValueModel().GetDefault(GetIndex(), bytes.size);
    return bytes;
}

bool CStorageSystemValueDelegate::MustRead(bool cached) const
{
    // Whatever is stored under the name of an erased value is no longer its own.
    if (!IsValid())
        return false;
    return HasAny(m_cacheMode, EValueCacheMode::AlwaysRead) ||
           (!cached && HasAny(m_cacheMode, EValueCacheMode::KeepRead));
}

ErrorCode CStorageSystemValueDelegate::Read(void* buffer, std::uint32_t size)
{
    return m_openedValue ? m_openedValue->Read(buffer, size) : ErrorCode::InvalidOperation;
}

ErrorCode CStorageSystemValueDelegate::Write(Blob bytes)
{
    // A write would bring an erased element back into storage, or overwrite the one that took its index.
    if (!m_openedValue || !IsValid())
        return ErrorCode::InvalidOperation;
    if ((!bytes.data && bytes.size != 0) || bytes.size > std::numeric_limits<std::uint32_t>::max())
        return ErrorCode::InvalidParameter;
    return m_openedValue->Write(bytes.data, static_cast<std::uint32_t>(bytes.size));
}
} // namespace DataSystem

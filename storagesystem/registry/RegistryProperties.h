#pragma once

#include "storagesystem/registry/RegistryStorageSystem.h"

#include <memory>
#include <string>

namespace StorageSystem::Registry
{
class CProperties final : public Common::CExtensible<IRegistryProperties>
{
public:
    explicit CProperties(const StorageSystemParams& params);

    // The properties of the storage system that a node of this back end belongs to.
    static CProperties& Of(INode& node) { return static_cast<CProperties&>(node.GetStorageSystem().GetProperties()); }

    Capabilities GetCapabilities() const override;
    IAllocator& GetAllocator() const override { return m_allocator; }
    CCriticalSection& GetLock() const override { return *m_lock; }
    ErrorCode EnumTypes(IEnumTarget& target) const override;
    TypeCompareFlags GetTypeMatchFlags() const override { return kTypeMatchFlags; }
    wchar_t GetNativeSeparator() const override { return L'\\'; }
    SECURITY_ATTRIBUTES* GetSecurityAttributes() const override { return m_securityAttributes; }
    REGSAM GetKeyAccessRights() const override { return m_keyAccessRights; }
    const wchar_t* GetDisplayPath() const override { return m_displayPath.c_str(); }
    StorageFlags GetFlags() const override { return m_flags; }

    // Fails for a root that is no predefined key.
    ErrorCode SetPath(HKEY root, const wchar_t* path);

    // For a change delivery, whose monitors may destroy the root while the lock is held.
    std::shared_ptr<CCriticalSection> ShareLock() const { return m_lock; }

private:
    const REGSAM m_keyAccessRights;
    SECURITY_ATTRIBUTES* const m_securityAttributes;
    IAllocator& m_allocator;
    const StorageFlags m_flags;
    const std::shared_ptr<CCriticalSection> m_lock = std::make_shared<CCriticalSection>();
    std::wstring m_displayPath;
};
} // namespace StorageSystem::Registry

#include "storagesystem/ProductStorageSystem.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/SecurityAttributes.h"
#include "storagesystem/SharedStorageSystemHandler.h"
#include "storagesystem/registry/RegistryStorageSystem.h"

namespace ProductStorageSystem
{
using namespace StorageSystem;

namespace
{
SECURITY_ATTRIBUTES* GetDefaultSecurityAttributes()
{
    using Common::AccessLevel;
    static Common::CSecurityAttributes attributes(AccessLevel::Full, AccessLevel::Full, AccessLevel::Full,
                                                  AccessLevel::None, AccessLevel::Full);
    return attributes.Get();
}
} // namespace

std::wstring BuildRegistryPath(const ProductIdentity& description)
{
    std::wstring path = L"Software\\" + description.company + L"\\" + description.product;
    if (!HasAny(description.flags, ProductKeyFlags::VersionSuffix))
        return path;
    if (HasAny(description.flags, ProductKeyFlags::SeparatorOnly))
        return path + L"\\";

    path += L"_" + description.versionMajor;
    if (HasAny(description.flags, ProductKeyFlags::MinorVersion))
        path += L"." + description.versionMinor;
    return path;
}

ErrorCode CreateStorageSystem(StorageScope scope, NodeRef<IStorageSystem>& system, const ProductIdentity& description,
                              AccessMask mask, IFinalReleaseHandler* handler, SECURITY_ATTRIBUTES* security,
                              bool applySecurity)
{
    try
    {
        const std::wstring path = BuildRegistryPath(description);
        const Registry::StorageSystemParams params{
            .root = scope == StorageScope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
            .path = path.c_str(),
            .keyAccessRights = KEY_WOW64_64KEY,
            .securityAttributes = security ? security : GetDefaultSecurityAttributes(),
            .allocator = CDefaultAllocator::Instance(),
            .flags = Registry::StorageFlags::None};
        return Registry::OpenStorageSystem(params, system, mask, handler, applySecurity);
    }
    catch (const std::exception& exception)
    {
        return ReportException("ProductStorageSystem::CreateStorageSystem", exception);
    }
}

ErrorCode OpenStore(StorageScope scope, const wchar_t* path, NodeRef<IStore>& store, const ProductIdentity& description,
                    AccessMask mask, IFinalReleaseHandler* handler, SECURITY_ATTRIBUTES* security)
{
    NodeRef<IStorageSystem> system;
    const ErrorCode code = CreateStorageSystem(scope, system, description, mask, handler, security, false);
    return Failed(code) ? code : system->OpenStore(path, store, mask);
}

ErrorCode GetSharedStorageSystem(StorageScope scope, AccessMask mask, const ProductIdentity& description,
                                 NodeRef<IStorageSystem>& system)
{
    // What `system` held is released outside the handler's lock, since closing a root may take its tree lock.
    NodeRef<IStorageSystem> shared;
    const ErrorCode code = CSharedStorageSystemHandler::Instance().QueryStorageSystem(scope, mask, description, shared);
    if (!Failed(code))
        system = std::move(shared);
    return code;
}

ErrorCode OpenSharedStore(StorageScope scope, const wchar_t* path, NodeRef<IStore>& store,
                          const ProductIdentity& description, AccessMask mask)
{
    NodeRef<IStorageSystem> system;
    const ErrorCode code = GetSharedStorageSystem(scope, mask, description, system);
    return Failed(code) ? code : system->OpenStore(path, store, mask);
}
} // namespace ProductStorageSystem

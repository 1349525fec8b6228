#include "settings/SettingsTree.h"

#include "datasystem/binding/StorageNames.h"
#include "settings/ProductCohabitation.h"
#include "storagesystem/ProductStorageSystem.h"

using DataSystem::EDataSystemFlags;
using StorageSystem::AccessMask;
using StoreRef = StorageSystem::NodeRef<StorageSystem::IStore>;

CVelmarMapperDataSystem::CVelmarMapperDataSystem(StorageSystem::IStore& storage, EDataSystemFlags flags,
                                                 DataSystem::IReleaseHandler* handler)
    : CDataSystem(*GetVelmarMapperModel(), flags, storage, handler)
{
}

CVelmarMapperDataSystem::~CVelmarMapperDataSystem() = default;

ErrorCode CreateVelmarMapperDataSystem(SettingsTreeRef& tree, EDataSystemFlags flags,
                                       const ProductIdentity& description)
{
    StoreRef storage;
    if (const ErrorCode code = OpenVelmarMapperStorage(flags, storage, description); Failed(code))
        return code;

    auto created = SettingsTreeRef::Adopt(new CVelmarMapperDataSystem(*storage, flags, nullptr));
    if (const ErrorCode code = created->Initialize(); Failed(code))
        return code;
    tree = std::move(created);
    return ErrorCode::NoError;
}

ErrorCode OpenVelmarMapperStorage(EDataSystemFlags flags, StoreRef& store, const ProductIdentity& description)
{
    using ProductStorageSystem::StorageScope;
    const ProductIdentity resolved = ResolveProductDesc(description);
    const wchar_t* path = GetVelmarMapperStoragePath(flags);
    const StorageScope scope =
        HasAny(flags, EDataSystemFlags::CurrentUser) ? StorageScope::User : StorageScope::Machine;

    AccessMask mask = AccessMask::Read | AccessMask::Write | AccessMask::Create | AccessMask::ResetWrongType;
    if (HasAny(flags, EDataSystemFlags::FloatsAsText))
        mask |= AccessMask::FloatsAsStrings;

    if (HasAny(flags, EDataSystemFlags::SharedStorage))
        return ProductStorageSystem::OpenSharedStore(scope, path, store, resolved, mask);
    return ProductStorageSystem::OpenStore(scope, path, store, resolved, mask, nullptr, nullptr);
}

const wchar_t* GetVelmarMapperStoragePath(EDataSystemFlags flags)
{
    static const auto guidText = DataSystem::GetStorageName(*GetVelmarMapperModel(), EDataSystemFlags::None);
    return HasAny(flags, EDataSystemFlags::FriendlyNames) ? GetVelmarMapperModel()->GetName() : guidText.c_str();
}

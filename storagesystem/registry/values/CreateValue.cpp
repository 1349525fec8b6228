#include "storagesystem/registry/values/CreateValue.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/RegistryProperties.h"
#include "storagesystem/registry/values/BuiltInCasters.h"
#include "storagesystem/registry/values/SerializerValue.h"
#include "storagesystem/serializers/SerializerManager.h"

namespace StorageSystem::Registry
{
namespace
{
ErrorCode HandOut(const char* function, NewValue made, NewValue& created)
{
    if (!made.value)
        return ReportError(function, ErrorCode::OutOfMemory);
    created = std::move(made);
    return ErrorCode::NoError;
}
} // namespace

ErrorCode CreateValue(IStore& store, const TypeDescriptor* type, NewValue& created)
{
    if (type)
        type = type->GetDecayedType();
    if (!type || IsNativeType(type))
        return HandOut("StorageSystem::Registry::CreateNativeValue", {MakeNode<CNativeValue>(store), type}, created);

    if (const BuiltInCasterEntry* caster = FindBuiltInCaster(CProperties::Of(store).GetFlags(), type))
        return HandOut("StorageSystem::Registry::CreateBuiltInCasterValue",
                       {caster->factory(store, caster->valueType), caster->registryType}, created);

    if (const ISerializer* serializer = CSerializerManager::Instance().FindSerializer(type, nullptr))
        return HandOut("StorageSystem::Registry::CreateCompoundSerializerValue",
                       {MakeNode<CCompoundSerializerValue>(store, type, *serializer),
                        CCompoundSerializerValue::GetNativeTypeFor(*serializer)},
                       created);

    return ReportError("StorageSystem::Registry::CreateValue", ErrorCode::NotSupported, L"Type %s is not supported",
                       type->GetName());
}
} // namespace StorageSystem::Registry

#pragma once

#include "storagesystem/registry/values/NativeValue.h"

namespace StorageSystem::Registry
{
// Makes the kind of value that the type needs: a native one (also for no type), else a caster, else one with a
// serializer. The registry is not touched.
ErrorCode CreateValue(IStore& store, const TypeDescriptor* type, NewValue& created);
} // namespace StorageSystem::Registry

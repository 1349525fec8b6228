#include "storagesystem/registry/values/BuiltInCasters.h"

#include "storagesystem/registry/values/CasterValues.h"

#include <array>

namespace StorageSystem::Registry
{
namespace
{
using Dword = unsigned long;
using Qword = unsigned long long;

template <class Value, class Stored, class Caster = CBitsCasterValue>
BuiltInCasterEntry Row()
{
    return {GetTypeDescriptor<Value>(), GetTypeDescriptor<Stored>(),
            [](IStore& store, const TypeDescriptor* valueType) -> NodeRef<IRegistryValue> {
                return MakeNode<Caster>(store, valueType);
            }};
}

template <class Value, class Bits>
BuiltInCasterEntry FloatRow(bool asText)
{
    return asText ? Row<Value, wchar_t*, CTextCasterValue>() : Row<Value, Bits>();
}

auto MakeTable(bool floatsAsText)
{
    return std::array{
        Row<char, Dword>(),
        Row<signed char, Dword>(),
        Row<unsigned char, Dword>(),
        Row<bool, Dword, CBoolCasterValue>(),
        Row<short, Dword>(),
        Row<unsigned short, Dword>(),
        Row<int, Dword>(),
        Row<long, Dword>(),
        Row<long long, Qword>(),
        FloatRow<float, Dword>(floatsAsText),
        FloatRow<double, Qword>(floatsAsText),
        FloatRow<long double, Qword>(floatsAsText),
        Row<NativeWideChar, Dword>(),
    };
}
} // namespace

std::span<const BuiltInCasterEntry> GetBuiltInCasters(StorageFlags flags)
{
    static const auto withBits = MakeTable(false);
    static const auto withTexts = MakeTable(true);
    return HasAny(flags, StorageFlags::FloatsAsStrings) ? withTexts : withBits;
}

const BuiltInCasterEntry* FindBuiltInCaster(StorageFlags flags, const TypeDescriptor* type)
{
    // A `bool` is compatible with `unsigned char`, whose row comes first and would hand it any byte.
    const bool isBool = type == GetTypeDescriptor<bool>();
    for (const BuiltInCasterEntry& row : GetBuiltInCasters(flags))
        if (isBool ? row.valueType == type : type->IsCompatible(row.valueType, kTypeMatchFlags))
            return &row;
    return nullptr;
}
} // namespace StorageSystem::Registry

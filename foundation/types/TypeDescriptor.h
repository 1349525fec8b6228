#pragma once

#include "foundation/Flags.h"

#include <cstdint>
#include <type_traits>

// Run-time descriptions of the types that values can have. Descriptors are immutable singletons that live until
// unload; any thread may use them, and their addresses may be compared.

enum class TypeCategory : std::uint32_t
{
    Void = 0x1,
    Integral = 0x4,
    FloatingPoint = 0x8,
    Pointer = 0x10,
    Class = 0x200,
    Array = 0x400,
    Arithmetic = 0x10000,
    Scalar = 0x100000,
    Object = 0x1000000,
    Fundamental = 0x10000000,
    Compound = 0x20000000,
};
ZENTREL_FLAG_OPERATORS(TypeCategory)

enum class TypeProperties : std::uint32_t
{
    Signed = 0x40,
    Unsigned = 0x400,
    // Carried by no described type.
    Qualifiers = 0x802,
};
ZENTREL_FLAG_OPERATORS(TypeProperties)

struct TypeTraits
{
    TypeCategory uCategory;
    TypeProperties uProperties;
};

// The differences that a compatibility check lets pass.
enum class TypeCompareFlags : std::uint32_t
{
    None = 0,
    IgnoreQualifiers = 0x1,
    IgnoreSignedness = 0x2,
    IgnoreArithmeticNames = 0x4,
    // Accepted, without effect.
    Reserved = 0x18,
    IgnoreClassNames = 0x20,
    IgnoreMemberNames = 0x40,
};
ZENTREL_FLAG_OPERATORS(TypeCompareFlags)

class TypeDescriptor;

class IMemberDescriptor
{
public:
    virtual ~IMemberDescriptor() = default;
    virtual const wchar_t* GetName() const = 0;
    virtual const TypeDescriptor* GetType() const = 0;
    virtual std::uint64_t GetOffset() const = 0;
    virtual const TypeDescriptor* GetOwner() const = 0;
    virtual bool IsCompatible(const IMemberDescriptor* actual, TypeCompareFlags flags) const = 0;
};

class TypeDescriptor
{
public:
    // The size and alignment of void, and the bounds of what is no array.
    static constexpr std::uint64_t kNotApplicable = ~std::uint64_t{0};

    virtual ~TypeDescriptor() = default;
    virtual TypeTraits GetTraits() const = 0;
    virtual const wchar_t* GetName() const = 0;
    // Whether `actual` can stand in for this type. A refusal is explained in the log at level Trace.
    virtual bool IsCompatible(const TypeDescriptor* actual, TypeCompareFlags flags) const = 0;
    virtual const TypeDescriptor* GetDecayedType() const = 0;
    virtual const TypeDescriptor* GetUnqualifiedType() const = 0;
    virtual std::uint64_t GetSize() const = 0;
    virtual std::uint64_t GetAlignment() const = 0;
    virtual const TypeDescriptor* GetAuxType() const = 0;
    virtual const TypeDescriptor* GetPointeeType() const = 0;
    virtual const TypeDescriptor* GetElementType() const = 0;
    virtual std::uint64_t GetArrayLowerBound() const = 0;
    virtual std::uint64_t GetArrayLength() const = 0;
    // A list that ends with null; itself null for what is no class.
    virtual const IMemberDescriptor* const* GetMembers() const = 0;
    virtual const TypeDescriptor* const* GetAuxList() const = 0;
    virtual const TypeDescriptor* GetAuxType2() const = 0;
    virtual const TypeDescriptor* GetAuxType3() const = 0;
};

// Described as "__wchar_t". Our own `wchar_t` is described as "unsigned short", as the rest of the product knows it.
enum class NativeWideChar : std::uint16_t
{
};

namespace Detail
{
template <class T>
struct Described : std::type_identity<T>
{
};
template <>
struct Described<wchar_t> : std::type_identity<unsigned short>
{
};
template <class T>
struct Described<T*> : std::type_identity<typename Described<std::remove_cv_t<T>>::type*>
{
};

// Defined for each type in TypeTable.cpp; any other type fails to link.
template <class T>
const TypeDescriptor* Describe();
} // namespace Detail

// Data described as "long double" has 8 bytes and the format of a `double`, whatever this compiler's type has.
template <class T>
const TypeDescriptor* GetTypeDescriptor()
{
    return Detail::Describe<typename Detail::Described<std::remove_cv_t<T>>::type>();
}

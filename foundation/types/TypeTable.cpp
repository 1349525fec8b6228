#include "foundation/Guid.h"
#include "foundation/types/TypeDescriptorImpl.h"

#include <cstddef>

// The described types. Sizes and traits are those that the rest of the product uses, not this compiler's.
namespace
{
constexpr auto kVoidProperties = static_cast<TypeProperties>(0x008);
constexpr auto kConstructedProperties = static_cast<TypeProperties>(0x080);
constexpr auto kPlainProperties = static_cast<TypeProperties>(0x398);

constexpr TypeCategory kNumber =
    TypeCategory::Arithmetic | TypeCategory::Scalar | TypeCategory::Object | TypeCategory::Fundamental;
constexpr TypeTraits kSigned{kNumber | TypeCategory::Integral, kPlainProperties | TypeProperties::Signed};
constexpr TypeTraits kUnsigned{kNumber | TypeCategory::Integral, kPlainProperties | TypeProperties::Unsigned};
constexpr TypeTraits kFloating{kNumber | TypeCategory::FloatingPoint, kPlainProperties | TypeProperties::Signed};

constexpr TypeDefinition kVoid{L"void",
                               {TypeCategory::Void | TypeCategory::Fundamental, kVoidProperties},
                               TypeDescriptor::kNotApplicable,
                               TypeDescriptor::kNotApplicable};
constexpr TypeDefinition kNativeWideChar{
    L"__wchar_t", {TypeCategory::Object | TypeCategory::Compound, kPlainProperties}, 2, 2};

TypeDefinition Number(const wchar_t* name, TypeTraits traits, std::uint64_t size)
{
    return {name, traits, size, size};
}

template <class Pointee>
TypeDefinition PointerTo()
{
    return {.traits = {TypeCategory::Pointer | TypeCategory::Scalar | TypeCategory::Object | TypeCategory::Compound,
                       kPlainProperties},
            .size = sizeof(void*),
            .alignment = alignof(void*),
            .pointee = GetTypeDescriptor<Pointee>()};
}

template <class Element>
TypeDefinition ArrayOf(std::uint64_t length)
{
    return {.traits = {TypeCategory::Array | TypeCategory::Object | TypeCategory::Compound, kPlainProperties},
            .size = length * sizeof(Element),
            .alignment = alignof(Element),
            .element = GetTypeDescriptor<Element>(),
            .decayed = GetTypeDescriptor<Element*>()};
}

template <class Guid>
TypeDefinition GuidClass(const wchar_t* name, TypeProperties properties, std::uint64_t alignment)
{
    return {.name = name,
            .traits = {TypeCategory::Class | TypeCategory::Object | TypeCategory::Compound, properties},
            .size = sizeof(Guid),
            .alignment = alignment,
            .members = {{{L"Data1", GetTypeDescriptor<decltype(Guid::Data1)>(), offsetof(Guid, Data1)},
                         {L"Data2", GetTypeDescriptor<decltype(Guid::Data2)>(), offsetof(Guid, Data2)},
                         {L"Data3", GetTypeDescriptor<decltype(Guid::Data3)>(), offsetof(Guid, Data3)},
                         {L"Data4", GetTypeDescriptor<decltype(Guid::Data4)>(), offsetof(Guid, Data4)}}}};
}
} // namespace

#define DESCRIBE(Type, definition)                                                                                     \
    template <>                                                                                                        \
    const TypeDescriptor* Detail::Describe<Type>()                                                                     \
    {                                                                                                                  \
        static const TypeDescriptorImpl descriptor(definition);                                                        \
        return &descriptor;                                                                                            \
    }

// clang-format off
DESCRIBE(void, kVoid)
DESCRIBE(bool, Number(L"bool", kUnsigned, 1))
DESCRIBE(char, Number(L"char", kSigned, 1))
DESCRIBE(signed char, Number(L"signed char", kSigned, 1))
DESCRIBE(unsigned char, Number(L"unsigned char", kUnsigned, 1))
DESCRIBE(short, Number(L"short", kSigned, 2))
DESCRIBE(unsigned short, Number(L"unsigned short", kUnsigned, 2))
DESCRIBE(int, Number(L"int", kSigned, 4))
DESCRIBE(unsigned int, Number(L"unsigned int", kUnsigned, 4))
DESCRIBE(long, Number(L"long", kSigned, 4))
DESCRIBE(unsigned long, Number(L"unsigned long", kUnsigned, 4))
DESCRIBE(long long, Number(L"long long", kSigned, 8))
DESCRIBE(unsigned long long, Number(L"unsigned long long", kUnsigned, 8))
DESCRIBE(float, Number(L"float", kFloating, 4))
DESCRIBE(double, Number(L"double", kFloating, 8))
DESCRIBE(long double, Number(L"long double", kFloating, 8))
DESCRIBE(NativeWideChar, kNativeWideChar)
DESCRIBE(void*, PointerTo<void>())
DESCRIBE(unsigned short*, PointerTo<unsigned short>())
DESCRIBE(unsigned short**, PointerTo<unsigned short*>())
DESCRIBE(unsigned char*, PointerTo<unsigned char>())
DESCRIBE(unsigned char[8], ArrayOf<unsigned char>(8))
DESCRIBE(Common::GUID, GuidClass<Common::GUID>(L"Common::GUID", kConstructedProperties, 1))
DESCRIBE(::GUID, GuidClass<::GUID>(L"GUID", kPlainProperties, 4))
// clang-format on

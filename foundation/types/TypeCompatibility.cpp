#include "foundation/types/TypeCompatibility.h"

#include "foundation/diagnostics/Log.h"

#include <string_view>

namespace
{
using Reason = FixedText<320>;

constexpr TypeProperties kSignedness = TypeProperties::Signed | TypeProperties::Unsigned;

template <class Named>
bool SameName(const Named& expected, const Named& actual)
{
    return std::wstring_view(expected.GetName()) == actual.GetName();
}

// The storage layer tries type after type, so a mismatch is common and its reason is formatted only for a reader.
template <class... Args>
bool Mismatch(const TypeDescriptor& expected, const TypeDescriptor& actual, const wchar_t* format, Args... args)
{
    if (!IsLogged(LogLevel::Trace))
        return false;
    Log(LogLevel::Trace, kLogChannel, L"Match error when comparing types %s and %s: %s", expected.GetName(),
        actual.GetName(), Reason::Format(format, args...).c_str());
    return false;
}

template <class... Args>
bool Mismatch(const IMemberDescriptor& expected, const IMemberDescriptor& actual, const wchar_t* format, Args... args)
{
    if (!IsLogged(LogLevel::Trace))
        return false;
    Log(LogLevel::Trace, kLogChannel, L"Match error when comparing members %s::%s and %s::%s: %s",
        expected.GetOwner()->GetName(), expected.GetName(), actual.GetOwner()->GetName(), actual.GetName(),
        Reason::Format(format, args...).c_str());
    return false;
}
} // namespace

bool CompareLayouts(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags)
{
    const TypeTraits wanted = expected.GetTraits();
    const TypeTraits found = actual.GetTraits();
    const auto different = static_cast<TypeProperties>(ToBits(wanted.uProperties) ^ ToBits(found.uProperties));
    TypeProperties allowed{};
    if (HasAny(flags, TypeCompareFlags::IgnoreSignedness))
        allowed |= kSignedness;
    if (HasAny(flags, TypeCompareFlags::IgnoreQualifiers))
        allowed |= TypeProperties::Qualifiers;

    if (wanted.uCategory != found.uCategory || HasAny(different, ~allowed))
        return Mismatch(expected, actual, L"expected type traits 0x%08X/0x%08X, found 0x%08X/0x%08X", wanted.uCategory,
                        wanted.uProperties, found.uCategory, found.uProperties);
    if (HasAny(different, kSignedness))
        Log(LogLevel::Warning, kLogChannel, L"Warning: type signness does not match");

    if (expected.GetSize() != actual.GetSize())
        return Mismatch(expected, actual, L"expected size %u, found %u", static_cast<unsigned>(expected.GetSize()),
                        static_cast<unsigned>(actual.GetSize()));
    if (expected.GetAlignment() != actual.GetAlignment())
        return Mismatch(expected, actual, L"expected alignment %u, found %u",
                        static_cast<unsigned>(expected.GetAlignment()), static_cast<unsigned>(actual.GetAlignment()));
    return true;
}

bool CompareArithmeticTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags)
{
    if (SameName(expected, actual))
        return true;
    if (!HasAny(flags, TypeCompareFlags::IgnoreArithmeticNames))
        return Mismatch(expected, actual, L"type names are different");

    Log(LogLevel::Trace, kLogChannel,
        L"Warning: arithmetic types are binary compatible but they are different (%s vs %s)", expected.GetName(),
        actual.GetName());
    return true;
}

bool ComparePointerTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags)
{
    return expected.GetPointeeType()->IsCompatible(actual.GetPointeeType(), flags);
}

bool CompareArrayTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags)
{
    return expected.GetArrayLowerBound() == actual.GetArrayLowerBound() &&
           expected.GetArrayLength() == actual.GetArrayLength() &&
           expected.GetElementType()->IsCompatible(actual.GetElementType(), flags);
}

bool CompareClassTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags)
{
    if (!HasAny(flags, TypeCompareFlags::IgnoreClassNames) && !SameName(expected, actual))
        return Mismatch(expected, actual, L"classes have different names");

    const IMemberDescriptor* const* wanted = expected.GetMembers();
    const IMemberDescriptor* const* found = actual.GetMembers();
    for (; *wanted && *found; ++wanted, ++found)
        if (!(*wanted)->IsCompatible(*found, flags))
            return false;

    if (*wanted)
        return Mismatch(expected, actual, L"member %s not found in %s", (*wanted)->GetName(), actual.GetName());
    if (*found)
        return Mismatch(expected, actual, L"unexpected member %s found in %s", (*found)->GetName(), actual.GetName());
    return true;
}

bool CompareMembers(const IMemberDescriptor& expected, const IMemberDescriptor& actual, TypeCompareFlags flags)
{
    if (!HasAny(flags, TypeCompareFlags::IgnoreMemberNames) && !SameName(expected, actual))
        return Mismatch(expected, actual, L"members have different names");
    if (expected.GetOffset() != actual.GetOffset())
        return Mismatch(expected, actual, L"expected offset 0x%X, found 0x%X",
                        static_cast<unsigned>(expected.GetOffset()), static_cast<unsigned>(actual.GetOffset()));
    if (!expected.GetType()->IsCompatible(actual.GetType(), flags))
        return Mismatch(expected, actual, L"expected type %s, found %s", expected.GetType()->GetName(),
                        actual.GetType()->GetName());
    return true;
}

#pragma once

#include <type_traits>

// Gives an enumeration of bits its operators. Use it in the namespace of the enumeration.
// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a type
#define ZENTREL_FLAG_OPERATORS(Flags)                                                                                  \
    constexpr Flags operator|(Flags left, Flags right)                                                                 \
    {                                                                                                                  \
        return static_cast<Flags>(ToBits(left) | ToBits(right));                                                       \
    }                                                                                                                  \
    constexpr Flags operator&(Flags left, Flags right)                                                                 \
    {                                                                                                                  \
        return static_cast<Flags>(ToBits(left) & ToBits(right));                                                       \
    }                                                                                                                  \
    constexpr Flags operator~(Flags flags)                                                                             \
    {                                                                                                                  \
        return static_cast<Flags>(~ToBits(flags));                                                                     \
    }                                                                                                                  \
    constexpr Flags& operator|=(Flags& left, Flags right)                                                              \
    {                                                                                                                  \
        return left = left | right;                                                                                    \
    }                                                                                                                  \
    constexpr Flags& operator&=(Flags& left, Flags right)                                                              \
    {                                                                                                                  \
        return left = left & right;                                                                                    \
    }
// NOLINTEND(bugprone-macro-parentheses)

template <class Flags>
constexpr std::underlying_type_t<Flags> ToBits(Flags flags)
{
    return static_cast<std::underlying_type_t<Flags>>(flags);
}

template <class Flags>
constexpr bool HasAny(Flags flags, Flags wanted)
{
    return (ToBits(flags) & ToBits(wanted)) != 0;
}

template <class Flags>
constexpr bool HasAll(Flags flags, Flags wanted)
{
    return (ToBits(flags) & ToBits(wanted)) == ToBits(wanted);
}

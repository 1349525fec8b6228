#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/Text.h"

#include <guiddef.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace Common
{
// Laid out like the Windows GUID.
struct GUID
{
    // The braced text and its terminator.
    static constexpr std::size_t kTextSize = 39;

    // The opening brace is optional, and nothing after the last digit is examined. `guid` is untouched on failure.
    static ErrorCode StringToGuid(const wchar_t* text, GUID& guid);

    // Braced and in upper case.
    static ErrorCode ToString(const GUID& guid, wchar_t* buffer, std::size_t size);
    static const wchar_t* Format(const GUID& guid, wchar_t (&buffer)[kTextSize]);

    constexpr operator ::GUID() const
    {
        return {Data1, Data2, Data3, {Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]}};
    }

    friend constexpr bool operator==(const GUID& left, const GUID& right)
    {
        return left.Data1 == right.Data1 && left.Data2 == right.Data2 && left.Data3 == right.Data3 &&
               std::equal(std::begin(left.Data4), std::end(left.Data4), right.Data4);
    }

    // Each read as a little-endian number.
    std::array<std::uint64_t, 2> Halves() const { return std::bit_cast<std::array<std::uint64_t, 2>>(*this); }

    friend bool operator<(const GUID& left, const GUID& right) { return left.Halves() < right.Halves(); }

    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
static_assert(sizeof(GUID) == sizeof(::GUID));
} // namespace Common

// "{7983EDC0-6D2B-11E7-9598-0800200C9A66}"_guid. In a constant, a malformed text does not compile.
constexpr Common::GUID operator""_guid(const char* text, std::size_t length)
{
    constexpr std::string_view kShape = "{........-....-....-....-............}";
    if (length != kShape.size())
        throw std::invalid_argument("GUID literal");
    for (std::size_t index = 0; index < length; ++index)
        if (kShape[index] == '.' ? HexDigitValue(text[index]) < 0 : text[index] != kShape[index])
            throw std::invalid_argument("GUID literal");

    std::size_t position = 0;
    const auto read = [&](auto& field) {
        for (std::size_t digits = 0; digits < 2 * sizeof field; ++position)
        {
            if (kShape[position] != '.')
                continue;
            field = field * 16 + HexDigitValue(text[position]);
            ++digits;
        }
    };
    Common::GUID guid{};
    read(guid.Data1);
    read(guid.Data2);
    read(guid.Data3);
    for (std::uint8_t& octet : guid.Data4)
        read(octet);
    return guid;
}

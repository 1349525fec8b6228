#pragma once

#include <algorithm>
#include <string_view>

// Character tests and comparisons that do not depend on the locale of the host process.

constexpr bool IsAsciiDigit(int character)
{
    return character >= '0' && character <= '9';
}

constexpr bool IsAsciiLetter(int character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

constexpr bool IsAsciiSpace(int character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

constexpr wchar_t ToAsciiUpper(wchar_t character)
{
    return character >= L'a' && character <= L'z' ? static_cast<wchar_t>(character - L'a' + L'A') : character;
}

// -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(wchar_t character)
{
    const std::size_t value = std::wstring_view(L"0123456789ABCDEF").find(ToAsciiUpper(character));
    return value == std::wstring_view::npos ? -1 : static_cast<int>(value);
}

constexpr bool EqualsIgnoringAsciiCase(std::wstring_view left, std::wstring_view right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](wchar_t one, wchar_t other) { return ToAsciiUpper(one) == ToAsciiUpper(other); });
}

// The characters that "." does not match in an ECMAScript pattern.
inline constexpr std::wstring_view kLineTerminators = L"\n\r\u2028\u2029";

// Takes the text before the first separator, and that separator, off `text`; the whole text when there is none.
template <class Char>
constexpr std::basic_string_view<Char> TakeUntil(std::basic_string_view<Char>& text, Char separator)
{
    const auto piece = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

#pragma once

#include <cstddef>
#include <type_traits>

// What may travel through a printf format: no string objects.
template <class T>
concept FormatArgument = std::is_scalar_v<T>;

namespace Detail
{
int FormatInto(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);
int FormatInto(char* buffer, std::size_t size, const char* format, ...);
} // namespace Detail

// Formats into `size` characters (at least 1), always terminated. "%s" takes a wide text and "%S" a narrow one.
// Returns the length, or -1 when the text was cut.
template <FormatArgument... Args>
int SafeSwprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, Args... args)
{
    return Detail::FormatInto(buffer, size, format, args...);
}

// A text of fixed capacity that is returned by value: it needs no allocation and is shared with no other thread.
template <std::size_t Size>
struct FixedText
{
    template <FormatArgument... Args>
    static FixedText Format(const wchar_t* format, Args... args)
    {
        FixedText result;
        SafeSwprintf(result.text, Size, format, args...);
        return result;
    }

    const wchar_t* c_str() const { return text; }

    wchar_t text[Size];
};

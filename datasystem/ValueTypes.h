#pragma once

#include "foundation/types/TypeDescriptor.h"

#include <cstddef>
#include <cwchar>
#include <type_traits>

// The seven types that a value can have: five of fixed size, the text and the blob.
namespace DataSystem
{
template <class T>
concept FixedSize = std::is_same_v<T, unsigned int> || std::is_same_v<T, unsigned long> || std::is_same_v<T, float> ||
    std::is_same_v<T, unsigned long long> || std::is_same_v<T, bool>;

using WideString = const wchar_t*;

// Borrowed bytes.
struct Blob
{
    const void* data = nullptr;
    std::size_t size = 0;
};

// The bytes that stand for a value in storage. A text includes its terminator; a null text has no bytes.
template <FixedSize T>
Blob BytesOf(const T& value)
{
    return {&value, sizeof value};
}

inline Blob BytesOf(WideString text)
{
    return {text, text ? (std::wcslen(text) + 1) * sizeof(wchar_t) : 0};
}

inline Blob BytesOf(Blob blob)
{
    return blob;
}

inline const void* Unpack(Blob bytes, std::size_t& size)
{
    size = bytes.size;
    return bytes.data;
}

template <class T>
const TypeDescriptor* DescribeValueType()
{
    return GetTypeDescriptor<std::conditional_t<std::is_same_v<T, Blob>, void*, T>>();
}
} // namespace DataSystem

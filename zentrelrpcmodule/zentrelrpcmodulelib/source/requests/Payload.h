#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZentrelRPC
{
struct PayloadPair
{
    std::wstring_view first;
    std::wstring_view second;
};

// The two groups of a search for "(.+)\|(.+)", both empty without a match: the first line that has a "|" with text on
// both sides is split at the last such "|".
PayloadPair SplitPair(std::wstring_view text);

// White space and a sign may lead, and text after the digits is ignored. Nothing without a digit or beyond 32 bits.
std::optional<std::int32_t> ParseDecimal(std::wstring_view text);

std::wstring FormatDecimal(std::int64_t number);

// A drive letter, ":", then a backslash or a slash: no share of another machine, no device, nothing relative to the
// current folder.
bool IsLocalFullPath(std::wstring_view path);
} // namespace ZentrelRPC

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a key:value file. A stored line belongs to a key when it begins with that key and a colon.
namespace ZentrelRPC
{
struct KeyValue
{
    std::wstring_view key;
    std::wstring_view value;
};

// The groups of "(.+):(\w+)" matched against the whole line; both empty without a match.
KeyValue ParseKeyValueLine(std::wstring_view line);

// The value of the key's first line.
std::optional<std::wstring_view> FindValue(std::wstring_view text, std::wstring_view key);

// Puts the line in place of those of its key, or else at the end, and drops empty lines.
// False, with the text unchanged, when the line does not parse.
bool MergeKeyValueLine(std::wstring& text, std::wstring_view newLine);
} // namespace ZentrelRPC

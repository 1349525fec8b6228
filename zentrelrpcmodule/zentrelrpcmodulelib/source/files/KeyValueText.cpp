#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueText.h"

#include "foundation/Text.h"

namespace ZentrelRPC
{
namespace
{
bool IsWordCharacter(wchar_t character)
{
    return IsAsciiLetter(character) || IsAsciiDigit(character) || character == L'_';
}

bool BelongsTo(std::wstring_view line, std::wstring_view key)
{
    return line.starts_with(key) && line.substr(key.size()).starts_with(L':');
}
} // namespace

KeyValue ParseKeyValueLine(std::wstring_view line)
{
    const std::size_t colon = line.rfind(L':');
    if (colon == line.npos)
        return {};

    const std::wstring_view key = line.substr(0, colon);
    const std::wstring_view value = line.substr(colon + 1);
    if (key.empty() || key.find_first_of(kLineTerminators) != key.npos || value.empty() ||
        !std::all_of(value.begin(), value.end(), IsWordCharacter))
        return {};
    return {key, value};
}

std::optional<std::wstring_view> FindValue(std::wstring_view text, std::wstring_view key)
{
    while (!text.empty())
        if (const std::wstring_view line = TakeUntil(text, L'\n'); BelongsTo(line, key))
            return line.substr(key.size() + 1);
    return std::nullopt;
}

bool MergeKeyValueLine(std::wstring& text, std::wstring_view newLine)
{
    const std::wstring_view key = ParseKeyValueLine(newLine).key;
    if (key.empty())
        return false;

    std::wstring merged;
    for (std::wstring_view rest = text; !rest.empty();)
        if (const std::wstring_view line = TakeUntil(rest, L'\n'); !line.empty())
            merged.append(BelongsTo(line, key) ? newLine : line).push_back(L'\n');
    if (!FindValue(text, key))
        merged.append(newLine).push_back(L'\n');

    text = std::move(merged);
    return true;
}
} // namespace ZentrelRPC

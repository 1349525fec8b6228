#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/HardwareId.h"

#include "foundation/Text.h"

#include <optional>

namespace ZentrelRPC
{
namespace
{
// Takes a run of letters, digits and `punctuation` off the text, with the backslash that must end it.
std::optional<std::wstring_view> TakeElement(std::wstring_view& text, std::wstring_view punctuation)
{
    const std::size_t before = text.size();
    const std::wstring_view element = TakeUntil(text, L'\\');
    const auto allowed = [&](wchar_t character) {
        return IsAsciiLetter(character) || IsAsciiDigit(character) || punctuation.find(character) != punctuation.npos;
    };
    if (element.empty() || element.size() == before || !std::all_of(element.begin(), element.end(), allowed))
        return std::nullopt;
    return element;
}

// Group 1 of "(.+)&REV[_0-9]{4,}", or all of it without a match.
std::wstring_view WithoutRevision(std::wstring_view candidate)
{
    constexpr std::wstring_view kMarker = L"&REV";
    constexpr std::size_t kMinLength = 4;
    for (std::size_t at = candidate.rfind(kMarker); at != candidate.npos && at > 0;
         at = candidate.rfind(kMarker, at - 1))
    {
        const std::wstring_view revision = candidate.substr(at + kMarker.size(), kMinLength);
        if (revision.size() == kMinLength && revision.find_first_not_of(L"_0123456789") == revision.npos)
            return candidate.substr(0, at);
    }
    return candidate;
}
} // namespace

std::wstring ExtractHardwareId(std::wstring_view instanceId)
{
    // Group 1 of "^[a-zA-Z\{\}0-9\.]+\\([a-zA-Z0-9&_\{\}-]+(?=\\))".
    std::wstring_view rest = instanceId;
    const auto candidate = TakeElement(rest, L"{}.") ? TakeElement(rest, L"&_{}-") : std::nullopt;
    return std::wstring(candidate ? WithoutRevision(*candidate) : instanceId);
}

std::vector<std::wstring> SplitIdList(std::wstring_view idList)
{
    std::vector<std::wstring> tokens;
    while (!idList.empty())
    {
        std::wstring token;
        for (const wchar_t character : TakeUntil(idList, L'|'))
            if (!IsAsciiSpace(character))
                token += ToAsciiUpper(character);
        if (!token.empty())
            tokens.push_back(std::move(token));
    }
    return tokens;
}

bool ContainsAnyId(std::wstring_view text, std::wstring_view idList)
{
    const std::vector<std::wstring> ids = SplitIdList(idList);
    return std::any_of(ids.begin(), ids.end(), [&](const std::wstring& id) { return text.find(id) != text.npos; });
}
} // namespace ZentrelRPC

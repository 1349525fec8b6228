#include "zentrelrpcmodule/zentrelrpcmodulelib/source/requests/Payload.h"

#include "foundation/Text.h"

#include <charconv>
#include <limits>
#include <utility>

namespace ZentrelRPC
{
PayloadPair SplitPair(std::wstring_view text)
{
    while (!text.empty())
    {
        const std::wstring_view line = text.substr(0, text.find_first_of(kLineTerminators));
        const std::size_t bar = line.size() < 2 ? line.npos : line.rfind(L'|', line.size() - 2);
        if (bar != line.npos && bar > 0)
            return {line.substr(0, bar), line.substr(bar + 1)};
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return {};
}

std::optional<std::int32_t> ParseDecimal(std::wstring_view text)
{
    auto next = std::find_if_not(text.begin(), text.end(), IsAsciiSpace);
    const int sign = next != text.end() && *next == L'-' ? -1 : 1;
    if (next != text.end() && (*next == L'-' || *next == L'+'))
        ++next;

    std::optional<std::int32_t> number;
    for (; next != text.end() && IsAsciiDigit(*next); ++next)
    {
        const std::int64_t longer = std::int64_t{number.value_or(0)} * 10 + std::int64_t{sign} * (*next - L'0');
        if (!std::in_range<std::int32_t>(longer))
            return std::nullopt;
        number = static_cast<std::int32_t>(longer);
    }
    return number;
}

std::wstring FormatDecimal(std::int64_t number)
{
    // Room for a sign and for the first digit, which `digits10` leaves out.
    char digits[std::numeric_limits<std::int64_t>::digits10 + 2];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr};
}

bool IsLocalFullPath(std::wstring_view path)
{
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}
} // namespace ZentrelRPC

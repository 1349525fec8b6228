#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/HttpRequest.h"

#include "foundation/Text.h"

namespace ZentrelRPC
{
namespace
{
constexpr std::size_t kEscapeDigits = 2;

std::string_view WithoutVersion(std::string_view target)
{
    for (int count = 0; count < 2; ++count)
        if (target.ends_with('\r') || target.ends_with('\n'))
            target.remove_suffix(1);

    constexpr std::string_view kVersion = "HTTP/1.";
    // With the space before it and the digit after it.
    constexpr std::size_t kSuffixSize = kVersion.size() + 2;
    if (target.size() >= kSuffixSize && target.substr(0, target.size() - 1).ends_with(kVersion))
        target.remove_suffix(kSuffixSize);
    return target;
}

// Read as a stream reads a hexadecimal number, white space and sign included; the low byte counts.
char DecodeEscape(std::string_view digits)
{
    auto next = std::find_if_not(digits.begin(), digits.end(), IsAsciiSpace);
    const bool negative = next != digits.end() && *next == '-';
    if (next != digits.end() && (*next == '-' || *next == '+'))
        ++next;
    if (next == digits.end() || HexDigitValue(*next) < 0)
        return '?';

    int number = 0;
    for (; next != digits.end() && HexDigitValue(*next) >= 0; ++next)
        number = number * 16 + HexDigitValue(*next);
    return static_cast<char>(negative ? -number : number);
}

std::string DecodeValue(std::string value)
{
    std::replace(value.begin(), value.end(), '+', ' ');
    std::string decoded;
    for (std::size_t index = 0; index < value.size(); ++index)
    {
        if (value[index] != '%')
        {
            decoded += value[index];
            continue;
        }
        decoded += DecodeEscape(std::string_view(value).substr(index + 1, kEscapeDigits));
        index += kEscapeDigits;
    }
    return decoded;
}
} // namespace

HttpRequest ParseRequestLine(std::string_view line)
{
    HttpRequest request;
    for (const std::string_view method : {"GET", "POST"})
        if (line.starts_with(method))
            request.method = method;

    const std::size_t target = std::min(line.find_first_not_of(' ', request.method.size()), line.size());
    ParseRequestTarget(line.substr(target), request.path, request.query);
    return request;
}

void ParseRequestTarget(std::string_view target, std::string& path, HttpQuery& query)
{
    target = WithoutVersion(target);
    const std::size_t mark = target.find('?');
    path = target.substr(0, mark);
    if (mark == target.npos)
        return;

    // The added separator makes an empty last pair count.
    const std::string pairs = std::string(target.substr(mark + 1)) + '&';
    for (std::string_view rest = pairs; !rest.empty();)
    {
        const std::string_view pair = TakeUntil(rest, '&');
        const std::size_t equals = pair.find('=');
        const std::string_view value = equals == pair.npos ? pair : pair.substr(equals + 1);
        query.emplace(pair.substr(0, equals), DecodeValue(std::string(value)));
    }
}
} // namespace ZentrelRPC

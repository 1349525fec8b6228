#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ZentrelRPC
{
// Keys as they were sent, each with its first value, decoded.
using HttpQuery = std::map<std::string, std::string, std::less<>>;

struct HttpRequest
{
    // "GET", "POST" or empty; any other method counts as part of the target.
    std::string method;
    std::string path;
    HttpQuery query;
};

HttpRequest ParseRequestLine(std::string_view line);

// The target may still carry the protocol version and the line end. A "%" without a digit after it decodes to "?".
void ParseRequestTarget(std::string_view target, std::string& path, HttpQuery& query);
} // namespace ZentrelRPC

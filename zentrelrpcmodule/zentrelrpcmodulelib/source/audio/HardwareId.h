#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZentrelRPC
{
// The key that all endpoints of one piece of hardware share: the second element of a device instance id, up to its
// revision. {1}.USB\VID_1&PID_2&REV_0100\7&1 gives VID_1&PID_2. An id of another shape is its own key.
std::wstring ExtractHardwareId(std::wstring_view instanceId);

// The tokens between "|", in upper case and without white space; empty ones are left out.
std::vector<std::wstring> SplitIdList(std::wstring_view idList);

// The text is taken in the case that it has.
bool ContainsAnyId(std::wstring_view text, std::wstring_view idList);
} // namespace ZentrelRPC

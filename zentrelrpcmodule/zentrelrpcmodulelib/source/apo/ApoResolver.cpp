#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoResolver.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/UniqueHandle.h"

#include <string>

namespace APOUtils
{
namespace
{
constexpr const wchar_t* kNone = L"{00000000-0000-0000-0000-000000000000}";
constexpr const wchar_t* kV3Sfx = L"{670173e1-78cf-11e5-a837-0800200c9a66}";
constexpr const wchar_t* kV3Mfx = L"{670173e2-78cf-11e5-a837-0800200c9a66}";
constexpr const wchar_t* kV4Sfx = L"{670173e3-78cf-11e5-a837-0800200c9a66}";
constexpr const wchar_t* kV4Mfx = L"{670173e4-78cf-11e5-a837-0800200c9a66}";
constexpr const wchar_t* kV4Efx = L"{670173e5-78cf-11e5-a837-0800200c9a66}";
constexpr const wchar_t* kV4CaptureSfx = L"{670173F4-78CF-11E5-A837-0800200C9A66}";

constexpr ApoDescriptor kKnownApos[] = {
    {L"Quorvex", L"QuorvexV3", kV3Sfx, kV3Mfx, kNone, kV3Sfx, kV3Mfx, kNone, kNone, kNone, 0},
    {L"Quorvex", L"QuorvexAPO4", kV4Sfx, kV4Mfx, kV4Efx, kV4CaptureSfx, kNone, kNone, kV4Sfx, kV4Mfx, 1},
};

// Indices, the newest generation first.
constexpr std::int32_t kPreference[] = {1, 0};
} // namespace

std::span<const ApoDescriptor> APOResolver::LoadKnownAPOs()
{
    return kKnownApos;
}

ErrorCode APOResolver::GetInstalledAPOs(std::map<std::int32_t, ApoDescriptor>& installed)
{
    for (const ApoDescriptor& apo : LoadKnownAPOs())
    {
        const std::wstring path = std::wstring(L"AudioEngine\\AudioProcessingObjects\\") + apo.renderSfx;
        UniqueKey key;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, key.Put()) == ERROR_SUCCESS)
            installed.insert_or_assign(apo.index, apo);
    }
    if (installed.empty())
        return ReportError("APOUtils::APOResolver::GetInstalledAPOs", ErrorCode::ThirdPartyError, L"No APO available");
    return ErrorCode::NoError;
}

ErrorCode APOResolver::GetSystemAPO(ApoDescriptor& descriptor)
{
    std::map<std::int32_t, ApoDescriptor> installed;
    if (const ErrorCode code = GetInstalledAPOs(installed); Failed(code))
        return code;

    for (const std::int32_t index : kPreference)
    {
        if (const auto found = installed.find(index); found != installed.end())
        {
            descriptor = found->second;
            return ErrorCode::NoError;
        }
    }
    return ReportError("APOUtils::APOResolver::GetSystemAPO", ErrorCode::ThirdPartyError, L"No known APO available");
}
} // namespace APOUtils

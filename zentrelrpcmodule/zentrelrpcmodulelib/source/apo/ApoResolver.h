#pragma once

#include "foundation/ErrorCode.h"

#include <map>
#include <span>

namespace APOUtils
{
// One generation of the product's audio processing objects: stream, mode and endpoint effects, as braced class ids.
// An effect that the generation lacks has the zero GUID.
struct ApoDescriptor
{
    const wchar_t* family = L"";
    const wchar_t* name = L"";
    const wchar_t* renderSfx = L"";
    const wchar_t* renderMfx = L"";
    const wchar_t* renderEfx = L"";
    const wchar_t* captureSfx = L"";
    const wchar_t* captureMfx = L"";
    const wchar_t* captureEfx = L"";
    const wchar_t* offloadSfx = L"";
    const wchar_t* offloadMfx = L"";
    std::int32_t index = 0;
};

// For any thread. The registry is asked anew on every call.
class APOResolver
{
public:
    // The table is a constant, so no caller has to load it first.
    static std::span<const ApoDescriptor> LoadKnownAPOs();

    // Adds the generations that are registered with the audio engine. Fails when the map stays empty.
    static ErrorCode GetInstalledAPOs(std::map<std::int32_t, ApoDescriptor>& installed);

    // The newest of them.
    static ErrorCode GetSystemAPO(ApoDescriptor& descriptor);
};
} // namespace APOUtils

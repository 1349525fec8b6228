#pragma once

#include "foundation/ErrorCode.h"

namespace ApoInjection
{
// Braced class ids. An empty text or the zero GUID leaves that effect out.
struct EffectClassIds
{
    const wchar_t* sfx = L"";
    const wchar_t* mfx = L"";
    const wchar_t* efx = L"";
    const wchar_t* offloadSfx = L"";
    const wchar_t* offloadMfx = L"";
};

// Puts processing objects into the effect chain of an endpoint and takes them out again. The chain that was there is
// kept in a backup on the endpoint itself, whose layout other components of the product share.
// Needs COM on the calling thread.
class CApoInjector
{
public:
    // Replaces nothing unless the backup is complete. A backup that was taken before is kept.
    ErrorCode Install(const wchar_t* endpointId, const wchar_t* ownerTag, const EffectClassIds& classIds) const;

    // Puts back all it can. Only when that was everything is the backup marked as spent.
    ErrorCode Restore(const wchar_t* endpointId) const;

    // A null owner tag matches a missing or empty one; any other must be stored, in any case.
    bool IsInstalled(const wchar_t* endpointId, const wchar_t* ownerTag, const EffectClassIds& classIds) const;
};
} // namespace ApoInjection

#pragma once

#include "foundation/Guid.h"

#include <windows.h>

#include <mmdeviceapi.h>

#include <cstdint>
#include <string>

// What kind of endpoint a device is, from its Windows form factor and what its driver writes into the effects store.
// A property that cannot be read counts as missing. Needs COM on the calling thread.
namespace ZentrelRPC
{
inline constexpr PROPERTYKEY kEffectsKindKey{"{BE8DB2AA-0E62-4E79-8279-992034E0308B}"_guid, 0};
inline constexpr Common::GUID kJackFlagSet = "{3BA0CD54-830F-4551-A6EB-F3EAB68E3700}"_guid;

// A value of `EndpointFormFactor`, or one of ours below.
using FormFactor = std::uint32_t;
inline constexpr FormFactor kSpeakerVariant = 11;
inline constexpr FormFactor kMicrophoneVariant = 12;
inline constexpr FormFactor kHeadphoneVariant = 13;
inline constexpr FormFactor kOtherVariant = 14;

FormFactor GetFxStoreFormFactor(IMMDevice* device);
FormFactor RefineSpeakerFormFactor(IMMDevice* device);
FormFactor RefineMicrophoneFormFactor(IMMDevice* device);
FormFactor GetEndpointFormFactor(IMMDevice* device);

// "speaker", "headphone" or "microphone", for an endpoint that carries the system's processing objects under the
// product's owner tag, or under the empty tag. False leaves `typeName` untouched.
bool GetEndpointTypeName(const std::wstring& endpointId, EDataFlow flow, std::wstring& typeName, bool useOwnerTag);
} // namespace ZentrelRPC

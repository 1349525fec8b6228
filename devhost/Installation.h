#pragma once

#include "devhost/audio/AudioMachine.h"

// A machine as the product's installer would leave it.
namespace DevHost
{
// A compatible analog device and the default for playback; USB headphones; a microphone, which is the default for
// recording and has the vendor's effects; and a display. All but the display carry the product's processing objects.
inline constexpr const wchar_t* kSpeakersId = L"{0.0.0.00000000}.{speakers}";
inline constexpr const wchar_t* kHeadphonesId = L"{0.0.0.00000000}.{headphones}";
inline constexpr const wchar_t* kMicrophoneId = L"{0.0.1.00000000}.{microphone}";
inline constexpr const wchar_t* kDisplayId = L"{0.0.0.00000000}.{display}";

// The stream effect that the devices had before the product's took its place.
inline constexpr const wchar_t* kOriginalEffect = L"{11111111-2222-3333-4444-555555555555}";

// The copy of the DLL that lies among the stand-ins, from the folder of a build.
inline constexpr const wchar_t* kInstalledModule = LR"(devhost\modules\ZentrelRPCModule.dll)";

void AddSampleDevices(CAudioMachine& machine);

// Registers the processing objects, and creates the product's key and the settings subkey of the product-id key.
void CreateProductKeys();
} // namespace DevHost

#pragma once

#include "foundation/Guid.h"

#include <windows.h>

#include <wtypes.h>

// The endpoint properties that decide its effects. They lie in the effects store unless said otherwise.
namespace ApoInjection
{
inline constexpr Common::GUID kEffectSet = "{D04E05A6-594B-4FB6-A80D-01AF5EED7D1D}"_guid;
inline constexpr PROPERTYKEY PKEY_FX_UserInterfaceClsid{kEffectSet, 3};
inline constexpr PROPERTYKEY PKEY_FX_StreamEffectClsid{kEffectSet, 5};
inline constexpr PROPERTYKEY PKEY_FX_ModeEffectClsid{kEffectSet, 6};
inline constexpr PROPERTYKEY PKEY_FX_EndpointEffectClsid{kEffectSet, 7};
inline constexpr PROPERTYKEY PKEY_FX_Offload_StreamEffectClsid{kEffectSet, 11};
inline constexpr PROPERTYKEY PKEY_FX_Offload_ModeEffectClsid{kEffectSet, 12};

inline constexpr Common::GUID kModeSet = "{D3993A3F-99C2-4402-B5EC-A92A0367664B}"_guid;
inline constexpr PROPERTYKEY PKEY_SFX_ProcessingModes_Supported_For_Streaming{kModeSet, 5};
inline constexpr PROPERTYKEY PKEY_MFX_ProcessingModes_Supported_For_Streaming{kModeSet, 6};
inline constexpr PROPERTYKEY PKEY_EFX_ProcessingModes_Supported_For_Streaming{kModeSet, 7};
inline constexpr PROPERTYKEY PKEY_SFX_Offload_ProcessingModes_Supported_For_Streaming{kModeSet, 11};
inline constexpr PROPERTYKEY PKEY_MFX_Offload_ProcessingModes_Supported_For_Streaming{kModeSet, 12};

inline constexpr PROPERTYKEY PKEY_AudioEndpoint_Disable_SysFx{"{1DA5D803-D492-4EDD-8C23-E0C0FFEE7F0E}"_guid, 5};

// The product's own. The last two lie in the device store.
inline constexpr Common::GUID PKEY_ApoBackup = "{FEDCC54D-2620-4D19-967C-9939DDA90BDA}"_guid;
inline constexpr PROPERTYKEY PKEY_ApoBackedUp{"{56188FD1-C712-48A7-8DF3-406197642F88}"_guid, 0};
inline constexpr PROPERTYKEY PKEY_ApoOwnerTag{"{F363DF17-A750-4AC3-B7B5-2BBEFFA9085F}"_guid, 11};
} // namespace ApoInjection

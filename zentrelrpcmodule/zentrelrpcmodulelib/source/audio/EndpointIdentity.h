#pragma once

#include "foundation/Guid.h"
#include "foundation/win32/Com.h"

#include <mmdeviceapi.h>

#include <cstdint>
#include <optional>
#include <string>

// What an endpoint's own property store says about it. A device may be null. Nothing is reported, and out values are
// untouched on failure.
namespace ZentrelRPC
{
inline constexpr PROPERTYKEY PKEY_AudioEndpoint_FormFactor{"{1DA5D803-D492-4EDD-8C23-E0C0FFEE7F0E}"_guid, 0};
inline constexpr PROPERTYKEY kInstanceIdKey{"{B3F8FA53-0004-438E-9003-51A46E139BFC}"_guid, 39};
inline constexpr PROPERTYKEY kFallbackInstanceIdKey{kInstanceIdKey.fmtid, 2};

std::optional<std::wstring> GetEndpointId(IMMDevice* device);

HRESULT GetPkeyFormFactor(IMMDevice* device, std::uint32_t& formFactor);

HRESULT GetDeviceInstanceIdProperty(IMMDevice* device, std::wstring& instanceId);

// Empty on failure.
std::wstring GetDeviceInstanceId(IMMDevice* device);

// Null on failure. Needs COM on the calling thread.
ComPtr<IMMDevice> OpenEndpoint(const wchar_t* endpointId);

// Empty on failure. Initialises COM itself.
std::wstring GetEndpointHardwareId(const wchar_t* endpointId);
} // namespace ZentrelRPC

#pragma once

#include "foundation/Guid.h"
#include "foundation/win32/Com.h"

inline constexpr Common::GUID CLSID_PolicyConfig = "{870AF99C-171D-4F9E-AF0D-E63DF40C2BC9}"_guid;
inline constexpr Common::GUID IID_IPolicyConfig = "{F8679F50-850A-41CF-9C72-430F290290C8}"_guid;

// Passed as a BOOL.
enum class EndpointStore : BOOL
{
    Device = FALSE,
    Effects = TRUE,
};

// The audio policy object of Windows, for which no header exists. It reaches both property stores of an endpoint.
class IPolicyConfig : public IUnknown
{
public:
    virtual void UnusedSlot3() {}
    virtual void UnusedSlot4() {}
    virtual void UnusedSlot5() {}
    virtual void UnusedSlot6() {}
    virtual void UnusedSlot7() {}
    virtual void UnusedSlot8() {}
    virtual void UnusedSlot9() {}
    virtual void UnusedSlot10() {}
    STDMETHOD(GetPropertyValue)
    (const wchar_t* endpointId, EndpointStore store, const PROPERTYKEY& key, PROPVARIANT* value) = 0;
    STDMETHOD(SetPropertyValue)
    (const wchar_t* endpointId, EndpointStore store, const PROPERTYKEY& key, const PROPVARIANT* value) = 0;
    virtual void UnusedSlot13() {}
    STDMETHOD(SetEndpointVisibility)(const wchar_t* endpointId, BOOL visible) = 0;

protected:
    ~IPolicyConfig() = default;
};

// Needs COM on the calling thread.
inline HRESULT CreatePolicyConfig(ComPtr<IPolicyConfig>& policy)
{
    return CreateComObject(CLSID_PolicyConfig, IID_IPolicyConfig, CLSCTX_ALL, policy);
}

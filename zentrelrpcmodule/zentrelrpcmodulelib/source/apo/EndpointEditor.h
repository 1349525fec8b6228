#pragma once

#include "foundation/ErrorCode.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/PolicyConfig.h"

#include <string>

namespace ApoInjection
{
inline constexpr VARTYPE kTextList = VT_VECTOR | VT_LPWSTR;

// A property that is not found reads as empty.
HRESULT ReadProperty(IPolicyConfig& policy, const wchar_t* endpointId, EndpointStore store, const PROPERTYKEY& key,
                     CPropVariant& value);

// Changes the properties of one endpoint, which it keeps hidden meanwhile so that the audio engine never loads half a
// chain. A failure is reported under the name `function` and remembered, and later changes are still tried.
class CEndpointEditor
{
public:
    CEndpointEditor(const char* function, IPolicyConfig& policy, const wchar_t* endpointId);
    // Shows the endpoint, unless `Finish` did.
    ~CEndpointEditor();
    CEndpointEditor(const CEndpointEditor&) = delete;
    CEndpointEditor& operator=(const CEndpointEditor&) = delete;

    // Whether a property could not be read or written so far.
    bool HasFailed() const { return m_propertyFailed; }

    // Shows the endpoint again. `SystemError` when anything failed.
    ErrorCode Finish();

    bool IsTrue(const PROPERTYKEY& key, EndpointStore store);

    // Copies a value of the given type; any other leaves the target alone.
    void CopyProperty(const PROPERTYKEY& source, const PROPERTYKEY& target, VARTYPE type, EndpointStore store);
    // The same, except that an empty backup clears the target.
    void RestoreProperty(const PROPERTYKEY& target, const PROPERTYKEY& backup, VARTYPE type, EndpointStore store);

    void SetStringProperty(const PROPERTYKEY& key, std::wstring text, EndpointStore store);
    // A list of that one text.
    void SetStringVectorProperty(const PROPERTYKEY& key, std::wstring text, EndpointStore store);
    void SetBoolProperty(const PROPERTYKEY& key, bool value, EndpointStore store);
    void SetNumberProperty(const PROPERTYKEY& key, ULONG value, EndpointStore store);

private:
    bool Read(const PROPERTYKEY& key, EndpointStore store, CPropVariant& value);
    void Write(const PROPERTYKEY& key, EndpointStore store, const PROPVARIANT& value);
    void SetVisible(bool visible);
    bool Check(HRESULT result, const char* call, bool& failed) const;

    const char* m_function;
    IPolicyConfig& m_policy;
    const wchar_t* m_endpointId;
    bool m_finished = false;
    bool m_propertyFailed = false;
    bool m_visibilityFailed = false;
};
} // namespace ApoInjection

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/EndpointEditor.h"

#include "foundation/diagnostics/Report.h"

namespace ApoInjection
{
namespace
{
// Lets the audio service take the changes in before the endpoint returns.
constexpr DWORD kSettleTimeMs = 100;

bool Holds(const PROPVARIANT& value, VARTYPE type)
{
    return value.vt == type && (type != VT_LPWSTR || value.pwszVal) && (type != kTextList || value.calpwstr.pElems);
}

// The caller fills in a value that the variant only borrows.
PROPVARIANT VariantOf(VARTYPE type)
{
    PROPVARIANT value{};
    value.vt = type;
    return value;
}
} // namespace

HRESULT ReadProperty(IPolicyConfig& policy, const wchar_t* endpointId, EndpointStore store, const PROPERTYKEY& key,
                     CPropVariant& value)
{
    const HRESULT result = policy.GetPropertyValue(endpointId, store, key, value.Put());
    const bool notFound =
        result == HRESULT_FROM_WIN32(ERROR_NOT_FOUND) || result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return notFound ? S_OK : result;
}

CEndpointEditor::CEndpointEditor(const char* function, IPolicyConfig& policy, const wchar_t* endpointId)
    : m_function(function), m_policy(policy), m_endpointId(endpointId)
{
    SetVisible(false);
}

CEndpointEditor::~CEndpointEditor()
{
    Finish();
}

ErrorCode CEndpointEditor::Finish()
{
    if (!std::exchange(m_finished, true))
    {
        Sleep(kSettleTimeMs);
        SetVisible(true);
    }
    return m_propertyFailed || m_visibilityFailed ? ErrorCode::SystemError : ErrorCode::NoError;
}

bool CEndpointEditor::IsTrue(const PROPERTYKEY& key, EndpointStore store)
{
    CPropVariant value;
    return Read(key, store, value) && value.Get().vt == VT_BOOL && value.Get().boolVal == VARIANT_TRUE;
}

void CEndpointEditor::CopyProperty(const PROPERTYKEY& source, const PROPERTYKEY& target, VARTYPE type,
                                   EndpointStore store)
{
    if (CPropVariant value; Read(source, store, value) && Holds(value.Get(), type))
        Write(target, store, value.Get());
}

void CEndpointEditor::RestoreProperty(const PROPERTYKEY& target, const PROPERTYKEY& backup, VARTYPE type,
                                      EndpointStore store)
{
    if (CPropVariant value; Read(backup, store, value) && (Holds(value.Get(), type) || value.Get().vt == VT_EMPTY))
        Write(target, store, value.Get());
}

void CEndpointEditor::SetStringProperty(const PROPERTYKEY& key, std::wstring text, EndpointStore store)
{
    PROPVARIANT value = VariantOf(VT_LPWSTR);
    value.pwszVal = text.data();
    Write(key, store, value);
}

void CEndpointEditor::SetStringVectorProperty(const PROPERTYKEY& key, std::wstring text, EndpointStore store)
{
    wchar_t* element = text.data();
    PROPVARIANT value = VariantOf(kTextList);
    value.calpwstr = {1, &element};
    Write(key, store, value);
}

void CEndpointEditor::SetBoolProperty(const PROPERTYKEY& key, bool value, EndpointStore store)
{
    PROPVARIANT variant = VariantOf(VT_BOOL);
    variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    Write(key, store, variant);
}

void CEndpointEditor::SetNumberProperty(const PROPERTYKEY& key, ULONG value, EndpointStore store)
{
    PROPVARIANT variant = VariantOf(VT_UI4);
    variant.ulVal = value;
    Write(key, store, variant);
}

bool CEndpointEditor::Read(const PROPERTYKEY& key, EndpointStore store, CPropVariant& value)
{
    return Check(ReadProperty(m_policy, m_endpointId, store, key, value), "IPolicyConfig::GetPropertyValue",
                 m_propertyFailed);
}

void CEndpointEditor::Write(const PROPERTYKEY& key, EndpointStore store, const PROPVARIANT& value)
{
    Check(m_policy.SetPropertyValue(m_endpointId, store, key, &value), "IPolicyConfig::SetPropertyValue",
          m_propertyFailed);
}

void CEndpointEditor::SetVisible(bool visible)
{
    Check(m_policy.SetEndpointVisibility(m_endpointId, visible), "IPolicyConfig::SetEndpointVisibility",
          m_visibilityFailed);
}

bool CEndpointEditor::Check(HRESULT result, const char* call, bool& failed) const
{
    if (SUCCEEDED(result))
        return true;
    ReportHResult(m_function, result, call);
    failed = true;
    return false;
}
} // namespace ApoInjection

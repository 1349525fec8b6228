#include "devhost/audio/PropertyValue.h"

namespace DevHost
{
namespace
{
constexpr VARTYPE kTextList = VT_VECTOR | VT_LPWSTR;
} // namespace

HRESULT GetProperty(const PropertyMap& properties, const PROPERTYKEY& key, PROPVARIANT& value)
{
    const auto found = properties.find(key);
    const PropertyValue* stored = found == properties.end() ? nullptr : &found->second;

    PROPVARIANT borrowed{};
    std::vector<wchar_t*> elements;
    if (const auto* text = std::get_if<std::wstring>(stored))
    {
        borrowed.vt = VT_LPWSTR;
        borrowed.pwszVal = const_cast<wchar_t*>(text->c_str());
    }
    else if (const auto* list = std::get_if<TextList>(stored))
    {
        for (const std::wstring& element : *list)
            elements.push_back(const_cast<wchar_t*>(element.c_str()));
        borrowed.vt = kTextList;
        borrowed.calpwstr = {static_cast<ULONG>(elements.size()), elements.data()};
    }
    else if (const auto* number = std::get_if<std::uint32_t>(stored))
    {
        borrowed.vt = VT_UI4;
        borrowed.ulVal = *number;
    }
    else if (const auto* flag = std::get_if<bool>(stored))
    {
        borrowed.vt = VT_BOOL;
        borrowed.boolVal = *flag ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return PropVariantCopy(&value, &borrowed);
}

HRESULT SetProperty(PropertyMap& properties, const PROPERTYKEY& key, const PROPVARIANT& value)
{
    if (value.vt == VT_EMPTY)
        properties.erase(key);
    else if (value.vt == VT_LPWSTR)
        properties[key] = std::wstring(value.pwszVal);
    else if (value.vt == kTextList)
        properties[key] = TextList(value.calpwstr.pElems, value.calpwstr.pElems + value.calpwstr.cElems);
    else if (value.vt == VT_UI4)
        properties[key] = std::uint32_t{value.ulVal};
    else if (value.vt == VT_BOOL)
        properties[key] = value.boolVal == VARIANT_TRUE;
    else
        return E_INVALIDARG;
    return S_OK;
}
} // namespace DevHost

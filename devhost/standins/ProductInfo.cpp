// Stands in for the product's "ProductInfo.dll".

#include "foundation/product/ProductInfo.h"

#include <shlwapi.h>

namespace
{
struct Property
{
    Common::GUID set;
    const wchar_t* text;
};

constexpr Property kProperties[] = {
    {PKEY_ProductOwnerName, kDefaultProductOwnerName},
    {PKEY_RegularIpcChannelName, kDefaultRegularIpcChannelName},
    {PKEY_ProductKeyName, kDefaultProductKeyName},
    {PKEY_SettingsProductName, kDefaultSettingsProductName},
};
} // namespace

extern "C" __declspec(dllexport) HRESULT GetOrbelanProductInfo(const PROPERTYKEY* key, DWORD, PROPVARIANT* value)
{
    if (!key || !value)
        return E_INVALIDARG;
    for (const Property& property : kProperties)
    {
        if (!IsEqualGUID(key->fmtid, property.set))
            continue;
        if (key->pid != 0)
            return Orbelan::kOutOfBoundsResult;
        value->vt = VT_LPWSTR;
        return SHStrDupW(property.text, &value->pwszVal);
    }
    return E_NOTIMPL;
}

extern "C" __declspec(dllexport) const wchar_t* GetCompanyNameDll()
{
    return L"Orbelan";
}

extern "C" __declspec(dllexport) const wchar_t* GetProductNameDll()
{
    return L"Quorvex3";
}

extern "C" __declspec(dllexport) const wchar_t* GetProductVersionMajorDll()
{
    return L"3";
}

extern "C" __declspec(dllexport) const wchar_t* GetProductVersionMinorDll()
{
    return L"0";
}

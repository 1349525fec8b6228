#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/Guid.h"

#include <windows.h>

#include <propidl.h>

#include <string>

// The product's identity texts, which come from "ProductInfo.dll". Any thread may ask.

inline constexpr Common::GUID PKEY_ProductOwnerName = "{19BD6362-640F-459C-8DF1-5C5CBAEB1326}"_guid;
inline constexpr Common::GUID PKEY_RegularIpcChannelName = "{5665A02A-A35D-4696-9C09-75BACBB3425B}"_guid;
inline constexpr Common::GUID PKEY_ProductKeyName = "{9246B310-9CF8-4E51-A810-794A33FFBDA3}"_guid;
inline constexpr Common::GUID PKEY_SettingsProductName = "{3A76CD51-A0DC-47B6-B7AD-9DA54A3C44AB}"_guid;

inline constexpr const wchar_t* kDefaultProductOwnerName = L"Orbelan.Quorvex";
inline constexpr const wchar_t* kDefaultRegularIpcChannelName = L"QuorvexSvcRegularIPC";
inline constexpr const wchar_t* kDefaultProductKeyName = L"Quorvex3";
inline constexpr const wchar_t* kDefaultSettingsProductName = L"QuorvexV3";

namespace Orbelan
{
inline constexpr const wchar_t* kUnknownCompanyName = L"COMPANY_NAME_UNKNOWN";
inline constexpr const wchar_t* kUnknownProductName = L"PRODUCT_NAME_UNKNOWN";

// E_BOUNDS, which the headers of this toolchain lack.
inline constexpr auto kOutOfBoundsResult = static_cast<HRESULT>(0x8000000B);

struct ProductInfoResult
{
    // Valid until unload. Null only after a failure without a default.
    const wchar_t* pszValue;
    ErrorCode nError;
};

struct ProductInfoResultT
{
    std::wstring strValue;
    ErrorCode nError;
};

// On failure both answer the default, with the code.
ProductInfoResult GetProductInfo(const Common::GUID& property, const wchar_t* defaultValue);
ProductInfoResultT GetProductInfoT(const Common::GUID& property, const std::wstring& defaultValue);

// Never null: a text that ends in "_UNKNOWN" stands in when the library cannot answer.
const wchar_t* GetCompanyName();
const wchar_t* GetProductName();
const wchar_t* GetProductVersionMajor();
const wchar_t* GetProductVersionMinor();

// E_FAIL when the library or its export is missing.
HRESULT CallProductInfoDll(const PROPERTYKEY* key, DWORD flags, PROPVARIANT* value);
} // namespace Orbelan

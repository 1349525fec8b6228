#include "foundation/product/ProductInfo.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/product/LibraryLoader.h"
#include "foundation/win32/Com.h"
#include "foundation/win32/CurrentModule.h"
#include "foundation/win32/ForeignCall.h"

#include <unordered_set>

namespace Orbelan
{
namespace
{
template <class Function>
Function* FindProductExport(const char* name)
{
    return FindExport<Function>(CLibraryLoader::Instance().GetModule(L"ProductInfo.dll"), name);
}

const wchar_t* GetText(const char* exportName, const wchar_t* fallback)
{
    const auto getText = FindProductExport<const wchar_t*()>(exportName);
    const wchar_t* text = nullptr;
    if (getText)
        CallForeign([&] { text = getText(); });
    return text ? text : fallback;
}

// `text` is untouched on failure.
ErrorCode Query(const char* function, const Common::GUID& property, std::wstring& text)
{
    const PROPERTYKEY key{property, 0};
    CPropVariant value;
    const HRESULT result = CallProductInfoDll(&key, 0, value.Put());
    if (result == E_NOTIMPL)
        return ErrorCode::NotImplemented;
    if (result == kOutOfBoundsResult)
        return ReportError(function, ErrorCode::OutOfBounds);
    if (FAILED(result) && result != E_INVALIDARG)
        return ReportError(function, ErrorCode::SystemError);
    if (FAILED(result) || !value.Text())
        return ReportError(function, ErrorCode::InvalidParameter);

    text = value.Text();
    return ErrorCode::NoError;
}

const wchar_t* Intern(std::wstring text)
{
    static CCriticalSection section;
    static std::unordered_set<std::wstring> texts;
    const CScopedLock lock(section);
    return texts.insert(std::move(text)).first->c_str();
}
} // namespace

ProductInfoResult GetProductInfo(const Common::GUID& property, const wchar_t* defaultValue)
{
    std::wstring text = defaultValue ? defaultValue : L"";
    const ErrorCode code = Query("Orbelan::GetProductInfo", property, text);
    return {Failed(code) && !defaultValue ? nullptr : Intern(std::move(text)), code};
}

ProductInfoResultT GetProductInfoT(const Common::GUID& property, const std::wstring& defaultValue)
{
    std::wstring text = defaultValue;
    const ErrorCode code = Query("Orbelan::GetProductInfoT", property, text);
    return {std::move(text), code};
}

const wchar_t* GetCompanyName()
{
    return GetText("GetCompanyNameDll", kUnknownCompanyName);
}

const wchar_t* GetProductName()
{
    return GetText("GetProductNameDll", kUnknownProductName);
}

const wchar_t* GetProductVersionMajor()
{
    return GetText("GetProductVersionMajorDll", L"PRODUCT_VERSION_MAJOR_UNKNOWN");
}

const wchar_t* GetProductVersionMinor()
{
    return GetText("GetProductVersionMinorDll", L"PRODUCT_VERSION_MINOR_UNKNOWN");
}

HRESULT CallProductInfoDll(const PROPERTYKEY* key, DWORD flags, PROPVARIANT* value)
{
    const auto query = FindProductExport<HRESULT(const PROPERTYKEY*, DWORD, PROPVARIANT*)>("GetOrbelanProductInfo");
    HRESULT result = E_FAIL;
    if (query)
        CallForeign([&] { result = query(key, flags, value); });
    return result;
}
} // namespace Orbelan

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/product/ProductIdKey.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/product/ProductInfo.h"
#include "foundation/win32/RegistryHelper.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/apo/ApoResolver.h"

namespace RegistryHelper = Win32Helper::RegistryHelper;

namespace ZentrelRPC
{
const wchar_t* GetProductOwnerName()
{
    return Orbelan::GetProductInfo(PKEY_ProductOwnerName, kDefaultProductOwnerName).pszValue;
}

ErrorCode BuildProductIdKeyPath(ProductIdKeyPath& path)
{
    APOUtils::ApoDescriptor apo;
    if (const ErrorCode code = APOUtils::APOResolver::GetSystemAPO(apo); Failed(code))
        return code;

    path = ProductIdKeyPath::Format(L"Software\\%s\\%s\\%s", apo.family, apo.name, GetProductOwnerName());
    return ErrorCode::NoError;
}

ErrorCode TestProductIdSettings(bool& present)
{
    ProductIdKeyPath path;
    if (const ErrorCode code = BuildProductIdKeyPath(path); Failed(code))
        return code;

    UniqueKey key;
    bool notFound = false;
    const ErrorCode code = RegistryHelper::TryOpenSubKey(
        HKEY_LOCAL_MACHINE, ProductIdKeyPath::Format(L"%s\\%s", path.c_str(), L"QuorvexSettings").c_str(), key,
        notFound);
    present = !notFound;
    return code;
}
} // namespace ZentrelRPC

ErrorCode ProductCohabitation::SetAppIsReady()
{
    ZentrelRPC::ProductIdKeyPath path;
    if (const ErrorCode code = ZentrelRPC::BuildProductIdKeyPath(path); Failed(code))
        return code;

    UniqueKey key;
    bool notFound = false;
    if (const ErrorCode code = RegistryHelper::TryOpenSubKey(HKEY_LOCAL_MACHINE, path.c_str(), key, notFound);
        Failed(code))
        return code;
    if (notFound)
    {
        const ErrorCode code =
            RegistryHelper::CreateSubKey(HKEY_LOCAL_MACHINE, path.c_str(), REG_OPTION_NON_VOLATILE, key);
        if (Failed(code) && code != ErrorCode::AlreadyExists)
            return ReportError("ProductCohabitation::SetAppIsReady", ErrorCode::SystemError);
    }
    return RegistryHelper::SetBoolValue(key.Get(), L"AppIsReady", true);
}

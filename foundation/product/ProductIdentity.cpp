#include "foundation/product/ProductIdentity.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/product/ProductInfo.h"

bool operator==(const ProductIdentity& left, const ProductIdentity& right)
{
    return left.company == right.company && left.product == right.product && left.versionMajor == right.versionMajor &&
           left.versionMinor == right.versionMinor;
}

ErrorCode DataSystem::GetProductDesc(ProductIdentity& description)
{
    const std::wstring company = Orbelan::GetCompanyName();
    const std::wstring product = Orbelan::GetProductName();
    if (company.empty() || company == Orbelan::kUnknownCompanyName || product.empty() ||
        product == Orbelan::kUnknownProductName)
        return ReportError("DataSystem::GetProductDesc", ErrorCode::NotFound, L"Product infos not found");

    description = {company, product, Orbelan::GetProductVersionMajor(), Orbelan::GetProductVersionMinor()};
    return ErrorCode::NoError;
}

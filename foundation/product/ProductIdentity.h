#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/Flags.h"

#include <cstdint>
#include <string>

// What follows the product's name in its registry key.
enum class ProductKeyFlags : std::int32_t
{
    None = 0,
    // "_" and the major version. The other two count only together with this one.
    VersionSuffix = 0x1,
    // Also "." and the minor version.
    MinorVersion = 0x2,
    // A single backslash in place of the version.
    SeparatorOnly = 0x4,
};
ZENTREL_FLAG_OPERATORS(ProductKeyFlags)

// Names the product in whose registry storage a settings tree lives.
struct ProductIdentity
{
    // The flags are not compared.
    friend bool operator==(const ProductIdentity& left, const ProductIdentity& right);

    std::wstring company = L"Orbelan";
    std::wstring product = L"Quorvex";
    std::wstring versionMajor = L"1";
    std::wstring versionMinor = L"6";
    ProductKeyFlags flags = ProductKeyFlags::None;
};

namespace DataSystem
{
// Fills the record from the product information. `NotFound` leaves it as it was.
ErrorCode GetProductDesc(ProductIdentity& description);
} // namespace DataSystem

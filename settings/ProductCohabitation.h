#pragma once

#include "foundation/product/ProductIdentity.h"

// Several products of the family can be installed side by side. These only read the registry, on any thread.
namespace ProductCohabitation
{
// Whether products cohabit and this one has announced that it is ready. The first announcement found decides.
bool IsAppReady(const ProductIdentity& description);
} // namespace ProductCohabitation

// The description under which the settings are stored: a ready product keeps its own, any other uses the family's.
ProductIdentity ResolveProductDesc(const ProductIdentity& description);

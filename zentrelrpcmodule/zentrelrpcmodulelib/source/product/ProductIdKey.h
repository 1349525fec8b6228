#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/SafeFormat.h"

#include <windows.h>

// The product-id key of the local machine: Software\<family>\<name>\<owner>, after the system's processing objects.
namespace ZentrelRPC
{
using ProductIdKeyPath = FixedText<MAX_PATH>;

const wchar_t* GetProductOwnerName();

// A longer path is cut. `path` is untouched on failure.
ErrorCode BuildProductIdKeyPath(ProductIdKeyPath& path);

// Sets `present` unless the key's settings subkey is known to be missing, so also when it cannot be opened.
// When the path cannot be built, `present` is untouched.
ErrorCode TestProductIdSettings(bool& present);
} // namespace ZentrelRPC

namespace ProductCohabitation
{
// Creates the key when it is missing.
ErrorCode SetAppIsReady();
} // namespace ProductCohabitation

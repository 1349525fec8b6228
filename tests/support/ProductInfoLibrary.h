#pragma once

#include "devhost/ImportOverride.h"

#include <filesystem>

namespace Testing
{
// The folder of the build that the test program belongs to.
std::filesystem::path BuildFolder();

// No "ProductInfo.dll" lies above the test programs. While the result lives, the program seems to be two folders below
// the stand-in, which answers "Orbelan", "Quorvex3", "3", "0" and the default of each property.
[[nodiscard]] DevHost::ImportOverride UseProductInfoLibrary();
} // namespace Testing

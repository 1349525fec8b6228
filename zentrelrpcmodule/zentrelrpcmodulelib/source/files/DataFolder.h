#pragma once

#include <string>

// The product's folder in the program data, which every user may read and only administrators and the system may
// change. Both operations throw `std::filesystem::filesystem_error` when it is missing and cannot be created; a
// restriction that fails is only reported.
namespace ZentrelRPC
{
// Finds the folder, creates it when needed, and restricts it anew. `folder` ends in a backslash.
void SetupDataFolder(std::wstring& folder);

// Creates and restricts the folder again when it has gone.
void PrepareDataFolder(const std::wstring& folder);
} // namespace ZentrelRPC

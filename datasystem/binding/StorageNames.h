#pragma once

#include "datasystem/tree/ItemDelegate.h"

#include <optional>
#include <string_view>

// The names of nodes in storage, which the other processes of the product read and write too.
namespace DataSystem
{
// The model's GUID text, or its name with `FriendlyNames`; then ", 3" for an element.
Segment GetStorageName(const IModel& model, EDataSystemFlags flags, std::uint64_t physicalIndex = kNoIndex);
Segment GetStorageName(const IDataItem& item);

// The index in the storage name of an element: the model's name, a comma, any white space and a number of 32 bits.
// What follows the number is not examined.
std::optional<std::uint32_t> ParseStorageIndex(std::wstring_view name, std::wstring_view modelName);

// Sets or clears `FriendlyNames` and `FloatsAsText` as the environment variable "FriendlyDataSystemStorage" says,
// whatever was asked for. The variable is read once per process.
EDataSystemFlags FixFriendlyFlags(EDataSystemFlags flags);
} // namespace DataSystem

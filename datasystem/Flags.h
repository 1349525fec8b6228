#pragma once

#include "foundation/Flags.h"

#include <cstdint>

namespace DataSystem
{
// Chosen when a tree is made.
enum class EDataSystemFlags : std::uint32_t
{
    None = 0,
    ReadOnly = 0x1,
    // In automatically updated stores, a written value shows only once the storage has announced it.
    LocalOn = 0x2,
    NoAutoUpdate = 0x4,
    NoClampOnRead = 0x10,
    // What `SetValue` does about the range of a fixed-size value. With neither bit it refuses what lies outside.
    WriteUnchecked = 0x20,
    WriteClamped = 0x40,
    WriteNothing = WriteUnchecked | WriteClamped,
    // A new element takes the lowest free storage index instead of counting upward.
    ReuseIndices = 0x100,
    // Storage names are model names instead of GUID texts.
    FriendlyNames = 0x200,
    // These three are for the code that opens the storage of the tree.
    FloatsAsText = 0x400,
    SharedStorage = 0x1000,
    CurrentUser = 0x2000,
};
ZENTREL_FLAG_OPERATORS(EDataSystemFlags)

// A category with any of these but `AutoUpdate` and `Inherit` opens a storage store of its own.
enum class EStoreModelFlags : std::uint32_t
{
    None = 0,
    Readable = 0x1,
    Writable = 0x2,
    AutoUpdate = 0x4,
    KeepKeyOpen = 0x8,
    Volatile = 0x10,
    // Stands alone: the category has the flags of its parent.
    Inherit = 0x8000000,
};
ZENTREL_FLAG_OPERATORS(EStoreModelFlags)

enum class EStoreRights : std::uint32_t
{
    None = 0,
    Read = 0x1,
    Write = 0x2,
    Monitor = 0x8,
};
ZENTREL_FLAG_OPERATORS(EStoreRights)

enum class EStoreCapabilities : std::uint32_t
{
    None = 0,
    AutoUpdate = 0x1,
    // The store watches its own storage store, so the update of its parent passes it over.
    WatchesStorage = 0x2,
    Volatile = 0x4,
    RaisesInsertAndErase = 0x10,
    RaisesValueChange = 0x20,
};
ZENTREL_FLAG_OPERATORS(EStoreCapabilities)

enum class EValueCacheMode : std::uint32_t
{
    None = 0,
    KeepRead = 0x1,
    AlwaysRead = 0x2,
    // Texts and blobs keep what was written in every mode but `None`.
    KeepWritten = 0x4,
};
ZENTREL_FLAG_OPERATORS(EValueCacheMode)

enum class EResetFlags : std::uint32_t
{
    None = 0,
    // The elements of vectors are erased instead of reset.
    EmptyVectors = 0x1,
};
ZENTREL_FLAG_OPERATORS(EResetFlags)

// What a node does about values that its storage lacks when it is initialised.
enum class EOpenMode : std::uint32_t
{
    WriteDefaults = 0,
    AllowMissing = 1,
};

enum class EMonitorMode : std::uint32_t
{
    Synchronous = 0,
    Asynchronous = 1,
};
} // namespace DataSystem

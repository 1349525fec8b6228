#pragma once

#include "foundation/ErrorCode.h"
#include "foundation/Flags.h"

#include <cstdint>

namespace StorageSystem
{
class INode;

// How a store or a value is opened.
enum class AccessMask : std::uint32_t
{
    None = 0,
    Read = 0x10,
    Write = 0x20,
    // A missing store is created, and a missing value is created with its default. Implies `Write`.
    Create = 0x40,
    // A missing value is accepted, and no default is written for it.
    AllowMissing = 0x80,
    // Created stores go when the machine restarts. Everything below a volatile store must be opened volatile.
    Volatile = 0x100,
    // Together with `Write` and `Create`: a stored value of an unfitting type counts as missing.
    ResetWrongType = 0x200,
    // Read when a storage system is opened: floating-point values are stored as text.
    FloatsAsStrings = 0x400,
    // A value holds a handle of its own on its key.
    KeepKeyOpen = 0x800,
    // The parent's mask is merged in.
    Inherit = 0x1000,
};
ZENTREL_FLAG_OPERATORS(AccessMask)

// Turns the mask requested for a node that is about to be opened into the one it keeps. Untouched on failure.
ErrorCode PrepareAccessMask(INode& node, AccessMask& mask);
} // namespace StorageSystem

#pragma once

#include "foundation/win32/CriticalSection.h"
#include "storagesystem/Allocator.h"
#include "storagesystem/Enumeration.h"

namespace StorageSystem
{
enum class Capabilities : std::uint32_t
{
    None = 0,
    SupportsVolatile = 0x1,
    SupportsPersistent = 0x4,
    SupportsNotifications = 0x8,
};
ZENTREL_FLAG_OPERATORS(Capabilities)

// What holds for a whole storage system. Part of its root, and constant once that is open.
class IProperties : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{B85AF94E-D2D1-4ABB-ABF9-E43D8676D8B7}"_guid;

    virtual Capabilities GetCapabilities() const = 0;
    virtual IAllocator& GetAllocator() const = 0;

    // The tree lock. It goes with the root, so whoever takes it keeps some node alive until it is left again. The one
    // exception is the hold that a change delivery has on it: see `IMonitor`.
    virtual CCriticalSection& GetLock() const = 0;

    // One `ITypeEnumItem` for each native type, then for each type that is converted to one.
    virtual ErrorCode EnumTypes(IEnumTarget& target) const = 0;
    virtual TypeCompareFlags GetTypeMatchFlags() const = 0;
    virtual wchar_t GetNativeSeparator() const = 0;

protected:
    ~IProperties() = default;
};
} // namespace StorageSystem

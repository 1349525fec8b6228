#include "storagesystem/AccessMask.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/Interfaces.h"

namespace StorageSystem
{
ErrorCode PrepareAccessMask(INode& node, AccessMask& mask)
{
    constexpr const char* kFunction = "StorageSystem::PrepareAccessMask";
    const INode* parent = node.GetParent();
    const AccessMask parentMask = parent ? parent->GetAccessMask() : AccessMask::None;

    AccessMask prepared = mask;
    if (HasAny(prepared, AccessMask::Inherit))
    {
        if (!parent)
            return ReportError(kFunction, ErrorCode::InvalidParameter);
        prepared |= parentMask;
    }

    const Capabilities capabilities = node.GetStorageSystem().GetProperties().GetCapabilities();
    if (HasAny(prepared, AccessMask::Volatile))
    {
        if (!HasAny(capabilities, Capabilities::SupportsVolatile))
            return ReportError(kFunction, ErrorCode::NotSupported, L"Volatiles stores are not supported");
    }
    else
    {
        if (!HasAny(capabilities, Capabilities::SupportsPersistent))
            return ReportError(kFunction, ErrorCode::NotSupported, L"Persistent stores are not supported");
        if (HasAny(parentMask, AccessMask::Volatile))
            return ReportError(kFunction, ErrorCode::InvalidParameter,
                               L"Cannot create non volatile item in a volatile store");
    }

    mask = HasAny(prepared, AccessMask::Create) ? prepared | AccessMask::Write : prepared;
    return ErrorCode::NoError;
}
} // namespace StorageSystem

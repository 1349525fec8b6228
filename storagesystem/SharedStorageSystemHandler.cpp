#include "storagesystem/SharedStorageSystemHandler.h"

#include "foundation/diagnostics/Report.h"

namespace ProductStorageSystem
{
using namespace StorageSystem;

CSharedStorageSystemHandler& CSharedStorageSystemHandler::Instance()
{
    static CSharedStorageSystemHandler instance;
    return instance;
}

ErrorCode CSharedStorageSystemHandler::QueryStorageSystem(StorageScope scope, AccessMask mask,
                                                          const ProductIdentity& description,
                                                          NodeRef<IStorageSystem>& system)
{
    const CScopedLock lock(m_lock);
    for (const auto& [listed, entry] : m_cache)
    {
        // A system whose last reference has gone stays listed until its thread gets this lock; it is passed over.
        if (entry.scope == scope && entry.mask == mask && entry.description == description && listed->TryAddRef())
        {
            system = NodeRef<IStorageSystem>::Adopt(listed);
            return ErrorCode::NoError;
        }
    }

    try
    {
        NodeRef<IStorageSystem> created;
        if (const ErrorCode code = CreateStorageSystem(scope, created, description, mask, this, nullptr, false);
            Failed(code))
            return code;
        m_cache.emplace(created.Get(), SharedStorageEntry{scope, mask, description});
        system = std::move(created);
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException("ProductStorageSystem::CSharedStorageSystemHandler::QueryStorageSystem", exception);
    }
}

void CSharedStorageSystemHandler::OnFinalRelease(IStorageSystem& system)
{
    const CScopedLock lock(m_lock);
    Log(LogLevel::Info, kLogChannel, L"Final release on the product StorageSystem, resetting shared pointer");
    m_cache.erase(&system);
}
} // namespace ProductStorageSystem

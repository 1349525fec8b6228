#include "datasystem/nodes/DataSystem.h"

#include "datasystem/binding/StorageNames.h"

namespace DataSystem
{
CDataSystem::CDataSystem(IStoreModel& model, EDataSystemFlags flags, StorageSystem::IStore& storage,
                         IReleaseHandler* handler)
    : AStoreNode(model, storage.GetStorageSystem().GetProperties().GetLock()), m_flags(FixFriendlyFlags(flags)),
      m_releaseHandler(handler), m_storage(&storage)
{
    Register<IDataSystem, IStorageSystemItem, IStorageSystemStore>(*this);
}

CDataSystem::~CDataSystem() = default;

void CDataSystem::OnDestroy()
{
    if (m_releaseHandler)
        m_releaseHandler->OnFinalRelease(*this);
}
} // namespace DataSystem

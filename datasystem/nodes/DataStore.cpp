#include "datasystem/nodes/DataStore.h"

namespace DataSystem
{
CDataStore::CDataStore(Model& model, IDataStore& parent) : AStoreNode(model, parent), m_index(*this)
{
    Register<IStorageSystemItem, IStorageSystemStore>(m_delegate);
    Register<IStorageSystemIndex>(m_index);
    m_delegate.AttachToParent();
}

CDataStore::~CDataStore() = default;
} // namespace DataSystem

#pragma once

#include "datasystem/binding/StorageSystemIndex.h"
#include "datasystem/binding/StorageSystemStoreDelegate.h"
#include "datasystem/nodes/StoreNode.h"

namespace DataSystem
{
// The base of every category. A schema derives from it and lists the children as indexers:
//
//     struct CProfileStore final : CDataStore
//     {
//         using CDataStore::CDataStore;
//         CItemIndexer<CDataValue<bool>> state{GetStateModel(), this};
//     };
//
// Construction does no storage work, and throws when memory runs out.
class CDataStore : public AStoreNode<IDataStore, CStorageSystemStoreDelegate>
{
public:
    using Model = IStoreModel;

    CDataStore(Model& model, IDataStore& parent);
    ~CDataStore() override;

private:
    CStorageSystemIndex m_index;
};
} // namespace DataSystem

#pragma once

#include "datasystem/indexers/ItemVectorIndexerDelegate.h"
#include "datasystem/nodes/DataStore.h"

namespace DataSystem
{
// Holds a dynamic collection of children of one model. Only a category can have one, not the root.
template <class Item>
class CItemVectorIndexer final : public CItemVectorIndexerDelegate
{
public:
    CItemVectorIndexer(typename Item::Model* model, CDataStore* parent)
        : CItemVectorIndexerDelegate(*model, *parent), m_model(*model)
    {
    }

private:
    ErrorCode Create(IDataItem*& item) override
    try
    {
        item = new Item(m_model, GetParent());
        return ErrorCode::NoError;
    }
    catch (const std::bad_alloc&)
    {
        return ErrorCode::OutOfMemory;
    }

    typename Item::Model& m_model;
};
} // namespace DataSystem

#pragma once

#include "datasystem/indexers/ItemIndexerBase.h"

namespace DataSystem
{
class ASingleItemIndexer : public CItemIndexerBase
{
public:
    std::uint64_t GetItemCount() const final { return kNoIndex; }
    std::uint64_t GetItemIndex(const IDataItem&) const final { return kNoIndex; }

    ErrorCode GetItem(std::uint64_t index, IDataItem*& item) final
    {
        if (index != kNoIndex)
            return ErrorCode::OutOfBounds;
        item = GetItems().front();
        return ErrorCode::NoError;
    }

protected:
    using CItemIndexerBase::CItemIndexerBase;
};

// Embeds one child, which has no index. `Item` is a `CDataValue` or a class derived from `CDataStore`.
template <class Item>
class CItemIndexer final : public ASingleItemIndexer
{
public:
    CItemIndexer(typename Item::Model* model, IDataStore* parent)
        : ASingleItemIndexer(*model, *parent), m_item(*model, *parent)
    {
    }

private:
    std::span<IDataItem* const> GetItems() const override { return m_table; }

    Item m_item;
    IDataItem* const m_table[1] = {&m_item};
};
} // namespace DataSystem

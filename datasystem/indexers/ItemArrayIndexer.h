#pragma once

#include "datasystem/indexers/ItemIndexerBase.h"

#include <algorithm>
#include <optional>

namespace DataSystem
{
class AItemArrayIndexer : public CItemIndexerBase
{
public:
    std::uint64_t GetItemCount() const final { return GetItems().size(); }

    std::uint64_t GetItemIndex(const IDataItem& item) const final
    {
        const std::span items = GetItems();
        return std::find(items.begin(), items.end(), &item) - items.begin();
    }

    ErrorCode GetItem(std::uint64_t index, IDataItem*& item) final
    {
        if (index >= GetItemCount())
            return ErrorCode::OutOfBounds;
        item = GetItems()[index];
        return ErrorCode::NoError;
    }

protected:
    using CItemIndexerBase::CItemIndexerBase;
};

// Embeds a fixed number of children of one model, which are addressed by their position.
template <class Item, std::size_t Count>
class CItemArrayIndexer final : public AItemArrayIndexer
{
public:
    CItemArrayIndexer(typename Item::Model* model, IDataStore* parent) : AItemArrayIndexer(*model, *parent)
    {
        for (std::size_t index = 0; index < Count; ++index)
            m_table[index] = &m_items[index].emplace(*model, *parent);
    }

private:
    std::span<IDataItem* const> GetItems() const override { return m_table; }

    std::optional<Item> m_items[Count];
    IDataItem* m_table[Count];
};
} // namespace DataSystem

#pragma once

#include "datasystem/Interfaces.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace DataSystem
{
// The elements of a vector in the order of their physical indices. An element's logical index is its position, so
// nothing is renumbered when one is added or removed.
class CElementTable
{
public:
    struct Entry
    {
        std::uint64_t physicalIndex;
        // Its erasure has been announced, and it leaves when that update ends.
        bool leaving = false;
    };

    std::span<IDataItem* const> GetItems() const { return m_items; }

    // Null for what the table does not hold.
    IDataItem* FindItem(std::uint64_t physicalIndex) const;
    const Entry* FindEntry(const IDataItem& item) const;

    // The position of the element at that physical index, or of the first one behind it.
    std::size_t GetPosition(std::uint64_t physicalIndex) const;

    // The physical index is not in use.
    ErrorCode Add(IDataItem& item, std::uint64_t physicalIndex);

    // Both are for an element that the table holds. `Remove` answers the position that it had.
    void MarkLeaving(const IDataItem& item) { m_entries.at(&item).leaving = true; }
    std::size_t Remove(const IDataItem& item);

private:
    std::vector<IDataItem*> m_items;
    std::unordered_map<const IDataItem*, Entry> m_entries;
};
} // namespace DataSystem

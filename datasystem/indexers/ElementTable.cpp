#include "datasystem/indexers/ElementTable.h"

#include "foundation/diagnostics/Report.h"

#include <algorithm>

namespace DataSystem
{
IDataItem* CElementTable::FindItem(std::uint64_t physicalIndex) const
{
    const std::size_t position = GetPosition(physicalIndex);
    if (position == m_items.size() || m_entries.at(m_items[position]).physicalIndex != physicalIndex)
        return nullptr;
    return m_items[position];
}

const CElementTable::Entry* CElementTable::FindEntry(const IDataItem& item) const
{
    const auto entry = m_entries.find(&item);
    return entry == m_entries.end() ? nullptr : &entry->second;
}

std::size_t CElementTable::GetPosition(std::uint64_t physicalIndex) const
{
    const auto comesBefore = [&](const IDataItem* item) { return m_entries.at(item).physicalIndex < physicalIndex; };
    return std::partition_point(m_items.begin(), m_items.end(), comesBefore) - m_items.begin();
}

ErrorCode CElementTable::Add(IDataItem& item, std::uint64_t physicalIndex)
try
{
    m_entries[&item] = {physicalIndex};
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(GetPosition(physicalIndex)), &item);
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    m_entries.erase(&item);
    return ReportException("DataSystem::CElementTable::Add", exception);
}

std::size_t CElementTable::Remove(const IDataItem& item)
{
    const std::size_t position = GetPosition(m_entries.at(&item).physicalIndex);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    m_entries.erase(&item);
    return position;
}
} // namespace DataSystem

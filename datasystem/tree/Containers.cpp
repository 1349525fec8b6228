#include "datasystem/tree/Containers.h"

namespace DataSystem
{
ErrorCode AllocString(std::initializer_list<std::wstring_view> pieces, std::wstring& text)
try
{
    std::wstring joined;
    for (const std::wstring_view piece : pieces)
        joined += piece;
    text = std::move(joined);
    return ErrorCode::NoError;
}
catch (const std::exception&)
{
    return ReportError("DataSystem::AllocString", ErrorCode::OutOfMemory);
}

ErrorCode HoldItems(std::span<IDataItem* const> items, std::vector<ItemRef>& held)
try
{
    held.reserve(held.size() + items.size());
    for (IDataItem* item : items)
        held.emplace_back(item);
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    return ReportException("DataSystem::HoldItems", exception);
}
} // namespace DataSystem

#pragma once

#include "datasystem/Interfaces.h"
#include "foundation/diagnostics/Report.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

// What allocates, with a reported code in place of an exception.
namespace DataSystem
{
template <class T>
ErrorCode AddUnique(std::vector<T*>& list, T& entry)
try
{
    if (std::find(list.begin(), list.end(), &entry) != list.end())
        return ReportError("DataSystem::AddUnique", ErrorCode::AlreadyExists);
    list.push_back(&entry);
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    return ReportException("DataSystem::AddUnique", exception);
}

template <class Key, class Value>
ErrorCode AddUnique(std::map<Key, Value>& map, Key key, Value value)
try
{
    if (!map.try_emplace(key, std::move(value)).second)
        return ReportError("DataSystem::AddUnique", ErrorCode::AlreadyExists);
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    return ReportException("DataSystem::AddUnique", exception);
}

// Joins the pieces. `text` is untouched on failure.
ErrorCode AllocString(std::initializer_list<std::wstring_view> pieces, std::wstring& text);

// Appends a reference on each item: the list to walk when a callback may insert or erase items.
ErrorCode HoldItems(std::span<IDataItem* const> items, std::vector<ItemRef>& held);
} // namespace DataSystem

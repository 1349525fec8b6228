#pragma once

#include "foundation/win32/Com.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace DevHost
{
using TextList = std::vector<std::wstring>;
using PropertyValue = std::variant<std::wstring, TextList, std::uint32_t, bool>;

struct PropertyKeyOrder
{
    bool operator()(const PROPERTYKEY& left, const PROPERTYKEY& right) const
    {
        return std::memcmp(&left, &right, sizeof left) < 0;
    }
};

using PropertyMap = std::map<PROPERTYKEY, PropertyValue, PropertyKeyOrder>;

// A missing property reads as empty, and writing an empty value removes it.
HRESULT GetProperty(const PropertyMap& properties, const PROPERTYKEY& key, PROPVARIANT& value);
HRESULT SetProperty(PropertyMap& properties, const PROPERTYKEY& key, const PROPVARIANT& value);
} // namespace DevHost

#include "datasystem/binding/StorageNames.h"

#include "foundation/Text.h"
#include "foundation/diagnostics/Log.h"

#include <limits>

namespace DataSystem
{
namespace
{
bool IsFriendlyStorageRequested()
{
    wchar_t buffer[8];
    const DWORD length = GetEnvironmentVariableW(L"FriendlyDataSystemStorage", buffer, std::size(buffer));
    if (length >= std::size(buffer))
        return false;
    const std::wstring_view value(buffer, length);
    return EqualsIgnoringAsciiCase(value, L"true") || value == L"1";
}
} // namespace

Segment GetStorageName(const IModel& model, EDataSystemFlags flags, std::uint64_t physicalIndex)
{
    wchar_t guid[Common::GUID::kTextSize];
    const wchar_t* name =
        HasAny(flags, EDataSystemFlags::FriendlyNames) ? model.GetName() : Common::GUID::Format(*model.GetGuid(), guid);
    if (physicalIndex == kNoIndex)
        return Segment::Format(L"%s", name);
    return Segment::Format(L"%s, %u", name, static_cast<unsigned>(physicalIndex));
}

Segment GetStorageName(const IDataItem& item)
{
    return GetStorageName(item.GetModel(), item.GetDataSystem().GetDataSystemFlags(), item.GetPhysicalIndex());
}

std::optional<std::uint32_t> ParseStorageIndex(std::wstring_view name, std::wstring_view modelName)
{
    if (!name.starts_with(modelName) || !name.substr(modelName.size()).starts_with(L','))
        return std::nullopt;

    const auto* first = std::find_if_not(name.begin() + modelName.size() + 1, name.end(), IsAsciiSpace);
    const auto* last = std::find_if_not(first, name.end(), IsAsciiDigit);
    if (first == last)
        return std::nullopt;

    std::uint64_t index = 0;
    for (; first != last; ++first)
    {
        index = index * 10 + (*first - L'0');
        if (index > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(index);
}

EDataSystemFlags FixFriendlyFlags(EDataSystemFlags flags)
{
    constexpr EDataSystemFlags kFriendly = EDataSystemFlags::FriendlyNames | EDataSystemFlags::FloatsAsText;
    static const EDataSystemFlags wanted = IsFriendlyStorageRequested() ? kFriendly : EDataSystemFlags::None;

    if ((flags & kFriendly) != wanted)
        Log(LogLevel::Warning, kLogChannel, L"WARNING: friendly storage flags modified: 0x%X replaced by 0x%X",
            ToBits(flags & kFriendly), ToBits(wanted));
    return (flags & ~kFriendly) | wanted;
}
} // namespace DataSystem

#include "storagesystem/registry/io/MultiSZIOHandler.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/io/ReallocBuffer.h"

#include <algorithm>
#include <string_view>

namespace StorageSystem::Registry
{
namespace
{
// The stored form may lack any of its terminators.
template <class Visitor>
void VisitTexts(std::wstring_view stored, Visitor visit)
{
    while (!stored.empty() && stored.front() != L'\0')
    {
        const std::wstring_view text = stored.substr(0, stored.find(L'\0'));
        visit(text);
        stored.remove_prefix(std::min(text.size() + 1, stored.size()));
    }
}

template <class Visitor>
void VisitTexts(const wchar_t* const* array, Visitor visit)
{
    for (; array && *array && **array != L'\0'; ++array)
        visit(std::wstring_view(*array));
}

struct ListSize
{
    std::size_t texts = 0;
    // Of the stored form, with all its terminators.
    std::size_t characters = 1;
};

template <class List>
ListSize Measure(List list)
{
    ListSize size;
    VisitTexts(list, [&](std::wstring_view text) {
        ++size.texts;
        size.characters += text.size() + 1;
    });
    return size;
}

template <class List>
void CopyAsStored(List list, wchar_t* destination)
{
    VisitTexts(list, [&](std::wstring_view text) {
        destination = std::copy(text.begin(), text.end(), destination);
        *destination++ = L'\0';
    });
    *destination = L'\0';
}
} // namespace

ErrorCode CMultiSZIOHandler::Read(const RegistryValueInfo& /*info*/, void* /*buffer*/, std::uint32_t /*bytes*/) const
{
    return ReportError("StorageSystem::Registry::CMultiSZIOHandler::Read", ErrorCode::NotSupported);
}

ErrorCode CMultiSZIOHandler::ReadRealloc(const RegistryValueInfo& info, void*& buffer, std::size_t& capacity,
                                         std::size_t* size) const
{
    ReadBuffer raw(*info.allocator);
    if (const ErrorCode code = m_raw.ReadRealloc(info, raw.data, raw.capacity, &raw.size); Failed(code))
        return code;
    const std::wstring_view stored(static_cast<const wchar_t*>(raw.data), raw.size / sizeof(wchar_t));

    const ListSize list = Measure(stored);
    const std::size_t bytes = (list.texts + 1) * sizeof(wchar_t*) + list.characters * sizeof(wchar_t);
    CReallocBuffer result(*info.allocator, buffer, capacity, size);
    if (!result.Reallocate(bytes))
        return ReportError("StorageSystem::Registry::CMultiSZIOHandler::StringArrayFromMultiSZBuf",
                           ErrorCode::OutOfMemory);

    auto* array = static_cast<const wchar_t**>(result.Data());
    auto* texts = reinterpret_cast<wchar_t*>(array + list.texts + 1);
    CopyAsStored(stored, texts);
    VisitTexts(std::wstring_view(texts, list.characters), [&](std::wstring_view text) { *array++ = text.data(); });
    *array = nullptr;
    result.SetSize(bytes);
    return ErrorCode::NoError;
}

ErrorCode CMultiSZIOHandler::Write(const RegistryValueInfo& info, const void* data, std::uint32_t /*bytes*/) const
{
    const auto* array = static_cast<const wchar_t* const*>(data);
    const std::size_t characters = Measure(array).characters;
    const Allocated<wchar_t> stored = Allocate<wchar_t>(CDefaultAllocator::Instance(), characters);
    if (!stored)
        return ReportError("StorageSystem::Registry::CMultiSZIOHandler::MultiSZBufFromStringArray",
                           ErrorCode::OutOfMemory);
    CopyAsStored(array, stored.get());
    return m_raw.Write(info, stored.get(), characters * sizeof(wchar_t));
}
} // namespace StorageSystem::Registry

#include "storagesystem/PathHelper.h"

#include "foundation/diagnostics/Report.h"

#include <algorithm>
#include <cwchar>

namespace StorageSystem
{
namespace
{
// Returns the position behind the terminator.
wchar_t* CopyTerminated(std::wstring_view text, wchar_t* destination)
{
    wchar_t* end = std::copy(text.begin(), text.end(), destination);
    *end = L'\0';
    return end + 1;
}

// The parts of the node's absolute path, from the last to the first.
template <class Visitor>
void VisitPartsBackwards(const INode& last, Visitor visit)
{
    for (const INode* node = &last; node; node = node->GetParent())
        for (const wchar_t* part : {node->GetName(), node->GetPath()})
            if (part)
                visit(std::wstring_view(part));
}
} // namespace

ErrorCode CPathHelper::CheckPath(const wchar_t* path)
{
    if (!path)
        return ErrorCode::NoError;
    for (const wchar_t forbidden : std::wstring_view(GetInvalidPathChars()))
        if (std::wcschr(path, forbidden))
            return ReportError("StorageSystem::CPathHelper::CheckPath", ErrorCode::InvalidParameter,
                               L"Path '%s' contains forbiden character '%c'", path, forbidden);
    return ErrorCode::NoError;
}

ErrorCode CPathHelper::InitializeNameAndPath(std::wstring_view path)
{
    constexpr const char* kFunction = "StorageSystem::CPathHelper::InitializeNameAndPath";
    const bool isStore = Common::FindInterface<IStore>(m_owner) != nullptr;
    const bool hasTrailingSeparator = path.ends_with(GetPathSeparator());
    if (isStore == hasTrailingSeparator)
        return ToSplitPath(path, m_parts);
    if (hasTrailingSeparator)
        return ReportError(kFunction, ErrorCode::InvalidParameter, L"Unexpected trailing separator");

    const Allocated<wchar_t> completed = Alloc(path.size() + 1);
    if (!completed)
        return ReportError(kFunction, ErrorCode::OutOfMemory);
    *std::copy(path.begin(), path.end(), completed.get()) = GetPathSeparator();
    return ToSplitPath({completed.get(), path.size() + 1}, m_parts);
}

ErrorCode CPathHelper::QueryAllocAbsolutePath(wchar_t*& path) const
{
    std::size_t length = 0;
    VisitPartsBackwards(m_owner, [&](std::wstring_view part) { length += part.size(); });
    Allocated<wchar_t> text = Alloc(length + 1);
    if (!text)
        return ReportError("StorageSystem::CPathHelper::QueryAllocAbsolutePath", ErrorCode::OutOfMemory);

    wchar_t* start = text.get() + length;
    *start = L'\0';
    VisitPartsBackwards(m_owner,
                        [&](std::wstring_view part) { start = std::copy_backward(part.begin(), part.end(), start); });
    path = text.release();
    return ErrorCode::NoError;
}

ErrorCode CPathHelper::ToSplitPath(std::wstring_view path, SplitPath& parts) const
{
    if (path.starts_with(GetPathSeparator()))
        path.remove_prefix(1);
    Allocated<wchar_t> buffer = Alloc(path.size() + 2);
    if (!buffer)
        return ReportError("StorageSystem::CPathHelper::ToSplitPath", ErrorCode::OutOfMemory);

    // The last character is left out of the search, since a separator there belongs to the name.
    const std::size_t separator = path.substr(0, path.size() - 1).rfind(GetPathSeparator());
    parts = {std::move(buffer)};
    parts.name = parts.buffer.get();
    if (separator != std::wstring_view::npos)
    {
        parts.path = parts.buffer.get();
        parts.name = CopyTerminated(path.substr(0, separator + 1), parts.path);
        path.remove_prefix(separator + 1);
    }
    CopyTerminated(path, parts.name);
    return ErrorCode::NoError;
}

ErrorCode CPathHelper::AllocReplace(const wchar_t* path, Allocated<wchar_t>& native) const
{
    Allocated<wchar_t> copy = path ? Alloc(std::wcslen(path) + 1) : nullptr;
    if (!copy)
        return ReportError("StorageSystem::CPathHelper::AllocReplace", ErrorCode::OutOfMemory);
    CopyTerminated(path, copy.get());
    ToNative(copy.get());
    native = std::move(copy);
    return ErrorCode::NoError;
}

ErrorCode CPathHelper::CheckAndSplit(const wchar_t* path, SplitPath& parts) const
{
    if (!path)
        return ReportError("StorageSystem::CPathHelper::CheckAndSplit", ErrorCode::InvalidParameter);
    if (const ErrorCode code = CheckPath(path); Failed(code))
        return code;
    if (const ErrorCode code = ToSplitPath(path, parts); Failed(code))
        return code;
    ToNative(parts.path);
    ToNative(parts.name);
    return ErrorCode::NoError;
}

Allocated<wchar_t> CPathHelper::Alloc(std::size_t characters) const
{
    return Allocate<wchar_t>(GetAllocator(m_owner), characters);
}

void CPathHelper::ToNative(wchar_t* text) const
{
    const wchar_t native = m_owner.GetStorageSystem().GetProperties().GetNativeSeparator();
    if (text && native)
        std::replace(text, text + std::wcslen(text), GetPathSeparator(), native);
}
} // namespace StorageSystem

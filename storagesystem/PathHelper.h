#pragma once

#include "storagesystem/Interfaces.h"

#include <string_view>

namespace StorageSystem
{
constexpr wchar_t GetPathSeparator()
{
    return L'/';
}

constexpr const wchar_t* GetInvalidPathChars()
{
    return L"\\:*?\"<>|";
}

// A path cut before its last component. Both parts lie in the buffer.
struct SplitPath
{
    Allocated<wchar_t> buffer;
    // With its trailing separator; null when there is only a name.
    wchar_t* path = nullptr;
    wchar_t* name = nullptr;
};

// The path of one node, and the path work that needs its storage system's allocator or native separator.
class CPathHelper
{
public:
    explicit CPathHelper(INode& owner) : m_owner(owner) {}

    // Refuses the forbidden characters.
    static ErrorCode CheckPath(const wchar_t* path);

    // Takes the path with which the owner was opened. A store's name gets a trailing separator; a value's may not
    // have one.
    ErrorCode InitializeNameAndPath(std::wstring_view path);
    void Reset() { m_parts = {}; }
    const wchar_t* GetName() const { return m_parts.name; }
    const wchar_t* GetPath() const { return m_parts.path; }
    ErrorCode QueryAllocAbsolutePath(wchar_t*& path) const;

    // Skips one leading separator. A trailing one belongs to the name.
    ErrorCode ToSplitPath(std::wstring_view path, SplitPath& parts) const;
    // A store path in native form, whole and unchecked.
    ErrorCode AllocReplace(const wchar_t* path, Allocated<wchar_t>& native) const;
    // A value path, checked and split, in native form.
    ErrorCode CheckAndSplit(const wchar_t* path, SplitPath& parts) const;

private:
    Allocated<wchar_t> Alloc(std::size_t characters) const;
    void ToNative(wchar_t* text) const;

    INode& m_owner;
    SplitPath m_parts;
};
} // namespace StorageSystem

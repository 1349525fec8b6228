#pragma once

#include <windows.h>

#include <utility>

// The one owner of a Windows resource. `Traits` gives its `Type`, its `Invalid()` value and its `Close()`.
template <class Traits>
class UniqueResource
{
public:
    using Type = typename Traits::Type;

    UniqueResource() = default;
    explicit UniqueResource(Type value) : m_value(value) {}
    UniqueResource(UniqueResource&& other) noexcept : m_value(other.Release()) {}
    ~UniqueResource() { Reset(); }

    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    explicit operator bool() const { return m_value != Traits::Invalid(); }
    Type Get() const { return m_value; }
    Type Release() { return std::exchange(m_value, Traits::Invalid()); }

    void Reset(Type value = Traits::Invalid())
    {
        if (const Type old = std::exchange(m_value, value); old != Traits::Invalid())
            Traits::Close(old);
    }

    // For the out parameter of a Windows call; what was held is closed first.
    Type* Put()
    {
        Reset();
        return &m_value;
    }

private:
    Type m_value = Traits::Invalid();
};

template <class T>
struct NullTraits
{
    using Type = T;
    static T Invalid() { return nullptr; }
};

struct HandleTraits : NullTraits<HANDLE>
{
    static void Close(HANDLE handle) { CloseHandle(handle); }
};

struct FileTraits : HandleTraits
{
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
};

struct KeyTraits : NullTraits<HKEY>
{
    static void Close(HKEY key) { RegCloseKey(key); }
};

struct LibraryTraits : NullTraits<HMODULE>
{
    static void Close(HMODULE library) { FreeLibrary(library); }
};

struct SidTraits : NullTraits<PSID>
{
    static void Close(PSID sid) { FreeSid(sid); }
};

template <class Pointer>
struct LocalTraits : NullTraits<Pointer>
{
    static void Close(Pointer memory) { LocalFree(memory); }
};

using UniqueHandle = UniqueResource<HandleTraits>;
using UniqueFile = UniqueResource<FileTraits>;
using UniqueKey = UniqueResource<KeyTraits>;
using UniqueLibrary = UniqueResource<LibraryTraits>;
using UniqueSid = UniqueResource<SidTraits>;
template <class Pointer>
using UniqueLocal = UniqueResource<LocalTraits<Pointer>>;

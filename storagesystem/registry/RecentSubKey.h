#pragma once

#include "foundation/win32/CriticalSection.h"
#include "foundation/win32/UniqueHandle.h"

#include <memory>
#include <string>

namespace StorageSystem::Registry
{
// A handle that the store may close at any time, or none.
using SubKeyShortcut = std::weak_ptr<const UniqueKey>;

// Keeps open the one sub-key in which a store last opened a value. A registry call that names a sub-key opens and
// closes it, and so costs three; the values of one sub-key are opened and first read in a row, and share this handle.
// For any thread. It reports nothing, since every value can do without it.
class CRecentSubKey
{
public:
    enum class IfMissing
    {
        Fail,
        Create,
    };

    SubKeyShortcut Open(HKEY parent, const wchar_t* subKey, IfMissing ifMissing) noexcept;

private:
    CCriticalSection m_lock;
    std::wstring m_subKey;
    std::shared_ptr<const UniqueKey> m_key;
};

// Calls `call(key, subKey)` through the shortcut while that serves, and else by the sub-key's name.
template <class Call>
LSTATUS CallOnSubKey(HKEY parent, const wchar_t* subKey, const SubKeyShortcut& shortcut, Call call)
{
    if (const auto key = shortcut.lock())
        if (const LSTATUS status = call(key->Get(), nullptr); status != ERROR_KEY_DELETED)
            return status;
    return call(parent, subKey);
}
} // namespace StorageSystem::Registry

#include "tests/support/RetainedWaitHandles.h"

namespace Testing
{
CRetainedWaitHandles::CRetainedWaitHandles()
{
    m_registering =
        OVERRIDE_IMPORT(RegisterWaitForSingleObject, [this](auto real, HANDLE* wait, HANDLE object, auto... rest) {
            const CScopedLock lock(m_lock);
            m_awaited.insert(object);
            return real(wait, object, rest...);
        });
    m_closing = OVERRIDE_IMPORT(CloseHandle, [this](auto real, HANDLE handle) -> BOOL {
        const CScopedLock lock(m_lock);
        if (m_awaited.erase(handle) == 0)
            return real(handle);
        m_retained.emplace_back(handle);
        return TRUE;
    });
}
} // namespace Testing

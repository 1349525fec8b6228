#pragma once

// Tells the destructors of statics whether the whole process is ending, or only this library is being unloaded.
// At process exit every other thread is already gone, so none may be waited for.

namespace Detail
{
inline bool g_processExiting = false;
} // namespace Detail

// For `DllMain`, which runs before those destructors, on the same thread.
inline void MarkProcessExiting()
{
    Detail::g_processExiting = true;
}

inline bool IsProcessExiting()
{
    return Detail::g_processExiting;
}

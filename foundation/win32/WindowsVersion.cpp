#include "foundation/win32/WindowsVersion.h"

#include <windows.h>

#include <versionhelpers.h>

bool IsWindows8OrLater()
{
    return IsWindows8OrGreater();
}

bool IsWindows7Exactly()
{
    return IsWindows7OrGreater() && !IsWindows8OrLater();
}

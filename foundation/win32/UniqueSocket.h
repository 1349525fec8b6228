#pragma once

#include "foundation/win32/UniqueHandle.h"

#include <winsock2.h>

struct SocketTraits
{
    using Type = SOCKET;
    static SOCKET Invalid() { return INVALID_SOCKET; }
    static void Close(SOCKET socket) { closesocket(socket); }
};

using UniqueSocket = UniqueResource<SocketTraits>;

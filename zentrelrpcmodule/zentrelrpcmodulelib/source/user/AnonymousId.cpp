#include "zentrelrpcmodule/zentrelrpcmodulelib/source/user/AnonymousId.h"

#include "foundation/ScopeExit.h"
#include "foundation/win32/UniqueHandle.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/registryhelpers/UserRegistry.h"

#include <rpc.h>
#include <sddl.h>
#include <wtsapi32.h>

#include <bit>
#include <system_error>
#include <vector>

namespace ZentrelRPC
{
namespace
{
constexpr const wchar_t* kValueName = L"anonid";

[[noreturn]] void ThrowMutexFailure(const char* what)
{
    const auto error = static_cast<int>(GetLastError());
    throw std::system_error(error, std::system_category(), what);
}

std::wstring ReadOrCreateId()
{
    const std::wstring keyPath =
        GetSessionUserSid(WTSGetActiveConsoleSessionId()).value_or(L"") + L"\\Software\\Orbelan";
    if (const auto stored = ReadUserRegistryString(keyPath, kValueName))
        return *stored;

    UUID uuid{};
    const RPC_STATUS status = UuidCreate(&uuid);
    if (status != RPC_S_OK && status != RPC_S_UUID_LOCAL_ONLY)
        throw std::runtime_error("Failed to generate a new anonymous id");
    std::wstring id = GuidToBareString(std::bit_cast<Common::GUID>(uuid));
    if (!WriteUserRegistryString(keyPath, kValueName, id))
        throw std::runtime_error("Failed to save the new anonymous id");
    return id;
}
} // namespace

std::wstring GetAnonymousId(std::optional<std::wstring>& cache)
{
    if (cache)
        return *cache;

    // Other processes of the product make the same id under the same mutex.
    const UniqueHandle mutex(CreateMutexExW(nullptr, L"ORBL_USERID_MTX", 0, MUTEX_ALL_ACCESS));
    if (!mutex)
        ThrowMutexFailure("Failed to open the anonymous id mutex");
    if (const DWORD wait = WaitForSingleObject(mutex.Get(), INFINITE); wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED)
        ThrowMutexFailure("Failed to acquire the anonymous id mutex");

    ScopeExit releaseOnFailure([&] { ReleaseMutex(mutex.Get()); });
    std::wstring id = ReadOrCreateId();
    releaseOnFailure.Dismiss();
    if (!ReleaseMutex(mutex.Get()))
        ThrowMutexFailure("Failed to release the anonymous id mutex");

    cache = id;
    return id;
}

std::optional<std::wstring> GetSessionUserSid(std::uint32_t sessionId)
{
    UniqueHandle token;
    if (!WTSQueryUserToken(sessionId, token.Put()))
        return std::nullopt;

    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    std::vector<std::byte> user(size);
    UniqueLocal<wchar_t*> text;
    if (size < sizeof(TOKEN_USER) || !GetTokenInformation(token.Get(), TokenUser, user.data(), size, &size) ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, text.Put()))
        return std::nullopt;
    return text.Get();
}

std::wstring GuidToBareString(const Common::GUID& guid)
{
    wchar_t buffer[Common::GUID::kTextSize];
    const std::wstring_view braced = Common::GUID::Format(guid, buffer);
    return std::wstring(braced.substr(1, braced.size() - 2));
}
} // namespace ZentrelRPC

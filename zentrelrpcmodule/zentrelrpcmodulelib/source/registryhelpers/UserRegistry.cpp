#include "zentrelrpcmodule/zentrelrpcmodulelib/source/registryhelpers/UserRegistry.h"

#include "foundation/diagnostics/Report.h"
#include "foundation/win32/UniqueHandle.h"

namespace ZentrelRPC
{
std::optional<std::wstring> ReadUserRegistryString(const std::wstring& subKey, const std::wstring& valueName)
{
    // Expanding would let a REG_EXPAND_SZ pass, filled in from the service's own environment.
    constexpr DWORD kOnlyText = RRF_RT_REG_SZ | RRF_NOEXPAND;
    DWORD size = 0;
    if (RegGetValueW(HKEY_USERS, subKey.c_str(), valueName.c_str(), kOnlyText, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;

    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_USERS, subKey.c_str(), valueName.c_str(), kOnlyText, nullptr, text.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return text.substr(0, text.find(L'\0'));
}

bool WriteUserRegistryString(const std::wstring& subKey, const std::wstring& valueName, const std::wstring& text)
{
    const auto succeeded = [](LSTATUS status, const char* call) {
        if (status != ERROR_SUCCESS)
            ReportHResult("WriteUserRegistryString", HRESULT_FROM_WIN32(status), call);
        return status == ERROR_SUCCESS;
    };

    UniqueKey key;
    return succeeded(RegCreateKeyExW(HKEY_USERS, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                     nullptr, key.Put(), nullptr),
                     "RegCreateKeyExW") &&
           succeeded(RegSetValueExW(key.Get(), valueName.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)),
                     "RegSetValueExW");
}
} // namespace ZentrelRPC

#include "moduleframework/Module.h"

#include "foundation/diagnostics/Report.h"

#include <array>
#include <string_view>

namespace Daemon
{
namespace
{
using ProcessName = FixedText<256>;

ProcessName ReadProcessName()
{
    wchar_t buffer[MAX_PATH];
    std::wstring_view name(buffer, GetModuleFileNameW(nullptr, buffer, MAX_PATH));
    if (name.empty() || name.size() >= MAX_PATH)
        return {L"unknown"};

    name.remove_prefix(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.rfind(L'.'));
    return ProcessName::Format(L"%.*s", static_cast<int>(name.size()), name.data());
}

const wchar_t* NameOf(Common::IExtensible* requester)
{
    if (auto* module = requester ? Common::FindInterface<IModule>(*requester) : nullptr)
        return module->GetName();
    return requester && requester->GetInterface(IID_IDaemonManager) ? L"daemon manager" : L"unknown object";
}
} // namespace

AModule::AModule(const wchar_t* name, const wchar_t* displayName)
    : m_name(name), m_displayName(displayName ? displayName : name)
{
    RegisterInterface<IModule>(this);
}

ModuleState AModule::GetState()
{
    if (m_startCount > 0)
        return ModuleState::Started;
    return m_initCount > 0 ? ModuleState::Initialized : ModuleState::NotInitialized;
}

ErrorCode AModule::Init(Common::IExtensible* requester)
{
    LogRequest(L"Init", requester);
    if (m_initCount != 0)
    {
        ++m_initCount;
        return ErrorCode::NoError;
    }

    DependencyEnumTarget declared;
    if (const ErrorCode code = EnumDependencies(&declared); Failed(code))
        return code;
    if (const ErrorCode code = m_dependencies.Init(declared.TakeRecords(), m_host); Failed(code))
        return code;
    if (const ErrorCode code = Initialize(); Failed(code))
    {
        m_dependencies.Uninit();
        return code;
    }

    // Unlike in `Start`, the host hears of it before the state changes.
    TellHost();
    m_initCount = 1;
    return ErrorCode::NoError;
}

void AModule::Uninit(Common::IExtensible* requester)
{
    LogRequest(L"Uninit", requester);
    if (--m_initCount != 0)
        return;

    Uninitialize();
    m_dependencies.Uninit();
    TellHost();
}

ErrorCode AModule::Start(Common::IExtensible* requester)
{
    LogRequest(L"Start", requester);
    if (m_startCount != 0)
    {
        ++m_startCount;
        return ErrorCode::NoError;
    }

    if (const ErrorCode code = m_dependencies.Start(); Failed(code))
        return code;
    if (const ErrorCode code = OnStart(); Failed(code))
    {
        m_dependencies.Stop();
        return code;
    }

    m_startCount = 1;
    TellHost();
    return ErrorCode::NoError;
}

void AModule::Stop(Common::IExtensible* requester)
{
    LogRequest(L"Stop", requester);
    if (--m_startCount != 0)
        return;

    OnStop();
    m_dependencies.Stop();
    TellHost();
}

void* AModule::GetExtension(std::int32_t index)
{
    static constexpr std::array kGetters = {&AModule::GetExtension0, &AModule::GetExtension1, &AModule::GetExtension2,
                                            &AModule::GetExtension3, &AModule::GetExtension4};
    if (index >= 0 && index < std::ssize(kGetters))
        return (this->*kGetters[index])();

    ReportError("Daemon::AModule::GetExtension", ErrorCode::InvalidParameter, L"Asking for unknown extension %d",
                index);
    return nullptr;
}

void AModule::LogRequest(const wchar_t* request, Common::IExtensible* requester)
{
    static const ProcessName process = ReadProcessName();
    Log(LogLevel::Debug, kLogChannel, L"%s: %s request on module %s (0x%p) from %s (0x%p)", process.c_str(), request,
        m_name, this, NameOf(requester), requester);
}

void AModule::TellHost()
{
    if (m_host)
        m_host->OnModuleStateChanged();
}
} // namespace Daemon

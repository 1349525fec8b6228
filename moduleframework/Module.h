#pragma once

#include "moduleframework/ModuleCallbacks.h"

namespace Daemon
{
// Turns the host's calls into counted transitions: only the first `Init` and `Start` do work, and only the last
// `Uninit` and `Stop` undo it. The counts are not checked, so an unpaired call takes them below 0. No lock is taken.
class AModule : public Common::CExtensible<IModule, IModuleExtensions>, public IModuleCallbacks
{
public:
    void SetHost(IModuleHost* host) final { m_host = host; }
    const wchar_t* GetName() final { return m_name; }
    const wchar_t* GetDisplayName() final { return m_displayName; }
    ModuleState GetState() final;
    ErrorCode Init(Common::IExtensible* requester) final;
    void Uninit(Common::IExtensible* requester) final;
    ErrorCode Start(Common::IExtensible* requester) final;
    void Stop(Common::IExtensible* requester) final;
    ErrorCode Notify(Common::IExtensible*, std::uintptr_t notification) final { return OnNotify(notification); }

    void* GetExtension(std::int32_t index) final;

protected:
    // The texts are not copied. Without a display name the name serves.
    AModule(const wchar_t* name, const wchar_t* displayName);

private:
    void LogRequest(const wchar_t* request, Common::IExtensible* requester);
    void TellHost();

    IModuleHost* m_host = nullptr;
    const wchar_t* m_name;
    const wchar_t* m_displayName;
    CDependencies m_dependencies{*this};
    std::int32_t m_initCount = 0;
    std::int32_t m_startCount = 0;
};
} // namespace Daemon

#pragma once

#include "moduleframework/MMDeviceEventSubscriber.h"
#include "moduleframework/RPCModule.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/EndpointStatusFiles.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/crashreport/CrashReportClient.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/ResponderThread.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>

namespace ZentrelRPC
{
// The library's one module. Its life cycle is in DaemonModule.cpp, its commands are in requests/Dispatcher.cpp, and
// what it does about endpoints is in EndpointEvents.cpp.
//
// Requests and endpoint notifications arrive on other threads, also while start-up and shut-down are under way.
class CDaemonModule final : public Daemon::ARPCModule, public Daemon::IMMDeviceEventSink
{
public:
    CDaemonModule(const wchar_t* name, const wchar_t* displayName) : ARPCModule(name, displayName) {}

    // The host's thread must have COM initialised.
    ErrorCode Initialize() noexcept override;
    // The responder, the notification history and the crash-report client stay until unload.
    ErrorCode Uninitialize() noexcept override;
    ErrorCode OnStart() noexcept override;

    ErrorCode HandleMessage(std::uint32_t requestId, const wchar_t* name, const wchar_t* payload) override;
    void OnMMDeviceEvent(const Daemon::MMDeviceEvent* event) override;

private:
    struct Commands;

    ErrorCode RunStartUpSteps();
    void Disconnect() noexcept;
    void InitCrashReportClient() noexcept;
    void CreateStatusStore();
    void StartHttpResponder();

    static bool IsCompatibleAnalogDevice(const wchar_t* endpointId);
    void CheckDefaultEndpoint(IMMDeviceEnumerator& enumerator, EDataFlow flow);
    void CheckEndpoint(const wchar_t* endpointId);
    ErrorCode RestoreApoIfInstalled(const wchar_t* endpointId);

    ISharedMemoryClient* m_pCrashReportClient = nullptr;
    std::atomic<bool> m_bMustUseProductId = false;
    std::shared_ptr<CLineFileStore> m_spNotificationStore;

    // Set once.
    std::atomic<std::shared_ptr<CHttpResponderContext>> m_pHttpContext;
    // Guarded by the context's lock.
    std::wstring m_wsLastToastId;

    // Only the host's thread changes the pointer. A request holds the lock for as long as it uses the store.
    CCriticalSection m_statusStoreLock;
    std::unique_ptr<CKeyValueStoreHolder> m_pStatusStoreHolder;

    CCriticalSection m_endpointsLock;
    std::set<std::wstring> m_endpointsBeingChecked;

    // Last, so that their threads have stopped calling before anything above is destroyed.
    Daemon::CMMDeviceEventSubscriber m_subscriber;
    CResponderThread m_httpThread;
};
} // namespace ZentrelRPC

#include "devhost/audio/AudioMachine.h"

#include "devhost/audio/ComObjects.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/audio/PolicyConfig.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/effects/RealtekFxServer.h"

#include <thread>

namespace DevHost
{
namespace
{
struct ComClass
{
    CLSID classId;
    IID interfaceId;
    DWORD context;
    std::string_view name;
    void* (*create)(CAudioMachine& machine);
};

const ComClass kClasses[] = {
    {__uuidof(MMDeviceEnumerator), __uuidof(IMMDeviceEnumerator), CLSCTX_INPROC_SERVER, "MMDeviceEnumerator",
     NewDeviceEnumerator},
    {CLSID_PolicyConfig, IID_IPolicyConfig, CLSCTX_INPROC_SERVER, "PolicyConfig", NewPolicyConfig},
    {ZentrelRPC::CLSID_RealtekFxServer, ZentrelRPC::IID_IRealtekFxServer, CLSCTX_LOCAL_SERVER, "FxServer",
     NewEffectsServer},
};

HRESULT Create(CAudioMachine& machine, REFCLSID classId, DWORD context, REFIID interfaceId, void** object)
{
    *object = nullptr;
    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    if (const HRESULT result = CoGetApartmentType(&apartment, &qualifier); FAILED(result))
        return result;

    for (const ComClass& known : kClasses)
    {
        if (known.classId != classId || !(known.context & context))
            continue;
        const HRESULT result = known.interfaceId == interfaceId ? machine.Intercept(known.name) : E_NOINTERFACE;
        if (SUCCEEDED(result))
            *object = known.create(machine);
        return result;
    }
    return REGDB_E_CLASSNOTREG;
}
} // namespace

ImportOverride CAudioMachine::Attach(HMODULE module)
{
    return OVERRIDE_IMPORT_IN(module, CoCreateInstance,
                              [this](auto, REFCLSID classId, IUnknown*, DWORD context, REFIID interfaceId,
                                     void** object) { return Create(*this, classId, context, interfaceId, object); });
}

void CAudioMachine::ChangeDefaultDevice(EDataFlow flow, ERole role, const wchar_t* id)
{
    std::vector<IMMNotificationClient*> told;
    {
        const CScopedLock held(lock);
        if (role == eMultimedia)
            defaults[flow] = id ? id : L"";
        told = subscribers;
    }
    std::thread([&] {
        for (IMMNotificationClient* subscriber : told)
            subscriber->OnDefaultDeviceChanged(flow, role, id);
    }).join();
}

Endpoint* CAudioMachine::Find(std::wstring_view id)
{
    for (Endpoint& endpoint : endpoints)
        if (endpoint.id == id)
            return &endpoint;
    return nullptr;
}
} // namespace DevHost

#pragma once

#include "devhost/audio/AudioMachine.h"

namespace DevHost
{
// Each makes an object with one reference.
void* NewDeviceEnumerator(CAudioMachine& machine);
void* NewPolicyConfig(CAudioMachine& machine);
void* NewEffectsServer(CAudioMachine& machine);

// An object of the simulated machine, which counts its references there as well.
template <class Interface>
class CComObject : public Interface
{
public:
    explicit CComObject(CAudioMachine& machine) : m_machine(machine) { ++m_machine.references; }
    virtual ~CComObject() = default;

    // The module asks for an interface only when it creates an object.
    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override
    {
        ++m_machine.references;
        return ++m_references;
    }

    STDMETHODIMP_(ULONG) Release() override
    {
        --m_machine.references;
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // Runs `serve` under the machine's lock, unless the interceptor answers the call.
    template <class Action>
    HRESULT Serve(std::string_view method, const PROPERTYKEY& key, Action serve)
    {
        if (const HRESULT result = m_machine.Intercept(method, key); result != S_OK)
            return result;
        const CScopedLock lock(m_machine.lock);
        return serve();
    }

    template <class Action>
    HRESULT ServeEndpoint(std::string_view method, std::wstring_view id, const PROPERTYKEY& key, Action serve)
    {
        return Serve(method, key, [&] {
            Endpoint* endpoint = m_machine.Find(id);
            return endpoint ? serve(*endpoint) : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        });
    }

    // Hands a new object out.
    template <class Object, class Out, class... Args>
    HRESULT Make(Out** out, Args... args)
    {
        *out = new Object(m_machine, std::move(args)...);
        return S_OK;
    }

    CAudioMachine& m_machine;

private:
    std::atomic<ULONG> m_references = 1;
};
} // namespace DevHost

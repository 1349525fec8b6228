#pragma once

#include "foundation/win32/UniqueHandle.h"

#include <objbase.h>
#include <propidl.h>
#include <wrl/client.h>

#include <optional>

using Microsoft::WRL::ComPtr;

// Initialises COM for a scope. A thread that is already in another kind of apartment stays there, and COM works.
class [[nodiscard]] CComApartment
{
public:
    CComApartment() : m_result(CoInitialize(nullptr)) {}
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;

    ~CComApartment()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

private:
    HRESULT m_result;
};

// What `object` held is released first.
template <class Interface>
HRESULT CreateComObject(const CLSID& classId, const IID& interfaceId, DWORD context, ComPtr<Interface>& object)
{
    return CoCreateInstance(classId, nullptr, context, interfaceId,
                            reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
}

class CPropVariant
{
public:
    CPropVariant() = default;
    ~CPropVariant() { PropVariantClear(&m_value); }
    CPropVariant(const CPropVariant&) = delete;
    CPropVariant& operator=(const CPropVariant&) = delete;

    const PROPVARIANT& Get() const { return m_value; }

    // For an out parameter; what was held is cleared first.
    PROPVARIANT* Put()
    {
        PropVariantClear(&m_value);
        return &m_value;
    }

    // Null unless the value is a text.
    const wchar_t* Text() const { return m_value.vt == VT_LPWSTR ? m_value.pwszVal : nullptr; }

    std::optional<ULONG> Number() const { return m_value.vt == VT_UI4 ? std::optional(m_value.ulVal) : std::nullopt; }

private:
    PROPVARIANT m_value{};
};

struct ComTextTraits : NullTraits<wchar_t*>
{
    static void Close(wchar_t* text) { CoTaskMemFree(text); }
};

// A text that COM or the shell allocated for us.
using UniqueComText = UniqueResource<ComTextTraits>;

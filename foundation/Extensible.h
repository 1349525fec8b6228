#pragma once

#include "foundation/BinaryInterface.h"
#include "foundation/Guid.h"

#include <map>
#include <string_view>

namespace Common
{
// An object whose other interfaces are found by ID. Each interface holds its ID in `kInterfaceId`.
class IExtensible : public IBinaryInterface
{
public:
    static constexpr GUID kInterfaceId = "{076AA9D6-96C6-49E8-9525-AE5BEC6BA03F}"_guid;

    // Null for an unknown ID. The pointer is borrowed: no reference is added.
    virtual void* GetInterface(const GUID& interfaceId) = 0;

protected:
    ~IExtensible() = default;
};

template <class Interface>
Interface* FindInterface(IExtensible& object)
{
    return static_cast<Interface*>(object.GetInterface(Interface::kInterfaceId));
}

// Written by constructors only, so it is read without a lock.
class CInterfaceMap
{
public:
    // A failure is reported under the name of the `CExtensible` over `owner`, and the entry is then missing.
    void Set(const GUID& interfaceId, void* pointer, std::string_view owner);
    void* Find(const GUID& interfaceId) const;

private:
    std::map<GUID, void*> m_entries;
};

// The qualified name of a type, cut out of the compiler's "... [with T = Name; ...]".
template <class T>
constexpr std::string_view QualifiedName()
{
    constexpr std::string_view kMarker = "T = ";
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find(kMarker) + kMarker.size());
    return name.substr(0, name.find_first_of(";]"));
}

// Implements `GetInterface` for `Interface`. The table pointers of `Further` interfaces follow the first one directly,
// before any data.
template <class Interface, class... Further>
class CExtensible : public Interface, public Further...
{
public:
    CExtensible(const CExtensible&) = delete;
    CExtensible& operator=(const CExtensible&) = delete;

    // Declared here, it lands behind the slots of the interface.
    virtual ~CExtensible() = default;

    void* GetInterface(const GUID& interfaceId) override { return m_interfaces.Find(interfaceId); }

protected:
    CExtensible() { RegisterInterface<IExtensible>(static_cast<Interface*>(this)); }

    // Registering an ID again replaces its pointer.
    void RegisterInterfaceBase(const GUID& interfaceId, void* pointer)
    {
        constexpr std::string_view kOwner = QualifiedName<Interface>();
        m_interfaces.Set(interfaceId, pointer, kOwner);
    }

    // RegisterInterface<IStore>(this)
    template <class Registered>
    void RegisterInterface(std::type_identity_t<Registered>* pointer)
    {
        RegisterInterfaceBase(Registered::kInterfaceId, pointer);
    }

private:
    CInterfaceMap m_interfaces;
};
} // namespace Common

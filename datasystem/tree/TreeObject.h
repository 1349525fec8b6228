#pragma once

#include "foundation/Extensible.h"

#include <new>

namespace DataSystem
{
// The base of nodes and indexers. They rely on each other's interfaces, so one that cannot register them is not built.
template <class Interface, class... Further>
class ATreeObject : public Common::CExtensible<Interface, Further...>
{
protected:
    template <class... Registered, class Object>
    void Register(Object& object)
    {
        (this->template RegisterInterface<Registered>(&object), ...);
        if (!(Common::FindInterface<Registered>(*this) && ...))
            throw std::bad_alloc();
    }
};

// An interface that the object has by its kind.
template <class Interface>
Interface& As(Common::IExtensible& object)
{
    return *Common::FindInterface<Interface>(object);
}
} // namespace DataSystem

#pragma once

#include "datasystem/models/Model.h"

namespace DataSystem
{
// The identity that every model has. The name is borrowed.
template <class Interface>
class AModel : public Common::CExtensible<Interface>
{
public:
    const Common::GUID* GetGuid() const final { return &m_guid; }
    const wchar_t* GetName() const final { return m_name; }

protected:
    AModel(const Common::GUID& guid, const wchar_t* name) : m_guid(guid), m_name(name)
    {
        this->template RegisterInterface<IModel>(this);
        this->template RegisterInterface<Interface>(this);
    }

private:
    const Common::GUID m_guid;
    const wchar_t* const m_name;
};
} // namespace DataSystem

#pragma once

#include "datasystem/models/ModelBase.h"

namespace DataSystem
{
// Describes a category: a store that holds other nodes.
class CStoreModel final : public AModel<IStoreModel>
{
public:
    CStoreModel(const Common::GUID& guid, const wchar_t* name, EStoreModelFlags flags)
        : AModel(guid, name), m_flags(flags)
    {
    }

    EStoreModelFlags GetFlags() const override { return m_flags; }

private:
    const EStoreModelFlags m_flags;
};
} // namespace DataSystem

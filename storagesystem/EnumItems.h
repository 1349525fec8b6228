#pragma once

#include "storagesystem/Enumeration.h"

#include <optional>

namespace StorageSystem
{
class CStoreEnumItem final : public Common::CExtensible<IStoreEnumItem>
{
public:
    explicit CStoreEnumItem(const wchar_t* name) : m_name(name) { RegisterInterface<IStoreEnumItem>(this); }

    const wchar_t* GetName() const override { return m_name; }

private:
    const wchar_t* m_name;
};

class CTypeEnumItem final : public Common::CExtensible<ITypeEnumItem>
{
public:
    CTypeEnumItem(const TypeDescriptor* type, bool isNative) : m_type(type), m_isNative(isNative)
    {
        RegisterInterface<ITypeEnumItem>(this);
    }

    const TypeDescriptor* GetType() const override { return m_type; }
    bool IsNative() const override { return m_isNative; }

private:
    const TypeDescriptor* m_type;
    bool m_isNative;
};

// Hands one item to the target. Gives the code with which the enumeration ends, or nothing when it goes on.
inline std::optional<ErrorCode> OfferItem(IEnumTarget& target, Common::IExtensible&& item)
{
    bool stop = false;
    const ErrorCode code = target.OnEnumeratedItem(item, stop);
    return Failed(code) || stop ? std::optional(code) : std::nullopt;
}
} // namespace StorageSystem

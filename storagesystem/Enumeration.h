#pragma once

#include "foundation/Extensible.h"
#include "foundation/types/TypeDescriptor.h"

namespace StorageSystem
{
class IEnumTarget
{
public:
    // The item answers one of the interfaces below and is gone after the call. A failure ends the enumeration with
    // that code; setting `stop` ends it with success.
    virtual ErrorCode OnEnumeratedItem(Common::IExtensible& item, bool& stop) = 0;

protected:
    ~IEnumTarget() = default;
};

class IStoreEnumItem : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{B1BC339F-71AB-44B6-BB2A-F5AD2FD23F15}"_guid;

    // Without a trailing separator.
    virtual const wchar_t* GetName() const = 0;

protected:
    ~IStoreEnumItem() = default;
};

class IValueEnumItem : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{2BBC49FE-05CB-4A1A-81AC-5B3E6199DA9E}"_guid;

    virtual const wchar_t* GetName() const = 0;
    // The type of the stored form.
    virtual const TypeDescriptor* GetType() const = 0;

protected:
    ~IValueEnumItem() = default;
};

class ITypeEnumItem : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{D799BA0B-778F-49FC-AC43-9E6760CFDA50}"_guid;

    virtual const TypeDescriptor* GetType() const = 0;
    // Whether the back end stores the type without a conversion.
    virtual bool IsNative() const = 0;

protected:
    ~ITypeEnumItem() = default;
};
} // namespace StorageSystem

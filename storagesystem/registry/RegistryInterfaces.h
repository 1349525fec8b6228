#pragma once

#include "foundation/win32/UniqueHandle.h"
#include "storagesystem/Interfaces.h"

// The registry back end: a store is a key, and a value is a registry value.
namespace StorageSystem::Registry
{
class CRecentSubKey;

// The differences that every type match of the back end lets pass. Signedness is not among them.
inline constexpr TypeCompareFlags kTypeMatchFlags =
    TypeCompareFlags::IgnoreQualifiers | TypeCompareFlags::IgnoreArithmeticNames | TypeCompareFlags::Reserved |
    TypeCompareFlags::IgnoreClassNames | TypeCompareFlags::IgnoreMemberNames;

enum class StorageFlags : std::uint32_t
{
    None = 0,
    FloatsAsStrings = 0x1,
};
ZENTREL_FLAG_OPERATORS(StorageFlags)

class IRegistryProperties : public IProperties
{
public:
    static constexpr Common::GUID kInterfaceId = "{5E2CF091-9C4D-40C0-B820-5EC68EAAB37A}"_guid;

    // For created keys; may be null.
    virtual SECURITY_ATTRIBUTES* GetSecurityAttributes() const = 0;
    // Added to the rights of every key that is opened.
    virtual REGSAM GetKeyAccessRights() const = 0;
    // The root's key as the registry editor shows it, with a trailing backslash.
    virtual const wchar_t* GetDisplayPath() const = 0;
    virtual StorageFlags GetFlags() const = 0;

protected:
    ~IRegistryProperties() = default;
};

class IRegistryStore
{
public:
    static constexpr Common::GUID kInterfaceId = "{B340A26D-74C2-4538-BA1B-8E57D79F7122}"_guid;

    // With this store's mask and rights. A null sub-key opens the parent once more.
    virtual ErrorCode OpenOrCreateSubKey(HKEY parent, const wchar_t* subKey, UniqueKey& key) = 0;

protected:
    ~IRegistryStore() = default;
};

// Everything is borrowed for the length of `Initialize`, and the key for the life of the value.
struct ValueInitParams
{
    HKEY key;
    // In native form, with its trailing backslash; null for a value of the key itself.
    const wchar_t* subKey;
    const wchar_t* name;
    // As the caller gave it.
    const wchar_t* path;
    // Null when the stored type is to be taken.
    const TypeDescriptor* nativeType;
    const void* defaultData;
    std::size_t defaultSize;
    CRecentSubKey& recentSubKey;
};

class IRegistryValue : public IValue
{
public:
    virtual ErrorCode Initialize(const ValueInitParams& params, AccessMask mask) = 0;
    virtual void Close() = 0;

protected:
    ~IRegistryValue() = default;
};

class IRegistryValueEnumItem : public IValueEnumItem
{
public:
    static constexpr Common::GUID kInterfaceId = "{703F56DB-DBD2-47E8-90E3-6FBBFC984F36}"_guid;

    virtual DWORD GetRegistryType() const = 0;

protected:
    ~IRegistryValueEnumItem() = default;
};
} // namespace StorageSystem::Registry

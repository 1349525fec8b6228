#pragma once

#include "datasystem/Flags.h"
#include "foundation/Extensible.h"
#include "foundation/types/TypeDescriptor.h"

#include <cstddef>
#include <cstdint>

// A model is the static description of a node. Models are not counted and outlive every tree; any thread may read them.
namespace DataSystem
{
class IModel : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{737293FB-4E7B-47E8-A064-4C80E2CC9E96}"_guid;

    // Names the node in storage and in item keys. Siblings never share one.
    virtual const Common::GUID* GetGuid() const = 0;
    // Names the node in dotted paths.
    virtual const wchar_t* GetName() const = 0;

protected:
    ~IModel() = default;
};

class IStoreModel : public IModel
{
public:
    static constexpr Common::GUID kInterfaceId = "{7DF262F9-BF61-4FF7-AB0F-2E60EF504515}"_guid;

    virtual EStoreModelFlags GetFlags() const = 0;

protected:
    ~IStoreModel() = default;
};

class IValueModel : public IModel
{
public:
    static constexpr Common::GUID kInterfaceId = "{E5E53B6F-73C0-48A4-AD08-00E52F413D4C}"_guid;

    virtual const TypeDescriptor* GetType() const = 0;

    // `context` is the index of the value that asks. A default that is produced from it is kept in the model until the
    // next call, so such a model serves one thread at a time.
    virtual const void* GetDefault(std::uint64_t context, std::size_t& size) = 0;

    // Null for texts and blobs; `size` is then untouched.
    virtual const void* GetMin(std::size_t& size) const = 0;
    virtual const void* GetMax(std::size_t& size) const = 0;

protected:
    ~IValueModel() = default;
};
} // namespace DataSystem

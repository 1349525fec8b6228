#pragma once

#include "datasystem/binding/BindingInterfaces.h"

#include <string>

namespace DataSystem
{
// Where a node lives in storage; see `IStorageSystemItem`.
struct StorageLocation
{
    std::wstring path;
    StorageSystem::IStore* base = nullptr;
    IDataStore* owner = nullptr;
};

// For a node with a parent, which must have been bound before it.
ErrorCode QueryAllocStorageSystemPath(IDataItem& item, StorageLocation& location);

// What the bindings of stores and values have in common.
template <class Interface>
class CStorageSystemItemDelegate : public Interface
{
public:
    const wchar_t* GetStoragePath() const final { return m_location.path.c_str(); }
    StorageSystem::IStore* GetStorageBase() const final { return m_location.base; }
    IDataStore* GetStorageOwner() final { return m_location.owner; }

protected:
    ~CStorageSystemItemDelegate() = default;

    ErrorCode Bind(IDataItem& item) { return QueryAllocStorageSystemPath(item, m_location); }
    void Unbind() { m_location = {}; }

    void KeepOpenMode(EOpenMode mode) { m_openMode = mode; }

    // What the open mode adds to the mask with which the node opens its storage.
    StorageSystem::AccessMask GetExtraAccess() const
    {
        using StorageSystem::AccessMask;
        return m_openMode == EOpenMode::AllowMissing ? AccessMask::AllowMissing : AccessMask::None;
    }

private:
    StorageLocation m_location;
    EOpenMode m_openMode = EOpenMode::WriteDefaults;
};
} // namespace DataSystem

#pragma once

#include "storagesystem/Node.h"
#include "storagesystem/registry/StoreDelegate.h"

namespace StorageSystem::Registry
{
// What the root and the stores below it share: every store operation goes to the delegate.
template <class Interface>
class ARegistryStore : public ANode<Interface, IRegistryStore>
{
public:
    AccessMask GetAccessMask() const final { return m_delegate.GetAccessMask(); }
    ErrorCode EnumStores(IEnumTarget& target) final { return m_delegate.EnumStores(target); }
    ErrorCode DeleteStore(const wchar_t* path) final { return m_delegate.DeleteStore(path); }
    ErrorCode EnumValues(IEnumTarget& target) final { return m_delegate.EnumValues(target); }
    ErrorCode DeleteValue(const wchar_t* path) final { return m_delegate.DeleteValue(path); }
    bool IsEmpty() final { return m_delegate.IsEmpty(); }
    ErrorCode QueueMonitor(IMonitor& monitor) final { return m_delegate.QueueMonitor(monitor); }
    ErrorCode UnqueueMonitor(IMonitor& monitor) final { return m_delegate.UnqueueMonitor(monitor); }

    ErrorCode OpenStore(const wchar_t* path, NodeRef<IStore>& store, AccessMask mask) final
    {
        return m_delegate.OpenStore(path, store, mask);
    }

    ErrorCode OpenValue(const wchar_t* path, NodeRef<IValue>& value, AccessMask mask, const TypeDescriptor* type,
                        const void* defaultData, std::size_t defaultSize) final
    {
        return m_delegate.OpenValue(path, value, mask, type, defaultData, defaultSize);
    }

    ErrorCode OpenOrCreateSubKey(HKEY parent, const wchar_t* subKey, UniqueKey& key) final
    {
        return m_delegate.OpenOrCreateSubKey(parent, subKey, key);
    }

protected:
    explicit ARegistryStore(IStore* parent) : ANode<Interface, IRegistryStore>(parent)
    {
        this->template RegisterInterface<IStore>(this);
        this->template RegisterInterface<IRegistryStore>(this);
    }

    ErrorCode OpenKey(HKEY parent, const wchar_t* subKey, AccessMask mask)
    {
        const ErrorCode code = PrepareAccessMask(*this, mask);
        return Failed(code) ? code : m_delegate.Open(parent, subKey, mask);
    }

    void Close() { m_delegate.Close(); }

private:
    CStoreDelegate m_delegate{*this, this->Path()};
};

class CRegistryStore final : public ARegistryStore<IStore>
{
public:
    explicit CRegistryStore(IStore& parent) : ARegistryStore(&parent) {}

    // `subKey` is `path` in native form.
    ErrorCode Open(HKEY parent, const wchar_t* subKey, const wchar_t* path, AccessMask mask)
    {
        const ErrorCode code = OpenKey(parent, subKey, mask);
        return Failed(code) ? code : Path().InitializeNameAndPath(path);
    }
};
} // namespace StorageSystem::Registry

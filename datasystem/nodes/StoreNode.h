#pragma once

#include "datasystem/nodes/ItemNode.h"
#include "datasystem/tree/StoreDelegate.h"

namespace DataSystem
{
// The store operations of categories and of the data system, answered by their delegate.
template <class Interface, class Delegate>
class AStoreNode : public AItemNode<Interface, Delegate>
{
public:
    ErrorCode ResetToDefault(EResetFlags flags) final { return m_delegate.ResetToDefault(flags); }
    std::uint64_t GetItemCount(const Common::GUID* model) const final { return m_delegate.GetItemCount(*model); }
    EStoreModelFlags GetStoreFlags() const final { return m_delegate.GetStoreFlags(); }
    EStoreRights GetRights() const final { return m_delegate.GetRights(); }
    EStoreCapabilities GetCapabilities() const final { return m_delegate.GetCapabilities(); }
    ErrorCode Update() final { return m_delegate.Update(nullptr, nullptr); }
    ErrorCode UnregisterMonitor(IStoreMonitor& monitor) final { return m_delegate.UnregisterMonitor(monitor); }

    ErrorCode RegisterMonitor(IStoreMonitor& monitor, EMonitorMode mode) final
    {
        return m_delegate.RegisterMonitor(monitor, mode);
    }

    ErrorCode EnumItems(IItemEnumTarget& target, const EnumFilter& filter) final
    {
        return m_delegate.EnumItems(target, filter);
    }

    ErrorCode GetItem(const wchar_t* path, IDataItem*& item) final { return m_delegate.GetItem(path, item); }
    ErrorCode GetItem(const wchar_t* path, ItemRef& item) final { return m_delegate.GetItem(path, item); }
    ErrorCode GetDirectChildItem(const ItemKey& key, IDataItem*& item) final { return Find(key, item); }
    ErrorCode GetDirectChildItem(const ItemKey& key, ItemRef& item) final { return Find(key, item); }

    ErrorCode InsertDefaultItem(const wchar_t* modelName, IDataItem*& item) final { return Insert(modelName, &item); }
    ErrorCode InsertDefaultItem(const wchar_t* modelName, ItemRef& item) final { return Insert(modelName, &item); }
    ErrorCode InsertDefaultItem(const Common::GUID& model, ItemRef& item) final { return Insert(model, &item); }
    ErrorCode InsertDefaultItem(const wchar_t* modelName, IDataItem** item) final { return Insert(modelName, item); }
    ErrorCode InsertDefaultItem(const Common::GUID* model, IDataItem** item) final { return Insert(*model, item); }
    ErrorCode InsertDefaultItem(const wchar_t* modelName, ItemRef* item) final { return Insert(modelName, item); }
    ErrorCode InsertDefaultItem(const Common::GUID* model, ItemRef* item) final { return Insert(*model, item); }

protected:
    template <class Model, class Place>
    AStoreNode(Model& model, Place& place) : AItemNode<Interface, Delegate>(model, place)
    {
        this->template Register<IDataStore>(*this);
        this->template Register<IDataStoreHost>(m_delegate);
    }

    using AItemNode<Interface, Delegate>::m_delegate;

private:
    ErrorCode Find(const ItemKey& key, auto& item) { return m_delegate.GetDirectChildItem(key, item); }
    ErrorCode Insert(const auto& model, auto* item) { return m_delegate.InsertDefaultItem(model, item); }
};
} // namespace DataSystem

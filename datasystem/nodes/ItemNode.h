#pragma once

#include "datasystem/tree/ItemDelegate.h"
#include "datasystem/tree/TreeObject.h"

namespace DataSystem
{
// The item operations of every kind of node, answered by its delegate.
template <class Interface, class Delegate>
class AItemNode : public ATreeObject<Interface, IItemNode, IInitializable>
{
public:
    ~AItemNode() override { m_delegate.DetachFromParent(); }

    void AddRef() final { m_delegate.AddRef(); }
    void Release() final { m_delegate.Release(); }
    IDataSystem& GetDataSystem() const final { return m_delegate.GetDataSystem(); }
    IModel& GetModel() const final { return m_delegate.GetModel(); }
    IDataItem* GetParent() const final { return m_delegate.GetParent(); }
    std::uint64_t GetIndex() const final { return m_delegate.GetIndex(); }
    const wchar_t* GetPath() const final { return m_delegate.GetPath(); }
    std::uint64_t GetPhysicalIndex() const final { return m_delegate.GetPhysicalIndex(); }
    ErrorCode Erase() final { return m_delegate.Erase(); }
    bool IsValid() const final { return m_delegate.IsValid(); }
    const Common::GUID* GetModelGuid() const final { return GetModel().GetGuid(); }
    const wchar_t* GetName() const final { return GetModel().GetName(); }

    std::uint32_t GetRefCount() const final { return m_delegate.GetRefCount(); }
    std::uint32_t GetDescendantRefCount() const final { return m_delegate.GetDescendantRefCount(); }
    IDataItem& GetRootObject() const final { return m_delegate.GetRootObject(); }
    void Orphan(IDataItem* newRoot) final { m_delegate.Orphan(newRoot); }
    void SetOpenMode(EOpenMode mode) final { m_delegate.SetOpenMode(mode); }
    void RefreshPath() final { m_delegate.RefreshPath(); }

    // The lock keeps change deliveries out of a tree that is half built or half torn down.
    ErrorCode Initialize() final
    {
        const CScopedLock lock(m_delegate.GetLock());
        const ErrorCode code = m_delegate.Initialize();
        m_initialized = !Failed(code);
        return code;
    }

    void Uninitialize() final
    {
        const CScopedLock lock(m_delegate.GetLock());
        if (std::exchange(m_initialized, false))
            m_delegate.Uninitialize();
    }

    void Destroy() final
    {
        if (std::exchange(m_destroyed, true))
            return;
        {
            // A change delivery that got in while `OnDestroy` holds a reference would outlive the tree.
            const CScopedLock lock(m_delegate.GetLock());
            OnDestroy();
            Uninitialize();
        }
        // The lock may go with the tree.
        delete this;
    }

protected:
    // `place` is the parent store, or the tree lock for the root.
    template <class Model, class Place>
    AItemNode(Model& model, Place& place) : m_delegate(*this, model, place)
    {
        this->template Register<IDataItem, IItemNode, IInitializable>(*this);
    }

    // Called once, under the tree lock, while the node is still whole.
    virtual void OnDestroy() {}

    Delegate m_delegate;

private:
    bool m_initialized = false;
    bool m_destroyed = false;
};
} // namespace DataSystem

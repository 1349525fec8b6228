#pragma once

#include "storagesystem/PathHelper.h"

#include <atomic>
#include <new>

namespace StorageSystem
{
// The part that all nodes share. A node starts with one reference, which is its creator's.
template <class Interface, class... Further>
class ANode : public Common::CExtensible<Interface, Further...>
{
public:
    void AddRef() final { ++m_references; }

    void Release() final
    {
        if (--m_references == 0)
            Destroy();
    }

    IStorageSystem& GetStorageSystem() override { return m_parent->GetStorageSystem(); }
    INode* GetParent() const final { return m_parent.Get(); }
    const wchar_t* GetName() const override { return m_path.GetName(); }
    const wchar_t* GetPath() const final { return m_path.GetPath(); }
    ErrorCode QueryAllocAbsolutePath(wchar_t*& path) final { return m_path.QueryAllocAbsolutePath(path); }

protected:
    explicit ANode(IStore* parent) : m_parent(parent) { this->template RegisterInterface<INode>(this); }

    virtual void Destroy() { delete this; }

    bool AddRefUnlessReleased()
    {
        std::uint32_t references = m_references;
        while (references != 0)
            if (m_references.compare_exchange_weak(references, references + 1))
                return true;
        return false;
    }

    CPathHelper& Path() { return m_path; }

private:
    std::atomic<std::uint32_t> m_references = 1;
    // Declared before the path, whose buffer must go while the root and its allocator still exist.
    const NodeRef<IStore> m_parent;
    CPathHelper m_path{*this};
};

// Empty when there is no room.
template <class Node, class... Args>
NodeRef<Node> MakeNode(Args&&... args)
{
    try
    {
        return NodeRef<Node>::Adopt(new Node(std::forward<Args>(args)...));
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}
} // namespace StorageSystem

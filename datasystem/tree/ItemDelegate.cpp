#include "datasystem/tree/ItemDelegate.h"

#include "datasystem/tree/Containers.h"
#include "datasystem/tree/TreeObject.h"

namespace DataSystem
{
Segment GetPathSegment(const IDataItem& item)
{
    const std::uint64_t index = item.GetIndex();
    if (index == kNoIndex)
        return Segment::Format(L"%s", item.GetName());
    return Segment::Format(L"%s[%u]", item.GetName(), static_cast<unsigned>(index));
}

CItemDelegate::CItemDelegate(IDataItem& owner, IModel& model, IDataStore& parent)
    : m_owner(owner), m_model(model), m_parent(&parent), m_dataSystem(parent.GetDataSystem()),
      m_lock(m_dataSystem.GetLock()), m_root(&As<IItemNode>(parent).GetRootObject())
{
}

CItemDelegate::CItemDelegate(IDataSystem& owner, IModel& model, CCriticalSection& lock)
    : m_owner(owner), m_model(model), m_parent(nullptr), m_dataSystem(owner), m_lock(lock), m_refCount(1),
      m_ownsItself(true)
{
}

void CItemDelegate::AddRef()
{
    const CScopedLock lock(m_lock);
    if (m_root)
        m_root->AddRef();
    ++m_refCount;
}

void CItemDelegate::Release()
{
    // Released when the node has gone and the lock has been left: either may be what keeps the tree alive.
    ItemRef root;
    ItemRef formerParent;
    {
        const CScopedLock lock(m_lock);
        root = ItemRef::Adopt(m_root);
        // The references that come and go while the node is torn down must not end it again.
        if (--m_refCount != 0 || !std::exchange(m_ownsItself, false))
            return;
        formerParent = ItemRef::Adopt(m_parent);
    }
    As<IItemNode>(m_owner).Destroy();
}

std::uint32_t CItemDelegate::GetRefCount() const
{
    const CScopedLock lock(m_lock);
    return m_refCount;
}

IDataItem& CItemDelegate::GetRootObject() const
{
    const CScopedLock lock(m_lock);
    return m_root ? *m_root : m_owner;
}

bool CItemDelegate::IsValid() const
{
    const CScopedLock lock(m_lock);
    return m_valid;
}

const wchar_t* CItemDelegate::GetPath() const
{
    const CScopedLock lock(m_lock);
    return m_valid ? m_path.c_str() : L"[item was deleted]";
}

std::uint64_t CItemDelegate::GetIndex() const
{
    const CScopedLock lock(m_lock);
    return m_attached ? As<IDataStoreHost>(*m_parent).GetItemIndex(m_owner) : kNoIndex;
}

std::uint64_t CItemDelegate::GetPhysicalIndex() const
{
    const CScopedLock lock(m_lock);
    return m_attached ? As<IDataStoreHost>(*m_parent).GetItemPhysicalIndex(m_owner) : kNoIndex;
}

ErrorCode CItemDelegate::Erase()
{
    const CScopedLock lock(m_lock);
    if (!m_valid || !m_parent)
        return ErrorCode::InvalidOperation;
    return As<IDataStoreHost>(*m_parent).EraseItem(m_owner);
}

void CItemDelegate::AttachToParent()
{
    m_attached = !Failed(As<IDataStoreHost>(*m_parent).AttachItem(m_owner));
}

void CItemDelegate::DetachFromParent()
{
    if (std::exchange(m_attached, false))
        As<IDataStoreHost>(*m_parent).DetachItem(m_owner);
}

void CItemDelegate::Orphan(IDataItem* newRoot)
{
    if (newRoot)
    {
        m_root = newRoot;
    }
    else
    {
        // The references held below will be released through this node. Its root has counted them already.
        m_refCount += GetDescendantRefCount();
        m_ownsItself = true;
        DetachFromParent();
        // The parent may be part of an element that is erased next.
        m_parent->AddRef();
    }
    m_valid = false;
    OrphanChildren(newRoot ? *newRoot : m_owner);
}

ErrorCode CItemDelegate::Initialize()
{
    return BuildPath();
}

void CItemDelegate::Uninitialize()
{
    m_path.clear();
}

void CItemDelegate::RefreshPath()
{
    BuildPath();
}

ErrorCode CItemDelegate::BuildPath()
{
    const Segment segment = GetPathSegment(m_owner);
    if (!m_parent)
        return AllocString({segment.c_str()}, m_path);
    return AllocString({m_parent->GetPath(), L".", segment.c_str()}, m_path);
}
} // namespace DataSystem

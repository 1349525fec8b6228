#pragma once

#include "datasystem/tree/TreeInterfaces.h"
#include "foundation/SafeFormat.h"

#include <string>

namespace DataSystem
{
// One component of a dotted path or of a storage path. A longer one is cut.
using Segment = FixedText<128>;

// "Name", or "Name[2]" for an element.
Segment GetPathSegment(const IDataItem& item);

// What every node has: its reference count, its place in the tree and its dotted path.
//
// Every reference also counts on the node's root object. That is the data system, or the erased element above the node,
// whose references count on the data system in turn. Only those two kinds of node own themselves and end with their
// last reference; all others belong to their parents.
class CItemDelegate
{
public:
    CItemDelegate(IDataItem& owner, IModel& model, IDataStore& parent);
    // For the root, which starts with its creator's reference.
    CItemDelegate(IDataSystem& owner, IModel& model, CCriticalSection& lock);
    CItemDelegate(const CItemDelegate&) = delete;
    CItemDelegate& operator=(const CItemDelegate&) = delete;
    virtual ~CItemDelegate() = default;

    // These never change.
    IDataItem& GetOwner() const { return m_owner; }
    IModel& GetModel() const { return m_model; }
    IDataStore* GetParent() const { return m_parent; }
    IDataSystem& GetDataSystem() const { return m_dataSystem; }
    CCriticalSection& GetLock() const { return m_lock; }

    // These take the tree lock.
    void AddRef();
    void Release();
    std::uint32_t GetRefCount() const;
    IDataItem& GetRootObject() const;
    bool IsValid() const;
    const wchar_t* GetPath() const;
    std::uint64_t GetIndex() const;
    std::uint64_t GetPhysicalIndex() const;
    ErrorCode Erase();

    // For these the caller holds it, unless no other thread can reach the node.
    void AttachToParent();
    void DetachFromParent();
    void Orphan(IDataItem* newRoot);
    virtual ErrorCode Initialize();
    virtual void Uninitialize();
    virtual void RefreshPath();
    virtual void SetOpenMode(EOpenMode) {}
    virtual std::uint32_t GetDescendantRefCount() const { return 0; }

protected:
    virtual void OrphanChildren(IDataItem& /*subtreeRoot*/) {}

private:
    ErrorCode BuildPath();

    IDataItem& m_owner;
    IModel& m_model;
    IDataStore* const m_parent;
    IDataSystem& m_dataSystem;
    CCriticalSection& m_lock;
    IDataItem* m_root = nullptr;
    std::wstring m_path;
    std::uint32_t m_refCount = 0;
    bool m_attached = false;
    bool m_valid = true;
    bool m_ownsItself = false;
};
} // namespace DataSystem

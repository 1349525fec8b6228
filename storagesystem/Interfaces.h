#pragma once

#include "storagesystem/AccessMask.h"
#include "storagesystem/Monitor.h"
#include "storagesystem/NodeRef.h"
#include "storagesystem/Properties.h"

// A storage system is a tree of stores and typed values.
//
// Paths are relative to the store that is asked, with "/" between their components. A value path may begin with "/",
// a store path may not. Nothing here throws, and a node is handed out only on success.
//
// References may be taken and dropped on any thread, and a node never changes once it is open, so its operations need
// no lock. Users take the tree lock to keep change deliveries out of their own work.
namespace StorageSystem
{
class IStorageSystem;

// Each node holds a reference on its parent. What the getters answer is borrowed and lives as long as the node.
class INode : public Common::IExtensible
{
public:
    static constexpr Common::GUID kInterfaceId = "{2932E3C7-1C54-4795-B3CC-9A6A72B1A20B}"_guid;

    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual IStorageSystem& GetStorageSystem() = 0;
    // Null for the root.
    virtual INode* GetParent() const = 0;
    // As prepared by `PrepareAccessMask`.
    virtual AccessMask GetAccessMask() const = 0;
    // The last component of the opening path. A store's name ends with "/", and the root's is just that.
    virtual const wchar_t* GetName() const = 0;
    // What came before the name in the opening path, with its trailing "/"; null when nothing did.
    virtual const wchar_t* GetPath() const = 0;
    // The caller frees the text with the storage system's allocator.
    virtual ErrorCode QueryAllocAbsolutePath(wchar_t*& path) = 0;

protected:
    ~INode() = default;
};

// A value of a pointer type is read and written as what it points at: the characters of a text with their terminator,
// the bytes of a block, or a null-terminated array of texts.
class IValue : public INode
{
public:
    static constexpr Common::GUID kInterfaceId = "{7C311C24-7A93-418E-B9DD-63AC16694862}"_guid;

    // What the caller reads and writes.
    virtual const TypeDescriptor* GetType() const = 0;
    virtual bool IsTypeCompatible(const TypeDescriptor* type) = 0;
    // What is stored.
    virtual const TypeDescriptor* GetNativeType() const = 0;

    // A failure leaves a number as it was; the buffer of a text or a block may have been written to.
    virtual ErrorCode Read(void* buffer, std::uint32_t bytes) = 0;
    // `buffer` is null or a block of the storage system's allocator, and is replaced when it does not fit. A text
    // always comes terminated. When the stored data cannot be read, the arguments and the bytes in the buffer are
    // untouched.
    virtual ErrorCode ReadRealloc(void*& buffer, std::size_t& capacity, std::size_t* size) = 0;
    virtual ErrorCode Write(const void* data, std::uint32_t bytes) = 0;

protected:
    ~IValue() = default;
};

class IStore : public INode
{
public:
    static constexpr Common::GUID kInterfaceId = "{5621150E-8418-4968-9E0B-43507600A7D1}"_guid;

    // One `IStoreEnumItem` for each direct sub-store.
    virtual ErrorCode EnumStores(IEnumTarget& target) = 0;
    virtual ErrorCode OpenStore(const wchar_t* path, NodeRef<IStore>& store, AccessMask mask) = 0;
    // With everything below it.
    virtual ErrorCode DeleteStore(const wchar_t* path) = 0;

    // One `IValueEnumItem` for each value. A value of an unsupported type ends it with `NotSupported`.
    virtual ErrorCode EnumValues(IEnumTarget& target) = 0;
    // Without a type the value takes the stored one, and is read-only. Without default data, `Create` stores zero or
    // an empty content.
    virtual ErrorCode OpenValue(const wchar_t* path, NodeRef<IValue>& value, AccessMask mask,
                                const TypeDescriptor* type, const void* defaultData, std::size_t defaultSize) = 0;
    virtual ErrorCode DeleteValue(const wchar_t* path) = 0;

    // False too when the store cannot be enumerated.
    virtual bool IsEmpty() = 0;

    // The monitor is borrowed until it is unqueued. The store must have been opened with `Read`.
    virtual ErrorCode QueueMonitor(IMonitor& monitor) = 0;
    virtual ErrorCode UnqueueMonitor(IMonitor& monitor) = 0;

protected:
    ~IStore() = default;
};

// The root store.
class IStorageSystem : public IStore
{
public:
    static constexpr Common::GUID kInterfaceId = "{89850AC3-23AE-4460-9985-770C77D6CC7C}"_guid;

    virtual IProperties& GetProperties() = 0;

    // For those who list roots without holding them: adds a reference unless the last one has gone. It may be called
    // until `OnFinalRelease` returns.
    virtual bool TryAddRef() = 0;

protected:
    ~IStorageSystem() = default;
};

class IFinalReleaseHandler
{
public:
    // Called once, by the thread that dropped the last reference. The root is closed; its properties still exist.
    virtual void OnFinalRelease(IStorageSystem& system) = 0;

protected:
    ~IFinalReleaseHandler() = default;
};
} // namespace StorageSystem

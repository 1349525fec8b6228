#pragma once

#include "datasystem/binding/StorageSystemItemDelegate.h"
#include "datasystem/tree/ItemDelegate.h"

namespace DataSystem
{
// What a value knows beyond any other node.
class CValueItemDelegate : public CItemDelegate
{
public:
    CValueItemDelegate(IDataItem& owner, IValueModel& model, IDataStore& parent)
        : CItemDelegate(owner, model, parent), m_valueModel(model), m_flags(GetDataSystem().GetDataSystemFlags())
    {
    }

    IValueModel& GetValueModel() const { return m_valueModel; }
    const TypeDescriptor* GetType() const { return m_valueModel.GetType(); }
    EDataSystemFlags GetDataSystemFlags() const { return m_flags; }

private:
    IValueModel& m_valueModel;
    const EDataSystemFlags m_flags;
};

// A value that is bound to a storage value. A `CValueCache` adds the content, and with it `Refresh`.
class CStorageSystemValueDelegate : public CValueItemDelegate, public CStorageSystemItemDelegate<IStorageSystemValue>
{
public:
    using CValueItemDelegate::CValueItemDelegate;

    // Succeeds even when the storage value, once open, cannot be read.
    ErrorCode Initialize() override;
    void Uninitialize() override;
    void SetOpenMode(EOpenMode mode) override { KeepOpenMode(mode); }

    Blob GetDefaultData() override;
    void SetCacheMode(EValueCacheMode mode) override { m_cacheMode = mode; }

protected:
    EValueCacheMode GetCacheMode() const { return m_cacheMode; }
    bool MustRead(bool cached) const;

    // Null unless the value is initialised.
    StorageSystem::IValue* GetOpenedValue() const { return m_openedValue.Get(); }
    ErrorCode Read(void* buffer, std::uint32_t size);
    ErrorCode Write(Blob bytes);

private:
    void Close();

    StorageSystem::NodeRef<StorageSystem::IValue> m_openedValue;
    EValueCacheMode m_cacheMode = EValueCacheMode::KeepRead | EValueCacheMode::KeepWritten;
};
} // namespace DataSystem

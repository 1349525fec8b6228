#pragma once

#include "datasystem/TypedValue.h"
#include "datasystem/binding/ValueCache.h"
#include "datasystem/models/ValueModel.h"
#include "datasystem/nodes/ItemNode.h"

// The leaves of a tree. Their code is compiled once for each of the seven types, in DataValue.cpp.
namespace DataSystem
{
template <class T>
class AValueNode : public AItemNode<ITypedValue<T>, CValueCache<std::conditional_t<FixedSize<T>, T, Blob>>>
{
public:
    using Model = CValueModel<T>;

    const TypeDescriptor* GetType() const final { return this->m_delegate.GetType(); }
    const Common::GUID* GetValueInterfaceId() const final { return &ITypedValue<T>::kInterfaceId; }

protected:
    AValueNode(Model& model, IDataStore& parent) : AValueNode::AItemNode(model, parent)
    {
        this->template Register<IDataValue, ITypedValue<T>>(*this);
        this->template Register<IStorageSystemItem, IStorageSystemValue>(this->m_delegate);
        this->m_delegate.AttachToParent();
    }
};

template <class T>
class CDataValue final : public AValueNode<T>
{
public:
    CDataValue(CValueModel<T>& model, IDataStore& parent);
    ~CDataValue() override;

    const T* GetValue() override;
    ErrorCode SetValue(const T& value) override;
    const T* GetDefault() override;
    const T* GetMin() const override;
    const T* GetMax() const override;
    ErrorCode ResetToDefault(EResetFlags flags) override;

private:
    const T& Clamp(const T& value) const;

    using AValueNode<T>::m_delegate;
};

extern template class CDataValue<unsigned int>;
extern template class CDataValue<unsigned long>;
extern template class CDataValue<float>;
extern template class CDataValue<unsigned long long>;
extern template class CDataValue<bool>;

template <>
class CDataValue<WideString> final : public AValueNode<WideString>
{
public:
    CDataValue(Model& model, IDataStore& parent);
    ~CDataValue() override;

    const wchar_t* GetValue() override;
    ErrorCode SetValue(const wchar_t* text) override;
    const wchar_t* GetDefault() override;
    ErrorCode ResetToDefault(EResetFlags flags) override;
};

template <>
class CDataValue<Blob> final : public AValueNode<Blob>
{
public:
    CDataValue(Model& model, IDataStore& parent);
    ~CDataValue() override;

    const void* GetValue(std::size_t& size) override;
    ErrorCode SetValue(const void* data, std::size_t size) override;
    const void* GetDefault(std::size_t& size) override;
    ErrorCode ResetToDefault(EResetFlags flags) override;
};
} // namespace DataSystem

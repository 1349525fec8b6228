#include "datasystem/nodes/DataValue.h"

namespace DataSystem
{
template <class T>
CDataValue<T>::CDataValue(CValueModel<T>& model, IDataStore& parent) : AValueNode<T>(model, parent)
{
}

template <class T>
CDataValue<T>::~CDataValue() = default;

template <class T>
const T* CDataValue<T>::GetValue()
{
    const CScopedLock lock(m_delegate.GetLock());
    const T& value = m_delegate.Get();
    return HasAny(m_delegate.GetDataSystemFlags(), EDataSystemFlags::NoClampOnRead) ? &value : &Clamp(value);
}

template <class T>
ErrorCode CDataValue<T>::SetValue(const T& value)
{
    switch (m_delegate.GetDataSystemFlags() & EDataSystemFlags::WriteNothing)
    {
    case EDataSystemFlags::WriteNothing:
        return ErrorCode::NoError;
    case EDataSystemFlags::WriteUnchecked:
        return m_delegate.Set(value);
    case EDataSystemFlags::WriteClamped:
        return m_delegate.Set(Clamp(value));
    default:
        // Asked this way round, NaN is outside.
        return *GetMin() <= value && value <= *GetMax() ? m_delegate.Set(value) : ErrorCode::OutOfBounds;
    }
}

template <class T>
const T* CDataValue<T>::GetDefault()
{
    return static_cast<const T*>(m_delegate.GetDefaultData().data);
}

template <class T>
const T* CDataValue<T>::GetMin() const
{
    std::size_t size = 0;
    return static_cast<const T*>(m_delegate.GetValueModel().GetMin(size));
}

template <class T>
const T* CDataValue<T>::GetMax() const
{
    std::size_t size = 0;
    return static_cast<const T*>(m_delegate.GetValueModel().GetMax(size));
}

template <class T>
ErrorCode CDataValue<T>::ResetToDefault(EResetFlags)
{
    const CScopedLock lock(m_delegate.GetLock());
    return SetValue(*GetDefault());
}

// NaN gives the lower bound.
template <class T>
const T& CDataValue<T>::Clamp(const T& value) const
{
    const T& capped = value > *GetMax() ? *GetMax() : value;
    return capped > *GetMin() ? capped : *GetMin();
}

template class CDataValue<unsigned int>;
template class CDataValue<unsigned long>;
template class CDataValue<float>;
template class CDataValue<unsigned long long>;
template class CDataValue<bool>;

CDataValue<WideString>::CDataValue(Model& model, IDataStore& parent) : AValueNode(model, parent) {}

CDataValue<WideString>::~CDataValue() = default;

const wchar_t* CDataValue<WideString>::GetValue()
{
    return static_cast<const wchar_t*>(m_delegate.Get().data);
}

ErrorCode CDataValue<WideString>::SetValue(const wchar_t* text)
{
    return m_delegate.Set(BytesOf(text));
}

const wchar_t* CDataValue<WideString>::GetDefault()
{
    return static_cast<const wchar_t*>(m_delegate.GetDefaultData().data);
}

ErrorCode CDataValue<WideString>::ResetToDefault(EResetFlags)
{
    return m_delegate.Set(m_delegate.GetDefaultData());
}

CDataValue<Blob>::CDataValue(Model& model, IDataStore& parent) : AValueNode(model, parent) {}

CDataValue<Blob>::~CDataValue() = default;

const void* CDataValue<Blob>::GetValue(std::size_t& size)
{
    return Unpack(m_delegate.Get(), size);
}

ErrorCode CDataValue<Blob>::SetValue(const void* data, std::size_t size)
{
    return m_delegate.Set({data, size});
}

const void* CDataValue<Blob>::GetDefault(std::size_t& size)
{
    return Unpack(m_delegate.GetDefaultData(), size);
}

ErrorCode CDataValue<Blob>::ResetToDefault(EResetFlags)
{
    return m_delegate.Set(m_delegate.GetDefaultData());
}
} // namespace DataSystem

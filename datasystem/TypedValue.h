#pragma once

#include "datasystem/Interfaces.h"
#include "datasystem/ValueTypes.h"

namespace DataSystem
{
class IDataValue : public IDataItem
{
public:
    static constexpr Common::GUID kInterfaceId = "{4F8DF03D-4D96-421E-B46E-2CD3B253DD64}"_guid;

    virtual const TypeDescriptor* GetType() const = 0;
    // The ID of the value's `ITypedValue`.
    virtual const Common::GUID* GetValueInterfaceId() const = 0;

protected:
    ~IDataValue() = default;
};

template <class T>
extern const Common::GUID kTypedValueId;
// clang-format off
template <> inline constexpr Common::GUID kTypedValueId<unsigned int> = "{7DF7E769-3D00-11E5-9A26-50E549C4ED27}"_guid;
template <> inline constexpr Common::GUID kTypedValueId<unsigned long> = "{7DF7E76B-3D00-11E5-9A26-50E549C4ED27}"_guid;
template <> inline constexpr Common::GUID kTypedValueId<float> = "{7DF7E76E-3D00-11E5-9A26-50E549C4ED27}"_guid;
template <> inline constexpr Common::GUID kTypedValueId<std::uint64_t> = "{7DF7E76D-3D00-11E5-9A26-50E549C4ED27}"_guid;
template <> inline constexpr Common::GUID kTypedValueId<bool> = "{7DF7E761-3D00-11E5-9A26-50E549C4ED27}"_guid;
// clang-format on

// `GetValue` never fails: when the storage cannot be read, it answers what was last known. Its result points into a
// cache that updates replace on other threads, so the caller holds the tree lock for as long as it uses the pointer.
template <class T>
class ITypedValue : public IDataValue
{
public:
    static constexpr Common::GUID kInterfaceId = kTypedValueId<T>;

    // How both treat the bounds is chosen by the `EDataSystemFlags`.
    virtual const T* GetValue() = 0;
    virtual ErrorCode SetValue(const T& value) = 0;
    virtual const T* GetDefault() = 0;
    virtual const T* GetMin() const = 0;
    virtual const T* GetMax() const = 0;

protected:
    ~ITypedValue() = default;
};

template <>
class ITypedValue<WideString> : public IDataValue
{
public:
    static constexpr Common::GUID kInterfaceId = "{7DF7E771-3D00-11E5-9A26-50E549C4ED27}"_guid;

    // Null while the text has never been read or written.
    virtual const wchar_t* GetValue() = 0;
    // Null is stored as no bytes, and reads as an empty text.
    virtual ErrorCode SetValue(const wchar_t* text) = 0;
    virtual const wchar_t* GetDefault() = 0;

protected:
    ~ITypedValue() = default;
};

template <>
class ITypedValue<Blob> : public IDataValue
{
public:
    static constexpr Common::GUID kInterfaceId = "{7DF7E760-3D00-11E5-9A26-50E549C4ED27}"_guid;

    // May be null when the size is 0.
    virtual const void* GetValue(std::size_t& size) = 0;
    // Null is accepted only with the size 0.
    virtual ErrorCode SetValue(const void* data, std::size_t size) = 0;
    virtual const void* GetDefault(std::size_t& size) = 0;

protected:
    ~ITypedValue() = default;
};
} // namespace DataSystem

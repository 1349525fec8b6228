#pragma once

#include "datasystem/ValueTypes.h"
#include "datasystem/models/ModelBase.h"

namespace DataSystem
{
// The type and the default of a value. A text or a blob given as the default is borrowed.
template <class T>
class AValueModel : public AModel<IValueModel>
{
public:
    // Makes the default from the index of the value that asks.
    struct Producer
    {
        T (*produce)(std::uint64_t context);
    };

    const TypeDescriptor* GetType() const final { return DescribeValueType<T>(); }

    const void* GetDefault(std::uint64_t context, std::size_t& size) final
    {
        if (m_producer.produce)
            m_default = m_producer.produce(context);
        return Unpack(BytesOf(m_default), size);
    }

protected:
    AValueModel(const Common::GUID& guid, const wchar_t* name, T defaultValue)
        : AModel(guid, name), m_default(defaultValue)
    {
    }

    AValueModel(const Common::GUID& guid, const wchar_t* name, Producer producer)
        : AModel(guid, name), m_producer(producer)
    {
    }

private:
    const Producer m_producer{};
    T m_default{};
};

// Describes a text or a blob. `Default` is a `T` or a `Producer`.
template <class T>
class CValueModel final : public AValueModel<T>
{
public:
    template <class Default>
    CValueModel(const Common::GUID& guid, const wchar_t* name, Default defaultValue)
        : AValueModel<T>(guid, name, defaultValue)
    {
    }

    const void* GetMin(std::size_t&) const override { return nullptr; }
    const void* GetMax(std::size_t&) const override { return nullptr; }
};

// Describes a value of fixed size, which has bounds as well.
template <FixedSize T>
class CValueModel<T> final : public AValueModel<T>
{
public:
    template <class Default>
    CValueModel(const Common::GUID& guid, const wchar_t* name, Default defaultValue, T minimum, T maximum)
        : AValueModel<T>(guid, name, defaultValue), m_minimum(minimum), m_maximum(maximum)
    {
    }

    const void* GetMin(std::size_t& size) const override { return Unpack(BytesOf(m_minimum), size); }
    const void* GetMax(std::size_t& size) const override { return Unpack(BytesOf(m_maximum), size); }

private:
    const T m_minimum;
    const T m_maximum;
};
} // namespace DataSystem

#pragma once

#include "foundation/SafeFormat.h"
#include "foundation/types/TypeDescriptor.h"

#include <array>

// Everything that is known of one type. What it is made of also picks its rule in the compatibility check.
struct TypeDefinition
{
    static constexpr std::size_t kMaxMembers = 4;

    struct Member
    {
        const wchar_t* name;
        const TypeDescriptor* type;
        std::uint64_t offset;
    };

    // Not used for pointers and arrays, which are named after what they are made of.
    const wchar_t* name = nullptr;
    TypeTraits traits{};
    std::uint64_t size = 0;
    std::uint64_t alignment = 0;
    const TypeDescriptor* pointee = nullptr;
    const TypeDescriptor* element = nullptr;
    const TypeDescriptor* decayed = nullptr;
    std::array<Member, kMaxMembers> members{};
};

class TypeDescriptorImpl final : public TypeDescriptor
{
public:
    explicit TypeDescriptorImpl(const TypeDefinition& definition);
    TypeDescriptorImpl(const TypeDescriptorImpl&) = delete;
    TypeDescriptorImpl& operator=(const TypeDescriptorImpl&) = delete;

    TypeTraits GetTraits() const override { return m_type.traits; }
    const wchar_t* GetName() const override { return m_name.c_str(); }
    bool IsCompatible(const TypeDescriptor* actual, TypeCompareFlags flags) const override;
    const TypeDescriptor* GetDecayedType() const override { return m_type.decayed ? m_type.decayed : this; }
    const TypeDescriptor* GetUnqualifiedType() const override { return this; }
    std::uint64_t GetSize() const override { return m_type.size; }
    std::uint64_t GetAlignment() const override { return m_type.alignment; }
    const TypeDescriptor* GetAuxType() const override { return nullptr; }
    const TypeDescriptor* GetPointeeType() const override { return m_type.pointee; }
    const TypeDescriptor* GetElementType() const override { return m_type.element; }
    std::uint64_t GetArrayLowerBound() const override { return m_type.element ? 0 : kNotApplicable; }
    std::uint64_t GetArrayLength() const override;
    const IMemberDescriptor* const* GetMembers() const override;
    const TypeDescriptor* const* GetAuxList() const override { return nullptr; }
    const TypeDescriptor* GetAuxType2() const override { return nullptr; }
    const TypeDescriptor* GetAuxType3() const override { return nullptr; }

private:
    using Name = FixedText<128>;

    Name ComposeName() const;
    bool CompareKind(const TypeDescriptor& actual, TypeCompareFlags flags) const;

    const TypeDefinition m_type;
    const Name m_name;
    std::array<const IMemberDescriptor*, TypeDefinition::kMaxMembers + 1> m_members{};
};

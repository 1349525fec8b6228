#include "foundation/types/TypeDescriptorImpl.h"

#include "foundation/types/MemberDescriptor.h"
#include "foundation/types/TypeCompatibility.h"

TypeDescriptorImpl::TypeDescriptorImpl(const TypeDefinition& definition) : m_type(definition), m_name(ComposeName())
{
    auto* next = m_members.data();
    for (const TypeDefinition::Member& member : m_type.members)
        if (member.name)
            *next++ = CreateMemberDescriptor(member.name, member.type, member.offset, this);
}

bool TypeDescriptorImpl::IsCompatible(const TypeDescriptor* actual, TypeCompareFlags flags) const
{
    return CompareLayouts(*this, *actual, flags) && CompareKind(*actual, flags);
}

std::uint64_t TypeDescriptorImpl::GetArrayLength() const
{
    return m_type.element ? m_type.size / m_type.element->GetSize() : kNotApplicable;
}

const IMemberDescriptor* const* TypeDescriptorImpl::GetMembers() const
{
    const bool isClass = HasAny(m_type.traits.uCategory, TypeCategory::Compound) && !m_type.pointee && !m_type.element;
    return isClass ? m_members.data() : nullptr;
}

TypeDescriptorImpl::Name TypeDescriptorImpl::ComposeName() const
{
    if (m_type.pointee)
        return Name::Format(L"%s *", m_type.pointee->GetName());
    if (m_type.element)
        return Name::Format(L"%s[%u]", m_type.element->GetName(), static_cast<unsigned>(GetArrayLength()));
    return Name::Format(L"%s", m_type.name);
}

bool TypeDescriptorImpl::CompareKind(const TypeDescriptor& actual, TypeCompareFlags flags) const
{
    if (HasAny(m_type.traits.uCategory, TypeCategory::Arithmetic))
        return CompareArithmeticTypes(*this, actual, flags);
    if (m_type.pointee)
        return ComparePointerTypes(*this, actual, flags);
    if (m_type.element)
        return CompareArrayTypes(*this, actual, flags);
    return !GetMembers() || CompareClassTypes(*this, actual, flags);
}

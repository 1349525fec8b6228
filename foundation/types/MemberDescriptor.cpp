#include "foundation/types/MemberDescriptor.h"

#include "foundation/types/TypeCompatibility.h"
#include "foundation/win32/CriticalSection.h"

#include <forward_list>

CMemberDescriptor::CMemberDescriptor(const wchar_t* name, const TypeDescriptor* type, std::uint64_t offset,
                                     const TypeDescriptor* owner)
    : m_name(name), m_type(type), m_offset(offset), m_owner(owner)
{
}

bool CMemberDescriptor::IsCompatible(const IMemberDescriptor* actual, TypeCompareFlags flags) const
{
    return CompareMembers(*this, *actual, flags);
}

const IMemberDescriptor* CreateMemberDescriptor(const wchar_t* name, const TypeDescriptor* type, std::uint64_t offset,
                                                const TypeDescriptor* owner)
{
    static CCriticalSection section;
    static std::forward_list<CMemberDescriptor> members;
    const CScopedLock lock(section);
    try
    {
        return &members.emplace_front(name, type, offset, owner);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

#pragma once

#include "foundation/types/TypeDescriptor.h"

class CMemberDescriptor final : public IMemberDescriptor
{
public:
    CMemberDescriptor(const wchar_t* name, const TypeDescriptor* type, std::uint64_t offset,
                      const TypeDescriptor* owner);

    const wchar_t* GetName() const override { return m_name; }
    const TypeDescriptor* GetType() const override { return m_type; }
    std::uint64_t GetOffset() const override { return m_offset; }
    const TypeDescriptor* GetOwner() const override { return m_owner; }
    bool IsCompatible(const IMemberDescriptor* actual, TypeCompareFlags flags) const override;

private:
    const wchar_t* m_name;
    const TypeDescriptor* m_type;
    std::uint64_t m_offset;
    const TypeDescriptor* m_owner;
};

// The descriptor lives until unload; the name is not copied. Null when there is no memory.
const IMemberDescriptor* CreateMemberDescriptor(const wchar_t* name, const TypeDescriptor* type, std::uint64_t offset,
                                                const TypeDescriptor* owner);

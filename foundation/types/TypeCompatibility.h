#pragma once

#include "foundation/types/TypeDescriptor.h"

// The steps of `TypeDescriptor::IsCompatible`. Each says whether `actual` can stand in for `expected`.

// Traits, size and alignment. The rules below apply only to types that passed this.
bool CompareLayouts(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags);

bool CompareArithmeticTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags);
bool ComparePointerTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags);
bool CompareArrayTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags);
bool CompareClassTypes(const TypeDescriptor& expected, const TypeDescriptor& actual, TypeCompareFlags flags);

bool CompareMembers(const IMemberDescriptor& expected, const IMemberDescriptor& actual, TypeCompareFlags flags);

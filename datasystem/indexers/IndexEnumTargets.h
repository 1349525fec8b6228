#pragma once

#include "datasystem/binding/BindingInterfaces.h"
#include "foundation/diagnostics/Report.h"

#include <set>

namespace DataSystem
{
// Collects the indices that it is shown.
struct SimpleIndexEnumTarget final : IIndexEnumTarget
{
    ErrorCode OnEnumeratedItem(std::uint64_t index, bool&) override
    try
    {
        indices.insert(index);
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException("DataSystem::SimpleIndexEnumTarget::OnEnumeratedItem", exception);
    }

    std::set<std::uint64_t> indices;
};

// Compares the indices that it is shown with the known ones. What is left in `known` has vanished.
struct CIndexChangeEnumerator final : IIndexEnumTarget
{
    ErrorCode OnEnumeratedItem(std::uint64_t index, bool&) override
    try
    {
        if (known.erase(index) == 0)
            added.insert(index);
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException("DataSystem::CIndexChangeEnumerator::OnEnumeratedItem", exception);
    }

    std::set<std::uint64_t> known;
    std::set<std::uint64_t> added;
};
} // namespace DataSystem

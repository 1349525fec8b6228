#pragma once

#include <cstddef>

namespace Testing
{
struct ProcessResources
{
    std::size_t handles = 0;
    std::size_t threads = 0;
    // In use, over all heaps.
    std::size_t heapBytes = 0;
};

ProcessResources MeasureProcess();
} // namespace Testing

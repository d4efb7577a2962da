#pragma once

#include <cstdint>

// Heap allocations made by this program so far, when it is linked with AllocationCount.cpp.
struct AllocationTotals {
    std::uint64_t news = 0;     // C++ allocations: every global operator new
    std::uint64_t mallocs = 0;  // C allocations: malloc, calloc and realloc (libraries, drivers)
    std::uint64_t bytes = 0;    // asked for by both
};

AllocationTotals AllocationCount();

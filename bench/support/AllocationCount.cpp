// Counts heap allocations. The global operator new is replaced, and malloc, calloc and realloc
// are interposed (glibc lets a program define them); all of them hand the work to glibc's own
// allocator, so memory from any of them may be freed by any free.
#include "AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <new>

extern "C" {
// glibc's own entry points. The replacements below must call these and not malloc, which would
// lead back into this file: malloc would recurse without end, and a C++ allocation would be
// counted under both kinds.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);
}

namespace {

// Initialised with constants, so the counters are ready for allocations made before main by other
// static constructors.
std::atomic<std::uint64_t> g_news{0};
std::atomic<std::uint64_t> g_mallocs{0};
std::atomic<std::uint64_t> g_bytes{0};

// Relaxed order is enough because the counters are plain totals that guard no other data. Counting
// comes before the allocation, so a failed request is included.
void Count(std::atomic<std::uint64_t>& kind, std::size_t size) {
    kind.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
}

// operator new must return a non-null pointer even for size 0, where malloc may return null. Such
// a request is therefore served with 1 byte, though it adds 0 to the byte total.
void* New(std::size_t size) {
    Count(g_news, size);
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* NewAligned(std::size_t size, std::align_val_t align) {
    Count(g_news, size);
    if (void* p = __libc_memalign(static_cast<std::size_t>(align), size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// The totals only grow, so a caller measures a stretch of code by subtracting two readings. The
// three loads are separate, and other threads may allocate between them.
AllocationTotals AllocationCount() {
    return {g_news.load(std::memory_order_relaxed), g_mallocs.load(std::memory_order_relaxed),
            g_bytes.load(std::memory_order_relaxed)};
}

extern "C" {
void* malloc(std::size_t size) {
    Count(g_mallocs, size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count(g_mallocs, count * size);
    return __libc_calloc(count, size);
}
// Counts as a new allocation of the full new size, even if the block grows in place: going from
// 100 to 200 bytes adds 200.
void* realloc(void* p, std::size_t size) {
    Count(g_mallocs, size);
    return __libc_realloc(p, size);
}
}

void* operator new(std::size_t size) {
    return New(size);
}
void* operator new[](std::size_t size) {
    return New(size);
}
// Does not go through New, because this form must report failure as null and not throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(g_news, size);
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(g_news, size);
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return NewAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return NewAligned(size, align);
}
// Frees are not counted, so the totals say what was asked for and not what is still in use.
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
// Memory from __libc_memalign is released by the ordinary free, so the aligned forms can ignore
// their alignment.
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}

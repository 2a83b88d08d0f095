#include "cli/run_heap.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

void ReadyHeapForOneRun() {
#if defined(__GLIBC__)
    constexpr size_t kHugePage = size_t{2} << 20;
    constexpr size_t kStep = size_t{64} << 20;
    // Failures here cost speed only: each setting is a hint.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kStep)) != 1 ||
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kStep)) != 1 ||
        mallopt(M_TOP_PAD, static_cast<int>(kStep / 2)) != 1)
        return;
    // One allocation grows the heap by itself and the top pad; freed, the
    // span stays at the heap's top untouched, and is marked before anyone
    // touches it.
    void* const probe = std::malloc(kStep / 2);
    if (!probe) return;
    const auto start = reinterpret_cast<uintptr_t>(probe);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(probe);
    // Only when the allocation came from the heap's break.
    if (end <= start || end - start > 2 * kStep) return;
    const uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
    const uintptr_t last = end / kHugePage * kHugePage;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

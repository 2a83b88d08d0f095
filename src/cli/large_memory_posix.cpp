#include "cli/large_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

} // namespace

CLargeMemory::CLargeMemory(size_t bytes) {
    if (bytes == 0) return;
    if (bytes < kHugePage) {
        // Small pieces from the heap: a huge page would be mostly waste.
        m_data = ::operator new(bytes);
        return;
    }
    // Whole huge pages, aligned to one: map a page more and give back the
    // ends outside the aligned span.
    const size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    if (aligned + size < start + size + kHugePage)
        munmap(reinterpret_cast<void*>(aligned + size), start + size + kHugePage - (aligned + size));
    m_data = reinterpret_cast<void*>(aligned);
    m_size = size;
    // Only a hint: without huge pages the memory is the same, just slower
    // to touch first.
    madvise(m_data, m_size, MADV_HUGEPAGE);
}

CLargeMemory::~CLargeMemory() {
    if (m_size > 0)
        munmap(m_data, m_size);
    else
        ::operator delete(m_data);
}

/*
 * Takes pieces of any size from the heap; zero bytes allocate nothing.
 */
#include "cli/large_memory.h"

#include <new>

CLargeMemory::CLargeMemory(size_t bytes) : m_data(bytes ? ::operator new(bytes) : nullptr), m_size(bytes) {}

CLargeMemory::~CLargeMemory() {
    ::operator delete(m_data);
}

#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

// A piece of memory, owned and uninitialised. On Linux a large piece comes
// from the system in huge pages where it allows them: a million records
// touch tens of megabytes, and first touches of small pages cost more than
// the work done in them on some machines.
class CLargeMemory {
  public:
    CLargeMemory() = default;
    // Throws std::bad_alloc when the system has no such piece.
    explicit CLargeMemory(size_t bytes);
    CLargeMemory(CLargeMemory&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
    CLargeMemory& operator=(CLargeMemory&& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        return *this;
    }
    CLargeMemory(const CLargeMemory&) = delete;
    CLargeMemory& operator=(const CLargeMemory&) = delete;
    ~CLargeMemory();

    void* Data() const { return m_data; }

  private:
    void* m_data = nullptr;
    size_t m_size = 0;
};

// A fixed number of plain values in one CLargeMemory.
template <class T> class CLargeArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "plain values only");

  public:
    CLargeArray() = default;
    explicit CLargeArray(size_t count) : m_memory(count * sizeof(T)), m_count(count) {}

    T* begin() const { return static_cast<T*>(m_memory.Data()); }
    T* end() const { return begin() + m_count; }
    size_t size() const { return m_count; }
    T& operator[](size_t i) const { return begin()[i]; }

  private:
    CLargeMemory m_memory;
    size_t m_count = 0;
};

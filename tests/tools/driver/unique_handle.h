// Move-only owners of the kernel and registry handles the driver opens.
#pragma once

#include <windows.h>

#include <utility>

// Holds one handle and passes it to Close when the object is reset, assigned over or destroyed.
// H{} stands for no handle and is not closed; a move leaves it in the source, so two objects do
// not close the same handle.
template <class H, auto Close> class Unique {
  public:
    explicit Unique(H h = {}) : h_(h) {}
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : h_(std::exchange(other.h_, H{})) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, H{});
        }
        return *this;
    }
    ~Unique() { Reset(); }
    H get() const { return h_; }
    explicit operator bool() const { return h_ != H{}; }
    void Reset() {
        if (h_) Close(h_);
        h_ = H{};
    }

  private:
    H h_{};
};

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueHkey = Unique<HKEY, RegCloseKey>;

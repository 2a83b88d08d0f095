// The arguments of one driver command, with the conversions the commands need.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

class Args {
  public:
    explicit Args(std::vector<std::wstring> values) : values_(std::move(values)) {}

    size_t Size() const { return values_.size(); }
    // Indexes count from 0, but the error message counts from 1.
    const std::wstring& Text(size_t i) const {
        if (i >= values_.size()) throw std::runtime_error("missing argument " + std::to_string(i + 1));
        return values_[i];
    }
    long long Int(size_t i) const {
        const std::wstring& text = Text(i);
        size_t used = 0;
        long long value = 0;
        try {
            // Base 0 lets the prefix choose: "0x10" is 16 and "010" is 8.
            value = std::stoll(text, &used, 0);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole text must be used: "12abc" stops after 2 of 5 characters. Empty text needs its
        // own test, since 0 characters used equals its size of 0.
        if (used != text.size() || text.empty())
            throw std::runtime_error("argument " + std::to_string(i + 1) + " is not a number");
        return value;
    }
    // The fallback covers only a missing argument; one that is present but not a number still
    // throws.
    long long IntOr(size_t i, long long fallback) const { return i < values_.size() ? Int(i) : fallback; }
    HWND Window(size_t i) const { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(Int(i))); }

  private:
    std::vector<std::wstring> values_;
};

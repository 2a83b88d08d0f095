#pragma once
#include <cstdint>
#include <limits>

// Pixel sizes made for 96 dots per inch (100 % display scaling) and what
// they are at another DPI.

constexpr int kBaseDpi = 96;

// number * numerator / denominator, computed in 64 bits and rounded to the
// nearest integer, halves away from zero; -1 when the denominator is 0 or
// the result does not fit in an int. The rounding of Windows' MulDiv, so
// that sizes match what the system computes from the same DPI.
inline int32_t MulDivRounded(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    // A positive divisor: the sign of the result is the product's.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    const int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(result);
}

// A size of the 96-DPI layout at `dpi`: MulDiv(size, dpi, 96).
inline int32_t ScaleFrom96(int32_t size96, int dpi) {
    return MulDivRounded(size96, dpi, kBaseDpi);
}

// Test helper: whether a range of bytes is all zero. Inline, so that the
// device's tests use it without the program's test support.
#pragma once
#include <cstddef>

inline bool AllZero(const void* bytes, size_t from, size_t to) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = from; i < to; ++i) {
        if (p[i] != 0) return false;
    }
    return true;
}

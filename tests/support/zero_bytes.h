// Test helper: whether a range of bytes is all zero.
#pragma once
#include <cstddef>

bool AllZero(const void* bytes, size_t from, size_t to);

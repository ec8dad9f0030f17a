// The display margin of the view modes: the room beside the page in the
// page-showing modes. A rich-text control sets it to 0 while it exists.
#pragma once
#include <cstdint>

constexpr int32_t kPageModeDisplayMargin = 236;

int32_t& ViewDisplayMargin();

// The spin control: a small window of two stacked arrow buttons that reports
// WM_COMMAND to its parent at once on a press (code 1 up, 2 down) and again
// every 150 ms while the pen stays on the arrow. It holds no value.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

constexpr uint32_t SPIN_REPEAT_TIMER = 0x7003;
constexpr uint32_t kSpinRepeatMs = 150;
constexpr uint32_t kSpinUp = 1;
constexpr uint32_t kSpinDown = 2;

LRESULT CALLBACK SpinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when "VLSPIN" is registered, 0 when it could not be.
int RegisterSpinClass(HINSTANCE instance);
// Length of an arrow's base for a client rectangle.
int32_t SpinArrowSize(const RECT* client);
void PaintSpin(HWND window, DrawingContext* context);

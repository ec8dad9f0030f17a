// The one tooltip window of the program: it shows the text of the strip
// button under the pointer, the first tip of a hover after a second.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

constexpr char kToolTipClassName[] = "VLTOOLTIP";
constexpr UINT_PTR kToolTipTimer = 997;
constexpr UINT kToolTipDelay = 1000;

int RegisterToolTipClass(HINSTANCE instance);
HWND CreateToolTipWindow(HINSTANCE instance, HWND owner);
LRESULT CALLBACK ToolTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowToolTip(DrawingContext* context, HWND window);
void ShowToolTipText(HWND window, const char* text);
void HideToolTip(int floor, int release);
void StartToolTipTimer();
void StopToolTipTimer();
void MeasureToolTipText(DrawingContext* context, const char* text, int length, SIZE* out);
void DrawToolTipText(DrawingContext* context, const RECT* rect, const char* text, int length);
// -1 tips suppressed, 0 no tip shown in this hover, 1 a tip was shown.
int ToolTipState();
void SetToolTipState(int state);

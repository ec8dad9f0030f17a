// Text output and measuring in the logical units of a drawing context:
// glyphs placed at the layout device's widths, capitals and small capitals,
// justification, underline and strike-out, visible blanks and grey text.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;
struct FontRecord;

// Text flags of DrawFormattedText; the low 12 bits are device text-output options.
constexpr uint32_t kTextDeviceOptions = 0x0FFF;
constexpr uint32_t kTextDottedUnderline = 0x1000;
constexpr uint32_t kTextUnderlineToEdge = 0x2000;
constexpr uint32_t kTextJustify = 0x4000;
constexpr uint32_t kTextMoreFollows = 0x8000;
// Show options.
constexpr int kShowBlanks = 1;
constexpr int kShowDeviceWidths = 2;

// Characters handed to the device at a time.
constexpr int kTextChunk = 1024;

int DrawFormattedText(DrawingContext* context, int32_t x, int32_t y, uint32_t flags, const RECT* clip, const char* text,
                      int length, const int32_t* advances, int show);
int MeasureText(DrawingContext* context, const char* text, int length, int32_t* width, int32_t* height);
// Extra width per blank in 16.16 fixed point.
uint32_t JustifyIncrement(const char* text, int length, const int32_t* widths, int first, int count, int defaultIndex,
                          int32_t target);
int DrawSmallCapitals(DrawingContext* context, int32_t x, int32_t y, UINT options, const RECT* clip, const char* text,
                      int length, const int32_t* advances);
void DrawTextDecorations(DrawingContext* context, FontRecord* font, POINT origin, const char* text, int length,
                         uint32_t flags, const RECT* clip);
int DrawGreyText(HDC dc, const char* text, int length, int32_t x, int32_t y);

// The two small caches beside the screen font cache: brushes for shadings
// and pens by width and colour, 16 entries each, the least recently used
// replaced; they share the application's use counter with the fonts.
#pragma once
#include <cstdint>

struct BrushRecord;
struct Document;
struct PenRecord;
struct Shading;

constexpr int kBrushPenCacheSlots = 16;

// The brush of a shading (NULL for no shading or an unknown pattern).
// Colours are palette indexes of the owner; 0x8000 stands for light grey
// (foreground) and grey (background). The light table gives thinner hatches.
BrushRecord* GetShadingBrush(Document* owner, const Shading* shading, bool light);
// A solid pen of the width (document units) and palette colour; NULL when
// it cannot be made.
PenRecord* GetCachedPen(Document* owner, int32_t width, int32_t colour);
void FreeBrushAndPenCaches();

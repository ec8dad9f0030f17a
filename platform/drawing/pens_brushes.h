// Pens and brushes in logical units, rebuilt for the device they are
// selected into; the shared cached sets; colours and the display palette.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

struct PenDescription {
    int32_t style;           // 0 solid, 5 null
    int32_t widthX, widthY;  // device units, at least 1
    uint32_t colour;
};

struct PenRecord {
    HPEN handle;  // made at the first selection
    PenDescription device;
    int32_t logicalWidthX, logicalWidthY;
};

enum BrushStyle : int32_t { kBrushSolid = 0, kBrushHollow = 1, kBrushPattern = 3, kBrushTint = 6 };

struct BrushDescription {
    int32_t style;
    uint32_t colour;      // tint: before tinting; pattern: the 0 bits
    HBITMAP pattern;      // pattern bitmap; for a tint the percent in the low byte
    uint32_t background;  // the 1 bits of a pattern
};

struct BrushRecord {
    HBRUSH handle;
    int32_t style;
    uint32_t colour;
    HBITMAP pattern;
    uint32_t background;
    int32_t alignedOriginX, alignedOriginY;
};

// Pens.
PenRecord* CreatePenRecord(int32_t style, int32_t logicalWidth, uint32_t colour);
PenRecord* UpdatePenRecord(PenRecord* pen, const PenDescription* description);
int SelectPenRecord(DrawingContext* context, PenRecord* pen);
void FreePenRecord(PenRecord* pen);
PenRecord* CachedPen(int index);
void FreeCachedPens(int unused);

// Brushes.
BrushRecord* CreateBrushRecord(const BrushDescription* description);
BrushRecord* CreateBrushRecordFrom(int32_t style, uint32_t colour, HBITMAP pattern, uint32_t background);
BrushRecord* UpdateBrushRecord(BrushRecord* brush, const BrushDescription* description);
int SelectBrushRecord(DrawingContext* context, BrushRecord* brush);
void FreeBrushRecord(BrushRecord* brush);
BrushRecord* CachedBrush(int index);
BrushRecord* GetTintedCheckerBrush(uint32_t colour);
void FreeCachedBrushes(int unused);
// A tint percent carried in the pattern field of a description.
inline HBITMAP TintPattern(int percent) { return reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(percent & 0xFF)); }

// Colours and palette.
uint32_t TintColour(uint32_t colour, int percent);
uint32_t PaletteColour(int red, int green, int blue);
int InitDisplayPalette();
void SelectAppPalette(HDC dc);
int RealizeAppPalette(HWND window);
void FreeDisplayPalette();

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

enum BrushStyle : int32_t { kBrushStyleSolid = 0, kBrushStyleHollow = 1, kBrushStylePattern = 3, kBrushStyleTint = 6 };

// The shared pens (CachedPen), made on first use; those in a system colour
// follow it.
enum CachedPenIndex : int {
    kPenBlack = 20,
    kPenWhite = 21,
    kPenLightGrey = 22,
    kPenDarkGrey = 23,
    kPenGreyText = 24,       // COLOR_GRAYTEXT
    kPenButtonText = 25,     // COLOR_BTNTEXT
    kPenWindowText = 26,     // COLOR_WINDOWTEXT
    kPenShadow = 27,         // COLOR_BTNSHADOW
    kPenHighlight = 28,      // COLOR_BTNHIGHLIGHT
    kPenFace = 29,           // COLOR_BTNFACE
    kPenWindowFrame = 30,    // COLOR_WINDOWFRAME
    kPenMenuText = 31,       // COLOR_MENUTEXT
    kPenHighlightText = 32,  // COLOR_HIGHLIGHTTEXT
    kPenNull = 37,
};

// The shared brushes (CachedBrush), made on first use; those in a system
// colour follow it. Some indexes share one brush, as noted.
enum CachedBrushIndex : int {
    kBrushBlackChecker = 0,  // checker pattern, black on white
    kBrushLightGrey = 1,
    kBrushShading = 2,  // field shading: the light grey brush
    kBrushDarkGrey = 3,
    kBrushWhite = 4,
    kBrushBlack = 5,
    kBrushNone = 6,              // hollow: no record
    kBrushAppWorkspace = 7,      // COLOR_APPWORKSPACE
    kBrushWindowBackground = 8,  // COLOR_WINDOW
    kBrushFace = 9,              // COLOR_BTNFACE
    kBrushShadow = 10,           // COLOR_BTNSHADOW
    kBrushHighlight = 11,        // COLOR_BTNHIGHLIGHT
    kBrushFieldBackground = 12,  // form fields and previews: the COLOR_WINDOW brush
    kBrushScrollBar = 13,        // COLOR_SCROLLBAR, or a face checker where it would not show
    kBrushWindowColour = 14,     // the COLOR_WINDOW brush
    kBrushOwnFace = 15,          // COLOR_BTNFACE, a brush of its own
    kBrushWindowFrame = 16,      // COLOR_WINDOWFRAME
    kBrushWindowText = 17,       // COLOR_WINDOWTEXT
    kBrushActiveCaption = 18,    // COLOR_ACTIVECAPTION
    kBrushInactiveCaption = 19,  // COLOR_INACTIVECAPTION
    kBrushMenu = 33,             // COLOR_MENU
    kBrushSelection = 34,        // COLOR_HIGHLIGHT
    kBrushFaceChecker = 35,      // checker pattern, COLOR_BTNFACE on COLOR_BTNHIGHLIGHT
    kBrushOwnWindowText = 36,    // COLOR_WINDOWTEXT, a brush of its own
    kBrushDottedBand = 38,       // black on white
    kBrushRedDiagonals = 39,     // red on black
    kBrushBlueDiagonals = 40,    // blue on black
    kBrushOpenDiagonals = 41,    // black on white
    kBrushWindowChecker = 42,    // checker pattern on COLOR_WINDOW
};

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

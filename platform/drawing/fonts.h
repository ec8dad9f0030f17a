// Fonts realised for drawing: platform fonts for the normal size and for
// small capitals, with metrics and character widths in logical units.
#pragma once
#include <cstdint>

#include "wince/api/gdi.h"

struct DrawingContext;

// Attribute bits of a font description.
constexpr uint16_t kFontWeightMask = 0x000F;  // weight / 100
constexpr uint16_t kFontUnderline = 0x0010;
constexpr uint16_t kFontWordsUnderline = 0x0020;
constexpr uint16_t kFontDoubleUnderline = 0x0040;
constexpr uint16_t kFontItalic = 0x0080;
constexpr uint16_t kFontCapitals = 0x0200;
constexpr uint16_t kFontStrikeOut = 0x0800;
constexpr int kFontFamilyShift = 13;  // platform family / 16 in bits 13-15

struct FontSpec {
    int16_t height;  // em height in the logical units of the creating context
    uint16_t attributes;
    uint8_t spacing;  // 50 = none
    uint8_t width;    // 50 = normal
    uint8_t charSet;
    uint8_t flags;
    uint16_t smallCapsSize;  // per cent of the normal height; 0 = none
    char faceName[32];
};

struct FontMetrics {
    uint16_t height;
    uint16_t ascent;
    uint16_t internalLeading;
    uint16_t externalLeading;
    uint16_t averageWidth;
    uint16_t maximumWidth;
    uint16_t firstChar;
    uint16_t charCount;
    uint16_t defaultChar;
    uint16_t breakChar;
    uint16_t aspectX;
    uint16_t aspectY;
    uint16_t attributes;
    uint16_t reserved100;     // bytes 0 and 100
    uint16_t charSetAndKind;  // low byte character set, high byte kind (5 outline, 4 vector, 8 device, combined)
    uint16_t zero;
    uint16_t ascent2;
    uint16_t maximumWidth2;
    uint16_t ascentMinusHeight;
};

struct FontRealisation {
    HFONT handle;
    int32_t logicalHeight;  // 0: selected as it is, at its device size
    int32_t logicalWidth;   // 0: the font's own
    int32_t deviceHeight;   // what the handle was built for
    int32_t turns;
};

struct FontRecord {
    LOGFONTW logFont;  // as last used to build a handle
    FontRealisation normal;
    int32_t normalFirst, normalCount, normalOverhang;
    FontRealisation small;  // handle NULL without small capitals
    int32_t smallFirst, smallCount, smallOverhang;
    uint8_t flags;
    DrawingContext* referenceContext;
    DrawingContext* metricsContext;
    DrawingContext* widthsContext;
    uint16_t attributes;
    uint8_t spacing;
    FontMetrics metrics;
    FontRecord* next;
    FontRecord* previous;
    int32_t* widthTable;
    int32_t* drawingWidthTable;  // first entry -1 until measured
};

FontRecord* CreateFontRecord(DrawingContext* context, const FontSpec* spec);
int SelectFontRecord(DrawingContext* context, FontRecord* font, int realisation);
FontRecord* SetCurrentFont(DrawingContext* context, FontRecord* font);
void FreeFontRecord(FontRecord* font);
void FreeAllFontRecords();
int CreateStockFontRecord();
void FreeStockFontRecord();
FontRecord* GetStockFontRecord(int index);
FontRecord* CreateDefaultFontRecord();
void ForgetContextInFonts(DrawingContext* context);
int GetFontMetrics(DrawingContext* context, FontRecord* font, FontMetrics* out);
int32_t* BuildCharWidthTable(DrawingContext* context, FontRecord* font, int unused, int useCache);
void GetCharWidths(DrawingContext* context, HDC dc, int first, int count, int overhang, int32_t* out);

typedef int (*FontEnumCallback)(const FontSpec* spec, const FontMetrics* metrics, DWORD fontType, void* user);
void EnumerateFonts(DrawingContext* context, const char* family, FontEnumCallback callback, void* user);
// The enumeration callback that builds the application's font list.
int AddFontRecord(const FontSpec* spec, const FontMetrics* metrics, DWORD fontType = 0, void* user = nullptr);
// Frees the application's font list.
void FreeAppFontList();

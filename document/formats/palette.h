// The colour palette: built-in colours (indexes below 512) and the selected
// document's own colours (512 on).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct BrushRecord;
struct Shading;
struct Border;
struct FieldTable;

constexpr int kUserColourBase = 512;
constexpr int kPaletteNameSize = 20;  // at most 19 characters
constexpr uint16_t kColourModelRgb = 1;
constexpr uint16_t kColourModelCmyk = 2;
constexpr uint16_t kColourModelHsv = 3;

struct PaletteEntry {
    char name[kPaletteNameSize];
    uint16_t model;
    // RGB: red, green, blue, unused; CMYK: cyan, magenta, yellow, black;
    // HSV: hue as u16 (little-endian), saturation, value.
    uint8_t components[4];
    BrushRecord* brush;
};

int LoadBuiltinPalette();
// The built-in colours take their names anew from the resource file (of
// another interface language); colours and brushes stay. 1, or 0 when the
// list cannot be read.
int RenameBuiltinPalette();
void FreeBuiltinPalette();
int SelectDocumentPalette(Document* document);
Document* FreeDocumentColours(Document* document);
void FreePaletteEntries(PaletteEntry* entries, int count);
const PaletteEntry* GetPaletteEntry(const void* unused, int index);
COLORREF GetPaletteColor(const void* unused, int index);
BrushRecord* GetPaletteBrush(const void* unused, int index);
int FindPaletteColor(const void* unused, const char* name);
int IsBuiltinColorIndex(int index);
uint16_t GetBuiltinColorCount();
int PaletteOrdinalOfIndex(int index);
int PaletteIndexFromOrdinal(int ordinal);
int16_t AddPaletteColor(uint16_t model, const uint8_t* components, char* name);
// Gives the entry a solid brush of its colour.
void MakePaletteEntryBrush(PaletteEntry* entry);
// The selected user colour table (NULL when there is none) and its count.
PaletteEntry* GetUserColorTable(int32_t* count);
// Makes entries (a MemAlloc block, or NULL with count 0) the selected user
// colour table; the table it had is not freed.
void ReplaceUserColorTable(PaletteEntry* entries, int32_t count);
COLORREF ColourModelToRgb(const uint8_t* components, uint16_t model);
int MapColorIndex(Document* source, Document* target, int index);
void MapShadingColors(Document* source, Document* target, Shading* shading);
void MapBorderColors(Document* source, Document* target, Border* borders, int count);
void MapFourBorderColors(Document* source, Document* target, Border* borders);

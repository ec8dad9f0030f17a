// Fonts sized to fill a cell of the symbol dialogs: the height requested is
// stepped until the realised height comes within two units of the cell.
#pragma once
#include <cstdint>

struct DrawingContext;
struct FontRecord;
struct FontSpec;

// The spec's face and attributes at the height that fits; when the heights
// jump over the cell, the font just too big. NULL when none can be made.
FontRecord* MakeFittedFont(DrawingContext* context, FontSpec* spec, int32_t cellHeight);
// A font of that name fitted to the cell, with the family and character set
// the installed font of exactly that name has.
FontRecord* MakeSymbolFont(DrawingContext* context, const char* name, int32_t cellHeight);

// The live sample of the character dialogs and the point sizes they offer
// for a font.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CharFormat;
struct Document;
struct DocumentView;
struct DrawItemRecord;
struct FieldRecord;
struct FontEntry;

constexpr int kSampleTextSize = 60;
constexpr int kSampleDrawnLength = 29;

// The view's selected text, or a row of letters when there is none.
void GetCharacterSampleText(const DocumentView* view, char* buffer, int32_t size);
// The entry of the installed font of that name (case ignored): its own
// spelling and properties; a font not installed keeps the name given and
// properties 0.
void MatchSystemFontName(const char* name, FontEntry* out);
// Draws the format framed on the document's background. A format without a
// size is drawn at 12 points; the format itself is not changed.
void DrawCharacterSample(HWND window, Document* document, const CharFormat* format, const char* fontName,
                         const DrawItemRecord* request, const char* sample);
// Fills the size combobox with the standard sizes the font can take (none
// for a device font) and shows tenths (a size in tenths of a point, 0 shows
// nothing). selectInList: only an entry the list holds is selected.
void RefillFontSizeCombo(HWND dialog, int comboId, const char* fontName, int32_t tenths, int selectInList);
// The same for a field-table dialog: the name is the text of the font
// record, the size the value of the size record.
void FillFontSizeField(FieldRecord* records, HWND dialog, int32_t fontRecord, int32_t sizeRecord);

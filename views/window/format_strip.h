// The format strip: its style, font and size lists filled for the active
// document, its controls following the format at the cursor, and the
// commands picked or typed there.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CharFormat;
struct Document;
struct DocumentView;
struct TextFlow;

// Set after a font or printer change and when a view becomes active: the
// next idle step refills the lists.
int& FontListsStale();
// Bit 0: the next toolbar sync updates every control, changed or not.
int& FormatControlsForceMask();

// The standard sizes of the size list, in points.
constexpr int kStandardSizeCount = 18;
extern const int kStandardSizes[kStandardSizeCount];

void RefreshFormatControls(Document* document, DocumentView* view);
void FillParagraphStyleList(Document* document);
// A length in document units; a negative size counts as 10 points.
int PointsToUnits(int points);
int RefreshViewLists(DocumentView* view, int fill);
// The size typed in the size list in tenths of a point: digits with at most
// one decimal after '.' or ','; -1 when it does not read as such.
int ReadTenthsOfPoint(const char* text);

// The controls of the format strip follow the format: each only when its
// value changed or bit 0 of the force mask asks for all.
void SyncFormatToolbar(Document* document, const CharFormat* format);
// The view's format becomes the selection's, and the strip follows it.
void SyncCharFormatControls(Document* document, DocumentView* view);
// The style list shows the style of the cursor's paragraph.
void SyncParaFormatControls(Document* document, DocumentView* view);
// A name of the font list: a font, else a character style, else a new font.
int ApplyFontOrCharStyleName(TextFlow* flow, DocumentView* view, const char* name);
// An entry of the colour lists at list position index becomes the text
// colour, or the background (the no-colour entry removes it). A name the
// palette lacks lets the user define the colour; cancelled takes the colour
// at the list position. 0 when none results.
int ApplyColourByName(TextFlow* flow, DocumentView* view, int index, const char* name);
int ApplyBackgroundByName(TextFlow* flow, DocumentView* view, int index, const char* name);

int FormatStripCommand(TextFlow* flow, DocumentView* view, int command, LPARAM text);

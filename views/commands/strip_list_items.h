// The owner-drawn lists of the control strips as the view draws them: the
// font list with the icons of styles and fonts, in their own faces, and the
// two colour lists.
#pragma once
#include "wince/api/types.h"

struct Document;
struct DrawItemRecord;
struct MeasureItemRecord;

// Entries shown in their own face are at least this high.
constexpr int kFaceEntryHeight = 18;

// The point size of an entry shown in its own face, by the entry's height in pixels.
int FontEntryPoints(int height);
// Draws an entry of a font list: of the format strip (document given, the
// owner is the strip) or of a dialog (document NULL, the owner the dialog). 1.
int DrawFontListItem(HWND owner, const DrawItemRecord* item, Document* document);
// The draw request of a strip's list entry: 1 when the list is one of the view's.
int DrawStripListItem(Document* document, const DrawItemRecord* item);
// The measure request of a strip's list entry.
void MeasureStripListItem(MeasureItemRecord* item);

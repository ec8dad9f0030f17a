// The bullets-and-numbering dialog: edits one numbering format for the
// selected paragraphs, offering six built-in bullet shapes, the six user
// bullet symbols and the numbering styles with their texts.
#pragma once
#include <cstdint>

#include "document/numbering/numbering_fields.h"
#include "wince/api/types.h"

struct DocumentView;
struct DrawingContext;
struct DrawItemRecord;
struct FieldRecord;
struct FontRecord;
struct NumberingFormat;

// What one run of the dialog works on.
struct NumberingDialog {
    Document* document;
    NumberingFields fields;                   // the selected item, the working formats and slots
    FontRecord* slotFonts[kBulletSlotCount];  // previews, made when first drawn
    int32_t rememberedStyle;                  // the style the start value is written in
};

// Runs the dialog on a working copy of the selection's format and writes the
// result into it (kind 0: the paragraphs keep their kinds); 0 after Cancel or
// when a format cannot be interned.
int RunNumberingDialog(HWND owner, DocumentView* view, NumberingFormat* format);
LRESULT NumberingDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM extra);
// The OK check: bullet size, indent and label offset; a fault is shown and
// its control focused. 1 when every value may be taken.
int CheckNumberingFields(HWND dialog, FieldRecord* table);
// Draws one of the items 13 to 24: a built-in shape or a symbol slot.
void DrawBulletChoice(NumberingDialog* data, FieldRecord* table, const DrawItemRecord* item);
// The preview font of a slot whose text height comes nearest to height.
FontRecord* MakeSlotFont(NumberingDialog* data, FieldRecord* table, int slot, DrawingContext* context, int32_t height);
// Shows n (below 1 as 1) in the numbering style in the start-value field.
void ShowStartValue(FieldRecord* table, int32_t style, int32_t n);
// The numbering of the view's selected paragraphs edited in the dialog and
// applied to them; 1 when applied, 0 after Cancel or on failure.
int NumberingCommand(HWND owner, DocumentView* view);

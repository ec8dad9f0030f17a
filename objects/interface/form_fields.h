// Check boxes and drop-down fields: made with their tools on a page or at the
// cursor in the text, measured from their character format, edited in their
// sheets and copied into other documents. The third list kind is made and
// kept, but never measured, drawn or edited.
#pragma once
#include <cstddef>
#include <cstdint>

struct BrushRecord;
struct Document;
struct DocObject;
struct DocumentView;
struct DrawingContext;
struct FontRecord;

// MeasureFormField modes: only the font and colours; measured for the
// screen; measured for paper.
constexpr int kFieldLookOnly = 0;
constexpr int kFieldMeasureScreen = 1;
constexpr int kFieldMeasurePrinting = 2;

// A field's font and colours, current in the context it was measured in.
struct FormFieldLook {
    FontRecord* font;
    FontRecord* previousFont;  // current before; ReleaseFormFieldLook makes it current again
    BrushRecord* background;   // the format's background colour, NULL for none
    uint32_t textColour;
    int32_t height, ascent, leading;  // of the font, in the context's units
};

// A field drawn with tool 20 (check box), 21 (drop-down) or 22 (the third
// list kind) in the finished rubber band; 1, or 0 when cancelled or failed.
int InsertFormFieldObject(Document* document, DocumentView* view, int tool);
// A new field of the kind in the rectangle (left, top, right, bottom) on
// the page (negative: in the text): check boxes and drop-downs are measured,
// named and set up in their sheet. NULL when the sheet was cancelled or the
// field cannot be made or placed.
DocObject* CreateFormFieldObject(Document* document, DocumentView* view, int kind, const int16_t rectangle[4],
                                 int32_t page);
// Commands 6030 and 6032: a new check box or drop-down at the cursor,
// anchored in the text with one undo step; 1 or 0.
int InsertCheckBoxField(DocumentView* view, int unused);
int InsertDropDownField(DocumentView* view, int unused);

// The text of entry `index` (-1: the selected one; out of range: the first)
// within the field's entry block; "" for a field without entries. A check
// box's caption is its entry 0.
const char* GetDropDownEntry(const DocObject* field, int32_t index);
// The bytes a block of the entries needs (each with its NUL), and whether it
// fits the 16-bit size that a field keeps.
size_t DropDownBlockSize(const char* const* entries, int32_t count);
constexpr size_t kMaxDropDownBlock = 0xFFFF;

// Prepares the field's font and colours in the context, and measures the
// field (its width, height and baseline offset) in modes 1 and 2.
// charFormat -1 takes the field's own, or for a field laid out in the text
// that of its line. With `look` the font stays current for the caller, who
// ends with ReleaseFormFieldLook; without, it is released at once. 1, or 0
// when the font cannot be made (the field keeps its size).
int MeasureFormField(DrawingContext* context, Document* document, DocObject* field, int charFormat, int mode,
                     FormFieldLook* look);
void ReleaseFormFieldLook(DrawingContext* context, FormFieldLook* look);
// Measures the field for the view's screen.
void MeasureFormFieldInView(DocumentView* view, DocObject* field);

// The object properties of a check box and a drop-down: their sheets.
int EditCheckBoxField(Document* document, DocumentView* view, DocObject* field);
int EditDropDownField(Document* document, DocumentView* view, DocObject* field);

// Gives the copy of a check box or list field (a copy of the whole record
// for the target) its own caption or entries and its character format in
// the target; 1, or 0 when memory runs out (the copy then owns no block).
int CopyFormFieldParts(Document* target, Document* source, DocObject* copy);

// What a check box or drop-down field shows and the size it takes: its
// entries, and its font and colours measured from its character format.
#pragma once
#include <cstddef>
#include <cstdint>

struct BrushRecord;
struct Document;
struct DocObject;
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

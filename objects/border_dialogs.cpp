// Interim service: the borders and line dialogs as field dialogs, until the objects are built.
#include "objects/border_dialogs.h"

#include "base/memory/allocator.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "resources/resource_ids.h"

namespace {

// The records both dialogs share, then the four sides of the borders dialog.
enum LineField { kKindField, kWidthField, kColourField, kFirstSideField };
constexpr int kSideCount = 4;
constexpr int16_t kUnset = static_cast<int16_t>(0x8000);
constexpr int16_t kLargestWidth = 2400;  // two inches

Border defaultSides[kSideCount];
bool defaultSidesReady = false;

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

void Show(FieldRecord& f, int32_t value, bool set) {
    if (set)
        f.value = static_cast<int16_t>(value);
    else
        f.flags |= kFieldUndefined | kFieldUndefinedAllowed;
}

void ShowLine(FieldRecord* table, const Border& line) {
    Show(table[kKindField], line.kind, line.kind <= kBorderDouble);
    Show(table[kWidthField], line.width, line.width != kUnset);
    Show(table[kColourField], line.colour, line.colour != kUnset);
}

// The line as the user left the fields: unset where a field shows no value.
Border LineOfFields(const FieldRecord* table) {
    Border line;
    InitBordersUnset(&line, 1);
    const FieldRecord& kind = table[kKindField];
    const FieldRecord& width = table[kWidthField];
    const FieldRecord& colour = table[kColourField];
    if (!Undefined(kind) && kind.value >= kBorderNone && kind.value <= kBorderDouble)
        line.kind = static_cast<uint8_t>(kind.value);
    if (!Undefined(width) && width.value >= 0 && width.value <= kLargestWidth) line.width = width.value;
    if (!Undefined(colour) && colour.value >= 0) line.colour = colour.value;
    return line;
}

// Runs a dialog over its field table after fill; read is called when the
// user confirmed. 1 when confirmed.
template <typename Fill, typename Read>
int RunLineFields(uint32_t dialog, int fieldCount, HWND owner, Document* document, Fill fill, Read read) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, dialog, &count);
    if (!table || count < fieldCount) {
        MemFree(table);
        return 0;
    }
    SelectDocumentPalette(document);  // the colour list offers the document's colours
    fill(table);
    const int confirmed = RunFieldDialog(nullptr, dialog, owner, DefaultFieldCallback, table, count, 0) > 0;
    if (confirmed) read(table);
    MemFree(table);
    return confirmed;
}

}  // namespace

int RunLineAndColorDialog(HWND owner, Document* document, Border* line) {
    return RunLineFields(
        kDialogLineStyle, kFirstSideField, owner, document, [&](FieldRecord* table) { ShowLine(table, *line); },
        [&](const FieldRecord* table) {
            const Border change = LineOfFields(table);
            MergeBorderList(&change, line, 1);
        });
}

int RunBordersDialog(HWND owner, Document* document, Border* sides) {
    // The line shown is the common line of the sides that have one.
    Border shown;
    bool lined = false;
    for (int s = 0; s < kSideCount; ++s) {
        if (sides[s].kind != kBorderSingle && sides[s].kind != kBorderDouble) continue;
        if (!lined)
            shown = sides[s];
        else
            MarkBorderDifferences(&sides[s], &shown);
        lined = true;
    }
    if (!lined) {
        InitBorders(&shown, 1);
        shown.kind = kBorderSingle;
    }
    const auto fill = [&](FieldRecord* table) {
        ShowLine(table, shown);
        for (int s = 0; s < kSideCount; ++s)
            Show(table[kFirstSideField + s], sides[s].kind != kBorderNone, sides[s].kind <= kBorderDouble);
    };
    const auto read = [&](const FieldRecord* table) {
        const Border line = LineOfFields(table);
        for (int s = 0; s < kSideCount; ++s) {
            const FieldRecord& side = table[kFirstSideField + s];
            const bool kept = Undefined(side) || side.value < 0;  // the third state
            Border change;
            InitBordersUnset(&change, 1);
            if (!kept && side.value == 0) {
                change.kind = kBorderNone;
            } else if (!kept) {
                change = line;
                // A side that gets its first line needs a kind even when the
                // sides' kinds differed.
                if (change.kind == kBorderKindUnset && sides[s].kind == kBorderNone) change.kind = kBorderSingle;
            }
            MergeBorderList(&change, &sides[s], 1);
        }
    };
    return RunLineFields(kDialogBorders, kFirstSideField + kSideCount, owner, document, fill, read);
}

int RunParagraphBordersDialog(HWND owner, Document* document, BorderSet* set) {
    Border sides[kSideCount] = {set->top, set->bottom, set->left, set->right};
    if (!RunBordersDialog(owner, document, sides)) return 0;
    set->top = sides[0];
    set->bottom = sides[1];
    set->left = sides[2];
    set->right = sides[3];
    return 1;
}

Border* DefaultObjectBorders() {
    if (!defaultSidesReady) {
        InitBorders(defaultSides, kSideCount);
        defaultSidesReady = true;
    }
    return defaultSides;
}

// Interim service: the line dialog as a field dialog, until the objects are built.
#include "objects/border_dialogs.h"

#include "base/memory/allocator.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "resources/resource_ids.h"

namespace {

enum LineField { kKindField, kWidthField, kColourField, kLineFieldCount };
constexpr int16_t kUnset = static_cast<int16_t>(0x8000);
constexpr int16_t kLargestWidth = 2400;  // two inches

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
        kDialogLineStyle, kLineFieldCount, owner, document, [&](FieldRecord* table) { ShowLine(table, *line); },
        [&](const FieldRecord* table) {
            const Border change = LineOfFields(table);
            MergeBorderList(&change, line, 1);
        });
}

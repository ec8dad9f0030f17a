/*
 * Lets the user choose bullets or numbers for the selected paragraphs and applies the choice.
 * NumberingCommand reads the selection's numbering and RunNumberingDialog carries it through
 * NumberingFields into the field table, and back again on confirmation. Meanwhile
 * NumberingDialogEvent receives the messages: Command turns clicks and changes into record values
 * and a new type, and DrawBulletChoice paints the items. Slot fonts are made on drawing and kept
 * in the NumberingDialog until they are dropped, at the latest after the dialog has closed.
 */
#include "formatdialogs/numbering_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document_view.h"
#include "document/model/selection_range.h"
#include "document/model/text_position.h"
#include "document/numbering/number_text.h"
#include "editing/formatting/char_reading.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/selection_apply.h"
#include "formatdialogs/character_format_sheet.h"
#include "formatdialogs/symbol_dialog.h"
#include "formatdialogs/symbol_fonts.h"
#include "layout/painter/list_labels.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table.
enum NumberingField {
    // The values index the loaded table, so their order must match the records of
    // kDialogNumbering. Ten fields and twelve items make kFieldCount 22.
    kTypeField,
    kSizeField,
    kColourField,
    kIndentField,
    kOffsetField,
    kStyleField,
    kBeforeField,
    kStartField,
    kAfterField,
    kRepeatField,
    kFirstItemField,  // the twelve owner-drawn items
    kFieldCount = kFirstItemField + 12
};
constexpr int kNoneId = 10, kBulletsId = 11, kNumbersId = 12;
constexpr int kLastShapeItem = 18, kLastSlotItem = 24;
constexpr int kSizeId = 25, kColourId = 26, kIndentId = 27, kOffsetId = 28;
constexpr int kBeforeId = 29, kStyleId = 30, kStartId = 31, kAfterId = 34;
constexpr int kNumberFormatId = 33, kSymbolId = 35;
constexpr int kCodeClicked = 2, kCodeChanged = 3;
constexpr int32_t kChosenSize = 120;  // 12 points, in tenths
constexpr int32_t kSmallestItemHeight = 12;
constexpr int32_t kLargestIndent = 2400;
constexpr int32_t kUnitsPerInch = 1200;
constexpr int32_t kSlotTextTop = 4;
constexpr uint32_t kItemFocused = 0x10;  // state bit of a draw request
// Indexed by control id less kFirstShapeItem, so the order must follow the shape items.
constexpr uint16_t kShapeKinds[] = {2, 5, 3, 6, 7, 8};
constexpr int16_t kUnset16 = static_cast<int16_t>(0x8000);

bool IsSlot(int32_t item) { return item >= kFirstBulletSlotItem && item <= kLastSlotItem; }
bool IsUndefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

void SetUndefined(FieldRecord& f) { f.flags |= kFieldUndefined | kFieldUndefinedAllowed; }

// kFieldUnset is tested before the value is narrowed to the record's 16 bits. ValueOf turns the
// undefined flag back into kFieldUnset, so a setting without a value survives the way through the
// table.
void SetValue(FieldRecord& f, int32_t value) {
    if (value == kFieldUnset) {
        SetUndefined(f);
        return;
    }
    f.value = static_cast<int16_t>(value);
    f.flags &= ~kFieldUndefined;
    f.flags |= kFieldRefresh;
}

int32_t ValueOf(const FieldRecord& f) { return IsUndefined(f) ? kFieldUnset : f.value; }

// A text that begins with kUnsetText stands for no value, and TextOf writes that mark back. Here
// decimals is the size of the buffer and must be at least 1: with 8, at most 7 characters and the
// closing zero are kept.
void SetText(FieldRecord& f, const char* text) {
    if (text[0] == kUnsetText) {
        f.text[0] = 0;
        SetUndefined(f);
        return;
    }
    std::strncpy(f.text, text, f.decimals);
    f.text[f.decimals - 1] = 0;
    f.flags |= kFieldRefresh;
}

// The output must have room for kNumberingAffixSize characters; longer text is cut to fit.
void TextOf(const FieldRecord& f, char* out) {
    if (IsUndefined(f)) {
        out[0] = kUnsetText;
        out[1] = 0;
        return;
    }
    std::strncpy(out, f.text, kNumberingAffixSize);
    out[kNumberingAffixSize - 1] = 0;
}

void FieldsToTable(const NumberingFields& n, FieldRecord* t) {
    SetValue(t[kTypeField], n.type);
    SetValue(t[kSizeField], n.size);
    SetValue(t[kColourField], n.colour);
    SetValue(t[kIndentField], n.indent);
    SetValue(t[kOffsetField], n.offset);
    SetValue(t[kStyleField], n.style);
    SetValue(t[kRepeatField], n.repeat);
    SetText(t[kBeforeField], n.before);
    SetText(t[kStartField], n.start);
    SetText(t[kAfterField], n.after);
}

void TableToFields(const FieldRecord* t, NumberingFields* n) {
    n->type = ValueOf(t[kTypeField]);
    n->size = ValueOf(t[kSizeField]);
    n->colour = ValueOf(t[kColourField]);
    n->indent = ValueOf(t[kIndentField]);
    n->offset = ValueOf(t[kOffsetField]);
    n->style = ValueOf(t[kStyleField]);
    n->repeat = ValueOf(t[kRepeatField]);
    TextOf(t[kBeforeField], n->before);
    TextOf(t[kStartField], n->start);
    TextOf(t[kAfterField], n->after);
}

void RepaintItems(HWND dialog) {
    for (int id = kFirstShapeItem; id <= kLastSlotItem; id++) InvalidateItem(dialog, id, nullptr);
}

void DropSlotFont(NumberingDialog* d, int slot) {
    FreeFontRecord(d->slotFonts[slot]);
    d->slotFonts[slot] = nullptr;
}

// Both the old and the new choice are repainted, because the frame's thickness shows which item is
// chosen. Numbers below kFirstShapeItem stand for no item and have nothing to repaint.
void SelectItem(NumberingDialog* d, HWND dialog, int32_t item) {
    const int32_t previous = d->fields.item;
    d->fields.item = item;
    if (previous >= kFirstShapeItem) InvalidateItem(dialog, previous, nullptr);
    if (item >= kFirstShapeItem) InvalidateItem(dialog, item, nullptr);
}

// The start text read in one style and shown in another.
void RestyleStart(HWND dialog, FieldRecord* table, int32_t from, int32_t to) {
    // The control is read first, as the record may not yet hold what was typed. A text that means
    // 3 in the old style gives n = 3, which is then written in the new style. An unset style is
    // read as style 0.
    ReadField(dialog, &table[kStartField], 0);
    const int16_t n = ParseStyledNumber(table[kStartField].text, static_cast<int16_t>(from == kFieldUnset ? 0 : from));
    ShowStartValue(table, to, n);
}

void ChooseSymbol(NumberingDialog* d, HWND dialog) {
    if (!IsSlot(d->fields.item)) return;
    const int slot = d->fields.item - kFirstBulletSlotItem;
    // The symbol dialog works on a copy, so its outcome can be compared with the slot, and an
    // unchanged symbol keeps its font.
    BulletSymbol symbol = d->fields.slots.slots[slot];
    RunSymbolDialog(dialog, d->document, symbol.font, &symbol.character);
    if (symbol.character == d->fields.slots.slots[slot].character &&
        std::strcmp(symbol.font, d->fields.slots.slots[slot].font) == 0)
        return;
    SetBulletSlotSymbol(&d->fields.slots, slot, symbol.character, symbol.font);
    // The kept font was made for the former symbol's font name; once it is dropped, the next
    // drawing makes a fitting one.
    DropSlotFont(d, slot);
    InvalidateItem(dialog, d->fields.item, nullptr);
}

// A WM_COMMAND of the dialog's own controls; the new type, or 0 when the
// type stays.
int32_t Command(NumberingDialog* d, FieldRecord* table, HWND dialog, int id, int code) {
    NumberingFields& n = d->fields;
    if (code == kCodeClicked) {
        if (id == kBulletsId) {
            // Bullets and numbers each carry a colour but share one field, which takes the colour
            // of the type being chosen.
            if (n.bullet.colour != kUnset16) SetValue(table[kColourField], n.bullet.colour);
            RepaintItems(dialog);
            // Bullets need an item to stand for them, so the first shape is chosen, at 12 points,
            // when there is none yet.
            if (n.item == kNoBulletItem) {
                SelectItem(d, dialog, kFirstShapeItem);
                SetValue(table[kSizeField], kChosenSize);
            }
            return kNumberingTypeBullets;
        }
        if (id == kNoneId) {
            RepaintItems(dialog);
            return kNumberingTypeNone;
        }
        if (id == kNumbersId) {
            RepaintItems(dialog);
            if (n.number.colour != kUnset16) SetValue(table[kColourField], n.number.colour);
            // Numbers need a definite style, so a mixed one becomes style 0. The start text is
            // still parsed in the remembered style, the one it was written in.
            const int32_t style = IsUndefined(table[kStyleField]) ? 0 : table[kStyleField].value;
            SetValue(table[kStyleField], style);
            RestyleStart(dialog, table, d->rememberedStyle, style);
            d->rememberedStyle = style;
            return kNumberingTypeNumbers;
        }
        if (id >= kFirstShapeItem && id <= kLastShapeItem) {
            SelectItem(d, dialog, id);
            return kNumberingTypeBullets;
        }
        if (IsSlot(id)) {
            // The first click on a slot selects it; a click on the slot already selected opens the
            // symbol dialog.
            if (id == n.item) {
                ChooseSymbol(d, dialog);
            } else {
                SelectItem(d, dialog, id);
                if (IsUndefined(table[kSizeField])) SetValue(table[kSizeField], kChosenSize);
                DropSlotFont(d, id - kFirstBulletSlotItem);
            }
            return kNumberingTypeBullets;
        }
        if (id == kSymbolId) {
            ChooseSymbol(d, dialog);
            return 0;
        }
        if (id == kNumberFormatId) {
            // The sheet edits the number format in place, so the former colour is kept to notice a
            // change. A new one is passed to the field and to the bullets, which keeps all three
            // alike.
            const int16_t colour = n.number.colour;
            RunCharacterFormatSheet(dialog, d->document, nullptr, &n.number, nullptr, 0,
                                    kCharacterSheetFontAndPosition);
            if (n.number.colour != colour) {
                SetValue(table[kColourField], n.number.colour);
                n.bullet.colour = n.number.colour;
                RepaintItems(dialog);
            }
            return kNumberingTypeNumbers;
        }
        return 0;
    }
    if (code != kCodeChanged) return 0;
    switch (id) {
        case kSizeId:
            return kNumberingTypeBullets;
        case kColourId:
            // The one colour field serves both types, so its value goes into both formats.
            n.bullet.colour = n.number.colour = static_cast<int16_t>(ValueOf(table[kColourField]));
            RepaintItems(dialog);
            return 0;
        case kStyleId: {
            // The record already holds the new style, so the one the start text is written in can
            // only come from rememberedStyle. It must be updated after RestyleStart, not before.
            const int32_t style = ValueOf(table[kStyleField]);
            RestyleStart(dialog, table, d->rememberedStyle, style);
            d->rememberedStyle = style;
            return kNumberingTypeNumbers;
        }
        // Editing a text that belongs to numbers switches the type to numbers, just as a new size
        // switches it to bullets.
        case kBeforeId:
        case kStartId:
        case kAfterId:
            return kNumberingTypeNumbers;
        default:
            return 0;
    }
}

}  // namespace

// Writes n in the given style into the start record and clears its undefined flag, so the field
// shows a value even if it had none. An unset style counts as 0.
void ShowStartValue(FieldRecord* table, int32_t style, int32_t n) {
    FieldRecord& start = table[kStartField];
    FormatStyledNumber(n, static_cast<int16_t>(style == kFieldUnset ? 0 : style), start.text, start.decimals);
    start.flags &= ~kFieldUndefined;
    start.flags |= kFieldRefresh;
}

int CheckNumberingFields(HWND dialog, FieldRecord* table) {
    NumberingFields n = {};
    TableToFields(table, &n);
    // Without numbering the other settings do not matter and are not checked.
    if (n.type == kNumberingTypeNone) return 1;
    // The fault is found once but reported in turn: bullet size first, then the indent, then the
    // label offset. After each message about size or offset the focus goes to the control
    // concerned.
    const int32_t fault = NumberingFieldsFault(&n);
    if (fault == kBulletSizeControl) {
        ShowFieldMessage(dialog, kTextBulletSizeRange, kTextCheckCaption, MB_ICONSTOP);
        FocusItem(dialog, kSizeId);
        return 0;
    }
    const FieldRecord& indent = table[kIndentField];
    // A nonzero answer means the indent was refused. An unset indent is checked as 0, which lies
    // within the range; the upper limit is 2400 / 1200 = 2 inches. The record's flags travel in
    // the upper 16 bits, above its options.
    if (CheckMeasurementRange(dialog, nullptr, kIndentId, kTextListIndentRange, kTextGeneralErrorCaption, 0,
                              kLargestIndent, n.indent == kFieldUnset ? 0 : n.indent, kUnitsPerInch, 0,
                              indent.options | static_cast<uint32_t>(indent.flags) << 16, 1))
        return 0;
    if (fault == kLabelOffsetControl) {
        ShowFieldMessage(dialog, kTextLabelOffsetRange, kTextCheckCaption, MB_ICONSTOP);
        FocusItem(dialog, kOffsetId);
        return 0;
    }
    return 1;
}

// Makes the font for a slot's symbol and keeps it in slotFonts. The slot must be empty, because
// the pointer is replaced without freeing a former font. The result may be null, which the drawing
// code allows for.
FontRecord* MakeSlotFont(NumberingDialog* d, FieldRecord*, int slot, DrawingContext* context, int32_t height) {
    FontEntry entry = {};
    ResolveFontName(&entry, d->fields.slots.slots[slot].font);
    FontSpec spec = {};
    spec.spacing = spec.width = 50;
    std::strncpy(spec.faceName, entry.name, sizeof spec.faceName - 1);
    d->slotFonts[slot] = MakeFittedFont(context, &spec, height);
    return d->slotFonts[slot];
}

void DrawBulletChoice(NumberingDialog* d, FieldRecord* table, const DrawItemRecord* item) {
    DrawingContext* context = item->context;
    const RECT& r = item->rect;
    const int id = static_cast<int>(item->controlId);
    FillDocumentBackground(context, &r, d->document);
    // The chosen item gets a frame 2 thick, the others 1.
    const int32_t state = id == d->fields.item ? 2 : 1;
    const int colour = d->fields.bullet.colour == kUnset16 ? 0 : d->fields.bullet.colour;
    const int32_t height = r.bottom - r.top;
    if (IsSlot(id)) {
        const int slot = id - kFirstBulletSlotItem;
        // The font is made at the first drawing, fitted to the item's height less 8: an item 24
        // high asks for 16.
        FontRecord* font = d->slotFonts[slot] ? d->slotFonts[slot] : MakeSlotFont(d, table, slot, context, height - 8);
        if (font) {
            FontRecord* previous = SetCurrentFont(context, font);
            const uint32_t text = SetContextTextColour(context, GetPaletteColor(nullptr, colour));
            const char character = static_cast<char>(d->fields.slots.slots[slot].character);
            int32_t width = 0, textHeight = 0;
            MeasureText(context, &character, 1, &width, &textHeight);
            // Centres the character: between 10 and 40 a width of 12 starts at (50 - 12) / 2 = 19,
            // which leaves 9 on each side.
            DrawFormattedText(context, (r.left + r.right - width) / 2, r.top + kSlotTextTop, ETO_CLIPPED, &r,
                              &character, 1, nullptr, 0);
            // The former colour and font are put back, so the context does not go on using a font
            // that DropSlotFont may free.
            SetContextTextColour(context, text);
            SetCurrentFont(context, previous);
        }
    } else {
        // An item 24 high gets a shape of (24 - 8) / 2 = 8, centred across the item.
        const int32_t size = (height - 8) / 2;
        DrawBulletShape(d->document, context, kShapeKinds[id - kFirstShapeItem], size, size,
                        (r.left + r.right - size) / 2, r.top, r.bottom, colour);
    }
    FrameRectangle(context, r.left, r.top, r.right, r.bottom, state, state, CachedBrush(kBrushBlack));
    if (item->state & kItemFocused) {
        const RECT focus = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        DrawFocusRectangle(context, &focus);
    }
}

LRESULT NumberingDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM extra) {
    // The pointer is the one RunNumberingDialog passed when it started the dialog, so that
    // structure must live as long as the dialog runs.
    auto* d = reinterpret_cast<NumberingDialog*>(extra);
    switch (message) {
        case kFieldDrawRequest: {
            const auto* item = reinterpret_cast<const DrawItemRecord*>(lParam);
            const int id = item ? static_cast<int>(item->controlId) : 0;
            if (id >= kFirstShapeItem && id <= kLastSlotItem) DrawBulletChoice(d, table, item);
            return 1;
        }
        case kFieldMeasureRequest: {
            auto* item = reinterpret_cast<MeasureItemRecord*>(lParam);
            if (item && item->height < kSmallestItemHeight) item->height = kSmallestItemHeight;
            return 1;
        }
        case kFieldsWritten:
            // Remembered once the fields are written, so the first change of style knows how the
            // start text is to be read.
            d->rememberedStyle = ValueOf(table[kStyleField]);
            EnableItem(dialog, kSymbolId, IsSlot(d->fields.item));
            return 0;
        case WM_COMMAND:
            break;
        default:
            return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    }
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Confirming depends on the check, whose 0 holds the dialog open at the faulty field;
    // cancelling passes unchecked.
    if (id == 1) return CheckNumberingFields(dialog, table);
    if (id == 2) return 1;
    const int32_t type = Command(d, table, dialog, id, code);
    // Since 0 means that the type stays, every type constant Command returns, none included, has
    // to differ from 0.
    if (type) SetValue(table[kTypeField], type);
    EnableItem(dialog, kSymbolId, IsSlot(d->fields.item));
    return 1;  // the controls follow the records
}

int RunNumberingDialog(HWND owner, DocumentView* view, NumberingFormat* format) {
    Document* document = view->document;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogNumbering, &count);
    // A table with fewer records than the enum names would be indexed past its end, so it is given
    // up.
    if (!table || count < kFieldCount) {
        MemFree(table);
        return 0;
    }
    TextPosition start = {}, end = {};
    GetSelectionRange(view, &start, &end);
    CharFormat selection = {};
    // Both ends are the start position, so the character format comes from one place and not from
    // the whole selection.
    GetRangeCharFormat(document, &start, &start, &selection, 1);
    NumberingDialog d = {};
    d.document = document;
    SelectDocumentPalette(document);  // the colour list offers the document's colours
    NumberingFieldsFromFormat(document, &selection, format, &d.fields);
    FieldsToTable(d.fields, table);
    int result = 0;
    // Only a result above 0 counts as confirmed; otherwise the caller's format stays untouched and
    // 0 is returned.
    if (RunFieldDialog(nullptr, kDialogNumbering, owner, NumberingDialogEvent, table, count,
                       reinterpret_cast<LPARAM>(&d)) > 0) {
        TableToFields(table, &d.fields);
        result = NumberingFormatFromFields(document, &d.fields, format);
    }
    // The fonts are freed after the dialog has closed, when no draw request can use them, whether
    // it was confirmed or not.
    for (int slot = 0; slot < kBulletSlotCount; slot++) DropSlotFont(&d, slot);
    MemFree(table);
    return result;
}

int NumberingCommand(HWND owner, DocumentView* view) {
    TextPosition start = {}, end = {};
    GetSelectionRange(view, &start, &end);
    NumberingFormat format = {};
    // Without a paragraph at the start, or numbering that can be read, there is nothing to edit
    // and no dialog appears.
    if (!start.paragraph || !GetRangeNumbering(view->document, start.paragraph, &end, &format)) return 0;
    if (!RunNumberingDialog(owner, view, &format)) return 0;
    ParaFormat change = {};
    InitParaFormatChange(&change);
    ParagraphChangeParts parts = {};
    // The numbering travels in parts beside the paragraph change. It is passed by pointer, so the
    // local format has to live until the change has been applied.
    parts.numberingChange = &format;
    return ApplyParaFormatToSelection(view, &change, &parts);
}

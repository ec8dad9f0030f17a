/*
 * Runs the dialog for a drop cap and keeps the result in the ParagraphDialogState as two blocks, a
 * paragraph record and a character format. RunDropCapDialog has TakeBlocks make them, fills the
 * field table from the record and runs the dialog, during which DropCapEvent handles the size box
 * and the character button. On confirmation the fields go back into the blocks. The character
 * button changes its block at once, so a cancel restores that one from a copy.
 */
#include "formatdialogs/drop_cap_dialog.h"

#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/character_format_sheet.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/paragraph_dialog.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The last four fields stand in the order of the values Distances reaches, as both are indexed
// together. Everything after kOnField is enabled and disabled with it.
enum DropCapField { kOnField, kSizeField, kOffsetField, kRaiseField, kDistanceField, kDepthField, kDropCapFieldCount };
constexpr int kOnId = 10, kSizeId = 16, kCharacterId = 26, kOkId = 1;
constexpr int kCodeClicked = 2;
constexpr int kStandardSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 30, 36, 48, 64, 72};
constexpr uint32_t kStopBox = 16;

constexpr uint16_t kOnRecord[] = {kOnField};
constexpr uint32_t kOnMask[] = {kDropInitialOn};
constexpr int16_t kOnShift[] = {0};
constexpr uint32_t kOnMixed[] = {kDropInitialUnset};
constexpr FieldBitsMap kOnMap = {kOnRecord, kOnMask, kOnShift, kOnMixed, 1};

struct DropCapDialog {
    Document* document;
    ParagraphDialogState* state;
};

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// The four distances are used as an array that starts at before, so they must stay adjacent
// int16_t members in this order.
int16_t* Distances(ParagraphBaseFormat* record) { return &record->before; }

// The blocks the state keeps, made the first time from the paragraphs' drop cap.
int TakeBlocks(Document* document, ParagraphDialogState* state) {
    // Blocks from an earlier run are used again, so the dialog reopens with what was confirmed
    // before.
    if (state->dropCap && state->dropCapCharFormat) return 1;
    auto* record = static_cast<ParagraphBaseFormat*>(PoolAlloc(document->formatPool, sizeof(ParagraphBaseFormat)));
    auto* chars = static_cast<CharFormat*>(PoolAlloc(document->formatPool, sizeof(CharFormat)));
    // Both or neither: a half-made pair is given back and the state stays as it was.
    if (!record || !chars) {
        if (record) PoolFree(record);
        if (chars) PoolFree(chars);
        return 0;
    }
    const int16_t index = state->formatCopy.dropInitial;
    const bool one = state->kind != kParagraphDialogSearch && index >= 0 && index < document->dropCaps.count;
    if (one) {
        *record = document->dropCaps.records[index];
        if (ValidCharFormat(document, record->charFormat))
            *chars = document->charFormats.records[record->charFormat];
        else
            InitCharFormatUnset(chars);
    } else {
        // Paragraphs with different drop caps, or a search format: nothing set.
        *record = {};
        record->flags = kDropInitialUnset;
        for (int i = 0; i < 4; i++) Distances(record)[i] = kUnsetWord;
        record->charFormat = kUnsetWord;
        InitCharFormatUnset(chars);
    }
    state->dropCap = record;
    state->dropCapCharFormat = chars;
    return 1;
}

void ShowSize(HWND dialog, const CharFormat* chars) {
    char text[16] = "";
    // Sizes are stored in 1200ths of an inch, with 72 points to the inch: 200 shows as 12. An
    // unset size shows as an empty box.
    if (chars->size != kUnsetWord) FormatText(text, sizeof text, "%d", MulDivRound(chars->size, 72, 1200));
    SendItemMessage(dialog, kSizeId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The size typed in points: 0 for none, -1 when it is not a number above 0.
int32_t TypedSize(HWND dialog) {
    char text[51] = "";
    SendItemMessage(dialog, kSizeId, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    if (!text[0]) return 0;
    // strtol stops at the first non-digit, so "12pt" gives 12, while "abc" gives 0 and with it a
    // result of -1.
    const long points = std::strtol(text, nullptr, 10);
    return points >= 1 && points <= 999 ? static_cast<int32_t>(points) : -1;
}

int CheckSize(HWND dialog) {
    if (TypedSize(dialog) >= 0) return 1;
    ShowMessageBox(dialog, kTextNotANumber, kTextCheckCaption, kStopBox);
    FocusItem(dialog, kSizeId);
    return 0;
}

void TakeSize(HWND dialog, CharFormat* chars) {
    const int32_t points = TypedSize(dialog);
    // 10 points become 166.67, rounded to 167, which ShowSize turns back into 10. The limit of 999
    // gives 16650, which fits int16_t.
    chars->size = points > 0 ? static_cast<int16_t>(MulDivRound(points, 1200, 72)) : kUnsetWord;
}

// Leaves out kOnField, so that the drop cap can be switched on again.
void EnableFields(FieldRecord* t, int enable) {
    for (int i = kSizeField; i < kDropCapFieldCount; i++) SetFieldEnabled(&t[i], enable);
}

LRESULT DropCapEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                     LPARAM extra) {
    auto* d = reinterpret_cast<DropCapDialog*>(extra);
    if (message == kFieldsWritten) {
        SendItemMessage(dialog, kSizeId, CBM_RESET, 0, 0);
        for (int points : kStandardSizes) {
            char text[8];
            FormatText(text, sizeof text, "%d", points);
            SendItemMessage(dialog, kSizeId, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
        }
        ShowSize(dialog, d->state->dropCapCharFormat);
        EnableItem(dialog, kCharacterId, !(table[kSizeField].flags & kFieldDisabled));
        return 0;
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Tested before the notification code, so any command with the OK id has the size checked; an
    // empty size passes.
    if (id == kOkId) return CheckSize(dialog);
    if (code != kCodeClicked) return 0;
    if (id == kOnId) {
        // An undefined switch counts as off here, unlike at the start of the dialog.
        const int on = !Undefined(table[kOnField]) && table[kOnField].value == 1;
        EnableFields(table, on);
        EnableItem(dialog, kCharacterId, on);
        return 1;
    }
    if (id == kCharacterId) {
        // The typed size goes into chars first, so that the character sheet starts from it. After
        // a confirmed sheet the box shows the size now in chars.
        if (!CheckSize(dialog)) return 0;
        CharFormat* chars = d->state->dropCapCharFormat;
        TakeSize(dialog, chars);
        if (RunCharacterFormatSheet(dialog, d->document, nullptr, chars, nullptr, 0, kCharacterSheetAllPages))
            ShowSize(dialog, chars);
        return 1;
    }
    return 0;
}

}  // namespace

int RunDropCapDialog(HWND owner, Document* document, ParagraphDialogState* state) {
    if (!document || !state || !TakeBlocks(document, state)) return 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogDropCap, &count);
    if (!table || count < kDropCapFieldCount) {
        MemFree(table);
        return 0;
    }
    ParagraphBaseFormat* record = state->dropCap;
    SetFieldsFromBits(table, record->flags, &kOnMap);
    for (int i = 0; i < 4; i++)
        SetFieldLength(&table[kOffsetField + i],
                       Distances(record)[i] == kUnsetWord ? kValueUndefined : Distances(record)[i]);
    // Paragraphs with differing drop caps keep the fields enabled, so that a distance can be set
    // without deciding on the switch.
    EnableFields(table, (record->flags & (kDropInitialOn | kDropInitialUnset)) != 0);
    DropCapDialog d = {document, state};
    ParagraphBaseFormat edited = *record;
    CharFormat chars = *state->dropCapCharFormat;
    const int code =
        RunFieldDialog(nullptr, kDialogDropCap, owner, DropCapEvent, table, count, reinterpret_cast<LPARAM>(&d));
    int result = 0;
    if (code > 0) {
        edited.flags = static_cast<uint8_t>(GetBitsFromFields(table, record->flags, &kOnMap));
        for (int i = 0; i < 4; i++) {
            // shown is the value the field was given before the dialog ran. It is worked out from
            // record, so the new values gather in edited until the loop is done.
            const int32_t shown = Distances(record)[i] == kUnsetWord ? kValueUndefined : Distances(record)[i];
            const int32_t value = GetFieldLengthKept(&table[kOffsetField + i], shown);
            Distances(&edited)[i] = static_cast<int16_t>(value == kValueUndefined ? kUnsetWord : value);
        }
        const char* size = table[kSizeField].text;
        const long points = size && size[0] ? std::strtol(size, nullptr, 10) : 0;
        // An empty box unsets the size. What the box holds at the end replaces a size taken over
        // earlier by the character button.
        state->dropCapCharFormat->size = points > 0 ? static_cast<int16_t>(MulDivRound(points, 1200, 72)) : kUnsetWord;
        *record = edited;
        result = 1;
    } else {
        // Cancelled: what the character button changed goes back too.
        *state->dropCapCharFormat = chars;
    }
    MemFree(table);
    return result;
}

/*
 * Shows the column layout of the selection in a dialog and applies what the user confirms.
 * ColumnsCommand reads the layout, RunColumnsDialog turns it into field records and back, and
 * ApplyColumnLayout writes it. Values that differ within the selection appear as empty fields and
 * stay marked as mixed unless the user fills them in. The event handler adds two worded entries
 * above the preset heights and translates them to and from height values.
 */
#include "formatdialogs/columns_dialog.h"

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/column_layout.h"
#include "document/model/document_view.h"
#include "editing/formatting/column_apply.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table.
enum ColumnsField { kCountField, kSpacingField, kHeightField, kRestartField, kNewPageField, kApplyField };
constexpr int kHeightListId = 13;
constexpr int kHeightEntryTextSize = 41;
constexpr int kSpacingPresets = 10, kHeightPresets = 11;
// Stands for a number that is mixed or does not apply.
constexpr uint16_t kNotSet = 0x8000;
// Positions in the height list after the two worded entries are inserted: the first preset, at 0
// before, is then at 2.
constexpr int kBalancedEntry = 0, kPageHeightEntry = 1, kFirstPresetEntry = 2;

// The field records point into these arrays, so the object has to outlive the dialog run.
struct ColumnsDialog {
    int16_t spacing[kSpacingPresets];
    int16_t height[kHeightPresets];
};

// Leaving the field empty is allowed only when the value was mixed to begin with.
void SetNumber(FieldRecord* f, uint16_t value) {
    if (value == kNotSet)
        f->flags |= kFieldUndefined | kFieldUndefinedAllowed;
    else
        f->value = static_cast<int16_t>(value);
}

void SetOption(FieldRecord* f, uint16_t flags, uint16_t bit, uint16_t mixedBit) {
    // The mixed bit is tested first; while it is set, the plain bit says nothing.
    if (flags & mixedBit)
        f->flags |= kFieldUndefined | kFieldUndefinedAllowed;
    else
        f->value = (flags & bit) ? 1 : 0;
}

// The reverse of SetNumber: an empty field gives kNotSet again, so a mixed value passes through
// the dialog unchanged.
uint16_t NumberOf(const FieldRecord* f) {
    return (f->flags & kFieldUndefined) ? kNotSet : static_cast<uint16_t>(f->value);
}

void TakeOption(const FieldRecord* f, ColumnLayout* layout, uint16_t bit, uint16_t mixedBit) {
    // Both bits are cleared first, so at most one is set afterwards; an unticked box leaves both
    // clear.
    layout->flags &= ~(bit | mixedBit);
    if (f->flags & kFieldUndefined)
        layout->flags |= mixedBit;
    else if (f->value > 0)
        layout->flags |= bit;
}

}  // namespace

LRESULT ColumnsDialogEvent(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM) {
    FieldRecord& height = table[kHeightField];
    if (message == kFieldsWritten) {
        // The selection must be read before the insertions below, which push the presets down by
        // two: a preset selected at 3 is found at 5.
        const int selected = static_cast<int>(SendItemMessage(dialog, kHeightListId, CBM_GETSELECTION, 0, 0));
        const uint32_t texts[] = {kTextColumnsBalanced, kTextColumnsPageHeight};
        for (int i = 0; i < 2; i++) {
            char text[kHeightEntryTextSize];
            LoadResString(nullptr, texts[i], text, sizeof text);
            SendItemMessage(dialog, kHeightListId, CBM_INSERTITEM, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
        }
        // A mixed height selects nothing. Otherwise 0 and the page-bottom value choose the worded
        // entries, and a height that matches no preset gives -1 and leaves the selection alone.
        if (!(height.flags & kFieldUndefined)) {
            int entry = selected >= 0 ? selected + kFirstPresetEntry : -1;
            if (height.value == 0) entry = kBalancedEntry;
            if (height.value == kColumnHeightToPageBottom) entry = kPageHeightEntry;
            if (entry >= 0) SendItemMessage(dialog, kHeightListId, CBM_SELECTITEM, static_cast<WPARAM>(entry), 0);
        }
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    // On OK, a height that failed to read is looked up by its list position. If it is one of the
    // worded entries, it gets its value and both flags are cleared, so that it counts as a valid
    // entry; other invalid input keeps its flag.
    if (id == 1) {
        // The two entries above the lengths are no lengths: their reading failed quietly.
        if (height.flags & kFieldInvalid) {
            const LRESULT entry = SendItemMessage(dialog, kHeightListId, CBM_GETSELECTION, 0, 0);
            if (entry == kBalancedEntry || entry == kPageHeightEntry) {
                height.value = entry == kBalancedEntry ? 0 : kColumnHeightToPageBottom;
                height.flags &= ~(kFieldInvalid | kFieldUndefined);
            }
        }
        return 1;
    }
    return id == 2 ? 1 : 0;
}

// Returns the value of the apply field, or -1 when the dialog was not confirmed or its resources
// did not load. The layout is written only after confirmation.
int RunColumnsDialog(HWND owner, Document*, ColumnLayout* layout, int code) {
    int32_t count = 0, entries = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogColumns, &count);
    // Each code has its own list of places to apply the layout to, found by adding the code to the
    // first list's id.
    void* applyList = LoadResBlock(nullptr, static_cast<uint32_t>(kListColumnsApplyForCode0 + code), &entries);
    // kApplyField is the last record used, so the table must hold more records than its index.
    if (!table || !applyList || count <= kApplyField) {
        MemFree(table);
        MemFree(applyList);
        return -1;
    }
    ColumnsDialog d = {};
    const bool metric = TheRegionalSettings()->measureUnit == kMeasureUnitCentimetre;
    // Multiplying before dividing keeps the steps from drifting: the metric spacings run 94, 189,
    // 283 up to 945, where ten steps of 94 would end at 940. The other spacings run from 120 to
    // 1200.
    for (int k = 1; k <= kSpacingPresets; k++) d.spacing[k - 1] = static_cast<int16_t>(metric ? k * 945 / 10 : k * 120);
    // The height steps are ten times the spacing steps: 945 to 10395 metric, otherwise 1200 to
    // 13200, all within 16 bits.
    for (int k = 1; k <= kHeightPresets; k++) d.height[k - 1] = static_cast<int16_t>(metric ? k * 945 : k * 1200);
    table[kSpacingField].list = d.spacing;
    table[kSpacingField].count = kSpacingPresets;
    table[kHeightField].list = d.height;
    table[kHeightField].count = kHeightPresets;
    table[kApplyField].list = applyList;
    table[kApplyField].count = static_cast<uint16_t>(entries);

    SetNumber(&table[kCountField], layout->columnCount);
    SetNumber(&table[kSpacingField], layout->spacing);
    FieldRecord& height = table[kHeightField];
    // Balancing is a flag in the layout but the value 0 in the field, so the flags are looked at
    // before the height number.
    if (layout->flags & kColumnsBalancedMixed)
        height.flags |= kFieldUndefined | kFieldUndefinedAllowed;
    else if (layout->flags & kColumnsBalanced)
        height.value = 0;
    else
        SetNumber(&height, layout->height);
    SetOption(&table[kRestartField], layout->flags, kColumnsRestartHeadings, kColumnsRestartHeadingsMixed);
    SetOption(&table[kNewPageField], layout->flags, kColumnsNewPage, kColumnsNewPageMixed);
    // The line button edits this copy of the separator.
    Border separator = layout->separator;

    int choice = -1;
    if (RunFieldDialog(nullptr, kDialogColumns, owner, ColumnsDialogEvent, table, count, reinterpret_cast<LPARAM>(&d)) >
        0) {
        layout->columnCount = NumberOf(&table[kCountField]);
        layout->spacing = NumberOf(&table[kSpacingField]);
        // Both flags are rebuilt from the field. Empty gives the mixed flag, 0 gives the balanced
        // flag, each with the height not set; 2400 gives height 2400 with both flags clear.
        layout->flags &= ~(kColumnsBalanced | kColumnsBalancedMixed);
        if (height.flags & kFieldUndefined) {
            layout->height = kNotSet;
            layout->flags |= kColumnsBalancedMixed;
        } else if (height.value == 0) {
            layout->flags |= kColumnsBalanced;
            layout->height = kNotSet;
        } else {
            layout->height = static_cast<uint16_t>(height.value);
        }
        TakeOption(&table[kRestartField], layout, kColumnsRestartHeadings, kColumnsRestartHeadingsMixed);
        TakeOption(&table[kNewPageField], layout, kColumnsNewPage, kColumnsNewPageMixed);
        layout->separator = separator;
        choice = table[kApplyField].value;
    }
    // The apply record points to this list and height refers into the table, so both are freed
    // only after the last value has been read.
    MemFree(applyList);
    MemFree(table);
    return choice;
}

int ColumnsCommand(HWND owner, int, DocumentView* view) {
    ColumnLayout layout = {};
    const int code = ReadSelectionColumnLayout(view, &layout);
    if (code < 0) return 0;
    const int choice = RunColumnsDialog(owner, view->document, &layout, code);
    // Covers a cancelled dialog as well as one that could not be loaded; the document is not
    // touched in either case.
    if (choice < 0) return 0;
    // The choice comes from the list belonging to this code, so the two must be passed on
    // together.
    return ApplyColumnLayout(view, &layout, code, choice);
}

/*
 * Shows the merged section format of the selection in a dialog and applies the edited result.
 * FillFields turns the merged record into field values, with disagreement shown as undefined;
 * SectionEvent keeps dependent fields consistent while the user edits, and on id 1 ReadFields
 * turns the fields back into the same record. RunSectionFormatDialog then hands that record to
 * ApplySectionChange and reformats. What is still undefined at the end comes back as not set, so
 * each section keeps its own value there.
 */
#include "formatdialogs/section_dialog.h"

#include "base/memory/allocator.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/sections.h"
#include "document/model/document_view.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/page_size_dialog.h"
#include "formatdialogs/section_changes.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table.
enum SectionField {
    kSectionNumbering,
    kSectionNumberField,
    kPageNumbering,
    kFirstPageField,
    kOddEvenField,
    kGutterField,
    kBeginsField,
    kHeaderStartField
};
constexpr int kFieldCount = kHeaderStartField + 1;
constexpr int kContinueChoice = 1, kStartAtChoice = 2;
constexpr int kGutterLabelId = 22, kPageSizeButtonId = 23;
constexpr int kContinueSectionId = 10, kContinuePageId = 16;
constexpr int kEditFocusGained = 0, kEditChanged = 3, kClicked = 2;

struct SectionDialog {
    DocumentView* view;
    Section section;  // the merged section of the selection, then the change
    // Working copy of the page size: filled with the fields, edited by the page size dialog and
    // written back to the section by ReadFields.
    PageSizeRequest request;
    // The gutter as put into the field; reading the field passes it in again as the reference
    // value.
    int32_t shownGutter;
};

void SetUndefined(FieldRecord* f) { f->flags |= kFieldUndefined | kFieldUndefinedAllowed | kFieldRefresh; }

// Leaves kFieldUndefinedAllowed as it was; a field that must no longer offer the undefined state
// needs that flag cleared separately.
void SetDefined(FieldRecord* f, int32_t value) {
    f->flags &= ~kFieldUndefined;
    f->flags |= kFieldRefresh;
    f->value = static_cast<int16_t>(value);
}

// A numbering group and its number: continue, or start at the number.
void FillNumbering(FieldRecord* group, FieldRecord* number, uint32_t flags, uint32_t own, uint32_t unset,
                   int16_t value) {
    // With the own flag set and value 5, the group shows choice 2 and the number 5. With it clear,
    // the group shows choice 1 and the number is undefined. With the unset flag, both are
    // undefined.
    if (flags & unset)
        SetUndefined(group);
    else
        SetDefined(group, (flags & own) ? kStartAtChoice : kContinueChoice);
    if ((flags & unset) || !(flags & own) || value == kSectionValueUnset)
        SetUndefined(number);
    else
        SetDefined(number, value);
}

void ReadNumbering(const FieldRecord& group, const FieldRecord& number, uint32_t* flags, uint32_t own, uint32_t unset,
                   int16_t* value) {
    // An undefined group only raises the unset bit, which makes ApplyChangeToSection pass over the
    // group. The number is read independently: after the continue choice it is undefined, so the
    // sections keep their stored number.
    if (group.flags & kFieldUndefined) {
        *flags |= unset;
    } else {
        *flags &= ~(own | unset);
        if (group.value != kContinueChoice) *flags |= own;
    }
    *value = (number.flags & kFieldUndefined) ? kSectionValueUnset : number.value;
}

void FillFields(FieldRecord* table, SectionDialog* d) {
    const Section& s = d->section;
    FillNumbering(&table[kSectionNumbering], &table[kSectionNumberField], s.flags, kSectionOwnNumber,
                  kSectionOwnNumberUnset, s.sectionNumber);
    FillNumbering(&table[kPageNumbering], &table[kFirstPageField], s.flags, kSectionOwnFirstPageNumber,
                  kSectionOwnFirstPageNumberUnset, s.firstPageNumber);
    FieldRecord& oddEven = table[kOddEvenField];
    if (s.flags & kSectionOddEvenListsUnset)
        SetUndefined(&oddEven);
    else
        SetDefined(&oddEven, (s.flags & kSectionOddEvenLists) ? 1 : 0);
    // A box the sections agree on offers no mixed state.
    if (!(oddEven.flags & kFieldUndefined)) oddEven.flags &= ~kFieldUndefinedAllowed;
    // A mixed state counts as on here, because some of the selected sections do use a gutter.
    const bool gutterOn = (s.flags & (kSectionOddEvenLists | kSectionOddEvenListsUnset)) != 0;
    SetFieldEnabled(&table[kGutterField], gutterOn);
    // Sections and length fields mark a missing value with different constants, so it is
    // translated here and back again in ReadFields.
    d->shownGutter = s.gutter == kSectionValueUnset ? kValueUndefined : s.gutter;
    SetFieldLength(&table[kGutterField], d->shownGutter);
    // The choices count from 1 while the flag bits count from 0: start value 2 is shown as choice
    // 3, and ReadFields subtracts 1 again.
    if (s.flags & kSectionStartUnset)
        SetUndefined(&table[kBeginsField]);
    else
        SetDefined(&table[kBeginsField], static_cast<int32_t>(s.flags & kSectionStartMask) + 1);
    // The section stores how many pages go without a header, the field the page where headers
    // begin: 0 is shown as 1, and 3 as 4.
    if (s.headerlessPages == kSectionValueUnset)
        SetUndefined(&table[kHeaderStartField]);
    else
        SetDefined(&table[kHeaderStartField], s.headerlessPages + 1);
    SectionToPageSizeRequest(&s, &d->request);
}

void ReadFields(const FieldRecord* table, SectionDialog* d) {
    Section& s = d->section;
    const int32_t gutter = GetFieldLengthKept(&table[kGutterField], d->shownGutter);
    s.gutter = gutter == kValueUndefined ? kSectionValueUnset : static_cast<int16_t>(gutter);
    const FieldRecord& oddEven = table[kOddEvenField];
    if (oddEven.flags & kFieldUndefined) {
        s.flags |= kSectionOddEvenListsUnset;
    } else {
        // Value and unset bits are both cleared first, since the record still carries the merged
        // state it was filled with.
        s.flags &= ~(kSectionOddEvenLists | kSectionOddEvenListsUnset);
        if (oddEven.value) s.flags |= kSectionOddEvenLists;
    }
    ReadNumbering(table[kSectionNumbering], table[kSectionNumberField], &s.flags, kSectionOwnNumber,
                  kSectionOwnNumberUnset, &s.sectionNumber);
    ReadNumbering(table[kPageNumbering], table[kFirstPageField], &s.flags, kSectionOwnFirstPageNumber,
                  kSectionOwnFirstPageNumberUnset, &s.firstPageNumber);
    const FieldRecord& begins = table[kBeginsField];
    if (begins.flags & kFieldUndefined) {
        s.flags |= kSectionStartUnset;
    } else {
        s.flags &= ~(kSectionStartMask | kSectionStartUnset);
        s.flags |= static_cast<uint32_t>(begins.value - 1) & kSectionStartMask;
    }
    const FieldRecord& headers = table[kHeaderStartField];
    s.headerlessPages =
        (headers.flags & kFieldUndefined) ? kSectionValueUnset : static_cast<int16_t>(headers.value - 1);
    // Page size edits reach the section only here.
    PageSizeRequestToSection(&s, &d->request);
}

// Choosing a numbering choice or typing a number keeps group and number agreeing.
int NumberingCommand(FieldRecord* group, FieldRecord* number, int id, int code, int continueId, HWND dialog) {
    const int numberId = number->id;
    // Only the number is changed on this click; the group's own value is not written here.
    if (id == continueId && code == kClicked) {
        SetUndefined(number);
        return 1;
    }
    // The start-at button must have the id directly after the continue button.
    if (id == continueId + 1 && code == kClicked) {
        SetDefined(number, 1);
        SetDefined(group, kStartAtChoice);
        FocusItem(dialog, numberId);
        return 1;
    }
    // Entering or editing the number implies the start-at choice. A number already defined is
    // kept, and an undefined one becomes 1.
    if (id == numberId && (code == kEditFocusGained || code == kEditChanged)) {
        if (number->flags & kFieldUndefined) SetDefined(number, 1);
        if (group->flags & kFieldUndefined || group->value != kStartAtChoice) SetDefined(group, kStartAtChoice);
        // Focus is reported as handled, a text change is not, although both may have altered the
        // fields.
        return code == kEditFocusGained;
    }
    return 0;
}

LRESULT SectionEvent(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* d = reinterpret_cast<SectionDialog*>(extra);
    // The label is no field of the table, so its enabled state is copied from the gutter field
    // whenever the fields have been written.
    if (message == kFieldsWritten) {
        EnableItem(dialog, kGutterLabelId, !(table[kGutterField].flags & kFieldDisabled));
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // The record must be read while the dialog still runs; ending it any other way leaves
    // d->section as merged.
    if (id == 1) {
        ReadFields(table, d);
        return 1;
    }
    if (id == kPageSizeButtonId && code == kClicked) {
        // The nested dialog edits only the request, so its result is dropped if this dialog is
        // cancelled.
        RunPageSizeDialog(dialog, &d->request);
        return 0;
    }
    if (id == table[kOddEvenField].id && code == kClicked) {
        // Once clicked, the box is ticked or not: the mixed state is no longer offered.
        FieldRecord& oddEven = table[kOddEvenField];
        // A click on a mixed box counts as ticking it; otherwise the value already in the table
        // decides.
        if (oddEven.flags & kFieldUndefined) oddEven.value = 1;
        oddEven.flags &= ~(kFieldUndefined | kFieldUndefinedAllowed);
        oddEven.flags |= kFieldRefresh;
        const bool ticked = oddEven.value != 0;
        SetFieldEnabled(&table[kGutterField], ticked);
        EnableItem(dialog, kGutterLabelId, ticked);
        EnableItem(dialog, table[kGutterField].id, ticked);
        if (ticked) FocusItem(dialog, table[kGutterField].id);
        return 1;
    }
    // The three start choices have consecutive ids from the field's id. A click ends the undefined
    // state, so ReadFields will take the value instead of marking it unset.
    if (id >= table[kBeginsField].id && id < table[kBeginsField].id + 3 && code == kClicked) {
        table[kBeginsField].flags &= ~kFieldUndefined;
        return 0;
    }
    // The two pairs use separate ids, so a command that the first does not claim can be offered to
    // the second.
    if (NumberingCommand(&table[kSectionNumbering], &table[kSectionNumberField], id, code, kContinueSectionId, dialog))
        return 1;
    return NumberingCommand(&table[kPageNumbering], &table[kFirstPageField], id, code, kContinuePageId, dialog);
}

}  // namespace

int RunSectionFormatDialog(DocumentView* view) {
    if (!view->window) return 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogSection, &count);
    // The enum indexes the table directly, so a table with fewer records than the enum names is
    // refused before any access.
    if (!table || count < kFieldCount) {
        MemFree(table);
        return 0;
    }
    SectionDialog d = {};
    d.view = view;
    GetSelectionSectionFormat(view, &d.section);
    FillFields(table, &d);
    const int ended =
        RunFieldDialog(nullptr, kDialogSection, view->window, SectionEvent, table, count, reinterpret_cast<LPARAM>(&d));
    // The table can go now, since ReadFields has already copied the answers into d.section.
    MemFree(table);
    if (ended <= 0) return 0;
    // If undo cannot be recorded nothing was changed, so reformatting is skipped and 0 returned.
    if (!ApplySectionChange(view, &d.section, kUndoTypeSectionDialog)) return 0;
    ReformatDocument(view->document, view);
    return ended;
}

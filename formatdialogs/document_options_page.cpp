/*
 * Maps the document's option bits to a radio group and nine check boxes, and its merge state to a
 * box with a record number. DataToControls shows the state and remembers the merge values;
 * ControlsToData flips just the bits whose control differs, counts the flips in changes, and
 * leaves the merge pair to MergeToData. While the page is open, DispatchMessageMap keeps box and
 * number in step: a click on the box sets the number, a typed number sets the box.
 */
#include "formatdialogs/document_options_page.h"

#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "fields/fields.h"
#include "objects/interface/selection/object_selection.h"
#include "wince/api/user.h"

namespace {

// kFirstCheckRecord is 1, so records 1 to 9 are check boxes and entry i of kChecks belongs to
// record 1 + i; a new entry must keep both in step.
enum OptionRecord { kPicturesRecord, kFirstCheckRecord, kMergeRecord = 10, kMergeNumberRecord, kOptionRecordCount };
constexpr int kMergeCheckId = 21;
constexpr int kMergeNumberId = 22;
constexpr int16_t kPicturesShown = 1;
constexpr int16_t kPicturesAsBoxes = 2;

// The check boxes in the order of their records: the word each switches and
// its bit; an inverted one shows the bit clear as checked.
struct CheckOption {
    bool inFlags;  // Document::flags, else Document::options
    uint16_t bit;
    bool inverted;
};
constexpr CheckOption kChecks[kMergeRecord - kFirstCheckRecord] = {
    {true, kDocShowFieldNames, false},      {false, kDocShadeFields, false},
    {false, kDocShowBookmarks, false},      {false, kDocHideHiddenText, true},
    {false, kDocPrintHiddenText, false},    {false, kDocShowHiddenObjects, false},
    {false, kDocPrintHiddenObjects, false}, {false, kDocPageObjectsLocked, false},
    {false, kDocGuidesLocked, false},
};

uint16_t& Word(Document* document, const CheckOption& check) {
    return check.inFlags ? document->flags : document->options;
}

// For the inverted entry a set bit gives true != true, hence 0: the box is clear while the hide
// bit is set.
int Shown(Document* document, const CheckOption& check) {
    const bool set = (Word(document, check) & check.bit) != 0;
    return set != check.inverted ? 1 : 0;
}

}  // namespace

DocumentOptionsPage::DocumentOptionsPage()
    : document(nullptr), view(nullptr), changes(0), shownMerge(0), shownRecord(0) {}

// The fixed record to merge: offered only while the data source opens and holds records.
void DocumentOptionsPage::MergeToControls() {
    FieldRecord& check = fieldTable[kMergeRecord];
    FieldRecord& number = fieldTable[kMergeNumberRecord];
    const int32_t count = document->databasePath[0] ? MergeRecordCount(document) : 0;
    shownMerge = count > 0 && (document->flags & kDocMergeView) ? 1 : 0;
    shownRecord = shownMerge ? document->fileSettings.dataSourceRecord : 0;
    check.value = static_cast<int16_t>(shownMerge);
    // The lowest number allowed is 1 with the box ticked and 0 without it; the highest is the
    // record count.
    SetFieldLongRange(&number, shownMerge, count);
    SetFieldLong(&number, shownRecord);
    const uint16_t disabled = count > 0 ? 0 : kFieldDisabled;
    check.flags = static_cast<uint16_t>((check.flags & ~kFieldDisabled) | disabled);
    number.flags = static_cast<uint16_t>((number.flags & ~kFieldDisabled) | disabled);
}

void DocumentOptionsPage::MergeToData() {
    const FieldRecord& check = fieldTable[kMergeRecord];
    // Disabled means that no records were found on filling, so the document's merge state is left
    // alone.
    if (check.flags & kFieldDisabled) return;
    const int32_t record = GetFieldLong(&fieldTable[kMergeNumberRecord]);
    const int merge = check.value ? 1 : 0;
    // With the box clear before and after, the number does not matter. Ticked, going from record 3
    // to 5 passes 5 on, and clearing the box passes 0.
    if (merge == shownMerge && (!merge || record == shownRecord)) return;
    // Showing another record lays the document out and marks it changed itself.
    if (view) ShowMergeRecord(view, merge ? record : 0);
}

LRESULT DocumentOptionsPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && fieldTable && fieldCount >= kOptionRecordCount) {
        FieldRecord& check = fieldTable[kMergeRecord];
        FieldRecord& number = fieldTable[kMergeNumberRecord];
        if (LOWORD(wParam) == kMergeCheckId && HIWORD(wParam) == kNotifyClicked) {
            // Ticking the box asks for the first record; clearing it asks for none.
            ReadField(window, &check, 0);
            const int32_t merge = check.value ? 1 : 0;
            // Moves the lower limit alone; the upper one is passed back unchanged.
            SetFieldLongRange(&number, merge, static_cast<int32_t>(number.longMax));
            SetFieldLong(&number, merge);
            number.flags |= kFieldRefresh;
            RefreshFields();
            return 1;
        }
        if (LOWORD(wParam) == kMergeNumberId && HIWORD(wParam) == kEditChanged) {
            // A typed record number ticks the box; 0 clears it and asks for no record.
            char typed[16] = {};
            int32_t record = 0;
            SendItemMessage(window, kMergeNumberId, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
            // Text that does not parse, as can happen halfway through typing, leaves the box and
            // the limits untouched.
            if (!ParseLongNumber(typed, &record)) return 1;
            check.value = record != 0 ? 1 : 0;
            SetFieldLongRange(&number, check.value, static_cast<int32_t>(number.longMax));
            // Here the box alone is marked for refresh, not the number the user is still typing.
            check.flags |= kFieldRefresh;
            RefreshFields();
            return 1;
        }
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}

int DocumentOptionsPage::DataToControls() {
    if (!document || !fieldTable || fieldCount < kOptionRecordCount) return 0;
    fieldTable[kPicturesRecord].value = (document->flags & kDocPicturesAsBoxes) ? kPicturesAsBoxes : kPicturesShown;
    for (int i = 0; i < kMergeRecord - kFirstCheckRecord; ++i)
        fieldTable[kFirstCheckRecord + i].value = static_cast<int16_t>(Shown(document, kChecks[i]));
    MergeToControls();
    changes = 0;
    return 1;
}

int DocumentOptionsPage::ControlsToData() {
    if (!document || !fieldTable || fieldCount < kOptionRecordCount) return 0;
    const int16_t pictures = fieldTable[kPicturesRecord].value;
    const bool boxes = (document->flags & kDocPicturesAsBoxes) != 0;
    // A value other than 1 or 2 leaves the bit as it is.
    if ((pictures == kPicturesAsBoxes && !boxes) || (pictures == kPicturesShown && boxes)) {
        document->flags ^= kDocPicturesAsBoxes;
        changes++;
    }
    for (int i = 0; i < kMergeRecord - kFirstCheckRecord; ++i) {
        const CheckOption& check = kChecks[i];
        const FieldRecord& field = fieldTable[kFirstCheckRecord + i];
        // Compares the box with what the document would show, so the XOR below is right for
        // inverted entries too. A second call with the same controls finds no difference and flips
        // nothing.
        if ((field.flags & kFieldUndefined) || (field.value ? 1 : 0) == Shown(document, check)) continue;
        Word(document, check) ^= check.bit;
        changes++;
        // Locked page objects take no pen input: none of them stays selected.
        if (check.bit == kDocPageObjectsLocked && !check.inFlags && (document->options & kDocPageObjectsLocked) &&
            document->firstView)
            SelectViewObject(document->firstView, nullptr, 0);
    }
    // A switch of the merge record is not counted in changes.
    MergeToData();
    return 1;
}

/*
 * Edits orientation, paper size and margins of the selected sections through a field dialog. A
 * Section is turned into a PageSizeRequest, the request into field records, and after OK the same
 * way back, with unset values translated at each step. The request counts in 1/1200 inch while the
 * margin fields hold 1/1016 inch, so page sizes are scaled before they are compared with margins.
 * The page record carries the paper size in its min and max, from which both the margin limits and
 * the final check are worked out.
 */
#include "formatdialogs/page_size_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_tables.h"
#include "document/formats/sections.h"
#include "document/model/document_view.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/section_changes.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table.
enum PageSizeField { kPageField, kWidthField, kHeightField, kTopField, kBottomField, kLeftField, kRightField };
constexpr int kFieldCount = kRightField + 1;
constexpr uint16_t kOptionExtraFlag = 0x0040;
// One inch in the margins' unit (1/1016 inch); a text area spans at least one and at most 22.
constexpr int32_t kUnitsPerInch = 1016;
constexpr int32_t kMostTextInches = 22;

struct PageSizeState {
    PageSizeRequest shown;  // what the fields were filled from
};

// This pair translates between the request's marker for a length that differs and the one the
// field helpers use; both directions must stay in step.
int32_t RequestLength(int32_t length) { return length == kRequestLengthUnset ? kValueUndefined : length; }
int32_t FieldToRequest(int32_t length) { return length == kValueUndefined ? kRequestLengthUnset : length; }
bool IsSet(const FieldRecord& f) { return !(f.flags & kFieldUndefined); }

void FillFields(FieldRecord* table, const PageSizeRequest& request) {
    FieldRecord& page = table[kPageField];
    // Both bits are cleared first, so that nothing the loaded table had set survives. Landscape
    // has no bit of its own: it is the absence of the portrait bit.
    page.options &= ~(kFieldOptionPortrait | kOptionExtraFlag);
    if (request.orientation == kRequestOrientationUnset)
        page.flags |= kFieldUndefined | kFieldUndefinedAllowed;
    else if (request.orientation == kRequestPortrait)
        page.options |= kFieldOptionPortrait;
    // Here min and max are no bounds but the paper width and height. They are 16 bits wide;
    // ReadFields goes back through uint16_t, so 40000, stored as -25536, comes out as 40000 again.
    page.min = static_cast<int16_t>(request.width);
    page.max = static_cast<int16_t>(request.height);
    if (request.width == kRequestLengthUnset || request.height == kRequestLengthUnset)
        page.flags |= kFieldUndefinedAllowed;
    if (request.extraFlag) page.options |= kOptionExtraFlag;
    // ReadFields does not look at these two records; the size it returns is the one in the page
    // record.
    SetFieldWord(&table[kWidthField], request.width == kRequestLengthUnset ? kValueUndefined : request.width);
    SetFieldWord(&table[kHeightField], request.height == kRequestLengthUnset ? kValueUndefined : request.height);
    // The margins go by the value helpers, so that one read back unchanged keeps
    // the value it came with (945 shows as 800 and must not come back as 944).
    SetFieldLength(&table[kLeftField], RequestLength(request.left));
    SetFieldLength(&table[kTopField], RequestLength(request.top));
    SetFieldLength(&table[kRightField], RequestLength(request.right));
    SetFieldLength(&table[kBottomField], RequestLength(request.bottom));
}

void ReadFields(const FieldRecord* table, const PageSizeState& state, PageSizeRequest* request) {
    const FieldRecord& page = table[kPageField];
    if (!IsSet(page))
        request->orientation = kRequestOrientationUnset;
    else
        request->orientation = (page.options & kFieldOptionPortrait) ? kRequestPortrait : kRequestLandscape;
    request->width = page.min == kFieldNotSet ? kRequestLengthUnset : static_cast<uint16_t>(page.min);
    request->height = page.max == kFieldNotSet ? kRequestLengthUnset : static_cast<uint16_t>(page.max);
    // The value first shown goes along as the second argument, which is why the state keeps its
    // own copy of the request while this one is overwritten.
    request->left = FieldToRequest(GetFieldLengthKept(&table[kLeftField], RequestLength(state.shown.left)));
    request->top = FieldToRequest(GetFieldLengthKept(&table[kTopField], RequestLength(state.shown.top)));
    request->right = FieldToRequest(GetFieldLengthKept(&table[kRightField], RequestLength(state.shown.right)));
    request->bottom = FieldToRequest(GetFieldLengthKept(&table[kBottomField], RequestLength(state.shown.bottom)));
}

// The margin may leave the page less one inch beside the other margin; when
// that is negative, half the page less an inch; never below 0.
int16_t MarginLimit(int32_t page, const FieldRecord& other) {
    // An unset opposite margin counts as 0. A page 8636 wide (8.5 inches) with 1016 on the other
    // side leaves 8636 - 1016 - 1016 = 6604.
    int32_t limit = page - kUnitsPerInch - (IsSet(other) ? other.value : 0);
    // With a page of 3000 and 2500 on the other side the first result is -516, so the limit
    // becomes 1500 - 1016 = 484.
    if (limit < 0) limit = page / 2 - kUnitsPerInch;
    return static_cast<int16_t>(limit < 0 ? 0 : limit);
}

void SetMarginLimits(FieldRecord* table) {
    const FieldRecord& page = table[kPageField];
    // The page size is scaled to the margins' unit before use. An unknown size counts as 32000,
    // which leaves wide limits that still fit the 16-bit max.
    const int32_t w = page.min == kFieldNotSet ? 32000 : ScaleLengthForDisplay(static_cast<uint16_t>(page.min));
    const int32_t h = page.max == kFieldNotSet ? 32000 : ScaleLengthForDisplay(static_cast<uint16_t>(page.max));
    // Each limit depends on the margin opposite, so a change to one margin moves the limit of its
    // partner; all four are worked out again together.
    table[kLeftField].max = MarginLimit(w, table[kRightField]);
    table[kRightField].max = MarginLimit(w, table[kLeftField]);
    table[kTopField].max = MarginLimit(h, table[kBottomField]);
    table[kBottomField].max = MarginLimit(h, table[kTopField]);
}

// The result runs opposite to CheckPage: nonzero means the value was refused. The record f lends
// its decimals and options for the message, while controlId may name another control.
int CheckRange(HWND dialog, const FieldRecord& f, int controlId, uint32_t message, int32_t min, int32_t max,
               int32_t value) {
    return CheckMeasurementRange(dialog, nullptr, controlId, message, kTextGeneralErrorCaption, min, max, value,
                                 kUnitsPerInch, f.decimals, f.options, 1);
}

// The margins within the page and the text area between one and 22 inches,
// on each axis whose size is known; 1 when all hold.
int CheckPage(HWND dialog, const FieldRecord* table) {
    const FieldRecord& page = table[kPageField];
    struct Axis {
        int16_t size;
        PageSizeField before, after;
        int sizeId;
    };
    const Axis axes[] = {{page.min, kLeftField, kRightField, table[kWidthField].id},
                         {page.max, kTopField, kBottomField, table[kHeightField].id}};
    for (const Axis& axis : axes) {
        // Without a size for this axis there is nothing to measure the margins against, so the
        // axis passes.
        if (axis.size == kFieldNotSet) continue;
        const int32_t size = ScaleLengthForDisplay(static_cast<uint16_t>(axis.size));
        const FieldRecord& a = table[axis.before];
        const FieldRecord& b = table[axis.after];
        if (IsSet(a) && CheckRange(dialog, a, a.id, kTextMarginRange, 0, size, a.value)) return 0;
        if (IsSet(b) && CheckRange(dialog, b, b.id, kTextMarginRange, 0, size, b.value)) return 0;
        // The text area can be worked out just when both margins are known; a single one has had
        // its own check above.
        if (!IsSet(a) || !IsSet(b)) continue;
        // The text area has no field of its own, so the bottom margin lends its number format and
        // the width or height control is named instead. For 8636 with two margins of 1016 the
        // value is 6604, within 1016 to 22352.
        const FieldRecord& unit = table[kBottomField];
        if (CheckRange(dialog, unit, axis.sizeId, kTextTextAreaRange, kUnitsPerInch, kMostTextInches * kUnitsPerInch,
                       size - a.value - b.value))
            return 0;
    }
    return 1;
}

bool IsMarginId(int id) { return id == 19 || id == 21 || id == 23 || id == 25; }

LRESULT PageSizeEvent(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM) {
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    // The result of the check decides whether OK goes through: 0 keeps the dialog open.
    if (id == 1) return CheckPage(dialog, table);
    if (IsMarginId(id) && HIWORD(wParam) == 0) SetMarginLimits(table);
    return 0;
}

}  // namespace

void SectionToPageSizeRequest(const Section* section, PageSizeRequest* request) {
    std::memset(request, 0, sizeof *request);
    if (section->orientation & kSectionOrientationUnset)
        request->orientation = kRequestOrientationUnset;
    else
        request->orientation = (section->orientation & kSectionLandscape) ? kRequestLandscape : kRequestPortrait;
    // The request's marker is 32768, one above the largest int16_t, so no length widened from a
    // section can be mistaken for it.
    auto word = [](int16_t v) { return v == kSectionValueUnset ? kRequestLengthUnset : static_cast<int32_t>(v); };
    request->width = word(section->pageRect[2]);
    request->height = word(section->pageRect[3]);
    request->left = word(section->margins[0]);
    request->top = word(section->margins[1]);
    request->right = word(section->margins[2]);
    request->bottom = word(section->margins[3]);
}

void PageSizeRequestToSection(Section* section, const PageSizeRequest* request) {
    if (request->orientation == kRequestOrientationUnset) {
        // The landscape bit is left as it was; the unset bit outranks it when the section is read
        // again.
        section->orientation |= kSectionOrientationUnset;
    } else {
        section->orientation &= ~(kSectionOrientationUnset | kSectionLandscape);
        if (request->orientation == kRequestLandscape) section->orientation |= kSectionLandscape;
    }
    auto word = [](int32_t v) { return v == kRequestLengthUnset ? kSectionValueUnset : static_cast<int16_t>(v); };
    // Just orientation, size and margins are written, so the section must already be filled; its
    // other members pass through unchanged.
    section->pageRect[2] = word(request->width);
    section->pageRect[3] = word(request->height);
    section->margins[0] = word(request->left);
    section->margins[1] = word(request->top);
    section->margins[2] = word(request->right);
    section->margins[3] = word(request->bottom);
}

int RunPageSizeDialog(HWND owner, PageSizeRequest* request) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogPageSize, &count);
    // The records are reached by fixed index, so a shorter table would be read past its end.
    if (!table || count < kFieldCount) {
        MemFree(table);
        return 0;
    }
    PageSizeState state = {*request};
    FillFields(table, *request);
    // The limits need the page size and the margins that FillFields has just stored, so this must
    // come second.
    SetMarginLimits(table);
    const int ended =
        RunFieldDialog(nullptr, kDialogPageSize, owner, PageSizeEvent, table, count, reinterpret_cast<LPARAM>(&state));
    // Zero and negative results count alike as not confirmed, and the request is then not written.
    const int confirmed = ended > 0 ? 1 : 0;
    if (confirmed) ReadFields(table, state, request);
    MemFree(table);
    return confirmed;
}

int RunPageSetupCommand(Document*, DocumentView* view) {
    Section section = {};
    GetSelectionSectionFormat(view, &section);
    PageSizeRequest request = {};
    SectionToPageSizeRequest(&section, &request);
    if (!RunPageSizeDialog(view->window, &request)) return 0;
    // The same section goes back in, so what the dialog does not show stays as the selection had
    // it.
    PageSizeRequestToSection(&section, &request);
    return ApplySectionChange(view, &section, kUndoTypePageSetup);
}

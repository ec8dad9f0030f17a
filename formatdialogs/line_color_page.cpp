/*
 * Edits one border in a working copy and writes it to the caller's border only in ControlsToData.
 * InitLineColorPage has to supply the document and the line before the page is created;
 * DataToControls then turns the copy into field records. Control notifications reach TakeField or
 * OnKindChanged, which update the copy and have the sample repainted from it. A member without a
 * common value keeps its unset value until its field has a defined one.
 */
#include "formatdialogs/line_color_page.h"

#include <initializer_list>

#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "formatdialogs/border_preview.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/shading_page.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr int16_t kWordUnset = static_cast<int16_t>(0x8000);
constexpr int kCodeFocusLost = 1, kCodeChanged = 3, kCodeChosen = 4, kCodeKindChosen = 6, kCodeListChosen = 10;
constexpr uint32_t kActionFocusOnly = 4;
constexpr uint32_t kStateDisabled = 4, kStateFocused = 0x10;
constexpr int32_t kSampleInset = 5;  // pixels left and right of the bands

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// The word 0x8000, -32768 as int16_t, marks a border member without a value and is exchanged for
// the marker the field functions take. A width of 20 passes through as 20.
int32_t Shown(int16_t value) { return value == kWordUnset ? kValueUndefined : value; }

}  // namespace

LineColorPage::LineColorPage()
    : document(nullptr), caller(nullptr), widthList(), line(), titleId(0), pageWindow(nullptr) {}

// The line must not be null, as it is copied here, and it has to stay valid until the page has
// committed, because ControlsToData writes through the same pointer.
void InitLineColorPage(LineColorPage* page, Document* document, Border* line, uint32_t titleId) {
    page->document = document;
    page->caller = line;
    page->line = *line;
    page->titleId = titleId;
}

int LineColorPage::Create() {
    SelectDocumentPalette(document);  // the colour list offers the document's colours
    return PageObject::Create();
}

int LineColorPage::DataToControls() {
    if (!fieldTable || fieldCount < kLineColorRecordCount) return 0;
    FieldRecord* t = fieldTable;
    SetFieldWord(&t[kLineColourRecord], Shown(line.colour));
    // Kinds above double, the unset kind among them, are shown as no choice.
    SetFieldWord(&t[kLineKindRecord], line.kind > kBorderDouble ? kValueUndefined : line.kind);
    for (int i = 0; i < kStandardWidthCount; ++i) widthList[i] = StandardLineWidth(i);
    // Both width records point into the page's own array, so the page must outlive their use. Here
    // mask carries the size of one entry, 2 bytes.
    for (int r : {kLineWidthRecord, kLineSecondWidthRecord}) {
        t[r].list = widthList;
        t[r].count = kStandardWidthCount;
        t[r].mask = sizeof widthList[0];
    }
    SetFieldWord(&t[kLineWidthRecord], Shown(line.width));
    SetFieldWord(&t[kLineSecondWidthRecord], Shown(line.outerWidth));
    SetFieldWord(&t[kLineGapRecord], Shown(line.gap));
    for (int32_t i = 0; i < fieldCount; i++) t[i].flags |= kFieldRefresh;
    return 1;
}

int LineColorPage::ControlsToData() {
    // The whole copy is written back, unset members included, so the caller can still tell which
    // values the user left open.
    if (!caller) return 0;
    *caller = line;
    MarkDocumentChanged(document);
    return 1;
}

// The gap keeps its state: a double line may be chosen again.
void LineColorPage::EnableByKind() {
    const FieldRecord& kind = fieldTable[kLineKindRecord];
    // An undefined kind becomes -1, which matches neither test, so both widths and their labels
    // are disabled. Single enables the first width only, double enables both.
    const int16_t k = Undefined(kind) ? -1 : kind.value;
    SetFieldEnabled(&fieldTable[kLineWidthLabelRecord], k == kBorderSingle || k == kBorderDouble);
    SetFieldEnabled(&fieldTable[kLineWidthRecord], k == kBorderSingle || k == kBorderDouble);
    SetFieldEnabled(&fieldTable[kLineSecondWidthLabelRecord], k == kBorderDouble);
    SetFieldEnabled(&fieldTable[kLineSecondWidthRecord], k == kBorderDouble);
}

void LineColorPage::Changed() {
    // The window is null until the page has received its first WM_INITDIALOG or WM_COMMAND.
    if (pageWindow) InvalidateItem(pageWindow, kLineSampleId, nullptr);
    RefreshFields();
}

void LineColorPage::TakeField(int record) {
    const FieldRecord& f = fieldTable[record];
    // An undefined field leaves the line's member as it was, so a mixed value is not replaced by
    // whatever the record holds.
    if (!Undefined(f)) {
        if (record == kLineColourRecord) line.colour = f.value;
        if (record == kLineWidthRecord) line.width = f.value;
        if (record == kLineSecondWidthRecord) line.outerWidth = f.value;
        if (record == kLineGapRecord) line.gap = f.value;
    }
    Changed();
}

void LineColorPage::OnKindChanged() {
    if (pageWindow) ValidateFields(pageWindow, 0);
    EnableByKind();
    RefreshFields();
    const FieldRecord& kind = fieldTable[kLineKindRecord];
    // Only none, single and double reach the line. Any other value leaves the previous kind, and
    // the cast to uint8_t stays in range.
    if (!Undefined(kind) && kind.value >= kBorderNone && kind.value <= kBorderDouble)
        line.kind = static_cast<uint8_t>(kind.value);
    Changed();
}

void LineColorPage::DrawSample(const DrawItemRecord* item) {
    DrawingContext* c = item->context;
    const RECT& r = item->rect;
    // When only the focus changes, the bands stay as they are on the screen.
    if (item->action == kActionFocusOnly) {
        if (item->state & kStateFocused) DrawFocusRectangle(c, &r);
        return;
    }
    // The face behind the bands, so that a thinner line leaves nothing of the last.
    FillRectangleWith(c, &r, CachedBrush(kBrushFace));
    SelectDocumentPalette(document);
    // DisabledLineBrush hands back in own a brush that this method has to free. It is released
    // only after the bands are drawn with it.
    BrushRecord* own = nullptr;
    BrushRecord* brush = (item->state & kStateDisabled) ? DisabledLineBrush(&own) : nullptr;
    // An unset colour is drawn with palette entry 0; if no palette brush can be had either, the
    // black one serves.
    if (!brush) brush = GetPaletteBrush(nullptr, line.colour == kWordUnset ? 0 : line.colour);
    // A copy is drawn, so the kind put in for the sample does not get into the edited line.
    Border shown = line;
    if (shown.kind == kBorderKindUnset) shown.kind = kBorderSingle;  // a mixed kind is drawn as single
    // With an item from 0 to 100 the bands run from 5 to 95.
    DrawLineBands(c, r.left + kSampleInset, r.right - kSampleInset, r, &shown,
                  brush ? brush : CachedBrush(kBrushBlack));
    if (own) FreeBrushRecord(own);
    if (item->state & kStateFocused) DrawFocusRectangle(c, &r);
}

void LineColorPage::DrawItem(const DrawItemRecord* item) {
    if (!item || !item->context) return;
    const int id = static_cast<int>(item->controlId);
    if (id == kLineSampleId) DrawSample(item);
    if (id == kLineKindId || id == kLineWidthId || id == kLineSecondWidthId)
        DrawLineListItem(item, pageWindow, id == kLineKindId);
}

LRESULT LineColorPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            pageWindow = w;
            SetPageTitle(w, titleId);
            if (fieldTable && fieldCount >= kLineColorRecordCount) EnableByKind();
            break;
        case kFieldDrawRequest:
            DrawItem(reinterpret_cast<const DrawItemRecord*>(lParam));
            return 1;
        case kFieldMeasureRequest: {
            auto* request = reinterpret_cast<MeasureItemRecord*>(lParam);
            // The items this page draws itself get a fixed height; the colour list keeps the
            // height it came with.
            if (request && static_cast<int>(request->controlId) != kLineColourId) request->height = kLineListItemHeight;
            return 1;
        }
        case WM_COMMAND: {
            pageWindow = w;
            if (!fieldTable || fieldCount < kLineColorRecordCount) break;
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == kLineColourId && (code == kCodeChanged || code == kCodeListChosen)) {
                TakeField(kLineColourRecord);
                return 1;
            }
            if (id == kLineKindId && code == kCodeKindChosen) {
                OnKindChanged();
                return 1;
            }
            if ((id == kLineWidthId || id == kLineSecondWidthId) && (code == kCodeChanged || code == kCodeChosen)) {
                TakeField(id == kLineWidthId ? kLineWidthRecord : kLineSecondWidthRecord);
                return 1;
            }
            // The gap is taken when the focus leaves the field, so a half-typed number does not
            // reach the line.
            if (id == kLineGapId && code == kCodeFocusLost) {
                TakeField(kLineGapRecord);
                return 1;
            }
            break;
        }
        default:
            break;
    }
    return PageObject::DispatchMessageMap(w, message, wParam, lParam);
}

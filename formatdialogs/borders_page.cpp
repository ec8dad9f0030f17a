/*
 * Edits up to five border lines in a working copy, previewData.lines, which an init function fills
 * from the caller's four sides, one outline or a paragraph set. DataToControls condenses the
 * selected lines into editLine and shows it in the fields. A control's notification goes the other
 * way, through SetField or OnKindChanged to SetOnSelected, which merges the changed value into the
 * selected lines. ControlsToData copies the lines back to the caller. An init function has to run
 * before Create, because it clears previewData, where Create puts the field table. The free
 * functions draw sample lines.
 */
#include "formatdialogs/borders_page.h"

#include <cstring>
#include <initializer_list>

#include "base/objects/key_value_array.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "formatdialogs/dialog_values.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr int16_t kWordUnset = static_cast<int16_t>(0x8000);
// In 1/1200 inch, so 17 is about 1 point, 50 is 3 points and 200 is 12. The order counts: a list
// item's index picks its width here when the item is drawn, and DataToControls gives the fields a
// copy in the same order.
constexpr int16_t kStandardWidths[kStandardWidthCount] = {1, 8, 17, 25, 33, 41, 50, 67, 100, 133, 200};
constexpr int16_t kKindSampleWidth = 17;
constexpr int32_t kKindTextColumn = 50, kWidthTextColumn = 20;
constexpr int kCodeFocusLost = 1, kCodeClicked = 2, kCodeChanged = 3, kCodeChosen = 4, kCodeKindChosen = 6,
              kCodeListChosen = 10;
constexpr uint32_t kStateSelected = 1, kStateDisabled = 4, kStateFocused = 0x10;
constexpr uint32_t kActionFocusOnly = 4;
constexpr uint32_t kGreyedDisplayFlags = 0x11E;
constexpr int32_t kTextSolidBackground = 6, kTextTransparent = 0;
constexpr int kTextSize = 64;

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// The field's value, or the not-set word when it shows none.
int16_t WordOf(const FieldRecord& f) { return Undefined(f) ? kWordUnset : f.value; }

// Every line present is selected; with none, the four outer ones.
void SelectPresentLines(BorderPreviewData* d) {
    d->selection = 0;
    // The enum runs like the bits from the highest: 0x10 shifted by kLineTop (1) gives 0x08, by
    // kLineRight (4) gives 0x01. A line of mixed kind counts as present too.
    for (int i = 0; i < kPreviewLineCount; ++i)
        if (d->lines[i].kind != kBorderNone) d->selection |= kSelectBetween >> i;
    if (d->selection == 0) d->selection = kSelectOuter;
}

// Common start of the three init functions. Zeroing previewData also drops its field table, which
// Create and WM_INITDIALOG put back. The three targets are cleared so that the init function sets
// just its own; ControlsToData tests mode and pointer to find where to write.
void StartInit(BordersPage* page, Document* document, int32_t mode) {
    std::memset(&page->previewData, 0, sizeof page->previewData);
    page->previewData.document = document;
    page->previewData.mode = mode;
    page->document = document;
    page->mode = mode;
    page->sides = nullptr;
    page->set = nullptr;
    page->outline = nullptr;
}

}  // namespace

int16_t StandardLineWidth(int32_t index) {
    return index >= 0 && index < kStandardWidthCount ? kStandardWidths[index] : 0;
}

BordersPage::BordersPage()
    : document(nullptr),
      sides(nullptr),
      set(nullptr),
      outline(nullptr),
      mode(kPreviewBox),
      widthList(),
      preview(),
      previewData(),
      editLine(),
      distances(),
      extent(0),
      pageWindow(nullptr) {}

void InitBordersPageForSides(BordersPage* page, Document* document, Border* sides) {
    StartInit(page, document, kPreviewBox);
    page->sides = sides;
    Border* lines = page->previewData.lines;
    lines[kLineTop] = sides[0];
    lines[kLineBottom] = sides[1];
    lines[kLineLeft] = sides[2];
    lines[kLineRight] = sides[3];
    // Four sides have no line between paragraphs. Giving it the kind none keeps SelectPresentLines
    // from selecting it, so edits pass it by.
    InitBorders(&lines[kLineBetween], 1);
    lines[kLineBetween].kind = kBorderNone;
    SelectPresentLines(&page->previewData);
}

void InitBordersPageForOutline(BordersPage* page, Document* document, Border* outline, int rectangle, int32_t,
                               int32_t) {
    StartInit(page, document, rectangle ? kPreviewRectangle : kPreviewEllipse);
    page->outline = outline;
    Border* lines = page->previewData.lines;
    InitBorders(&lines[kLineBetween], 1);
    lines[kLineBetween].kind = kBorderNone;
    // The one outline stands in for four equal sides. SelectPresentLines then selects the four
    // together, whether the outline has a line or not, so edits change them alike and
    // ControlsToData can take the left one as the result.
    for (int i = kLineTop; i <= kLineRight; ++i) lines[i] = *outline;
    SelectPresentLines(&page->previewData);
}

void InitBordersPageForParagraph(BordersPage* page, Document* document, BorderSet* set) {
    StartInit(page, document, kPreviewParagraph);
    page->set = set;
    Border* lines = page->previewData.lines;
    lines[kLineBetween] = set->between;
    lines[kLineTop] = set->top;
    lines[kLineBottom] = set->bottom;
    lines[kLineLeft] = set->left;
    lines[kLineRight] = set->right;
    page->previewData.extraWord = static_cast<uint16_t>(set->spare);
    for (int i = 0; i < 4; ++i) page->distances[i] = set->distances[i];
    page->extent = set->boxWidth;
    SelectPresentLines(&page->previewData);
}

int BordersPage::Create() {
    // The preview is a member of the page, so it is registered under its control id before the
    // base class creates the page's window and controls.
    preview.data = &previewData;
    preview.pageIndex = 0;
    previewData.fieldTable = fieldTable;
    SetPendingWindowObject(kBorderPreviewId, &preview);
    SelectDocumentPalette(document);
    return PageObject::Create();
}

int BordersPage::DataToControls() {
    if (!fieldTable || fieldCount < kBordersRecordCount) return 0;
    previewData.fieldTable = fieldTable;
    // If no line is selected, these values survive the loop and the width and gap fields show
    // nothing. Otherwise the first selected line replaces them and the others are compared with
    // it.
    editLine.kind = kBorderKindUnset;
    editLine.width = editLine.gap = editLine.outerWidth = kWordUnset;
    bool first = true;
    for (int i = 0; i < kPreviewLineCount; ++i) {
        if (!(previewData.selection & (kSelectBetween >> i))) continue;
        if (first)
            editLine = previewData.lines[i];
        else
            MarkBorderDifferences(&previewData.lines[i], &editLine);
        first = false;
    }
    FieldRecord* t = fieldTable;
    SetFieldWord(&t[kBordersColourRecord], editLine.colour == kWordUnset ? kValueUndefined : editLine.colour);
    SetFieldWord(&t[kBordersKindRecord], editLine.kind > kBorderDouble ? kValueUndefined : editLine.kind);
    // The field records keep a pointer to the list, so it lives in the page and not on the stack.
    // Both width fields share it; mask carries the size of an entry, 2 bytes.
    std::memcpy(widthList, kStandardWidths, sizeof widthList);
    for (int r : {kBordersWidthRecord, kBordersSecondWidthRecord}) {
        t[r].list = widthList;
        t[r].count = kStandardWidthCount;
        t[r].mask = sizeof widthList[0];
    }
    const auto shown = [](int16_t v) { return v == kWordUnset ? kValueUndefined : v; };
    SetFieldWord(&t[kBordersWidthRecord], shown(editLine.width));
    SetFieldWord(&t[kBordersSecondWidthRecord], shown(editLine.outerWidth));
    SetFieldWord(&t[kBordersGapRecord], shown(editLine.gap));
    return 1;
}

// The kind, widths, gap and colour are not read from the fields here: they were merged into the
// lines as the user changed them. Just the distances and the extent of a paragraph set still come
// from their fields. It runs on kPageDeactivated as well, so the caller's borders are written when
// the page is left.
int BordersPage::ControlsToData() {
    if (!fieldTable || fieldCount < kBordersRecordCount) return 0;
    MarkDocumentChanged(document);
    const Border* lines = previewData.lines;
    const FieldRecord* t = fieldTable;
    if (mode == kPreviewParagraph && set) {
        set->between = lines[kLineBetween];
        set->top = lines[kLineTop];
        set->bottom = lines[kLineBottom];
        set->left = lines[kLineLeft];
        set->right = lines[kLineRight];
        set->spare = static_cast<int16_t>(previewData.extraWord);
        const FieldRecord& extentField = t[kBordersExtentRecord];
        // Undoes the shift made in WM_INITDIALOG: list position 0 is stored as 1 and position 2 as
        // 3, while an undefined field is stored as 0, for mixed.
        set->boxWidth = Undefined(extentField) ? 0 : static_cast<uint8_t>(extentField.value + 1);
        for (int i = 0; i < 4; ++i) set->distances[i] = WordOf(t[kBordersLeftDistanceRecord + i]);
    } else if ((mode == kPreviewRectangle || mode == kPreviewEllipse) && outline) {
        *outline = lines[kLineLeft];
    } else if (sides) {
        sides[0] = lines[kLineTop];
        sides[1] = lines[kLineBottom];
        sides[2] = lines[kLineLeft];
        sides[3] = lines[kLineRight];
    }
    return 1;
}

// Records 4 to 9 are the width, second width and gap with their labels. A double line enables all
// six, a single line just 4 and 5, and another value of the kind field disables them all.
void BordersPage::EnableByKind() {
    const int16_t kind = fieldTable[kBordersKindRecord].value;
    for (int r = kBordersWidthLabelRecord; r <= kBordersGapRecord; ++r) {
        const bool width = r <= kBordersWidthRecord;
        SetFieldEnabled(&fieldTable[r], kind == kBorderDouble || (kind == kBorderSingle && width));
    }
}

void BordersPage::RepaintPreview() {
    if (pageWindow) InvalidateItem(pageWindow, kBorderPreviewId, nullptr);
}

// The change arrives with its other members unset, so that merging a new width, for example,
// leaves the kind and colour of the selected lines as they were, even where these differ from line
// to line.
void BordersPage::SetOnSelected(const Border& change) {
    for (int i = 0; i < kPreviewLineCount; ++i)
        if (previewData.selection & (kSelectBetween >> i)) MergeBorderList(&change, &previewData.lines[i], 1);
    RepaintPreview();
}

void BordersPage::SetField(int record) {
    const FieldRecord& f = fieldTable[record];
    // An undefined field means the selected lines differ or nothing was entered; the lines then
    // keep their own values.
    if (Undefined(f)) return;
    Border change;
    InitBordersUnset(&change, 1);
    if (record == kBordersColourRecord) change.colour = f.value;
    if (record == kBordersWidthRecord) change.width = f.value;
    if (record == kBordersSecondWidthRecord) change.outerWidth = f.value;
    if (record == kBordersGapRecord) change.gap = f.value;
    SetOnSelected(change);
}

void BordersPage::OnKindChanged() {
    // The fields are validated first because EnableByKind and the range check below both read the
    // kind record.
    if (pageWindow) ValidateFields(pageWindow, 0);
    EnableByKind();
    RefreshFields();
    const FieldRecord& kind = fieldTable[kBordersKindRecord];
    // The kind is narrowed to a byte below, where a value such as -1 would turn into 255. Outside
    // none to double the lines stay unchanged and the preview is merely repainted.
    if (Undefined(kind) || kind.value < kBorderNone || kind.value > kBorderDouble) {
        RepaintPreview();
        return;
    }
    Border change;
    InitBordersUnset(&change, 1);
    change.kind = static_cast<uint8_t>(kind.value);
    SetOnSelected(change);
}

void BordersPage::OnSelectionChanged() {
    // The order matters. Validation handles what the user entered before DataToControls overwrites
    // the records with the values of the newly selected lines, and EnableByKind must follow
    // because it reads the kind just set.
    if (pageWindow) ValidateFields(pageWindow, 0);
    DataToControls();
    RepaintPreview();
    EnableByKind();
    FieldRecord& kind = fieldTable[kBordersKindRecord];
    if (kind.text) kind.text[0] = 0;
    for (int32_t i = 0; i < fieldCount; i++) fieldTable[i].flags |= kFieldRefresh;
    RefreshFields();
}

void BordersPage::DrawItem(const DrawItemRecord* item) {
    const int id = static_cast<int>(item->controlId);
    if (id == kBordersColourId) return;
    DrawLineListItem(item, pageWindow, id == kBordersKindId);
}

LRESULT BordersPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            pageWindow = w;
            previewData.fieldTable = fieldTable;
            // The distances and the extent belong to the whole paragraph set and not to a selected
            // line, so they are filled in once here. DataToControls runs again at each change of
            // selection and would put the starting values back over the user's. An extent of 1 to
            // 3 becomes list position 0 to 2.
            if (mode == kPreviewParagraph && fieldTable && fieldCount >= kBordersRecordCount) {
                SetFieldWord(&fieldTable[kBordersExtentRecord], extent == 0 ? kValueUndefined : extent - 1);
                for (int i = 0; i < 4; ++i)
                    SetFieldWord(&fieldTable[kBordersLeftDistanceRecord + i],
                                 distances[i] == kWordUnset ? kValueUndefined : distances[i]);
            }
            DataToControls();
            EnableByKind();
            break;
        }
        case kPageDeactivated:
            ControlsToData();
            break;
        case kFieldDrawRequest:
            DrawItem(reinterpret_cast<const DrawItemRecord*>(lParam));
            return 1;
        case kFieldMeasureRequest: {
            auto* request = reinterpret_cast<MeasureItemRecord*>(lParam);
            if (request && static_cast<int>(request->controlId) != kBordersColourId)
                request->height = kLineListItemHeight;
            return 1;
        }
        case WM_COMMAND: {
            pageWindow = w;
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == kBordersColourId && (code == kCodeChanged || code == kCodeListChosen)) {
                SetField(kBordersColourRecord);
                return 1;
            }
            if (id == kBordersKindId && code == kCodeKindChosen) {
                OnKindChanged();
                return 1;
            }
            if (id == kBordersWidthId && (code == kCodeChanged || code == kCodeChosen)) {
                SetField(kBordersWidthRecord);
                return 1;
            }
            if (id == kBordersSecondWidthId && (code == kCodeChanged || code == kCodeChosen)) {
                SetField(kBordersSecondWidthRecord);
                return 1;
            }
            if (id == kBordersGapId && code == kCodeFocusLost) {
                SetField(kBordersGapRecord);
                return 1;
            }
            // The extent is no part of a line, so nothing is merged: the preview takes it from the
            // field table when it repaints, and ControlsToData stores it.
            if (id == kBordersExtentId && code == kCodeChanged) {
                RepaintPreview();
                return 1;
            }
            if (id == kBorderPreviewId && code == kCodeClicked) {
                OnSelectionChanged();
                return 1;
            }
            if (id >= kBordersFirstDistanceId && id < kBordersFirstDistanceId + 4 && code == kCodeFocusLost) {
                if (pageWindow) ValidateFields(pageWindow, 0);
                RepaintPreview();
                return 1;
            }
            break;
        }
        default:
            break;
    }
    return PageObject::DispatchMessageMap(w, message, wParam, lParam);
}

void DrawLineListItem(const DrawItemRecord* item, HWND page, int kindList) {
    if (!item->context) return;
    if (item->action == kActionFocusOnly) {
        if (item->state & kStateFocused) DrawFocusRectangle(item->context, &item->rect);
        return;
    }
    const int32_t index = static_cast<int32_t>(item->itemIndex);
    // An item index of 0xFFFFFFFF, which Windows uses for no item, becomes -1 here.
    if (index < 0) return;
    const int id = static_cast<int>(item->controlId);
    char text[kTextSize] = "";
    Border sample;
    InitBorders(&sample, 1);
    int32_t column = kWidthTextColumn;
    if (kindList) {
        // In the kind list the item's index is the kind itself. The three widths are equal, so a
        // double line shows two like bands with a gap of the same width.
        sample.kind = static_cast<uint8_t>(index);
        sample.width = sample.gap = sample.outerWidth = kKindSampleWidth;
        ListTextBuffer buffer{text, sizeof text};
        SendItemMessage(item->window ? GetParent(item->window) : page, id, CBM_GETITEMTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&buffer));
        if (!text[0] && page)
            SendItemMessage(page, id, CBM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&buffer));
        column = kKindTextColumn;
    } else {
        // In a width list the text is worked out from the width: item 8 is 100/1200 inch, which is
        // 6 points.
        sample.kind = kBorderSingle;
        sample.width = StandardLineWidth(index);
        FormatMeasurement(sample.width, 1200, 1, kFieldUnitPoint, text);
    }
    DrawLineSampleItem(item->context, &item->rect, &sample, text, (item->state & kStateSelected) != 0,
                       !(item->state & kStateDisabled), (item->state & kStateFocused) != 0, column);
}

// The caller must set *own to null beforehand. The cached checker leaves it untouched, and a null
// afterwards tells the caller that there is no brush to free.
BrushRecord* DisabledLineBrush(BrushRecord** own) {
    const uint32_t grey = SysColour(COLOR_GRAYTEXT);
    // Where grey text would vanish on the face, the line is a checker.
    if ((TheDisplayFacts()->displayFlags & kGreyedDisplayFlags) && grey == SysColour(COLOR_BTNFACE))
        return CachedBrush(kBrushBlackChecker);
    return *own = CreateBrushRecordFrom(kBrushStyleSolid, grey, nullptr, 0);
}

void DrawLineBands(DrawingContext* c, int32_t left, int32_t right, const RECT& rect, const Border* sample,
                   BrushRecord* brush) {
    if (sample->kind == kBorderNone) return;
    const int32_t first = LineBandPixels(sample->width);
    // Centres the whole line, gap included. In a rectangle 18 pixels high, a double line with
    // parts of 4, 2 and 2 pixels is 8 high and starts 5 below the top: its first band covers 5 to
    // 9 and its second 11 to 13.
    int32_t y = rect.top + (rect.bottom - rect.top - BorderPixels(sample)) / 2;
    const RECT band = {left, y, right, y + first};
    FillRectangleWith(c, &band, brush);
    if (sample->kind != kBorderDouble) return;
    y += first + LineBandPixels(sample->gap);
    const RECT second = {left, y, right, y + LineBandPixels(sample->outerWidth)};
    FillRectangleWith(c, &second, brush);
}

void DrawLineSampleItem(DrawingContext* c, const RECT* rect, const Border* sample, const char* text, int selected,
                        int enabled, int focused, int32_t textColumn) {
    const RECT& r = *rect;
    BrushRecord* own = nullptr;
    BrushRecord* line = nullptr;
    uint32_t textColour = 0;
    // A disabled item is drawn as disabled even when selected. Brushes made here go to own as well
    // as line, since cached ones must not be freed at the end.
    if (selected && enabled) {
        FillRectangleWith(c, &r, CachedBrush(kBrushSelection));
        textColour = SysColour(COLOR_HIGHLIGHTTEXT);
        line = own = CreateBrushRecordFrom(kBrushStyleSolid, textColour, nullptr, 0);
    } else if (enabled) {
        FillRectangleWith(c, &r, CachedBrush(kBrushFieldBackground));
        textColour = SysColour(COLOR_WINDOWTEXT);
        line = CachedBrush(kBrushWindowText);
    } else {
        FillRectangleWith(c, &r, CachedBrush(kBrushFieldBackground));
        textColour = SysColour(COLOR_GRAYTEXT);
        line = DisabledLineBrush(&own);
    }
    const int32_t x0 = r.left + textColumn * static_cast<int32_t>(LOWORD(GetDialogUnitBase())) / 4 + 5;
    DrawLineBands(c, x0, r.right - 5, r, sample, line);
    if (own) FreeBrushRecord(own);
    if (text && text[0]) {
        FontRecord* font = TheInterfaceFonts()->dialogFont;
        FontRecord* oldFont = font ? SetCurrentFont(c, font) : nullptr;
        const uint32_t oldText = SetContextTextColour(c, textColour);
        const uint32_t oldBack = SetContextBackColour(c, enabled ? kTransparentColour : SysColour(COLOR_WINDOW));
        const int length = static_cast<int>(std::strlen(text));
        int32_t width = 0, height = 0;
        MeasureText(c, text, length, &width, &height);
        const int32_t top = r.top + (r.bottom - r.top - height) / 2;
        DrawFormattedText(c, r.left + 2, top, enabled ? kTextTransparent : kTextSolidBackground, &r, text, length,
                          nullptr, 0);
        SetContextTextColour(c, oldText);
        SetContextBackColour(c, oldBack);
        if (oldFont) SetCurrentFont(c, oldFont);
    }
    // Drawn last, so that neither the background nor the text covers it.
    if (focused) DrawFocusRectangle(c, &r);
}

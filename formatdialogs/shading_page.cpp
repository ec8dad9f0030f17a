/*
 * Edits one shading through a page of fields: kind, percentage, pattern, two colours, and swatches
 * drawn here. DataToControls fills fieldTable from copy. After that the command handlers bring
 * dependent fields into agreement and end in Changed, which reads the fields back into copy,
 * passes it to the caller and has the sample redrawn. ReadFields derives the pattern from the kind
 * field, so a handler that changes the kind must set that field before it calls Changed. DrawItem
 * draws from copy and so shows the state of the last read.
 */
#include "formatdialogs/shading_page.h"

#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "formatdialogs/dialog_values.h"
#include "layout/formatter/brush_pen_cache.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

// The kind group counts from 1.
constexpr int kKindNone = 1, kKindPercent = 2, kKindPattern = 3;
// Pattern 0 is no shading, 1 a percentage, and 2 upwards are the hatches. The pattern swatch group
// counts from 1, so its value is the pattern less one: pattern 5 is entry 4.
constexpr uint8_t kPatternNone = 0, kPatternPercent = 1, kFirstHatch = 2;
// Lies outside 0 to 100, so it cannot be mistaken for a real percentage; the field shows it as
// undefined.
constexpr uint8_t kPercentMixed = 255;
constexpr int16_t kColourMixed = static_cast<int16_t>(0x8000);
constexpr int16_t kNoneForeground = 0, kNoneBackground = 7;
constexpr int kSwatchSteps = 8;  // the percentage swatches go in eighths
constexpr int kCodeFocusLost = 1, kCodeClicked = 2, kCodeChanged = 3, kCodeListChosen = 10;
constexpr uint32_t kDrawFocusOnly = 4;
constexpr uint32_t kStateFocused = 0x10;
constexpr int kSampleInset = 4;
constexpr int kTitleSize = 128;  // a page title is at most a caption

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

int32_t SwatchPercent(int swatch) { return MulDivRound(swatch, 100, kSwatchSteps); }

}  // namespace

void SetPageTitle(HWND page, uint32_t titleId) {
    if (!titleId) return;
    char title[kTitleSize] = "";
    if (LoadResString(TheProgramFacts()->instance, titleId, title, sizeof title) > 0) SetWindowTextNarrow(page, title);
}

// Gives the group value, counted from 1, of the swatch with exactly this percentage, or 0 when
// there is none. 25 comes to swatch 2, which is 25 again, so the result is 3; 30 also rounds to 2
// but does not come back as 30, so the result is 0. The same test turns away -1 and 255, which
// callers pass for an undefined or a mixed percentage.
int32_t PercentSwatchOf(int32_t percent) {
    const int32_t swatch = MulDivRound(percent, kSwatchSteps, 100);
    return SwatchPercent(swatch) == percent ? swatch + 1 : 0;
}

ShadingPage::ShadingPage()
    : document(nullptr),
      titleId(0),
      copy(),
      caller(nullptr),
      lastPattern(kFirstHatch),
      wasPercentShade(false),
      pageWindow(nullptr),
      writing(false) {}

// Has to run before Create, which uses the document. The shading pointer is kept and written
// through whenever the fields are read, so the shading must outlive the page's use.
void InitShadingPage(ShadingPage* page, Document* document, uint32_t titleId, Shading* shading) {
    page->document = document;
    page->titleId = titleId;
    page->caller = shading;
    page->copy = *shading;
}

int ShadingPage::Create() {
    SelectDocumentPalette(document);
    return PageObject::Create();
}

void ShadingPage::ShowBackground(int enable) {
    SetFieldEnabled(&fieldTable[kShadingBackgroundRecord], enable);
    SetFieldEnabled(&fieldTable[kShadingBackgroundLabelRecord], enable);
}

void ShadingPage::SetPercentSwatches(int32_t percent) {
    SetFieldWord(&fieldTable[kShadingPercentSwatchRecord], PercentSwatchOf(percent));
}

int ShadingPage::DataToControls() {
    if (!fieldTable || fieldCount < kShadingRecordCount) return 0;
    FieldRecord* t = fieldTable;
    SetFieldWord(&t[kShadingPercentSwatchRecord], 0);
    SetFieldWord(&t[kShadingPatternSwatchRecord], 0);
    lastPattern = kFirstHatch;
    wasPercentShade = false;
    if (copy.pattern == kShadingPatternUnset) {
        SetFieldWord(&t[kShadingKindRecord], kValueUndefined);
    } else if (copy.pattern == kPatternNone) {
        SetFieldWord(&t[kShadingKindRecord], kKindNone);
        SetFieldWord(&t[kShadingPercentRecord], kValueUndefined);
        ShowBackground(0);
        // With no shading the stored colours are put to 0 and 7, so a shading chosen later starts
        // from these and not from whatever was there before.
        copy.foreground = kNoneForeground;
        copy.background = kNoneBackground;
    } else if (copy.pattern == kPatternPercent) {
        wasPercentShade = true;
        SetFieldWord(&t[kShadingKindRecord], kKindPercent);
        SetFieldWord(&t[kShadingPercentRecord], copy.percent == kPercentMixed ? kValueUndefined : copy.percent);
        ShowBackground(0);
        SetPercentSwatches(copy.percent);
    } else {
        // Remembered so that OnKindChanged can bring this hatch back after another kind was tried.
        lastPattern = copy.pattern;
        SetFieldWord(&t[kShadingKindRecord], kKindPattern);
        SetFieldWord(&t[kShadingPercentRecord], kValueUndefined);
        SetFieldWord(&t[kShadingPatternSwatchRecord], copy.pattern - 1);
    }
    SetFieldWord(&t[kShadingForegroundRecord], copy.foreground == kColourMixed ? kValueUndefined : copy.foreground);
    int32_t background = copy.background == kColourMixed ? kValueUndefined : copy.background;
    // The special background has a list entry of its own; ReadFields makes the opposite exchange.
    if (copy.background == kShadingSpecialBackground) background = kShadingSpecialBackgroundEntry;
    SetFieldWord(&t[kShadingBackgroundRecord], background);
    for (int32_t i = 0; i < fieldCount; i++) t[i].flags |= kFieldRefresh;
    return 1;
}

void ShadingPage::ReadFields() {
    FieldRecord* t = fieldTable;
    FieldRecord& kind = t[kShadingKindRecord];
    FieldRecord& percent = t[kShadingPercentRecord];
    // An undefined kind passes all three tests by and leaves pattern and percentage as they were.
    if (!Undefined(kind) && kind.value == kKindNone) copy.pattern = kPatternNone;
    if (!Undefined(kind) && kind.value == kKindPercent) {
        copy.pattern = kPatternPercent;
        if (!Undefined(percent)) {
            // A typed 140 is stored as 100; the field's own value is not changed here.
            copy.percent = static_cast<uint8_t>(percent.value < 0 ? 0 : percent.value > 100 ? 100 : percent.value);
        } else if (wasPercentShade) {
            // An empty percentage counts as mixed only if the shading was a percentage when it was
            // loaded. Otherwise there was no figure to keep, and it becomes 0.
            copy.percent = kPercentMixed;
        } else {
            SetFieldWord(&percent, 0);
            copy.percent = 0;
        }
    }
    if (!Undefined(kind) && kind.value == kKindPattern) {
        const FieldRecord& group = t[kShadingPatternSwatchRecord];
        copy.pattern = Undefined(group) ? kShadingPatternUnset : static_cast<uint8_t>(group.value + 1);
    }
    const FieldRecord& foreground = t[kShadingForegroundRecord];
    const FieldRecord& background = t[kShadingBackgroundRecord];
    copy.foreground = Undefined(foreground) ? kColourMixed : foreground.value;
    copy.background = Undefined(background) ? kColourMixed : background.value;
    if (!Undefined(background) && background.value == kShadingSpecialBackgroundEntry)
        copy.background = kShadingSpecialBackground;
    // The caller's shading changes at each read and not just at the end, so a caller that wants to
    // allow cancelling has to pass a copy, as ShadingDialog does.
    if (caller) *caller = copy;
}

int ShadingPage::ControlsToData() {
    if (!fieldTable || fieldCount < kShadingRecordCount) return 0;
    MarkDocumentChanged(document);
    ReadFields();
    return 1;
}

void ShadingPage::Changed() {
    ReadFields();
    if (pageWindow) InvalidateItem(pageWindow, kShadingSampleId, nullptr);
    // Writing the percentage into its field notifies a change like typing
    // would; that must not turn a chosen pattern back into a shade.
    writing = true;
    RefreshFields();
    writing = false;
}

void ShadingPage::OnKindChanged() {
    FieldRecord* t = fieldTable;
    const FieldRecord& kindField = t[kShadingKindRecord];
    // The group counts from 1, so 0 stands for an undefined kind and takes the paths for neither a
    // pattern nor a percentage.
    const int kind = Undefined(kindField) ? 0 : kindField.value;
    if (kind != kKindPattern) {
        ShowBackground(0);
        SetFieldWord(&t[kShadingPatternSwatchRecord], 0);
        SetFieldWord(&t[kShadingPatternSwatchRecord], kValueUndefined);
    } else {
        ShowBackground(1);
        SetFieldWord(&t[kShadingPatternSwatchRecord], lastPattern - 1);
    }
    if (kind != kKindPercent) {
        SetFieldWord(&t[kShadingPercentSwatchRecord], 0);
    } else {
        // A shading that held no percentage starts from 0. A value from 101 to 254 is cut to 100,
        // but 255 is kept because it means mixed.
        if (!wasPercentShade && Undefined(t[kShadingPercentRecord])) copy.percent = 0;
        if (copy.percent > 100 && copy.percent != kPercentMixed) copy.percent = 100;
        copy.pattern = kPatternPercent;
        SetPercentSwatches(copy.percent);
    }
    // Written for the other kinds too, so that going from none back to a percentage finds the
    // figure still in the field.
    SetFieldWord(&t[kShadingPercentRecord], copy.percent == kPercentMixed ? kValueUndefined : copy.percent);
    Changed();
}

void ShadingPage::OnColourChanged() {
    FieldRecord* t = fieldTable;
    FieldRecord& kind = t[kShadingKindRecord];
    // A colour means nothing while the kind is none, so picking one turns the kind into a
    // percentage. If the figure is still empty the field gets 100, and ReadFields then stores
    // pattern 1 with percent 100.
    if (!Undefined(kind) && kind.value == kKindNone) {
        SetFieldWord(&kind, kKindPercent);
        if (Undefined(t[kShadingPercentRecord])) {
            SetFieldWord(&t[kShadingPercentRecord], 100);
            SetPercentSwatches(100);
        }
    }
    Changed();
}

void ShadingPage::OnPercentLeft() {
    FieldRecord* t = fieldTable;
    SetFieldWord(&t[kShadingKindRecord], kKindPercent);
    ShowBackground(0);
    SetFieldWord(&t[kShadingPatternSwatchRecord], 0);
    copy.pattern = kPatternPercent;
    const FieldRecord& percent = t[kShadingPercentRecord];
    // An undefined figure goes in as -1, which marks no swatch; ReadFields then decides between
    // mixed and 0.
    SetPercentSwatches(Undefined(percent) ? -1 : percent.value);
    Changed();
}

// Runs on each change of the field's text except while Changed refreshes the fields, as
// DispatchMessageMap checks the writing flag first.
void ShadingPage::OnPercentChanged() {
    FieldRecord* t = fieldTable;
    SetFieldWord(&t[kShadingKindRecord], kKindPercent);
    const FieldRecord& percent = t[kShadingPercentRecord];
    SetPercentSwatches(Undefined(percent) ? -1 : percent.value);
    SetFieldWord(&t[kShadingPatternSwatchRecord], 0);
    SetFieldWord(&t[kShadingPatternSwatchRecord], kValueUndefined);
    Changed();
}

void ShadingPage::OnPercentSwatch(int id) {
    FieldRecord* t = fieldTable;
    copy.pattern = kPatternPercent;
    // The third swatch has offset 2 and gives 25, which SetPercentSwatches turns back into group
    // value 3.
    const int32_t percent = SwatchPercent(id - kShadingFirstPercentSwatch);
    SetFieldWord(&t[kShadingPercentRecord], percent);
    SetPercentSwatches(percent);
    SetFieldWord(&t[kShadingKindRecord], kKindPercent);
    ShowBackground(0);
    SetFieldWord(&t[kShadingPatternSwatchRecord], 0);
    Changed();
}

void ShadingPage::OnPatternSwatch(int id) {
    FieldRecord* t = fieldTable;
    lastPattern = static_cast<uint8_t>(id - kShadingFirstPatternSwatch + kFirstHatch);
    copy.pattern = lastPattern;
    SetFieldWord(&t[kShadingPatternSwatchRecord], lastPattern - 1);
    SetFieldWord(&t[kShadingPercentRecord], kValueUndefined);
    // Without this, a kind field still at percentage would make ReadFields set the pattern back to
    // 1.
    SetFieldWord(&t[kShadingKindRecord], kKindPattern);
    ShowBackground(1);
    SetFieldWord(&t[kShadingPercentSwatchRecord], 0);
    Changed();
}

void ShadingPage::DrawItem(const DrawItemRecord* item) {
    DrawingContext* context = item->context;
    if (!context) return;
    const int id = static_cast<int>(item->controlId);
    if (item->action == kDrawFocusOnly) {
        DrawFocusRectangle(context, &item->rect);
        return;
    }
    Shading shown;
    InitShading(&shown);
    bool current = false;
    if (id == kShadingSampleId) {
        shown = copy;
    } else if (id >= kShadingFirstPatternSwatch && id <= kShadingLastPatternSwatch) {
        shown.pattern = static_cast<uint8_t>(id - kShadingFirstPatternSwatch + kFirstHatch);
        current = copy.pattern == shown.pattern;
    } else if (id >= kShadingFirstPercentSwatch && id <= kShadingLastPercentSwatch) {
        shown.pattern = kPatternPercent;
        shown.percent = static_cast<uint8_t>(SwatchPercent(id - kShadingFirstPercentSwatch));
        current = copy.pattern == kPatternPercent && copy.percent == shown.percent;
    } else {
        return;
    }
    // The swatch's frame of an earlier choice goes with the background.
    FillRectangleWith(context, &item->rect, CachedBrush(kBrushFace));
    BrushRecord* brush = GetShadingBrush(document, &shown, false);
    BrushRecord* oldBrush = SetContextBrush(context, brush ? brush : CachedBrush(kBrushNone));
    PenRecord* oldPen = SetContextPen(context, CachedPen(kPenBlack));
    const RECT& r = item->rect;
    DrawRectangle(context, r.left + kSampleInset, r.top + kSampleInset, r.right - kSampleInset,
                  r.bottom - kSampleInset);
    // The context came with the draw request, so its own brush and pen are put back before
    // returning.
    SetContextBrush(context, oldBrush);
    SetContextPen(context, oldPen);
    // The chosen swatch gets a frame 1 inside the edge, clear of the sample itself, which is inset
    // by 4.
    if (current)
        FrameRectangle(context, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 1, 1, CachedBrush(kBrushBlack));
    if (item->state & kStateFocused) DrawFocusRectangle(context, &item->rect);
}

LRESULT ShadingPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            pageWindow = w;
            SetPageTitle(w, titleId);
            break;
        case kFieldDrawRequest:
            DrawItem(reinterpret_cast<const DrawItemRecord*>(lParam));
            return 1;
        case WM_COMMAND: {
            pageWindow = w;
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            // The kind, colour and percentage handlers take the new values from fieldTable and not
            // from the message, so the fields must be current when the command arrives.
            if (id >= kShadingKindNone && id < kShadingKindNone + 3 && code == kCodeClicked) {
                OnKindChanged();
                return 1;
            }
            if ((id == kShadingForegroundId || id == kShadingBackgroundId) &&
                (code == kCodeListChosen || code == kCodeChanged)) {
                OnColourChanged();
                return 1;
            }
            if (id == kShadingPercentId && code == kCodeFocusLost) {
                OnPercentLeft();
                return 1;
            }
            if (id == kShadingPercentId && code == kCodeChanged && !writing) {
                OnPercentChanged();
                return 1;
            }
            if (id >= kShadingFirstPercentSwatch && id <= kShadingLastPercentSwatch && code == kCodeClicked) {
                OnPercentSwatch(id);
                return 1;
            }
            if (id >= kShadingFirstPatternSwatch && id <= kShadingLastPatternSwatch && code == kCodeClicked) {
                OnPatternSwatch(id);
                return 1;
            }
            break;
        }
        default:
            break;
    }
    return PageObject::DispatchMessageMap(w, message, wParam, lParam);
}

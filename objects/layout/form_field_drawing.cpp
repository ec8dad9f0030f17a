/*
 * Paints check boxes and drop-downs from a fresh measurement. Both routines first call
 * MeasureFormField, which rewrites the field's size and baseline offset and leaves its font and
 * text colour current in the context; the rectangles, the side of the box and the baselines are
 * then derived from those results. The background goes down before the text, and the box or button
 * comes after it. ReleaseFormFieldLook ends the drawing by putting the previous font back. A field
 * that cannot be measured is left undrawn, with nothing to release.
 */
#include "objects/layout/form_field_drawing.h"

#include <cstring>

#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "objects/layout/form_field_measuring.h"
#include "objects/model/form_field_object.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kFrameBand = 5;  // the frames of a drop-down, in 1/1200 inch
constexpr uint32_t kBlack = 0;

// Margins are stored left, top, right, bottom. The result is right only after measuring, which
// replaces the field's width and height.
RECT InnerRect(const FormFieldObject* field) {
    return RECT{field->x + field->margins[0], field->y + field->margins[1], field->x + field->width - field->margins[2],
                field->y + field->height - field->margins[3]};
}

// The rectangle's edges on whole device pixels.
void SnapToPixels(const DrawingContext* context, RECT* r) {
    r->left = DeviceToLogicalX(context, LogicalToDeviceX(context, r->left));
    r->top = DeviceToLogicalY(context, LogicalToDeviceY(context, r->top));
    r->right = DeviceToLogicalX(context, LogicalToDeviceX(context, r->right));
    r->bottom = DeviceToLogicalY(context, LogicalToDeviceY(context, r->bottom));
}

// The field measured for the screen or for paper, and its inner rectangle
// (snapped to whole device pixels with snap). false when it cannot be measured.
bool MeasureForDrawing(FormFieldObject* field, Document* document, DrawingContext* context, int printing, bool snap,
                       FormFieldLook* look, RECT* inner) {
    // A failed measurement returns before it fills the look, so the callers leave at once without
    // releasing it.
    if (!MeasureFormField(context, document, field, -1, printing ? kFieldMeasurePrinting : kFieldMeasureScreen, look))
        return false;
    *inner = InnerRect(field);
    if (snap) SnapToPixels(context, inner);
    return true;
}

bool SelectedInFormMode(const Document* document, const DocObject* field) {
    return (document->options & kDocFormMode) && (field->selected & kObjectSelectedBit);
}

// The background of a field on screen: its format's colour, else grey field
// shading or the window colour.
BrushRecord* ScreenBackground(const Document* document, const FormFieldLook& look, int windowBrush) {
    if (look.background) return look.background;
    return CachedBrush((document->options & kDocShadeFields) ? kBrushShading : windowBrush);
}

// The baseline of a field's text: that of its line in the text, else given
// by the field's own box.
int32_t TextBaseline(const FormFieldObject* field, int32_t onPage) {
    const Paragraph* anchor = field->anchorParagraph;
    // The stored line number is checked against the paragraph's line count before it indexes the
    // lines; a field that is not inline, or whose paragraph has no lines yet, uses the caller's
    // baseline.
    if (!(field->flags & kObjectInline) || !anchor || !anchor->lines || field->anchorLine >= anchor->lineCount)
        return onPage;
    const LineRecord& line = anchor->lines[field->anchorLine];
    return line.textTop + (line.ascent & kAscentMask);
}

void DrawFieldText(DrawingContext* context, int32_t x, int32_t baseline, const RECT& clip, const char* text) {
    // The alignment is changed for this one call and put back, so later text in the same context
    // is not shifted.
    const int32_t alignment = SetContextTextAlign(context, kTextAtBaseline);
    DrawFormattedText(context, x, baseline, ETO_CLIPPED, &clip, text, static_cast<int>(std::strlen(text)), nullptr, 0);
    SetContextTextAlign(context, alignment);
}

// The tick: a closed polygon inside the box, in device pixels.
void DrawTick(DrawingContext* context, const RECT& device, BrushRecord* brush, uint32_t colour, int printing) {
    // For a box of device pixels 0 to 16 both ways, l and t are 2, r and b are 13, and w and v are
    // 11 / 3 = 3. The outline then runs (2,5), (5,8), (13,2), (13,5), (5,13), (2,8) and back to
    // (2,5).
    const int32_t l = device.left + 2, t = device.top + 2, r = device.right - 3, b = device.bottom - 3;
    const int32_t w = (r - l) / 3, v = (b - t) / 3;
    const POINT points[7] = {{l, t + v}, {l + w, t + 2 * v}, {r, t},    {r, t + v},
                             {l + w, b}, {l, t + 2 * v},     {l, t + v}};
    PenRecord* pen = CreatePenRecord(PS_SOLID, printing ? DeviceLengthToLogicalX(context, 1) : 0, colour);
    if (!pen) return;
    DrawPolygonEx(context, points, 7, pen, brush, 0);
    FreePenRecord(pen);
}

// The button of a drop-down: a raised square with a triangle pointing down.
void DrawDropDownButton(DrawingContext* context, const RECT& inner) {
    // The button is as wide as it is high and sits one unit inside the right, top and bottom
    // edges. An inner rectangle of 0,0 to 100,20 gives a square from 81,1 to 99,19.
    RECT square = {0, inner.top + 1, inner.right - 1, inner.bottom - 1};
    square.left = square.right - (square.bottom - square.top);
    RECT d = square;
    TransformRectangleOrdered(context, &d);
    const int32_t L = d.left, T = d.top, R = d.right, B = d.bottom;
    // The order matters from here: the face covers the whole square, the highlight and shadow
    // lines are laid over it, and the shadow takes the corners where the two meet.
    FillDeviceRectangle(context, L, T, R, B, CachedBrush(kBrushFace));
    FillDeviceRectangle(context, L + 2, T + 2, L + 3, B, CachedBrush(kBrushHighlight));
    FillDeviceRectangle(context, L + 2, T + 2, R, T + 3, CachedBrush(kBrushHighlight));
    FillDeviceRectangle(context, L + 2, B - 2, R - 2, B - 1, CachedBrush(kBrushShadow));
    FillDeviceRectangle(context, R - 2, T + 2, R - 1, B - 1, CachedBrush(kBrushShadow));
    // The triangle is 2q wide and q deep. With a button 16 pixels wide, q is 4, p is 4 and y0 is T
    // + 6, so it runs from (L+4, T+6) to (L+12, T+6) with its point at (L+8, T+10).
    const int32_t q = (R - L) / 4, p = (R - L - 2 * q) / 2, y0 = T + (3 * p) / 2;
    const POINT triangle[4] = {{L + p, y0}, {L + p + 2 * q, y0}, {L + p + q, y0 + q}, {L + p, y0}};
    DrawPolygonEx(context, triangle, 4, CachedPen(kPenBlack), CachedBrush(kBrushBlack), 0);
    FrameRectangle(context, square.left, square.top, square.right, square.bottom, kFrameBand, kFrameBand,
                   CachedBrush(kBrushBlack));
}

}  // namespace

int DrawCheckBoxField(DocObject* object, DocumentView* view, DrawingContext* context, int printing) {
    auto* field = static_cast<FormFieldObject*>(object);
    Document* document = view->document;
    FormFieldLook look{};
    RECT inner;
    if (!MeasureForDrawing(field, document, context, printing, true, &look, &inner)) return 1;
    // The side repeats the arithmetic of MeasureCheckBox, so box and caption fill the width
    // reserved there. With height 200, leading 10 and inset 40 the side is 210 - 80 = 130.
    const int32_t inset = field->baselineOffset;
    const int32_t side = look.height + look.leading - 2 * inset;
    if (!printing)
        FillRectangleWith(context, &inner, ScreenBackground(document, look, kBrushWindowBackground));
    else if (look.background)
        FillRectangleWith(context, &inner, look.background);
    const char* caption = GetDropDownEntry(field, 0);
    // The caption starts one inset after the box, the gap that measuring added for a caption.
    // Outside a text line its baseline is the bottom edge of the box.
    if (*caption)
        DrawFieldText(context, inner.left + side + inset, TextBaseline(field, inner.top + inset + side), inner,
                      caption);
    RECT box = {inner.left, inner.top + inset, inner.left + side, inner.top + inset + side};
    // The inset and side were added after the inner rectangle was snapped, so the box has to be
    // snapped again.
    SnapToPixels(context, &box);
    RECT device = box;
    TransformRectangleOrdered(context, &device);
    // Under field shading, or when the field is selected, the box keeps the background already
    // painted behind it.
    if (!printing && !(document->options & kDocShadeFields) && !(field->selected & kObjectSelectedBit))
        FillRectangleWith(context, &box, CachedBrush(kBrushFieldBackground));
    // One brush in the format's text colour serves both frame and tick, so it is freed only after
    // both; if it cannot be made, neither is drawn.
    BrushRecord* frame = CreateBrushRecordFrom(kBrushStyleSolid, look.textColour, nullptr, 0);
    // The caption is already drawn, and releasing the look restores the font but not the text
    // colour.
    SetContextTextColour(context, kBlack);
    if (frame) {
        const int32_t thickness = printing || SelectedInFormMode(document, field) ? 2 : 1;
        FrameRectangle(context, box.left, box.top, box.right, box.bottom, DeviceLengthToLogicalX(context, thickness),
                       DeviceLengthToLogicalY(context, thickness), frame);
        if (field->value) DrawTick(context, device, frame, look.textColour, printing);
        FreeBrushRecord(frame);
    }
    ReleaseFormFieldLook(context, &look);
    return 1;
}

int DrawDropDownField(DocObject* object, DocumentView* view, DrawingContext* context, int printing) {
    auto* field = static_cast<FormFieldObject*>(object);
    Document* document = view->document;
    FormFieldLook look{};
    RECT inner;
    // Only the screen version is snapped to pixels; on paper the measured rectangle is used as it
    // is.
    if (!MeasureForDrawing(field, document, context, printing, !printing, &look, &inner)) return 1;
    const int32_t inset = field->baselineOffset;
    const bool hasEntries = field->entryCount > 0;
    if (!printing) {
        // The frame band is turned into whole pixels, at least one, and back. At 96 pixels per
        // inch 5/1200 inch is 0.4 pixel, which would otherwise vanish.
        int32_t bx = LogicalLengthToDeviceX(context, kFrameBand), by = LogicalLengthToDeviceY(context, kFrameBand);
        bx = DeviceLengthToLogicalX(context, bx < 1 ? 1 : bx);
        by = DeviceLengthToLogicalY(context, by < 1 ? 1 : by);
        RECT background = {inner.left + 2 * bx, inner.top + 2 * by, inner.right - 2 * bx, inner.bottom - 2 * by};
        // Leaves the button's place out of the fill. With an inner rectangle 1000 wide and 200
        // high and bx 12, the fill ends at 1000 - 24 - 188 = 788, and the button starts at 801.
        if (hasEntries) background.right -= inner.bottom - inner.top - bx;
        BrushRecord* brush;
        if (SelectedInFormMode(document, field)) {
            brush = CachedBrush(kBrushSelection);
            // Replaces the text colour that measuring set, so it must come before the entry is
            // drawn.
            SetContextTextColour(context, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            brush = ScreenBackground(document, look, kBrushFieldBackground);
        }
        FillRectangleWith(context, &background, brush);
        // This ring lies outside the inner rectangle, in the window colour; the next frame runs
        // along the rectangle's own edge.
        FrameRectangle(context, inner.left - bx, inner.top - by, inner.right + bx, inner.bottom + by, kFrameBand,
                       kFrameBand, CachedBrush(kBrushWindowColour));
        FrameRectangle(context, inner.left, inner.top, inner.right, inner.bottom, kFrameBand, kFrameBand,
                       GetPaletteBrush(nullptr, 0));
    } else if (look.background) {
        FillRectangleWith(context, &inner, look.background);
    }
    if (hasEntries) {
        // The screen width includes an inset on either side of the text, the paper width does not,
        // so only on screen is the text moved in.
        const int32_t x = printing ? inner.left : inner.left + inset;
        DrawFieldText(context, x, TextBaseline(field, inner.bottom - inset), inner, GetDropDownEntry(field, -1));
        // Drawn after the text, which is clipped to the whole inner rectangle and could otherwise
        // run over the button.
        if (!printing) DrawDropDownButton(context, inner);
    }
    ReleaseFormFieldLook(context, &look);
    return 1;
}

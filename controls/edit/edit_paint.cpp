/*
 * Paints an edit field and works out which parts of it need repainting. PaintEdit prepares font,
 * colours and frame, then gives each visible line to DrawEditLine, which splits it at the
 * selection and draws the pieces through DrawEditRun. The invalidating functions turn lines or
 * character ranges into rectangles using the same margin, line height and top line as painting, so
 * the two sides must change together. Character widths are held between AcquireEditWidths and
 * ReleaseEditWidths, and the end-affinity flag is switched off during line lookups and then
 * restored.
 */
#include <climits>
#include <cstring>

#include "controls/drawing/control_drawing.h"
#include "controls/edit/edit_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// Sizes the stack buffers in DrawEditRun, so no piece may be longer: a run of 300 characters is
// drawn as 128, 128 and 44.
constexpr int kRunPiece = 128;

int32_t VisibleTop(const EditCore* e) { return (e->head.style & kEditAutoVScroll) ? e->topLine : 0; }

// The colours and brushes for one paint. PaintEdit creates both brushes and frees them before it
// returns.
struct PaintColours {
    uint32_t text, back, selText, selBack;
    BrushRecord* backBrush;
    BrushRecord* selBrush;
};

// Draws count characters at x with the field's own widths, in pieces, and
// returns the x after them (stopping once past the clip).
int32_t DrawEditRun(const EditCore* e, DrawingContext* context, int32_t x, int32_t y, const RECT* clip,
                    const char* text, int32_t count) {
    char stars[kRunPiece];
    int32_t widths[kRunPiece];
    const bool password = (e->head.style & kEditPassword) != 0;
    if (password) memset(stars, '*', sizeof stars);
    for (int32_t done = 0; done < count && x < clip->right;) {
        int32_t n = count - done < kRunPiece ? count - done : kRunPiece;
        int32_t width = 0;
        for (int32_t i = 0; i < n; i++) {
            widths[i] = EditCharWidth(e, static_cast<unsigned char>(text[done + i]));
            width += widths[i];
        }
        // A piece that ends at or before the clip's left edge is not drawn but still moves x on.
        // Starting at -300 with a width of 256, the next piece begins at -44.
        if (x + width > clip->left)
            DrawFormattedText(context, x, y, 4, clip, password ? stars : text + done, n, widths, 0);
        x += width;
        done += n;
    }
    return x;
}

// Adds up the same widths DrawEditRun uses, so the selected background ends exactly where its text
// does.
int32_t RunWidth(const EditCore* e, const char* text, int32_t count) {
    int32_t width = 0;
    for (int32_t i = 0; i < count; i++) width += EditCharWidth(e, static_cast<unsigned char>(text[i]));
    return width;
}

// One line: up to three runs (before, inside and after the selection).
void DrawEditLine(const EditCore* e, DrawingContext* context, int32_t x, int32_t y, const RECT* clip, int32_t from,
                  int32_t to, int32_t selFrom, int32_t selTo, const PaintColours& colours) {
    FillRectangleWith(context, clip, colours.backBrush);
    // The selection must reach past the empty line's position: for an empty line at 5, a selection
    // from 2 to 6 shows the blank, one from 2 to 5 does not.
    if (from == to && selFrom < selTo && selFrom <= from && selTo > from) {
        // An empty line inside a selection shows as one selected blank.
        RECT blank = {x, clip->top, x + EditCharWidth(e, ' '), clip->bottom};
        FillRectangleWith(context, &blank, colours.selBrush);
        return;
    }
    // Clamping the selection to the line gives ordered cut points. A line from 10 to 20 with
    // selection 15 to 30 yields 10, 15, 20, 20: plain, selected, and an empty third run. With no
    // selection (0, 0) it yields 10, 10, 10, 20, and the whole line is drawn by the third run as
    // plain text.
    const int32_t cuts[4] = {from,
                             selFrom < from ? from
                             : selFrom > to ? to
                                            : selFrom,
                             selTo < from ? from
                             : selTo > to ? to
                                          : selTo,
                             to};
    for (int part = 0; part < 3; part++) {
        int32_t a = part == 0 ? cuts[0] : cuts[part], b = cuts[part + 1];
        if (part == 0) b = cuts[1];
        if (b <= a) continue;
        const bool selected = part == 1;
        if (selected) {
            RECT area = {x, clip->top, x + RunWidth(e, e->text + a, b - a), clip->bottom};
            FillRectangleWith(context, &area, colours.selBrush);
        }
        SetContextTextColour(context, selected ? colours.selText : colours.text);
        x = DrawEditRun(e, context, x, y, clip, e->text + a, b - a);
        if (x >= clip->right) return;
    }
}

BrushRecord* SolidBrush(uint32_t colour) { return CreateBrushRecordFrom(kBrushStyleSolid, colour, nullptr, colour); }
}  // namespace

void PaintEdit(ControlHost* host, EditCore* e, DrawingContext* context) {
    if (!context) context = GetHostContext(host);
    if (!context) return;
    // An odd height grows the field and its text area by one pixel to the right and downwards. The
    // height is then even, so the next paint leaves it alone: 21 becomes 22 and stays.
    if ((e->head.rect.bottom - e->head.rect.top) % 2) {
        e->head.rect.right++;
        e->head.rect.bottom++;
        e->textRect.right++;
        e->textRect.bottom++;
    }
    FontRecord* oldFont = SetCurrentFont(context, e->font);
    AcquireEditWidths(host, e);
    const int32_t oldPlacement = SetContextTextAlign(context, kTextAtTop);
    // Text is drawn without a background of its own, so the fills made by DrawEditLine stay
    // visible behind it.
    const uint32_t oldBack = SetContextBackColour(context, kTransparentColour);
    const bool enabled = !IsCoreDisabled(&e->head);
    const uint32_t look = DisplayStyle();
    const RECT& r = e->head.rect;
    if (e->head.style & kEditBorder) {
        if (look & kDisplayClassic)
            FrameRectangle(context, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kBrushWindowFrame));
        else if (!((e->state & kEditOwnerFrame) && (look & kDisplayFlatLooks)))
            DrawSunkenFrame(context, r.left, r.top, r.right - 1, r.bottom - 1);
    }
    // Equal ends mean no highlight. The selection is kept in the record but shown only while the
    // field is enabled and has focus.
    int32_t selFrom = 0, selTo = 0;
    if (e->selExtent && e->hasFocus && enabled) {
        selFrom = SelectionStart(e);
        selTo = SelectionEnd(e);
    }
    PaintColours colours;
    colours.back = (e->state & kEditBackSet) ? e->backColour : SysColour(COLOR_WINDOW);
    // The disabled look wins over a text colour set by EDM_SETCOLOUR.
    colours.text =
        enabled ? ((e->state & kEditTextSet) ? e->textColour : SysColour(COLOR_WINDOWTEXT)) : SysColour(COLOR_GRAYTEXT);
    colours.selBack = (e->state & kEditSelBackSet) ? e->selBackColour : SysColour(COLOR_HIGHLIGHT);
    colours.selText = (e->state & kEditSelTextSet) ? e->selTextColour : SysColour(COLOR_HIGHLIGHTTEXT);
    colours.backBrush = SolidBrush(colours.back);
    colours.selBrush = SolidBrush(colours.selBack);
    // If either brush could not be made the text area is left undrawn, but the clean-up and the
    // scroll bars below still run.
    if (colours.backBrush && colours.selBrush) {
        const RECT& t = e->textRect;
        // Line backgrounds start after the left and top margins, so these two strips cover what no
        // line fills.
        RECT strip = {t.left, t.top, t.right, t.top + kEditTopMargin};
        FillRectangleWith(context, &strip, colours.backBrush);
        strip = RECT{t.left, t.top, t.left + kEditLeftMargin, t.bottom};
        FillRectangleWith(context, &strip, colours.backBrush);
        RECT visible = t;
        RECT clipBox;
        if (GetLogicalClipBox(context, &clipBox) != NULLREGION) IntersectRect(&visible, &visible, &clipBox);
        int32_t y = t.top + kEditTopMargin;
        if (IsMultiLine(e)) {
            const int32_t x = t.left + kEditLeftMargin - ((e->head.style & kEditAutoHScroll) ? e->hScroll : 0);
            // Line starts and ends are looked up with the end-affinity flag clear. The saved bit
            // is put back after the loop, so painting does not alter the state.
            const uint16_t affinity = e->state & kEditEndAffinity;
            e->state &= ~kEditEndAffinity;
            for (int32_t line = VisibleTop(e); y < t.bottom && line < e->lineCount; line++, y += e->lineHeight) {
                RECT clip = {t.left + kEditLeftMargin, y, t.right,
                             y + e->lineHeight < t.bottom ? y + e->lineHeight : t.bottom};
                // Lines outside the area being repainted are skipped, while the loop step still
                // advances y for the next one.
                if (clip.bottom <= visible.top || clip.top >= visible.bottom) continue;
                DrawEditLine(e, context, x, y, &clip, EditLineStart(e, line), EditLineEnd(e, line), selFrom, selTo,
                             colours);
            }
            e->state |= affinity;
        } else if (y < t.bottom) {
            RECT clip = {t.left + kEditLeftMargin, y, t.right,
                         y + e->lineHeight < t.bottom ? y + e->lineHeight : t.bottom};
            int32_t from = (e->head.style & kEditAutoHScroll) ? e->hScroll : 0;
            DrawEditLine(e, context, clip.left, y, &clip, from, e->length, selFrom, selTo, colours);
            y += e->lineHeight;
        }
        if (y < t.bottom) {
            RECT rest = {t.left, y, t.right, t.bottom};
            FillRectangleWith(context, &rest, colours.backBrush);
        }
    }
    if (colours.backBrush) FreeBrushRecord(colours.backBrush);
    if (colours.selBrush) FreeBrushRecord(colours.selBrush);
    SetContextTextAlign(context, oldPlacement);
    SetContextBackColour(context, oldBack);
    // The bars are painted after the text so that the background fills cannot cover them, and they
    // receive the same context through wParam.
    if ((e->state & kEditHBarShown) && e->hScrollBar)
        SendToCore(host, e->hScrollBar, WM_PAINT, reinterpret_cast<WPARAM>(context), 0);
    if ((e->state & kEditVBarShown) && e->vScrollBar)
        SendToCore(host, e->vScrollBar, WM_PAINT, reinterpret_cast<WPARAM>(context), 0);
    ReleaseEditWidths(e);
    SetCurrentFont(context, oldFont);
}

void RepaintEdit(ControlHost* host, EditCore* e) {
    // Taking the text area out of the window's update region first avoids a second paint of it
    // after the direct one below.
    ValidateRect(host->window, &e->textRect);
    PaintEdit(host, e, nullptr);
}

void InvalidateEditLines(ControlHost* host, EditCore* e, int32_t firstLine, int32_t lastLine) {
    if (firstLine < 0) firstLine = 0;
    const RECT& t = e->textRect;
    int32_t top = t.top + kEditTopMargin + (firstLine - VisibleTop(e)) * e->lineHeight;
    int32_t bottom =
        lastLine == INT32_MAX ? t.bottom : t.top + kEditTopMargin + (lastLine + 1 - VisibleTop(e)) * e->lineHeight;
    if (top < t.top) top = t.top;
    if (bottom > t.bottom) bottom = t.bottom;
    if (bottom <= top) return;
    RECT area = {t.left, top, t.right, bottom};
    InvalidateCoreRect(host, &area, FALSE);
}

void InvalidateEditRange(ControlHost* host, EditCore* e, int32_t from, int32_t to) {
    if (from > to) return;
    const RECT& t = e->textRect;
    AcquireEditWidths(host, e);
    const uint16_t affinity = e->state & kEditEndAffinity;
    e->state &= ~kEditEndAffinity;
    auto clampX = [&t](int32_t x) { return x < t.left ? t.left : x > t.right ? t.right : x; };
    // One extra pixel is taken on each side, so even an empty range marks a narrow strip; both
    // edges are then kept inside the text area.
    int32_t x0 = clampX(t.left + EditXOfPos(e, from) - 1), x1 = clampX(t.left + EditXOfPos(e, to) + 1);
    if (!IsMultiLine(e)) {
        RECT area = {x0, t.top + e->caretY, x1, t.top + e->caretY + e->lineHeight};
        InvalidateCoreRect(host, &area, FALSE);
    } else {
        int32_t first = EditLineFromPos(e, from), last = EditLineFromPos(e, to);
        int32_t y = t.top + kEditTopMargin + (first - VisibleTop(e)) * e->lineHeight;
        if (first == last) {
            RECT area = {x0, y, x1, y + e->lineHeight};
            InvalidateCoreRect(host, &area, FALSE);
        } else {
            // A range over several lines marks the first from its start to the right edge and the
            // following ones at full width, including the last, so x1 matters only when the range
            // stays on one line.
            RECT area = {x0, y, t.right, y + e->lineHeight};
            InvalidateCoreRect(host, &area, FALSE);
            InvalidateEditLines(host, e, first + 1, last);
        }
    }
    e->state |= affinity;
    ReleaseEditWidths(e);
}

void InvalidateEditSelection(ControlHost* host, EditCore* e) {
    if (e->selExtent) InvalidateEditRange(host, e, SelectionStart(e), SelectionEnd(e));
}

/*
 * Paints a combobox into a drawing context out of an edit part, a frame, a drop button, a face
 * and, for the simple kind, its list. PaintComboBox is the entry point: it narrows one rectangle
 * step by step and passes it to the helpers, so the order of its steps matters. DisplayStyle
 * selects the look, and the looks differ in their bevel lines and pixel offsets. The helpers read
 * the combobox's dropped, focus, pressed and hot state without changing it, and the drop list face
 * puts back the font and colours it borrows.
 */
#include <cstring>

#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr int kFace = 9;
constexpr int kShadow = 10;
constexpr int kHighlight = 11;
constexpr int kWindowBackground = 12;
constexpr int kFrame = 16;
constexpr int kHighlightPen = 28;
constexpr int kTextSolidBackground = 6;  // opaque and clipped

bool IsEditKind(const ComboBoxCore* combo) { return combo->editPart != nullptr; }

// Fills the button area, frames it, adds the bevel lines of the current look and ends with the
// glyph. The icon split kind has its own geometry and returns early; the other kinds share the
// second half. While the list is open, shadow lines along the left and top replace the raised
// bevel, so the button looks pushed in.
void DrawDropButton(DrawingContext* c, ComboBoxCore* combo, const RECT& r, int32_t inset) {
    const uint32_t style = DisplayStyle();
    const int32_t bw = ComboButtonWidth();
    const bool enabled = !IsCoreDisabled(&combo->head);
    // The glyph moves one pixel right and down while the list is open, to follow the pushed-in
    // button: the offset is 5 instead of 4, or 4 instead of 3 in style 8.
    int32_t o = (combo->dropped ? 5 : 4) - (style == 8 ? 1 : 0);
    if (HasComboStyle(combo, kComboIconSplit)) {
        if (style == 1)
            FillWithBrush(c, r.right - bw - 1, r.top, r.right, r.bottom, kFace);
        else
            FillWithBrush(c, r.right - bw - 1, r.top - 1, r.right + 1, r.bottom + 1, kFace);
        RECT k{r.right - bw, r.top, r.right, r.bottom};
        if (style != 16) FrameRectangle(c, k.left, k.top, k.right, k.bottom, 1, 1, CachedBrush(kFrame));
        // Style 16 gets a raised bevel here only while the combobox is hot. Closed and not hot,
        // its button is a plain face with a glyph, without even the frame.
        const bool flatLook = style == 4 || (style == 16 && (combo->comboFlags & kComboHot));
        if (combo->dropped) {
            const int32_t d = style == 4 || style == 16 ? 1 : 0;
            FillWithBrush(c, k.left + d, k.top + 1, k.left + 1 + d, k.bottom - 1, kShadow);
            FillWithBrush(c, k.left + d, k.top + 1, k.right - 1, k.top + 2, kShadow);
        } else if (style == 1 || style == 2 || style == 8) {
            FillWithBrush(c, k.left, k.top + 1, k.left + 1, k.bottom - 1, kHighlight);
            FillWithBrush(c, k.left, k.top + 1, k.right - 1, k.top + 2, kHighlight);
            FillWithBrush(c, k.right - 2, k.top + 1, k.right - 1, k.bottom - (style == 8 ? 2 : 1), kShadow);
            if (style != 8) FillWithBrush(c, k.left, k.bottom - 2, k.right - 1, k.bottom - 1, kShadow);
        } else if (flatLook) {
            FillWithBrush(c, k.left, k.top, k.left + 1, k.bottom - 1, kHighlight);
            FillWithBrush(c, k.left, k.top, k.right - 1, k.top + 1, kHighlight);
            FillWithBrush(c, k.left, k.bottom - 2, k.right - 1, k.bottom - 1, kShadow);
            FillWithBrush(c, k.right - 2, k.top + 1, k.right - 1, k.bottom - 1, kShadow);
        }
        // k.right - bw equals k.left in this branch, so the glyph starts o pixels in from the
        // button's left edge.
        DrawComboGlyph(c, k.right + o - bw, k.top + o + (style == 4 || style == 16 ? 2 : 3), enabled);
        return;
    }
    FillWithBrush(c, r.right - bw - 1, r.top, r.right, r.bottom, kFace);
    RECT k{r.right - bw - 1, r.top, r.right, r.bottom};
    // PaintComboBox does not move this kind's rectangle down by the inset, so it is added here,
    // and the button is one face high instead of filling the rectangle. With r.top 10, inset 1 and
    // an item height of 14 it runs from 11 to 31.
    if (HasComboStyle(combo, kComboPictureSplit)) {
        k.top = r.top + inset;
        k.bottom = k.top + ComboItemHeight() + 6;
    }
    if (style == 4 || style == 16) {
        k.right -= 1;
        k.bottom -= 1;
    }
    if (style == 8) k.top -= 1;
    FrameRectangle(c, k.left, k.top, k.right, k.bottom, 1, 1, CachedBrush(kFrame));
    if (combo->dropped) {
        FillWithBrush(c, k.left + 1, k.top + 1, k.left + 2, k.bottom - 1, kShadow);
        FillWithBrush(c, k.left + 1, k.top + 1, k.right - 1, k.top + 2, kShadow);
    } else if (style == 1 || style == 2) {
        FillWithBrush(c, k.left + 1, k.top + 1, k.left + 2, k.bottom - 1, kHighlight);
        FillWithBrush(c, k.left + 1, k.top + 1, k.right - 1, k.top + 2, kHighlight);
        FillWithBrush(c, k.left + 1, k.bottom - 2, k.right - 1, k.bottom - 1, kShadow);
        FillWithBrush(c, k.left + 2, k.bottom - 3, k.right - 1, k.bottom - 2, kShadow);
        FillWithBrush(c, k.right - 2, k.top + 1, k.right - 1, k.bottom - 1, kShadow);
        FillWithBrush(c, k.right - 3, k.top + 2, k.right - 2, k.bottom - 1, kShadow);
    } else if (style == 4 || style == 16) {
        FillWithBrush(c, k.left, k.top + 1, k.left + 1, k.bottom - 1, kFace);
        FillWithBrush(c, k.left + 1, k.top + 2, k.left + 2, k.bottom - 1, kHighlight);
        FillWithBrush(c, k.left + 1, k.top + 2, k.right - 1, k.top + 3, kHighlight);
        FillWithBrush(c, k.left, k.bottom - 2, k.right - 1, k.bottom - 1, kShadow);
        FillWithBrush(c, k.right - 2, k.top + 2, k.right - 1, k.bottom - 1, kShadow);
    } else {
        FillWithBrush(c, k.left + 1, k.top + 1, k.left + 2, k.bottom - 1, kHighlight);
        FillWithBrush(c, k.left + 1, k.top + 1, k.right - 1, k.top + 2, kHighlight);
        // k.right is still r.right in this branch, so the column falls one pixel beyond the
        // rectangle. The row starts at r.left, not k.left, to run under the whole combobox and not
        // just the button.
        FillWithBrush(c, k.right, k.top, k.right + 1, k.bottom + 1, kHighlight);
        FillWithBrush(c, r.left, k.bottom, k.right + 1, k.bottom + 1, kHighlight);
    }
    DrawComboGlyph(c, k.right + o - bw, k.top + o + (style == 8 ? 1 : 0), enabled);
}

// Selection colours mark the face only while it is enabled, focused and closed. With the list open
// the face goes back to window colours, and a disabled combobox gets grey text whether or not it
// has the focus.
void FaceColours(DrawingContext* c, const ComboBoxCore* combo) {
    const bool enabled = !IsCoreDisabled(&combo->head);
    if (enabled && !combo->dropped && combo->hasFocus) {
        SetContextTextColour(c, SysColour(COLOR_HIGHLIGHTTEXT));
        SetContextBackColour(c, SysColour(COLOR_HIGHLIGHT));
    } else {
        SetContextTextColour(c, enabled ? SysColour(COLOR_WINDOWTEXT) : kGreyTextColour);
        SetContextBackColour(c, SysColour(COLOR_WINDOW));
    }
}

// Expects r with the button's width already taken off its right side. The content comes from the
// owner for owner-drawn kinds and from faceText otherwise; if faceText is null, just the cleared
// background shows.
void DrawDropListFace(ControlHost* host, DrawingContext* c, ComboBoxCore* combo, RECT r, int32_t inset) {
    const uint32_t style = DisplayStyle();
    InflateRect(&r, -inset, -inset);
    FillWithBrush(c, r.left, r.top, r.right, r.bottom, kWindowBackground);
    if (style == 1) FrameRectangle(c, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kFrame));
    if (style == 8) {
        // Adding bw back carries both lines past the button. For a combobox ending at x 100 with a
        // button width of 13 and an inset of 1, r.right is 86 here and the vertical line lands at
        // 86 + 13 + 1 = 100.
        const int32_t bw = ComboButtonWidth();
        DrawPenLine(c, kHighlightPen, r.left - 2, r.bottom + 1, r.right + bw + 2, r.bottom + 1);
        DrawPenLine(c, kHighlightPen, r.right + bw + 1, r.top - 2, r.right + bw + 1, r.bottom + 1);
    }
    // The zeros are placeholders: these calls are made for the old colours they return, and
    // FaceColours sets the real ones straight after.
    const uint32_t oldText = SetContextTextColour(c, 0);
    const uint32_t oldBack = SetContextBackColour(c, 0);
    FaceColours(c, combo);
    FontRecord* oldFont = SetCurrentFont(c, TheInterfaceFonts()->dialogFont);
    if (HasComboStyle(combo, kComboOwnerDrawn)) {
        const int32_t selection = SendToList(combo, LBM_GETSELECTION);
        RECT face = combo->faceRect;
        face.left += 3;
        face.top += 2;
        face.right -= 3;
        face.bottom -= 2;
        // The record is on the stack, so the owner may use it only during the notification. In the
        // state field 1 means focused and closed, and 4 means disabled. A negative selection
        // arrives as a very large unsigned item number.
        DrawItemRecord record{kItemComboBox,
                              static_cast<uint32_t>(combo->head.controlId),
                              static_cast<uint32_t>(selection),
                              1,
                              (combo->hasFocus && !combo->dropped ? 1u : 0u) | (IsCoreDisabled(&combo->head) ? 4u : 0u),
                              host->window,
                              c,
                              face,
                              0};
        NotifyHost(host, &combo->head, CTL_OWNERDRAW, 0, reinterpret_cast<LPARAM>(&record));
    } else if (combo->faceText) {
        RECT t = r;
        if (style == 8) {
            t.left += 1, t.right -= 2, t.top += 1, t.bottom -= 1;
        } else if (style == 1) {
            t.left += 3, t.right -= 3, t.top += 2, t.bottom -= 2;
        } else {
            t.left += 2, t.right -= 2, t.top += kEditLeftMargin, t.bottom -= 1;
        }
        // The text's y gives back the inset that shrinking r added: with an inset of 1 it is
        // exactly t.top.
        DrawFormattedText(c, t.left + 1, t.top + 1 - inset, kTextSolidBackground, &t, combo->faceText,
                          static_cast<int>(std::strlen(combo->faceText)), nullptr, 0);
    }
    SetCurrentFont(c, oldFont);
    SetContextTextColour(c, oldText);
    SetContextBackColour(c, oldBack);
}

void DrawPictureFace(DrawingContext* c, ComboBoxCore* combo, RECT r, int32_t inset) {
    const uint32_t style = DisplayStyle();
    if (HasComboStyle(combo, kComboIconSplit)) {
        if (style == 16) r.top -= 1;
        // In style 16 the icon cell asks for no bevel until it is pressed or hot, in step with the
        // button beside it.
        const int noBevel = style == 16 && !combo->facePressed && !(combo->comboFlags & kComboHot);
        DrawIconCell(c, &r, combo->facePressed, noBevel, inset, 0, style,
                     LoadAppIcon(TheProgramFacts()->instance, combo->iconId));
        return;
    }
    const bool flat = HasComboStyle(combo, kComboPicture);
    if (flat) InflateRect(&r, -inset, -inset);
    if (flat && style == 1) FrameRectangle(c, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kFrame));
    r.left += 1;
    r.right -= 1;
    // For these kinds faceText carries an icon handle, not a string, so it must not be measured or
    // drawn as text. The open state goes in the argument that noBevel fills above.
    DrawIconCell(c, &r, combo->facePressed, combo->dropped, inset, flat ? 1 : 0, style,
                 reinterpret_cast<HICON>(combo->faceText));
}

}  // namespace

// A null context stands for the host's own, and if there is none either, nothing is painted.
void PaintComboBox(ControlHost* host, ComboBoxCore* combo, DrawingContext* context) {
    if (!context) context = GetHostContext(host);
    if (!context) return;
    const uint32_t style = DisplayStyle();
    RECT r = combo->head.rect;
    const int32_t inset = ComboInset();
    const bool framed = HasComboStyle(combo, kComboFramed);
    // In styles 4, 8 and 16 the edit part is painted first, so the frame and button go over it; in
    // styles 1 and 2 it is painted near the end instead. The owner-frame flag must be set before
    // WM_PAINT is sent to count in this pass.
    if ((style == 4 || style == 8 || style == 16) && combo->editPart) {
        if (framed && (style == 4 || style == 16))
            reinterpret_cast<EditCore*>(combo->editPart)->state |= kEditOwnerFrame;
        SendToEdit(combo, WM_PAINT, reinterpret_cast<WPARAM>(context));
    }
    if (!HasComboStyle(combo, kComboPictureSplit | kComboPicture)) r.top += inset;
    if (!HasComboStyle(combo, kComboIconSplit) && inset == 1 &&
        ((framed && (style == 4 || style == 16)) || IsDropListCombo(combo) || HasComboStyle(combo, kComboPicture))) {
        // Starting at r.top - 1 takes back the one pixel of inset where it was added above. Moving
        // r.left afterwards keeps the face off the frame's left edge.
        DrawSunkenFrame(context, r.left, r.top - 1, r.right, r.bottom);
        r.left += 1;
    }
    if (!IsSimpleCombo(combo)) DrawDropButton(context, combo, r, inset);
    // Kinds with an edit part have no face to draw here, except icon split, whose icon is drawn as
    // well. The button must be drawn before this, since r loses the button's width now.
    if (!IsEditKind(combo) || HasComboStyle(combo, kComboIconSplit)) {
        r.right -= ComboButtonWidth();
        if (IsDropListCombo(combo))
            DrawDropListFace(host, context, combo, r, inset);
        else if (HasComboStyle(combo, kComboPictureFaces))
            DrawPictureFace(context, combo, r, inset);
    }
    if ((style == 1 || style == 2) && combo->editPart) SendToEdit(combo, WM_PAINT, reinterpret_cast<WPARAM>(context));
    if (IsSimpleCombo(combo)) SendToList(combo, WM_PAINT, reinterpret_cast<WPARAM>(context));
}

/*
 * Paints a button into a drawing context. PaintButton is the way in: it sets the font and the
 * display flags, hands over to the painter for the button's kind, adds the focus rectangle, then
 * puts the font and flags back. The painters rely on that setup, as captions are measured and
 * drawn with the current font and the text background is expected to be transparent between steps.
 * Owner-drawn buttons are instead described in a record and sent to the host. DrawButtonFocus can
 * also be called by itself and then finds its own context and font.
 */
#include <cstring>

#include "controls/button/button_core.h"
#include "controls/button/strip_button_state.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/core/mnemonic_text.h"
#include "controls/drawing/control_drawing.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// The dialog font's line offset of group box frames, worked out once.
int32_t groupFrameOffset = -1;

// Measures with the font now set in the context, so the caller must select the button's font
// first. Without a caption the size is zero, and the layout sums still work.
SIZE MeasureCaption(DrawingContext* context, const ButtonCore* button) {
    SIZE size = {0, 0};
    if (button->caption)
        MeasureMnemonicText(context, button->caption, static_cast<int>(strlen(button->caption)), &size);
    return size;
}

// Builds the record for both owner-draw requests: action 3 for painting the whole button and
// action 4 for the focus alone. The checked bit, 8, is left out for action 4.
DrawItemRecord OwnerDrawRecord(ControlHost* host, const ButtonCore* button, DrawingContext* context, uint32_t action) {
    DrawItemRecord record = {};
    record.controlKind = 4;
    record.controlId = static_cast<uint32_t>(button->head.controlId);
    record.action = action;
    if (button->state & kButtonPressedLook) record.state |= 1;
    if (button->state & kButtonFocused) record.state |= 0x10;
    if (IsCoreDisabled(&button->head)) record.state |= 4;
    if (action != 4 && button->checkState) record.state |= 8;
    record.window = host->window;
    record.context = context;
    record.rect = button->head.rect;
    return record;
}

void PaintOwnerDrawn(ControlHost* host, ButtonCore* button, DrawingContext* context, FontRecord* font) {
    const int saved = SaveContextState(context);
    const RECT& r = button->head.rect;
    // The clip keeps the host's drawing inside the button, and restoring the saved state at the
    // end lifts it again.
    IntersectClipRectangle(context, r.left, r.top, r.right, r.bottom);
    DrawItemRecord record = OwnerDrawRecord(host, button, context, 3);
    SetCurrentFont(context, font);
    // The ground is filled before the host draws. It is skipped when the style asks for no fill or
    // when a dialog picture is set, which the fill would cover.
    if (!(button->head.style & kButtonOwnerNoFill) && !TheControlLook()->dialogPictureSet)
        FillRectangleWith(context, &r,
                          CachedBrush((DisplayStyle() & kDisplayClassic) ? kBrushWindowBackground : kBrushOwnFace));
    // The record lives on this stack frame, so the host may use it only during the call. The
    // button has to outlive the call too, because PaintButton reads its state afterwards.
    NotifyHost(host, &button->head, CTL_OWNERDRAW, button->head.controlId, reinterpret_cast<LPARAM>(&record));
    if (saved) RestoreContextState(context, -1);
}

// `a` is the x position where the caption ends. The box for the single arrow runs from a + 4 to a
// + 14, which is the 14 pixels that PaintButtonFace sets aside for it.
void DrawCaptionArrows(DrawingContext* context, const ButtonCore* button, int32_t a, bool enabled) {
    const RECT& r = button->head.rect;
    int32_t t = r.top, b = r.bottom;
    if (button->state & kButtonPressedLook) {
        t++;
        b++;
    }
    if ((button->head.controlId & 0xFFFF) != 99) {
        RECT box = {a + 4, t, a + 14, b};
        DrawDropArrow(context, &box, 10, 1, enabled);
        return;
    }
    // The control with id 99 shows two small arrows: down when its caption
    // begins with 'E', up otherwise.
    bool down = button->caption && button->caption[0] == 'E';
    // The boxes for up arrows sit one row higher because DrawDropArrow starts an enabled up arrow
    // one row below its origin. Either way the pair fills rows t + 8 to t + 10 and t + 11 to t +
    // 13 without a gap.
    RECT first = down ? RECT{a + 7, t + 8, a + 11, t + 11} : RECT{a + 7, t + 7, a + 11, t + 10};
    RECT second = down ? RECT{a + 7, t + 11, a + 11, t + 14} : RECT{a + 7, t + 10, a + 11, t + 13};
    DrawDropArrow(context, &first, 6, down, enabled);
    DrawDropArrow(context, &second, 6, down, enabled);
}

// Paints push, default, check, radio and three-state buttons in layers: ground, bevel or glyph,
// image, caption, arrows. `ox` and `oy` gather the shift that the bevel and the pressed look give
// to the content.
void PaintButtonFace(DrawingContext* context, ButtonCore* button) {
    const RECT& rect = button->head.rect;
    const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const uint32_t style = DisplayStyle();
    const bool notClassic = !(style & kDisplayClassic);
    const bool pressed = (button->state & kButtonPressedLook) != 0;
    const bool enabled = !IsCoreDisabled(&button->head);
    const bool framed = (button->head.style & kButtonFramed) != 0;
    const bool image = IsImageButton(button) && !IsGlyphButton(button);
    const bool hot = (button->state & kButtonHot) != 0;
    const uint32_t kind = ButtonKind(button);
    const int brush = notClassic ? kBrushOwnFace : kBrushWindowBackground;
    if (!TheControlLook()->dialogPictureSet) FillRectangleWith(context, &rect, CachedBrush(brush));
    // Images are loaded at the first paint that needs them, with an empty slot 0 as the sign that
    // this is still to do. It has to come before the slot is chosen. If slot 0 stays empty, the
    // next paint tries again.
    if (image && button->imageCount && !button->images[0]) LoadButtonImagesFromCaption(button);
    const int slot = CurrentImageSlot(button);
    int32_t ox = 0, oy = 0;

    if (!IsGlyphButton(button)) {
        if (!framed) {
            if (image) {
                // With a dialog picture set, the fill above was skipped, so this lays a plain
                // ground under the image alone. If the image width is zero, it covers the full
                // button.
                RECT box = {L, T, button->imageWidth ? L + button->imageWidth : R, B};
                FillRectangleWith(context, &box, CachedBrush(brush));
            }
        } else {
            // In the flat hot look, a tool or image button has no bevel until it is hot, pressed
            // or checked.
            bool bare = (style & kDisplayFlatHot) && (button->head.style & (kButtonFlatTool | kButtonImageBits)) &&
                        !hot && !pressed && button->checkState == 0;
            if (!bare)
                DrawBevel(context, &rect, kind == kButtonDefault, pressed, enabled, button->checkState, 0,
                          !IsImageButton(button) && !hot);
            if (image) {
                // Keeps the content clear of the bevel: 3 pixels, or 4 for a default button that
                // can take the focus.
                ox = oy = 3;
                if (kind == kButtonDefault && !(button->head.style & kButtonNoFocus)) ox = oy = 4;
            }
            if (slot < 0) {
                // Content without an image slot moves by 2 when pressed, except in the flat looks.
                // An image button's 3 thus becomes 5.
                if (pressed && !(style & kDisplayFlatLooks)) {
                    ox += 2;
                    oy += 2;
                } else if (!pressed && button->checkState == 1) {
                    ox += 1;
                    oy += 1;
                }
            }
        }
    } else {
        // The glyph is centred by kGlyphSize rather than by the image height: in a button from 0
        // to 20 its top is at (20 - 14) / 2 = 3.
        RECT box = {L, (T + B - kGlyphSize) / 2, L + button->imageWidth,
                    (T + B - kGlyphSize) / 2 + button->imageHeight};
        if (button->state & kButtonCheckGlyph)
            DrawCheckGlyph(context, &box, button->checkState, pressed, !enabled);
        else
            DrawRadioGlyph(context, &box, button);
    }

    SIZE caption = MeasureCaption(context, button);
    // Replaces the offset for buttons without the image style, so the one-pixel shift for a
    // checked one does not last here. Unpressed flat captions start at -1 and pressed ones at 0,
    // so they still move by one pixel when pressed.
    if (!IsImageButton(button) && !pressed) ox = oy = (style & kDisplayFlatLooks) ? -1 : 0;
    PenRecord* pen;
    // Pen and text colour are picked as a pair, since DrawMnemonicText uses both for the caption.
    // Disabled comes first and overrides the framed choice.
    if (!enabled) {
        pen = CachedPen(kPenGreyText);
        SetContextTextColour(context, kGreyTextColour);
    } else if (framed) {
        pen = CachedPen(kPenButtonText);
        SetContextTextColour(context, SysColour(COLOR_BTNTEXT));
    } else {
        pen = CachedPen(kPenWindowText);
        SetContextTextColour(context, SysColour(COLOR_WINDOWTEXT));
    }
    // Only check, radio and three-state buttons in the classic look get the window colour behind
    // their text, matching the ground filled above.
    bool faceBehindText = notClassic || kind == kButtonPush || kind == kButtonDefault;
    SetContextBackColour(context, SysColour(faceBehindText ? COLOR_BTNFACE : COLOR_WINDOW));

    int32_t x;
    if (!IsImageButton(button)) {
        int32_t arrow = (button->head.style & kButtonDropDown) ? 14 : 0;
        // Caption and arrow are centred as one block. With a button from 0 to 100, a caption of 40
        // and an arrow of 14, x is (100 - 54) / 2 = 23 and the arrow space begins at 63.
        x = ox + (L + R - caption.cx - arrow) / 2;
    } else if (slot >= 0) {
        // An image of unknown height cannot be centred, so it starts at the top edge plus the
        // offset.
        int32_t y = button->imageHeight ? oy + (T + B - button->imageHeight) / 2 : oy + T;
        HICON icon = button->images[slot];
        if (!framed) {
            DrawIconAt(context, ox + L, y, icon, nullptr, 1);
        } else {
            // The clip keeps an image that is too large from painting over the bevel.
            RECT clip = {L + 3, T + 3, R - 3, B - 3};
            int shift = button->checkState == 2 ? 1 : 0;
            DrawIconAt(context, ox + L + shift, y + shift, icon, &clip, enabled ? 1 : 0);
        }
        x = ox + L + button->imageWidth + 4;
    } else if (IsGlyphButton(button)) {
        x = ox + L + button->imageWidth + 4;
    } else {
        x = ox + (L + R - caption.cx) / 2;
    }
    if (button->caption) {
        // Check state 2 moves the caption one pixel right and down, as it does the framed image.
        int shift = button->checkState == 2 ? 1 : 0;
        DrawMnemonicText(context, x + shift, oy + (T + B - caption.cy) / 2 + shift, 0, nullptr, button->caption,
                         static_cast<int>(strlen(button->caption)), pen);
    }
    // Returns to the transparent background that PaintButton set up.
    SetContextBackColour(context, kTransparentColour);
    if (button->head.style & kButtonDropDown) DrawCaptionArrows(context, button, x + caption.cx, enabled);
}

// Draws the frame of a group box. The gap is used only in the looks that are neither classic nor
// etched; the other two draw the line unbroken and let the caption's background cover it.
void GroupFrameLines(DrawingContext* context, int32_t l, int32_t t, int32_t r, int32_t b, int32_t gapLeft,
                     int32_t gapRight) {
    // A top line from x0 to x1 with the caption's gap left out.
    auto topLine = [&](int pen, int32_t x0, int32_t x1, int32_t y) {
        // An empty or reversed gap, such as the 0, 0 passed for a box without a caption, means an
        // unbroken line.
        if (gapRight <= gapLeft) {
            DrawPenLine(context, pen, x0, y, x1, y);
            return;
        }
        // Each part is drawn only if something is left of it, so a caption wider than the box
        // simply drops the right-hand part.
        if (gapLeft > x0) DrawPenLine(context, pen, x0, y, gapLeft, y);
        if (gapRight < x1) DrawPenLine(context, pen, gapRight, y, x1, y);
    };
    const uint32_t style = DisplayStyle();
    // A box too low for a frame becomes a single horizontal rule. With a frame offset of 7 this
    // happens for heights up to 8, where the bottom line is no longer below the top one.
    if (t >= b) {
        if (style & kDisplayClassic)
            FillWithBrush(context, l, t, r, t + 1, kBrushWindowFrame);
        else if (style & kDisplayEtched) {
            FillWithBrush(context, l + 1, t + 1, r + 1, t + 2, kBrushHighlight);
            FillWithBrush(context, l, t, r, t + 1, kBrushShadow);
        } else {
            topLine(kPenShadow, l, r, t);
            topLine(kPenHighlight, l, r, t + 1);
        }
        return;
    }
    if (style & kDisplayClassic) {
        FrameRectangle(context, l, t, r, b, 1, 1, CachedBrush(kBrushWindowFrame));
    } else if (style & kDisplayEtched) {
        FrameRectangle(context, l + 1, t + 1, r + 1, b + 1, 1, 1, CachedBrush(kBrushHighlight));
        FrameRectangle(context, l, t, r, b, 1, 1, CachedBrush(kBrushShadow));
    } else {
        // The shadow frame and a highlight frame shifted one pixel right and down together look
        // like a groove. Both top lines leave out the gap.
        topLine(kPenShadow, l, r + 1, t);
        DrawPenLine(context, kPenShadow, l, t, l, b);
        DrawPenLine(context, kPenShadow, l + 1, b - 1, r - 1, b - 1);
        DrawPenLine(context, kPenShadow, r - 1, t + 2, r - 1, b);
        topLine(kPenHighlight, l + 1, r, t + 1);
        DrawPenLine(context, kPenHighlight, l + 1, t + 1, l + 1, b - 1);
        DrawPenLine(context, kPenHighlight, l, b, r, b);
        DrawPenLine(context, kPenHighlight, r, t + 1, r, b + 1);
    }
}

void PaintGroupBox(DrawingContext* context, const ButtonCore* button) {
    const RECT& rect = button->head.rect;
    // Worked out at the first group box painted and then kept, always from the dialog font even if
    // the button has its own. It puts the top line near the middle of the caption: a height of 16
    // and an ascent of 13 give a descent of 3 and an offset of 13 / 2 + 1 = 7.
    if (groupFrameOffset < 0) {
        FontMetrics metrics = {};
        GetFontMetrics(context, TheInterfaceFonts()->dialogFont, &metrics);
        int32_t descent = metrics.height - metrics.ascent;
        groupFrameOffset = (metrics.height - descent) / 2 + 1;
    }
    const int32_t l = rect.left, t = rect.top + groupFrameOffset, r = rect.right - 1, b = rect.bottom - 1;
    const uint32_t style = DisplayStyle();
    const bool enabled = !IsCoreDisabled(&button->head);
    // Decides the order of drawing. The classic and etched looks need the frame first, so that the
    // caption can cover part of it; the others need the caption's width first, to know how long
    // the gap is.
    const bool frameFirst = (style & (kDisplayClassic | kDisplayEtched)) != 0;
    if (frameFirst) GroupFrameLines(context, l, t, r, b, 0, 0);
    SIZE caption = {0, 0};
    if (button->caption && button->caption[0]) {
        caption = MeasureCaption(context, button);
        SetContextTextColour(context, SysColour(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        if (frameFirst)
            SetContextBackColour(context, SysColour((style & kDisplayClassic) ? COLOR_WINDOW : COLOR_BTNFACE));
        DrawMnemonicText(context, rect.left + 6, rect.top, 0, nullptr, button->caption,
                         static_cast<int>(strlen(button->caption)), CachedPen(enabled ? kPenWindowText : kPenGreyText));
        SetContextBackColour(context, kTransparentColour);
    }
    // Without any caption the flat and raised looks draw the frame too, so
    // that a group box always shows.
    if (!frameFirst) {
        bool gap = button->caption && button->caption[0];
        // The caption starts at l + 6, so the gap from l + 4 to l + 8 + caption.cx leaves 2 pixels
        // free on either side of it.
        GroupFrameLines(context, l, t, r, b, gap ? l + 4 : 0, gap ? l + 8 + caption.cx : 0);
    }
}
}  // namespace

// Both early returns come before any setting is changed. After that, each path runs to the end,
// where font and flags are restored; a return added in between would leave them altered.
void PaintButton(ControlHost* host, ButtonCore* button, DrawingContext* context) {
    if (!context) context = GetHostContext(host);
    if (!context) return;
    DisplayFacts* display = TheDisplayFacts();
    const uint32_t savedStyle = display->displayFlags;
    // Tool bar buttons are painted in the flat hot look whatever the display uses. The flags are
    // shared, so the change also holds for a host called from PaintOwnerDrawn until they are put
    // back below.
    if (button->head.style & kButtonToolBar) display->displayFlags = kDisplayFlatHot;
    SetContextBackColour(context, kTransparentColour);
    FontRecord* font = button->font ? button->font : TheInterfaceFonts()->dialogFont;
    FontRecord* oldFont = SetCurrentFont(context, font);
    switch (ButtonKind(button)) {
        case kButtonGroup:
            PaintGroupBox(context, button);
            break;
        case kButtonOwnerDraw:
            PaintOwnerDrawn(host, button, context, font);
            break;
        case kButtonInvisible:
            break;
        default:
            PaintButtonFace(context, button);
            break;
    }
    // An owner-drawn button is left out because its paint record already carried the focus bit.
    // Group boxes and invisible buttons are turned away inside DrawButtonFocus.
    if ((button->state & kButtonFocused) && ButtonKind(button) != kButtonOwnerDraw)
        DrawButtonFocus(host, button, context);
    SetCurrentFont(context, oldFont);
    display->displayFlags = savedStyle;
}

void DrawButtonFocus(ControlHost* host, ButtonCore* button, DrawingContext* context) {
    DisplayFacts* display = TheDisplayFacts();
    // No focus is drawn while the strip is in its paint state, nor on a pressed button in the
    // etched look. This also holds back the owner-draw request below.
    if (TheStripButtonState()->stripPaintState) return;
    if ((display->displayFlags & kDisplayEtched) && (button->state & kButtonPressedLook)) return;
    if (!context) context = GetHostContext(host);
    if (!context) return;
    const uint32_t kind = ButtonKind(button);
    if (kind == kButtonOwnerDraw) {
        DrawItemRecord record = OwnerDrawRecord(host, button, context, 4);
        NotifyHost(host, &button->head, CTL_OWNERDRAW, button->head.controlId, reinterpret_cast<LPARAM>(&record));
        return;
    }
    if (kind == kButtonGroup || kind == kButtonInvisible) return;
    const RECT& r = button->head.rect;
    RECT focus = r;
    FontRecord* old = SetCurrentFont(context, button->font ? button->font : TheInterfaceFonts()->dialogFont);
    bool push = kind == kButtonPush || kind == kButtonDefault;
    if (!button->caption || !button->caption[0]) {
        InflateRect(&focus, -2, -2);
    } else if (push && (display->displayFlags & kDisplayFlatLooks)) {
        InflateRect(&focus, -4, -4);
    } else {
        SIZE caption = MeasureCaption(context, button);
        // Leaves 4 pixels beyond the caption, plus the 14 of the drop-down arrow where there is
        // one, hence 18.
        int32_t width = caption.cx + ((push && (button->head.style & kButtonDropDown)) ? 18 : 4);
        int32_t height = caption.cy + 2;
        // Follows the 2-pixel shift that PaintButtonFace gives to pressed content.
        int32_t d = ((button->head.style & kButtonFramed) && (button->state & kButtonPressedLook)) ? 2 : 0;
        // The rectangle starts one pixel before the caption. In an unframed button with an image
        // 14 wide, the caption is at 18 and the rectangle at 17. For a plain button from 0 to 100
        // with a caption of 40, it runs from 29 to 73 around text at 30.
        focus.left = IsImageButton(button) ? r.left + d + button->imageWidth + 3
                                           : r.left + d + 1 + (r.right - r.left - width) / 2;
        focus.top = d + (r.top + r.bottom - height) / 2;
        focus.right = focus.left + width;
        focus.bottom = focus.top + height;
    }
    DrawFocusRectangleColour(context, &focus, COLOR_BTNFACE);
    SetCurrentFont(context, old);
}

// Draws an arrow `s` wide and half as high, centred in the box. The box may be smaller than the
// arrow: 6 in a box 4 wide starts one pixel to its left.
void DrawDropArrow(DrawingContext* context, const RECT* box, int s, int down, int enabled) {
    const int half = s / 2;
    const int32_t x0 = box->left + (box->right - box->left - s) / 2;
    const int32_t y0 = box->top + (box->bottom - box->top - half) / 2;
    if (enabled) {
        for (int i = 0; i < half; i++) {
            // Each row differs by 2 pixels from the one before. For a size of 10, a down arrow has
            // rows of 10, 8, 6, 4 and 2, and an up arrow has the same rows in reverse.
            int width = down ? s - 2 * i : 2 + 2 * i;
            int32_t row = down ? y0 + i : y0 + 1 + i;
            int32_t left = x0 + (s - width) / 2;
            DrawPenLine(context, kPenButtonText, left, row, left + width, row);
        }
        return;
    }
    // Disabled arrows are outlines only. The down arrow has a shadow line on top and a highlight
    // slope at the right, running from x0 + 8 to x0 + 4 for a size of 10; its left side stays
    // open.
    if (down) {
        FillWithBrush(context, x0, y0, x0 + s - 1, y0 + 1, kBrushShadow);
        FillWithBrush(context, x0 + s - 1, y0, x0 + s, y0 + 1, kBrushHighlight);
        for (int i = 0; i < half; i++)
            FillWithBrush(context, x0 + s - 2 - i, y0 + 1 + i, x0 + s - 1 - i, y0 + 2 + i, kBrushHighlight);
        return;
    }
    // The up arrow has its shadow slope at the left and a highlight along the base. The base's
    // first pixel is shadow, so that the slope reaches the corner.
    for (int i = 0; i < half; i++)
        FillWithBrush(context, x0 + half - i, y0 + i, x0 + half - i + 1, y0 + i + 1, kBrushShadow);
    FillWithBrush(context, x0, y0 + half, x0 + 1, y0 + half + 1, kBrushShadow);
    FillWithBrush(context, x0 + 1, y0 + half, x0 + s, y0 + half + 1, kBrushHighlight);
}

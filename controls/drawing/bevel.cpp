/*
 * Paints a button frame and its inside as overlapping filled strips, where later fills cover
 * earlier ones, so the order of the fills decides which edge pixels survive. DrawBevel reads the
 * display style once, turns the button state into a border width and a raised flag, and follows
 * either the framed or the flat branch. FillWithBrush carries out each strip.
 */
#include "controls/drawing/control_drawing.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"

uint32_t DisplayStyle() { return TheDisplayFacts()->displayFlags; }

void FillWithBrush(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom, int brushIndex) {
    // DrawBevel relies on empty strips being dropped: with w 1 its flat push frame asks for a
    // strip from L to L + 0.
    if (right <= left || bottom <= top) return;
    FillDeviceRectangle(context, left, top, right, bottom, CachedBrush(brushIndex));
}

void DrawBevel(DrawingContext* context, const RECT* rect, int isDefault, int pressed, int enabled, int checkState,
               int squareCorners, int plainPush) {
    const int K = kBrushWindowFrame, S = kBrushShadow, H = kBrushHighlight, F = kBrushFace, P = kBrushFaceChecker,
              k = kBrushOwnWindowText;
    const int32_t L = rect->left, T = rect->top, R = rect->right, B = rect->bottom;
    auto fill = [context](int32_t l, int32_t t, int32_t r, int32_t b, int brush) {
        FillWithBrush(context, l, t, r, b, brush);
    };
    if (!enabled) isDefault = 0;
    // This comes after the disabled test, so a pressed plain push gets the two-pixel border even
    // when disabled.
    if (pressed && plainPush) isDefault = 1;
    const int w = isDefault ? 2 : 1;
    // With n 1 each side stops a pixel short, which leaves the four corner pixels unpainted.
    const int n = squareCorners ? 0 : 1;
    const bool raised = !pressed && checkState == 0;
    const uint32_t style = DisplayStyle();

    if (!(style & kDisplayFlatLooks)) {
        fill(L, T + n, L + w, B - n, K);
        fill(L + n, T, R - n, T + w, K);
        fill(R - w, T + n, R, B - n, K);
        fill(L + n, B - w, R - n, B, K);
        fill(L + w, T + w, R - w, B - w, checkState ? K : H);
        if ((style & kDisplayEtched) && isDefault) {
            fill(L, T + 1, L + 1, B - 1, k);
            fill(L + 1, T, R - 1, T + 1, k);
            fill(R - 1, T + 1, R, B - 1, k);
            fill(L + 1, B - 1, R - 1, B, k);
        }
        if (raised && !(style & kDisplayEtched)) {
            // For a 20 by 10 rectangle at the origin with w 1, shadow covers columns 17 and 18 and
            // rows 7 and 8, and the face covers columns 3 to 16 and rows 3 to 6. What is left of
            // the first inner fill is a two-pixel highlight at the left and top.
            fill(R - w - 2, T + w + 1, R - w - 1, B - w - 2, S);
            fill(L + w + 1, B - w - 2, R - w, B - w - 1, S);
            fill(R - w - 1, T + w, R - w, B - w - 2, S);
            fill(L + w + 2, T + w + 2, R - w - 2, B - w - 2, F);
            fill(L + w, B - w - 1, R - w, B - w, S);
        } else if (raised) {
            fill(R - w - 1, T + w, R - w, B - w - 1, S);
            fill(L + w, B - w - 1, R - w, B - w, S);
            fill(L + w + 1, T + w + 1, R - w - 1, B - w - 1, F);
        } else {
            fill(L + w, T + w, R - w, B - w, pressed ? F : H);
            fill(L + w, T + w, L + w + 1, B - w - 1, S);
            fill(L + w, T + w, R - w - 1, T + w + 1, S);
        }
        return;
    }

    if (!plainPush) {
        fill(L + w, T + w, R - w, B - w, raised ? H : K);
    } else {
        // The frame is thinner at the left and top: with w 2 it is one pixel there and two at the
        // right and bottom, with w 1 none and one.
        fill(L, T, L + w - 1, B, K);
        fill(L, T, R, T + w - 1, K);
        fill(R - w, T, R, B, K);
        fill(L, B - w, R, B, K);
        fill(L + w - 1, T + w - 1, R - w, B - w, raised ? H : K);
    }
    if (raised) {
        fill(R - w - 1, T + w, R - w, B - w - 1, S);
        if (plainPush)
            fill(L + w, T + w, R - w - 1, B - w - 1, F);
        else
            fill(L + w + 1, T + w + 1, R - w - 1, B - w - 1, F);
        fill(L + w, B - w - 1, R - w, B - w, S);
        return;
    }
    if (!plainPush) {
        fill(L + 2, T + 2, R - w - 1, B - w - 1, F);
        if (checkState == 1) fill(L + 1, T + 1, R - w - 1, B - w - 1, P);
        fill(L + 1, T + 1, L + 2, B - w, S);
        fill(L + 2, T + 1, R - w, T + 2, S);
        fill(R - w - 1, T + 1, R - w, B - w, H);
        fill(L + 2, B - w - 1, R - w, B - w, H);
        return;
    }
    fill(L + 1, T + 1, R - w, B - w, F);
    // The checker marks state 1 only; state 2 keeps the plain face.
    if (checkState == 1) fill(L + 1, T + 1, R - w - 1, B - w - 1, P);
    if ((style & kDisplayFlatHot) || isDefault) {
        if (checkState == 2) {
            fill(L, T, L + 1, B - w + 1, S);
            fill(L + 1, T, R - w, T + 1, S);
            fill(R - w, T, R - w + 1, B - w + 1, H);
            fill(L + 1, B - w, R - w, B - w + 1, H);
        } else {
            fill(L + 1, T + 1, L + 2, B - w, S);
            fill(L + 2, T + 1, R - w, T + 2, S);
            fill(R - w, T + 1, R - w + 1, B - w + 1, S);
            fill(L + 1, B - w, R - w, B - w + 1, S);
        }
    } else {
        fill(L + 1, T + 1, L + 2, B - w - 1, S);
        fill(L + 2, T + 1, R - w - 1, T + 2, S);
        fill(R - w, T, R - w + 1, B - w + 1, H);
        fill(L, B - w, R - w, B - w + 1, H);
    }
}

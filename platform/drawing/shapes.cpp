// Shapes, fills, focus and drag frames, icons and bitmaps: logical
// coordinates transformed, then drawn by the device.
#include "platform/drawing/shapes.h"

#include <initializer_list>

#include "base/memory/allocator.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Added to the device position of a tiled fill to choose the bitmap pixel it starts on. It is
// shared by all contexts and stays in force until the next SetBitmapTilePhase.
POINT tilePhase = {0, 0};

void Order(RECT* r) {
    if (r->left > r->right) {
        LONG t = r->left;
        r->left = r->right;
        r->right = t;
    }
    if (r->top > r->bottom) {
        LONG t = r->top;
        r->top = r->bottom;
        r->bottom = t;
    }
}

// The part of two equally sized spans that lies inside [lo, hi).
void CutSpans(LONG* dest, LONG* src, LONG* length, LONG lo, LONG hi) {
    // With dest -5, src 0, length 20 and limits 0 to 10, the low side moves dest to 0 and src to 5
    // and leaves 15, then the high side leaves 10. A span wholly outside ends with a length of
    // zero or less, which the caller has to test for.
    if (*dest < lo) {
        LONG cut = lo - *dest;
        *dest += cut;
        *src += cut;
        *length -= cut;
    }
    if (*dest + *length > hi) *length = hi - *dest;
}

}  // namespace

void FillDeviceRectangle(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         BrushRecord* brush) {
    // The selection comes first because it may rebuild the brush for this device; brush->handle is
    // read only afterwards.
    if (!brush || !SelectBrushRecord(c, brush)) return;
    RECT r = {left, top, right, bottom};
    // A turned context hands corners over in turned order; fill what they span.
    Order(&r);
    // FillRect takes the brush as an argument, but PatBlt paints with whatever brush is selected
    // in the device, so the other draw modes depend on the selection above.
    if (c->drawMode == kDrawCopy)
        FillRect(c->dc, &r, brush->handle);
    else
        PatBlt(c->dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PatternRasterOperation(c->drawMode));
}

void FillRectangleWith(DrawingContext* c, const RECT* rect, BrushRecord* brush) {
    RECT r = *rect;
    // A RECT is laid out as two POINTs, left/top and right/bottom, so both corners can be
    // transformed in one call. The same cast is used throughout the drawing functions here.
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    FillDeviceRectangle(c, r.left, r.top, r.right, r.bottom, brush);
}

void FillRegionWith(DrawingContext* c, HRGN region, BrushRecord* brush) {
    // The region goes to the device as given: it is not transformed, and the draw mode is not
    // consulted.
    if (!brush || !SelectBrushRecord(c, brush)) return;
    FillRgn(c->dc, region, brush->handle);
}

// Paints the border as four filled bands inside the rectangle. The width and height of the border
// are logical lengths, turned into device pixels here.
int FrameRectangle(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t w, int32_t h,
                   BrushRecord* brush) {
    RECT r = {left, top, right, bottom};
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    Order(&r);
    int bw = LogicalLengthToDeviceX(c, w), bh = LogicalLengthToDeviceY(c, h);
    // A thin border would round to nothing at a small scale, so it keeps at least one pixel; the
    // limits after that stop a border from reaching past the opposite edge.
    if (bw < 1) bw = 1;
    if (bh < 1) bh = 1;
    if (bw > r.right - r.left) bw = r.right - r.left;
    if (bh > r.bottom - r.top) bh = r.bottom - r.top;
    // Top and bottom take the full width and the sides only what lies between them. For 0,0 to
    // 100,50 with a border of 2 the sides run from 2 to 48. No corner is painted twice, which in
    // XOR mode would erase it again.
    FillDeviceRectangle(c, r.left, r.top, r.right, r.top + bh, brush);
    FillDeviceRectangle(c, r.left, r.bottom - bh, r.right, r.bottom, brush);
    FillDeviceRectangle(c, r.left, r.top + bh, r.left + bw, r.bottom - bh, brush);
    FillDeviceRectangle(c, r.right - bw, r.top + bh, r.right, r.bottom - bh, brush);
    return 1;
}

void DrawDragFrame(DrawingContext* c, const RECT* rect, int thick) {
    int w = thick ? SystemMetric(SM_CXFRAME) : 1, h = thick ? SystemMetric(SM_CYFRAME) : 1;
    // In XOR mode a second call with the same rectangle and thickness takes the frame off again.
    // Afterwards the context is left in copy mode, whatever mode it had before.
    SetContextDrawMode(c, kDrawXor);
    FrameRectangle(c, rect->left, rect->top, rect->right, rect->bottom, w, h, CachedBrush(kBrushBlackChecker));
    SetContextDrawMode(c, kDrawCopy);
}

// The pen position is stored in device coordinates, so DrawLineTo must not transform it again.
int MovePenTo(DrawingContext* c, int32_t x, int32_t y) {
    POINT p = {x, y};
    TransformPoints(c, &p, 1);
    c->penPositionX = p.x;
    c->penPositionY = p.y;
    return 1;
}

void DrawLineTo(DrawingContext* c, int32_t x, int32_t y) {
    SelectPenRecord(c, c->currentPen);
    // Only the end point is logical; the start is already in device coordinates. The transformed
    // end becomes the next start, so successive calls join up.
    POINT line[2] = {{c->penPositionX, c->penPositionY}, {x, y}};
    TransformPoints(c, &line[1], 1);
    Polyline(c->dc, line, 2);
    c->penPositionX = line[1].x;
    c->penPositionY = line[1].y;
}

void DrawRectangle(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // With a current brush the device fills and outlines in one call. Without one only the outline
    // is drawn, from four separate lines.
    if (c->currentBrush) {
        RECT r = {left, top, right, bottom};
        TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
        SelectBrushRecord(c, c->currentBrush);
        SelectPenRecord(c, c->currentPen);
        Rectangle(c->dc, r.left, r.top, r.right, r.bottom);
        return;
    }
    // Saved and put back directly as device values; going through MovePenTo would transform them a
    // second time.
    int32_t x = c->penPositionX, y = c->penPositionY;
    MovePenTo(c, left, top);
    // Rectangle leaves out the right and bottom edges, so the lines stop one unit short to match
    // it.
    DrawLineTo(c, right - 1, top);
    DrawLineTo(c, right - 1, bottom - 1);
    DrawLineTo(c, left, bottom - 1);
    DrawLineTo(c, left, top);
    c->penPositionX = x;
    c->penPositionY = y;
}

void DrawEllipse(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom, PenRecord* pen,
                 BrushRecord* brush) {
    RECT r = {left, top, right, bottom};
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    SelectBrushRecord(c, brush);
    SelectPenRecord(c, pen);
    Ellipse(c->dc, r.left, r.top, r.right, r.bottom);
}

void DrawRoundRectangle(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int32_t cornerWidth, int32_t cornerHeight, PenRecord* pen, BrushRecord* brush) {
    RECT r = {left, top, right, bottom};
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    SelectBrushRecord(c, brush);
    SelectPenRecord(c, pen);
    // The corner sizes are lengths, not positions, so they are scaled without the transformation
    // applied to the corners.
    RoundRect(c->dc, r.left, r.top, r.right, r.bottom, LogicalLengthToDeviceX(c, cornerWidth),
              LogicalLengthToDeviceY(c, cornerHeight));
}

void DrawPolygonEx(DrawingContext* c, const POINT* points, int count, PenRecord* pen, BrushRecord* brush,
                   int transform) {
    // Nothing is drawn for an empty list or when the copy cannot be allocated.
    if (count <= 0) return;
    auto* copy = static_cast<POINT*>(MemAlloc(uint32_t(count) * sizeof(POINT)));
    if (!copy) return;
    // The points are transformed in place, so a copy is used and the caller's array stays as it
    // was.
    for (int i = 0; i < count; i++) copy[i] = points[i];
    if (transform) TransformPoints(c, copy, count);
    SelectBrushRecord(c, brush);
    SelectPenRecord(c, pen);
    Polygon(c->dc, copy, count);
    MemFree(copy);
}

void DrawPolygon(DrawingContext* c, const POINT* points, int count, PenRecord* pen, BrushRecord* brush) {
    DrawPolygonEx(c, points, count, pen, brush, 1);
}

namespace {

void FocusRectangleIn(DrawingContext* c, const RECT* rect, COLORREF back) {
    // The device colours are changed behind the context's back, so the previous ones are put back
    // before returning.
    COLORREF text = SetTextColor(c->dc, 0);
    COLORREF previousBack = SetBkColor(c->dc, back);
    RECT r = *rect;
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    // A turned context can hand the corners over in reverse order, so they are sorted before the
    // frame is drawn.
    Order(&r);
    DrawFocusRect(c->dc, &r);
    SetTextColor(c->dc, text);
    SetBkColor(c->dc, previousBack);
}

}  // namespace

void DrawFocusRectangle(DrawingContext* c, const RECT* rect) { FocusRectangleIn(c, rect, 0xFFFFFF); }

void DrawFocusRectangleColour(DrawingContext* c, const RECT* rect, int sysColourIndex) {
    FocusRectangleIn(c, rect, SysColour(sysColourIndex));
}

// The position is logical while deviceClip is in device pixels. With normal set the icon is drawn
// as it is; otherwise it becomes an embossed shape in the system highlight and shadow colours.
int DrawIconAt(DrawingContext* c, int32_t x, int32_t y, HICON icon, const RECT* deviceClip, int normal) {
    HRGN clipRegion = nullptr;
    // Without a save of its own the clip would be undone by popping the
    // caller's saved state; the icon is then drawn unclipped.
    bool saved = deviceClip && SaveContextState(c);
    if (saved) {
        clipRegion = CreateRectRgnIndirect(deviceClip);
        SelectClipRgn(c->dc, clipRegion);
    }
    POINT p = {x, y};
    TransformPoints(c, &p, 1);
    if (normal) {
        DrawIconEx(c->dc, p.x, p.y, icon, 0, 0, 0, nullptr, DI_NORMAL);
    } else {
        // The clip also gives the size of the work bitmaps. Without one they are 17 by 17, and
        // whatever part of a larger icon lies beyond that is cut off.
        int w = deviceClip ? deviceClip->right - deviceClip->left : 17;
        int h = deviceClip ? deviceClip->bottom - deviceClip->top : 17;
        HDC colourDC = CreateCompatibleDC(c->dc), maskDC = CreateCompatibleDC(c->dc);
        HBITMAP colour = colourDC ? CreateCompatibleBitmap(c->dc, w, h) : nullptr;
        HBITMAP mask = maskDC ? CreateBitmap(w, h, 1, 1, nullptr) : nullptr;
        HBRUSH highlight = CreateSolidBrush(SysColour(COLOR_BTNHIGHLIGHT));
        HBRUSH shadow = CreateSolidBrush(SysColour(COLOR_BTNSHADOW));
        // If any of these could not be made, the icon is left out, but the result is still 1 and
        // the code below frees whatever was created.
        if (colour && mask && highlight && shadow) {
            HGDIOBJ c0 = SelectObject(colourDC, colour), m0 = SelectObject(maskDC, mask);
            // The white ground shows through where the icon is transparent, so those pixels end up
            // white in the mask as well.
            PatBlt(colourDC, 0, 0, w, h, WHITENESS);
            DrawIconEx(colourDC, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
            // Face-coloured pixels become white in the mask, the rest black;
            // white pixels of the icon stay white.
            SetBkColor(colourDC, SysColour(COLOR_BTNFACE));
            // Copying from colour to monochrome turns pixels equal to the source's background
            // colour into 1 and all others into 0, so the background colour of colourDC picks what
            // is masked out.
            BitBlt(maskDC, 0, 0, w, h, colourDC, 0, 0, SRCCOPY);
            SetBkColor(colourDC, 0xFFFFFF);
            // SRCPAINT combines by OR, adding the white pixels to the face-coloured ones already
            // found.
            BitBlt(maskDC, 0, 0, w, h, colourDC, 0, 0, SRCPAINT);
            // Going from monochrome to colour, 0 bits take the text colour and 1 bits the
            // background colour; black and white carry the mask over unchanged.
            COLORREF text = SetTextColor(c->dc, 0), back = SetBkColor(c->dc, 0xFFFFFF);
            HGDIOBJ b0 = SelectObject(c->dc, highlight);
            BitBlt(c->dc, p.x + 1, p.y + 1, w, h, maskDC, 0, 0, 0xB8074A);
            // The shadow is drawn second and one pixel up and left, so it covers the highlight
            // where the two overlap and leaves a light edge at the lower right.
            SelectObject(c->dc, shadow);
            BitBlt(c->dc, p.x, p.y, w, h, maskDC, 0, 0, 0xB8074A);
            SelectObject(c->dc, b0);
            // The two brushes went into the device without SelectBrushRecord, so the context's
            // note of the selected brush is dropped.
            c->brushInDevice = nullptr;
            SetTextColor(c->dc, text);
            SetBkColor(c->dc, back);
            // The bitmaps must leave their contexts before they can be deleted below.
            SelectObject(colourDC, c0);
            SelectObject(maskDC, m0);
        }
        for (HBRUSH b : {highlight, shadow})
            if (b) DeleteObject(b);
        if (colour) DeleteObject(colour);
        if (mask) DeleteObject(mask);
        if (colourDC) DeleteDC(colourDC);
        if (maskDC) DeleteDC(maskDC);
    }
    if (saved) {
        // Pops the save made above and with it the clip. The device worked on a copy of the
        // region, so this one is still ours to delete.
        RestoreContextState(c, -1);
        if (clipRegion) DeleteObject(clipRegion);
    }
    return 1;
}

int DrawIconAtPoint(DrawingContext* c, int32_t x, int32_t y, HICON icon) {
    return DrawIconAt(c, x, y, icon, nullptr, 1);
}

void SetBitmapTilePhase(int32_t x, int32_t y) { tilePhase = {x, y}; }

// Draws in one of three ways: a plain copy when the device size equals the bitmap's, repeated
// copies when tile is set, and otherwise a stretch.
int DrawBitmapScaled(DrawingContext* c, int32_t x, int32_t y, int32_t width, int32_t height, int tile, HBITMAP bitmap) {
    BITMAP info = {};
    if (!GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return 0;
    HDC mem = CreateCompatibleDC(c->dc);
    if (!mem) return 0;
    POINT p = {x, y};
    TransformPoints(c, &p, 1);
    LONG dw = LogicalLengthToDeviceX(c, width), dh = LogicalLengthToDeviceY(c, height);
    // These colours matter for monochrome bitmaps. The transparent and grey values are markers
    // rather than colours, so white and black stand in for them.
    COLORREF back = SetBkColor(c->dc, c->backColour == kTransparentColour ? 0xFFFFFF : c->backColour);
    COLORREF text = SetTextColor(c->dc, c->textColour == kGreyTextColour ? 0 : c->textColour);
    HGDIOBJ old = SelectObject(mem, bitmap);
    // For a tiled fill the source size is set equal to the destination size for now, so that both
    // axes pass the tests below and are cut to the clip box.
    LONG dx = p.x, dy = p.y, sx = 0, sy = 0, sw = tile ? dw : info.bmWidth, sh = tile ? dh : info.bmHeight;
    RECT clipBox;
    GetClipBox(c->dc, &clipBox);
    // An axis that is stretched is not cut, because a pixel of the destination is then not a pixel
    // of the source.
    if (sw == dw) CutSpans(&dx, &sx, &dw, clipBox.left, clipBox.right);
    if (sh == dh) CutSpans(&dy, &sy, &dh, clipBox.top, clipBox.bottom);
    if (tile) {
        // Cutting moved the source along with the destination, but tiling works out its start from
        // the cut position, so the source returns to the whole bitmap.
        sx = sy = 0;
        sw = info.bmWidth;
        sh = info.bmHeight;
    }
    int result = 1;
    if (dw > 0 && dh > 0) {
        if (!tile && sw == dw && sh == dh) {
            result = BitBlt(c->dc, dx, dy, dw, dh, mem, sx, sy, SRCCOPY);
        } else if (tile) {
            LONG px = tilePhase.x, py = tilePhase.y;
            while (px < 0) px += info.bmWidth;
            while (py < 0) py += info.bmHeight;
            // With a bitmap 8 pixels wide, dx 30 and phase 3, the first column drawn is 33 % 8 =
            // 1. The second remainder keeps the result within the bitmap even if the sum is
            // negative.
            LONG startX = ((dx + px) % info.bmWidth + info.bmWidth) % info.bmWidth;
            LONG startY = ((dy + py) % info.bmHeight + info.bmHeight) % info.bmHeight;
            if (dx < 0) {
                dw += dx;
                dx = 0;
            }
            if (dy < 0) {
                dh += dy;
                dy = 0;
            }
            // Only the first row of tiles starts inside the bitmap. With height 8, startY 5 and dh
            // 20 the rows are 3, 8, 8 and 1 pixels high; the columns work the same way.
            for (LONG ty = 0, by = startY; ty < dh; by = 0) {
                LONG rowH = info.bmHeight - by < dh - ty ? info.bmHeight - by : dh - ty;
                for (LONG tx = 0, bx = startX; tx < dw; bx = 0) {
                    LONG colW = info.bmWidth - bx < dw - tx ? info.bmWidth - bx : dw - tx;
                    BitBlt(c->dc, dx + tx, dy + ty, colW, rowH, mem, bx, by, SRCCOPY);
                    tx += colW;
                }
                ty += rowH;
            }
        } else {
            result = StretchBlt(c->dc, dx, dy, dw, dh, mem, sx, sy, sw, sh, SRCCOPY);
        }
    }
    SetBkColor(c->dc, back);
    SetTextColor(c->dc, text);
    SelectObject(mem, old);
    DeleteDC(mem);
    // An area wholly outside the clip box counts as success; failures of single tiles are not
    // reported.
    return result ? 1 : 0;
}

int BlitBitmapAt(DrawingContext* c, int32_t x, int32_t y, int32_t deviceWidth, int32_t deviceHeight, HBITMAP bitmap) {
    DrawingContext* scratch = ScratchContext();
    if (!scratch) return 1;
    // The scratch context is shared, so the bitmap is selected just for this copy and the former
    // one is put back; a bitmap can be in only one context at a time.
    HGDIOBJ old = SelectObject(scratch->dc, bitmap);
    POINT p = {x, y};
    TransformPoints(c, &p, 1);
    BitBlt(c->dc, p.x, p.y, deviceWidth, deviceHeight, scratch->dc, 0, 0, SRCCOPY);
    SelectObject(scratch->dc, old);
    return 1;
}

HBRUSH GetWindowClassBackground(HWND window) {
    char name[41];
    GetClassNameNarrow(window, name, sizeof name);
    WindowClassRecord record = {};
    // A null result means either that the class was not found or that it has no background.
    if (!GetClassInfoNarrow(nullptr, name, &record)) return nullptr;
    return record.background;
}

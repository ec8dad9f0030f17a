// Logical to device mapping of a drawing context: resolution, origin,
// quarter turns and, on the printer, the offset of the printable area.
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "platform/drawing/context_globals.h"
#include "platform/drawing/drawing_context.h"

namespace {

// An odd number of quarter turns lays the logical x axis along the device's y axis; 0 and 2 keep
// each axis on its own.
bool TurnSwapsAxes(const DrawingContext* c) { return c->quarterTurns == 1 || c->quarterTurns == 3; }

// Turns a point about the origin by quarter turns. Both coordinates are copied first, because each
// result needs the other one's old value. One turn takes (3, 5) to (-5, 3); a count outside 1 to 3
// leaves the point alone.
void Rotate(int32_t turns, POINT* p) {
    LONG x = p->x, y = p->y;
    switch (turns) {
        case 1:
            p->x = -y;
            p->y = x;
            break;
        case 2:
            p->x = -x;
            p->y = -y;
            break;
        case 3:
            p->x = y;
            p->y = -x;
            break;
        default:
            break;
    }
}

// Undoes Rotate by completing the full circle: after 1 turn it makes 3 more, so (-5, 3) becomes
// (3, 5) again. The mask brings 4 back to 0 for an unturned context.
void RotateBack(int32_t turns, POINT* p) { Rotate((4 - turns) & 3, p); }

}  // namespace

// The logical origin comes off before scaling and the device origin goes on after it, so each
// stays in its own unit. With origins 60 and 10, 96 device and 1440 logical units, x = 1500 gives
// 1440, then 96, then 106.
int32_t LogicalToDeviceX(const DrawingContext* c, int32_t x) {
    return MulDivRound(x - c->logicalOriginX, c->deviceResX, c->logicalResX) + c->deviceOriginX;
}

int32_t LogicalToDeviceY(const DrawingContext* c, int32_t y) {
    return MulDivRound(y - c->logicalOriginY, c->deviceResY, c->logicalResY) + c->deviceOriginY;
}

// Runs the steps of LogicalToDeviceX backwards. The round trip is not exact when logical units are
// finer than pixels: at 1440 to 96, x = 7 lands on pixel 0 and comes back as 0.
int32_t DeviceToLogicalX(const DrawingContext* c, int32_t x) {
    return MulDivRound(x - c->deviceOriginX, c->logicalResX, c->deviceResX) + c->logicalOriginX;
}

int32_t DeviceToLogicalY(const DrawingContext* c, int32_t y) {
    return MulDivRound(y - c->deviceOriginY, c->logicalResY, c->deviceResY) + c->logicalOriginY;
}

// Maps the points in place. The turn comes first, so origins and resolutions apply to the axes as
// they lie on the device.
void TransformPoints(const DrawingContext* c, POINT* points, int count) {
    POINT offset;
    bool printer = PrinterPageOffset(c, &offset);
    for (int i = 0; i < count; i++) {
        POINT* p = &points[i];
        Rotate(c->quarterTurns, p);
        p->x = LogicalToDeviceX(c, p->x);
        p->y = LogicalToDeviceY(c, p->y);
        if (printer) {
            // The offset is in printer pixels, so it comes off only after scaling.
            p->x -= offset.x;
            p->y -= offset.y;
        }
    }
}

// Takes the steps of TransformPoints in reverse order: printer offset, scale and origins, then the
// turn. Another order would mix device pixels with logical units.
void DeviceToLogicalPoints(const DrawingContext* c, POINT* points, int count) {
    POINT offset;
    bool printer = PrinterPageOffset(c, &offset);
    for (int i = 0; i < count; i++) {
        POINT* p = &points[i];
        if (printer) {
            p->x += offset.x;
            p->y += offset.y;
        }
        p->x = DeviceToLogicalX(c, p->x);
        p->y = DeviceToLogicalY(c, p->y);
        RotateBack(c->quarterTurns, p);
    }
}

// Treats the rectangle as two points, left-top and right-bottom. A turn can reverse them: after
// two turns, left 10 and right 20 become -10 and -20 before scaling, so the edges are put in order
// afterwards.
void TransformRectangleOrdered(const DrawingContext* c, RECT* r) {
    TransformPoints(c, reinterpret_cast<POINT*>(r), 2);
    OrderPair(&r->left, &r->right);
    OrderPair(&r->top, &r->bottom);
}

// A length along the logical x axis lies along the device's y axis under a
// quarter or three-quarter turn, hence the swapped resolutions.
int32_t LogicalLengthToDeviceX(const DrawingContext* c, int32_t length) {
    // Origins play no part in a length. With device resolutions 200 and 100 and 1000 logical units
    // on both axes, a length of 500 gives 100 pixels unturned and 50 after a quarter turn.
    return TurnSwapsAxes(c) ? MulDivRound(length, c->deviceResY, c->logicalResY)
                            : MulDivRound(length, c->deviceResX, c->logicalResX);
}

int32_t LogicalLengthToDeviceY(const DrawingContext* c, int32_t length) {
    return TurnSwapsAxes(c) ? MulDivRound(length, c->deviceResX, c->logicalResX)
                            : MulDivRound(length, c->deviceResY, c->logicalResY);
}

// Inverse of LogicalLengthToDeviceX: the same axis choice with the two resolutions exchanged.
int32_t DeviceLengthToLogicalX(const DrawingContext* c, int32_t length) {
    return TurnSwapsAxes(c) ? MulDivRound(length, c->logicalResY, c->deviceResY)
                            : MulDivRound(length, c->logicalResX, c->deviceResX);
}

int32_t DeviceLengthToLogicalY(const DrawingContext* c, int32_t length) {
    return TurnSwapsAxes(c) ? MulDivRound(length, c->logicalResX, c->deviceResX)
                            : MulDivRound(length, c->logicalResY, c->deviceResY);
}

namespace {

// Hands out the old pair before overwriting it; a null old skips that step.
void SetPair(int32_t* fx, int32_t* fy, int32_t x, int32_t y, POINT* old) {
    if (old) {
        old->x = *fx;
        old->y = *fy;
    }
    *fx = x;
    *fy = y;
}

}  // namespace

// These setters change only the record. The mapping functions read the fields on each call, so a
// new value counts from the next mapped point on.
void SetContextDeviceResolution(DrawingContext* c, int32_t x, int32_t y, POINT* old) {
    SetPair(&c->deviceResX, &c->deviceResY, x, y, old);
}
void SetContextLogicalResolution(DrawingContext* c, int32_t x, int32_t y, POINT* old) {
    SetPair(&c->logicalResX, &c->logicalResY, x, y, old);
}
void SetContextDeviceOrigin(DrawingContext* c, int32_t x, int32_t y, POINT* old) {
    SetPair(&c->deviceOriginX, &c->deviceOriginY, x, y, old);
}
void SetContextLogicalOrigin(DrawingContext* c, int32_t x, int32_t y, POINT* old) {
    SetPair(&c->logicalOriginX, &c->logicalOriginY, x, y, old);
}
void OffsetLogicalOrigin(DrawingContext* c, int32_t dx, int32_t dy, POINT* old) {
    // The sums are computed before SetPair writes, so old still receives the origin from before
    // the move.
    SetPair(&c->logicalOriginX, &c->logicalOriginY, c->logicalOriginX + dx, c->logicalOriginY + dy, old);
}
void GetContextDeviceOrigin(const DrawingContext* c, POINT* out) {
    out->x = c->deviceOriginX;
    out->y = c->deviceOriginY;
}
void GetContextDeviceResolution(const DrawingContext* c, POINT* out) {
    out->x = c->deviceResX;
    out->y = c->deviceResY;
}
void GetContextLogicalOrigin(const DrawingContext* c, POINT* out) {
    out->x = c->logicalOriginX;
    out->y = c->logicalOriginY;
}
HWND GetContextWindow(const DrawingContext* c) { return c->window; }
// Converts the stored turns back to hundredths of a degree: 3 turns give 27000.
int32_t GetContextOrientation(const DrawingContext* c) { return c->quarterTurns * kQuarterTurn; }
// Only the wanted brush changes here; brushInDevice still tells what the device holds.
BrushRecord* SetContextBrush(DrawingContext* c, BrushRecord* brush) {
    BrushRecord* old = c->currentBrush;
    c->currentBrush = brush;
    return old;
}
PenRecord* SetContextPen(DrawingContext* c, PenRecord* pen) {
    PenRecord* old = c->currentPen;
    c->currentPen = pen;
    return old;
}
// Records the wanted colour without a device call; ApplyTextColour is what brings the device in
// line.
uint32_t SetContextTextColour(DrawingContext* c, uint32_t colour) {
    uint32_t old = c->textColour;
    c->textColour = colour;
    return old;
}
uint32_t SetContextBackColour(DrawingContext* c, uint32_t colour) {
    uint32_t old = c->backColour;
    c->backColour = colour;
    return old;
}
int32_t SetContextTextAlign(DrawingContext* c, int32_t placement) {
    int32_t old = c->textPlacement;
    c->textPlacement = placement;
    return old;
}
int IsPrinterContext(const DrawingContext* c) { return c->kind == kContextPrinter; }

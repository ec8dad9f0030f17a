/*
 * Keeps one set of brushes, pens and icons for the painter, made together at the first request and
 * handed out by pointer. Callers share the records and must not free them: FreePaintResources does
 * that for the whole set, after which the next request makes a new one. The band height is kept
 * apart from the set and survives the freeing.
 */
#include "layout/painter/paint_resources.h"

#include <initializer_list>

#include "platform/drawing/pens_brushes.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"

namespace {

PaintResources resources;
bool resourcesMade = false;
PainterState state = {kBandBufferHeight};

BrushRecord* Solid(uint32_t colour) { return CreateBrushRecordFrom(kBrushStyleSolid, colour, nullptr, 0); }

}  // namespace

PaintResources* ThePaintResources() {
    if (resourcesMade) return &resources;
    // Set before the records are made, so one that fails stays NULL and is not tried again until
    // the set has been freed.
    resourcesMade = true;
    // Colours are in the order 0x00BBGGRR: 0x0000FF is red, 0xFF0000 blue.
    resources.lightGrey = Solid(0xC0C0C0);
    resources.darkRed = Solid(0x00007F);
    resources.red = Solid(0x0000FF);
    resources.teal = Solid(0x7F7F00);
    resources.black = Solid(0x000000);
    resources.white = Solid(0xFFFFFF);
    resources.blackPen = CreatePenRecord(0, 1, 0x000000);
    resources.redPen = CreatePenRecord(0, 1, 0x0000FF);
    resources.tealPen = CreatePenRecord(0, 1, 0x7F7F00);
    resources.bluePen = CreatePenRecord(0, 1, 0xFF0000);
    resources.linkIn = LoadAppIcon(nullptr, kIconFrameLinkIn);
    resources.linkOut = LoadAppIcon(nullptr, kIconFrameLinkOut);
    return &resources;
}

void FreePaintResources() {
    if (!resourcesMade) return;
    for (BrushRecord* b :
         {resources.lightGrey, resources.darkRed, resources.red, resources.teal, resources.black, resources.white}) {
        if (b) FreeBrushRecord(b);
    }
    for (PenRecord* p : {resources.blackPen, resources.redPen, resources.tealPen, resources.bluePen}) {
        if (p) FreePenRecord(p);
    }
    for (HICON icon : {resources.linkIn, resources.linkOut}) {
        if (icon) DestroyIcon(icon);
    }
    resources = PaintResources{};
    resourcesMade = false;
}

PainterState* ThePainterState() { return &state; }

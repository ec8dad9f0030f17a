// Regions as GDI objects.
#include "wince/gdi/dc.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Sorts each pair of edges, so callers may give opposite corners in either order: (30, 5, 10, 20)
// becomes {10, 5, 30, 20}. Equal edges stay equal and leave a rectangle without area.
RECT ordered(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return RECT{left, top, right, bottom};
}

}  // namespace

namespace wince::gdi {

// The value CombineRgn, OffsetRgn and GetRgnBox return on success, worked out from the rectangle
// list after the change. An L shape needs at least two rectangles and so counts as complex.
int RegionKind(const Region& r) {
    if (r.empty()) return NULLREGION;
    return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace wince::gdi

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto rgn = std::make_unique<RegionObject>();
    rgn->region.set_rect(ordered(left, top, right, bottom));
    return static_cast<HRGN>(AddObject(std::move(rgn)));
}

// A null rectangle gives a null handle instead of an empty region.
HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    if (!rgn) return FALSE;
    rgn->region.set_rect(ordered(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    RegionObject* d = Find<RegionObject>(dest, Kind::Region);
    RegionObject* a = Find<RegionObject>(src1, Kind::Region);
    // A copy has no second operand, so src2 isn't looked up and may be null or stale. The other
    // modes fail without it.
    RegionObject* b = mode == RGN_COPY ? nullptr : Find<RegionObject>(src2, Kind::Region);
    if (!d || !a || (mode != RGN_COPY && !b)) return ERROR;
    // The work is done on a copy, so dest may be the same region as src1 or src2, and an unknown
    // mode returns with dest unchanged.
    Region result = a->region;
    switch (mode) {
        case RGN_AND:
            result.intersect(b->region);
            break;
        case RGN_OR:
            result.unite(b->region);
            break;
        case RGN_XOR:
            result.xor_with(b->region);
            break;
        case RGN_DIFF:
            result.subtract(b->region);
            break;
        case RGN_COPY:
            break;
        default:
            return ERROR;
    }
    d->region = std::move(result);
    return RegionKind(d->region);
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    if (!rgn) return ERROR;
    rgn->region.offset(dx, dy);
    return RegionKind(rgn->region);
}

int GetRgnBox(HRGN handle, LPRECT rect) {
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    // An empty region isn't an error: its bounds are still stored and the result is NULLREGION.
    if (!rgn || !rect) return ERROR;
    *rect = rgn->region.bounds();
    return RegionKind(rgn->region);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    return rgn && rgn->region.contains(x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* r) {
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    // Put in order like the rectangles regions are made from, so reversed corners test the same
    // area.
    return rgn && r && rgn->region.intersects(ordered(r->left, r->top, r->right, r->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = Find<RegionObject>(a, Kind::Region);
    RegionObject* rb = Find<RegionObject>(b, Kind::Region);
    return ra && rb && ra->region == rb->region;
}

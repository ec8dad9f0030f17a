// Pen and brush records, their selection into drawing contexts, and the
// shared pens and brushes made on first use.
#include "platform/drawing/pens_brushes.h"

#include "base/numbers/muldiv.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/memory.h"
#include "wince/api/user.h"

namespace {

constexpr int kCacheSize = kBrushWindowChecker + 1;  // the highest pen or brush index, plus one

// The slots start NULL, are filled on first request and own their records. FreePenRecord and
// FreeBrushRecord do not empty a slot, so a slot must be cleared before its record is freed, or
// the cache would hand out freed memory.
PenRecord* cachedPens[kCacheSize];
BrushRecord* cachedBrushes[kCacheSize];
BrushRecord* tintedChecker = nullptr;
// Has a meaning only while tintedChecker is set.
uint32_t tintedCheckerColour = 0;

enum PatternIndex { kChecker, kDottedBand, kDiagonalMix, kOpenDiagonal, kPatternCount };
const uint8_t kPatternRows[kPatternCount][8] = {
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x33, 0xFF, 0xFF, 0x33, 0x33, 0x33, 0x33, 0x33},
    {0x77, 0xAA, 0xDD, 0x00, 0x88, 0x55, 0x33, 0x00},
    {0x77, 0xAA, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};
// One bitmap per pattern, shared by the brushes that use it. Freeing a brush record leaves its
// bitmap alone, and reusing the same handle lets SameDescription compare patterns by handle.
HBITMAP patternBitmaps[kPatternCount];

// Makes the bitmap on first use. If that fails the slot stays NULL, so the next call tries again.
HBITMAP PatternBitmap(int which) {
    if (!patternBitmaps[which]) {
        // CreateBitmap expects each monochrome row to fill whole 16-bit words, so an 8-pixel row
        // takes two bytes: row 3 goes to bits[6] and bits[7] stays zero as padding.
        uint8_t bits[16] = {};
        for (int row = 0; row < 8; row++) bits[2 * row] = kPatternRows[which][row];
        patternBitmaps[which] = CreateBitmap(8, 8, 1, 1, bits);
    }
    return patternBitmaps[which];
}

// The next pointer is read after the visit, so a visitor must not unlink or free the context it is
// given.
template <typename Visit>
void ForEachContext(Visit visit) {
    for (DrawingContext* c = FirstDrawingContext(); c; c = c->next) visit(c);
}

// A width is at least one device pixel. With 96 device to 1440 logical units, 45 units become 3
// pixels, while 0 units give 0 and are raised to 1, so pens of width 0 still draw a line.
int DeviceWidth(int32_t logical, int32_t deviceRes, int32_t logicalRes) {
    int w = MulDivRound(logical, deviceRes, logicalRes);
    return w < 1 ? 1 : w;
}

bool SameDescription(const BrushRecord* b, const BrushDescription* d) {
    return b->style == d->style && b->pattern == d->pattern && b->colour == d->colour;
}

// NULL is the normal result for a hollow brush, but also what a pattern without a bitmap or a
// failed GDI call gives; callers cannot tell these apart.
HBRUSH MakeBrushHandle(const BrushDescription* d) {
    if (d->style == kBrushStyleHollow) return nullptr;
    if (d->style == kBrushStylePattern) return d->pattern ? CreatePatternBrush(d->pattern) : nullptr;
    uint32_t colour = d->colour;
    // For a tint the pattern field carries a number instead of a bitmap, and only its low byte
    // counts: 0x1C8 gives 200.
    if (d->style == kBrushStyleTint)
        colour = TintColour(d->colour, static_cast<int>(reinterpret_cast<uintptr_t>(d->pattern) & 0xFF));
    return CreateSolidBrush(colour);
}

// The checker's dots stand out from the window background whatever its grey.
uint32_t CheckerInk() { return SysColour(COLOR_WINDOW) == 0xC0C0C0 ? 0x7F7F7Fu : 0xC0C0C0u; }

// An existing record is changed in place, so pointers handed out earlier stay valid and follow the
// new colours.
BrushRecord* UpdateCachedBrush(int index, int32_t style, uint32_t colour, HBITMAP pattern, uint32_t background) {
    BrushDescription d = {style, colour, pattern, background};
    cachedBrushes[index] = UpdateBrushRecord(cachedBrushes[index], &d);
    return cachedBrushes[index];
}

}  // namespace

// ---- Pens ----

PenRecord* CreatePenRecord(int32_t style, int32_t logicalWidth, uint32_t colour) {
    // No handle is made yet, because the device width depends on the context. The zeroed memory
    // leaves the handle NULL, which makes SelectPenRecord build it and overwrite the device widths
    // of 1 set here.
    auto* pen = static_cast<PenRecord*>(LocalAlloc(LMEM_ZEROINIT, sizeof(PenRecord)));
    if (!pen) return nullptr;
    pen->device = {style, 1, 1, colour};
    pen->logicalWidthX = pen->logicalWidthY = logicalWidth;
    return pen;
}

PenRecord* UpdatePenRecord(PenRecord* pen, const PenDescription* d) {
    if (!pen) return CreatePenRecord(d->style, d->widthX, d->colour);
    if (pen->device.style == d->style && pen->logicalWidthX == d->widthX && pen->logicalWidthY == d->widthY &&
        pen->device.colour == d->colour)
        return pen;
    // The old handle is set aside until the end, because contexts may still have it selected and a
    // GDI object has to be deselected before it is deleted.
    HPEN old = pen->handle;
    pen->handle = nullptr;
    pen->device = {d->style, 1, 1, d->colour};
    pen->logicalWidthX = d->widthX;
    pen->logicalWidthY = d->widthY;
    // The first context found holding the pen builds the new handle. SelectPenRecord then gives
    // the other holders the null pen, so they are passed over here and get the pen back when it is
    // next selected. If no context holds it, the handle stays NULL until then.
    ForEachContext([&](DrawingContext* c) {
        if (c->penInDevice != pen) return;
        c->penInDevice = nullptr;
        SelectPenRecord(c, pen);
    });
    if (old) DeleteObject(old);
    return pen;
}

// Returns 1 once the pen is in the device and 0 if its handle could not be made or selected. A
// record has a single handle, built for one pair of device widths, so contexts of different
// resolution may take turns rebuilding it.
int SelectPenRecord(DrawingContext* c, PenRecord* pen) {
    if (pen == c->penInDevice && (pen == nullptr || pen->handle)) return 1;
    if (!pen) {
        SelectObject(c->dc, GetStockObject(NULL_PEN));
        c->penInDevice = nullptr;
        return 1;
    }
    int wx = DeviceWidth(pen->logicalWidthX, c->deviceResX, c->logicalResX);
    int wy = DeviceWidth(pen->logicalWidthY, c->deviceResY, c->logicalResY);
    // A pen of 45 units is 3 pixels wide at 96 to 1440 but 9 at 288 to 1440, so moving it between
    // two such contexts needs a new handle.
    if (!pen->handle || wx != pen->device.widthX || wy != pen->device.widthY) {
        pen->device.widthX = wx;
        pen->device.widthY = wy;
        LOGPEN lp = {static_cast<UINT>(pen->device.style), {wx, wy}, pen->device.colour};
        HPEN handle = CreatePenIndirect(&lp);
        if (!handle) return 0;
        // Contexts that still hold the old handle forget it before it goes.
        ForEachContext([&](DrawingContext* other) {
            if (other != c && other->penInDevice == pen) {
                SelectObject(other->dc, GetStockObject(NULL_PEN));
                other->penInDevice = nullptr;
            }
        });
        // The loop above left out c itself, which must also let go of the old handle before it is
        // deleted.
        if (pen->handle) {
            if (c->penInDevice == pen) SelectObject(c->dc, GetStockObject(NULL_PEN));
            DeleteObject(pen->handle);
        }
        pen->handle = handle;
    }
    if (!SelectObject(c->dc, pen->handle)) return 0;
    c->penInDevice = pen;
    return 1;
}

void FreePenRecord(PenRecord* pen) {
    if (!pen) return;
    // Contexts using the pen fall back to the cached black one. When the black pen itself is being
    // freed they get NULL instead, since the cache would return the very record that is about to
    // go.
    PenRecord* black = pen == cachedPens[kPenBlack] ? nullptr : CachedPen(kPenBlack);
    ForEachContext([&](DrawingContext* c) {
        if (c->currentPen == pen) c->currentPen = black;
        if (c->penInDevice == pen) {
            SelectObject(c->dc, GetStockObject(NULL_PEN));
            c->penInDevice = nullptr;
        }
        // Saved states hold plain pointers to records as well; left alone, they would still point
        // to the freed pen when the state is restored.
        for (int i = 0; i < c->savedStateCount; i++) {
            if (c->savedStates[i].currentPen == pen) c->savedStates[i].currentPen = black;
            if (c->savedStates[i].penInDevice == pen) c->savedStates[i].penInDevice = nullptr;
        }
    });
    if (pen->handle) DeleteObject(pen->handle);
    LocalFree(pen);
}

PenRecord* CachedPen(int index) {
    if (index < 0 || index >= kCacheSize) return nullptr;
    if (cachedPens[index]) return cachedPens[index];
    static const struct {
        int index;
        int sysColour;
    } kSystemPens[] = {{kPenGreyText, COLOR_GRAYTEXT},          {kPenButtonText, COLOR_BTNTEXT},
                       {kPenWindowText, COLOR_WINDOWTEXT},      {kPenShadow, COLOR_BTNSHADOW},
                       {kPenHighlight, COLOR_BTNHIGHLIGHT},     {kPenFace, COLOR_BTNFACE},
                       {kPenWindowFrame, COLOR_WINDOWFRAME},    {kPenMenuText, COLOR_MENUTEXT},
                       {kPenHighlightText, COLOR_HIGHLIGHTTEXT}};
    switch (index) {
        case kPenBlack:
            return cachedPens[index] = CreatePenRecord(0, 0, 0x000000);
        case kPenWhite:
            return cachedPens[index] = CreatePenRecord(0, 0, 0xFFFFFF);
        case kPenLightGrey:
            return cachedPens[index] = CreatePenRecord(0, 0, 0xC0C0C0);
        case kPenDarkGrey:
            return cachedPens[index] = CreatePenRecord(0, 0, 0x7F7F7F);
        case kPenNull:
            return cachedPens[index] = CreatePenRecord(5, 0, 0);
        default:
            break;
    }
    // A pen in a system colour keeps the colour read when it was made, as the early return above
    // skips this loop. After FreeCachedPens the next request reads the colour again.
    for (const auto& p : kSystemPens) {
        if (p.index != index) continue;
        PenDescription d = {0, 0, 0, SysColour(p.sysColour)};
        return cachedPens[index] = UpdatePenRecord(cachedPens[index], &d);
    }
    return nullptr;
}

// The null pen survives this call; the other pens are made again when next asked for.
void FreeCachedPens(int) {
    for (int i = 0; i < kCacheSize; i++) {
        if (i == kPenNull || !cachedPens[i]) continue;
        PenRecord* pen = cachedPens[i];
        cachedPens[i] = nullptr;
        FreePenRecord(pen);
    }
}

// ---- Brushes ----

BrushRecord* CreateBrushRecord(const BrushDescription* d) {
    // The handle comes first, so a hollow description or a GDI failure returns NULL with nothing
    // to undo.
    HBRUSH handle = MakeBrushHandle(d);
    if (!handle) return nullptr;
    auto* brush = static_cast<BrushRecord*>(LocalAlloc(LMEM_ZEROINIT, sizeof(BrushRecord)));
    if (!brush) {
        DeleteObject(handle);
        return nullptr;
    }
    brush->handle = handle;
    brush->style = d->style;
    brush->colour = d->colour;
    brush->pattern = d->pattern;
    brush->background = d->background;
    return brush;
}

BrushRecord* CreateBrushRecordFrom(int32_t style, uint32_t colour, HBITMAP pattern, uint32_t background) {
    BrushDescription d = {style, colour, pattern, background};
    return CreateBrushRecord(&d);
}

BrushRecord* UpdateBrushRecord(BrushRecord* brush, const BrushDescription* d) {
    if (!brush) return CreateBrushRecord(d);
    if (SameDescription(brush, d)) return brush;
    brush->style = d->style;
    brush->colour = d->colour;
    brush->pattern = d->pattern;
    brush->background = d->background;
    HBRUSH handle = MakeBrushHandle(d);
    if (!handle) return brush;
    HBRUSH old = brush->handle;
    brush->handle = handle;
    // Contexts holding the brush take the new handle before the old one is deleted, so the old one
    // is no longer selected in them.
    ForEachContext([&](DrawingContext* c) {
        if (c->brushInDevice == brush) SelectObject(c->dc, handle);
    });
    if (old) DeleteObject(old);
    return brush;
}

int SelectBrushRecord(DrawingContext* c, BrushRecord* brush) {
    // The device anchors a window context's brush origin at the window's
    // place on the screen and reads the origin when it fills: the origin is
    // given in the context's own pixels and stays set, so that patterns drawn
    // straight into a window line up with those drawn in a band buffer.
    POINT origin = {c->deviceOriginX, c->deviceOriginY};
    // Patterns repeat every 8 pixels, so only the origin's remainder matters: 19 becomes 3, and -3
    // becomes 5, which masking gives correctly where % would give -3.
    origin.x &= 7;
    origin.y &= 7;
    // A brush is held only by contexts that share its alignment. When the origin differs, every
    // holder drops it, including c; otherwise c would take the early return below and never reach
    // SetBrushOrgEx.
    if (brush && (brush->alignedOriginX != origin.x || brush->alignedOriginY != origin.y)) {
        ForEachContext([&](DrawingContext* other) {
            if (other->brushInDevice != brush) return;
            SelectObject(other->dc, GetStockObject(NULL_BRUSH));
            other->brushInDevice = nullptr;
        });
        brush->alignedOriginX = origin.x;
        brush->alignedOriginY = origin.y;
    }
    // Monochrome patterns are painted in the context's text and background colours, which other
    // drawing may have changed since. They are therefore set even when the brush is already
    // selected.
    if (brush && brush->style == kBrushStylePattern) {
        ApplyTextColour(c, brush->colour);
        ApplyBackColour(c, brush->background);
    }
    if (brush == c->brushInDevice) return 1;
    if (!brush) {
        SetBrushOrgEx(c->dc, 0, 0, nullptr);
        SelectObject(c->dc, GetStockObject(NULL_BRUSH));
        c->brushInDevice = nullptr;
        return 1;
    }
    SetBrushOrgEx(c->dc, origin.x, origin.y, nullptr);
    if (!SelectObject(c->dc, brush->handle)) return 0;
    c->brushInDevice = brush;
    return 1;
}

void FreeBrushRecord(BrushRecord* brush) {
    if (!brush) return;
    // As with pens, users of the freed brush fall back to black, or to NULL if the cached black
    // brush is the one being freed.
    BrushRecord* black = brush == cachedBrushes[kBrushBlack] ? nullptr : CachedBrush(kBrushBlack);
    ForEachContext([&](DrawingContext* c) {
        if (c->currentBrush == brush) c->currentBrush = black;
        if (c->brushInDevice == brush) {
            SelectObject(c->dc, GetStockObject(NULL_BRUSH));
            c->brushInDevice = nullptr;
        }
        for (int i = 0; i < c->savedStateCount; i++) {
            if (c->savedStates[i].currentBrush == brush) c->savedStates[i].currentBrush = black;
            if (c->savedStates[i].brushInDevice == brush) c->savedStates[i].brushInDevice = nullptr;
        }
    });
    if (brush->handle) DeleteObject(brush->handle);
    LocalFree(brush);
}

BrushRecord* CachedBrush(int index) {
    if (index < 0 || index >= kCacheSize) return nullptr;
    // Indexes that share one brush.
    if (index == kBrushShading) index = kBrushLightGrey;
    // Shared indexes are resolved before the cache is looked up, so their own slots stay empty and
    // a single record serves them all.
    if (index == kBrushFieldBackground || index == kBrushWindowColour) index = kBrushWindowBackground;
    // The fixed colours are made once; the others are brought up to date.
    if (cachedBrushes[index] && index < kBrushAppWorkspace) return cachedBrushes[index];
    switch (index) {
        // In a monochrome pattern the 0 bits take the text colour and the 1 bits the background
        // colour, here black and white.
        case kBrushBlackChecker:
            return cachedBrushes[index] =
                       CreateBrushRecordFrom(kBrushStylePattern, 0, PatternBitmap(kChecker), 0xFFFFFF);
        case kBrushLightGrey:
            return cachedBrushes[index] = CreateBrushRecordFrom(kBrushStyleSolid, 0xC0C0C0, nullptr, 0);
        case kBrushDarkGrey:
            return cachedBrushes[index] = CreateBrushRecordFrom(kBrushStyleSolid, 0x7F7F7F, nullptr, 0);
        case kBrushWhite:
            return cachedBrushes[index] = CreateBrushRecordFrom(kBrushStyleSolid, 0xFFFFFF, nullptr, 0);
        case kBrushBlack:
            return cachedBrushes[index] = CreateBrushRecordFrom(kBrushStyleSolid, 0x000000, nullptr, 0);
        // This slot can change between solid and pattern as the system colours change; the
        // differing style makes UpdateBrushRecord build a new handle in the same record.
        case kBrushScrollBar: {
            // A scroll bar in the window or face colour would not show: use the face checker.
            const uint32_t bar = SysColour(COLOR_SCROLLBAR);
            if (bar == SysColour(COLOR_WINDOW) || bar == SysColour(COLOR_BTNFACE)) {
                return UpdateCachedBrush(index, kBrushStylePattern, SysColour(COLOR_BTNFACE), PatternBitmap(kChecker),
                                         SysColour(COLOR_BTNHIGHLIGHT));
            }
            return UpdateCachedBrush(index, kBrushStyleSolid, bar, nullptr, 0);
        }
        case kBrushFaceChecker:
            return UpdateCachedBrush(index, kBrushStylePattern, SysColour(COLOR_BTNFACE), PatternBitmap(kChecker),
                                     SysColour(COLOR_BTNHIGHLIGHT));
        case kBrushDottedBand:
            return UpdateCachedBrush(index, kBrushStylePattern, 0, PatternBitmap(kDottedBand), 0xFFFFFF);
        case kBrushRedDiagonals:
            // Colours are stored as 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 below is blue.
            return UpdateCachedBrush(index, kBrushStylePattern, 0x0000FF, PatternBitmap(kDiagonalMix), 0);
        case kBrushBlueDiagonals:
            return UpdateCachedBrush(index, kBrushStylePattern, 0xFF0000, PatternBitmap(kDiagonalMix), 0);
        case kBrushOpenDiagonals:
            return UpdateCachedBrush(index, kBrushStylePattern, 0, PatternBitmap(kOpenDiagonal), 0xFFFFFF);
        case kBrushWindowChecker:
            return UpdateCachedBrush(index, kBrushStylePattern, CheckerInk(), PatternBitmap(kChecker),
                                     SysColour(COLOR_WINDOW));
        default:
            break;
    }
    // The solid brushes in a system colour follow it when it changes.
    static const struct {
        int index;
        int sysColour;
    } kSystemBrushes[] = {
        {kBrushAppWorkspace, COLOR_APPWORKSPACE},
        {kBrushWindowBackground, COLOR_WINDOW},
        {kBrushFace, COLOR_BTNFACE},
        {kBrushShadow, COLOR_BTNSHADOW},
        {kBrushHighlight, COLOR_BTNHIGHLIGHT},
        {kBrushOwnFace, COLOR_BTNFACE},
        {kBrushWindowFrame, COLOR_WINDOWFRAME},
        {kBrushWindowText, COLOR_WINDOWTEXT},
        {kBrushActiveCaption, COLOR_ACTIVECAPTION},
        {kBrushInactiveCaption, COLOR_INACTIVECAPTION},
        {kBrushMenu, COLOR_MENU},
        {kBrushSelection, COLOR_HIGHLIGHT},
        {kBrushOwnWindowText, COLOR_WINDOWTEXT},
    };
    for (const auto& b : kSystemBrushes) {
        if (b.index == index) return UpdateCachedBrush(index, kBrushStyleSolid, SysColour(b.sysColour), nullptr, 0);
    }
    return nullptr;  // kBrushNone is hollow: no record stands for no fill
}

// Only one tint is kept at a time. Asking for another colour frees the previous record, so a
// caller must not hold on to the pointer across calls with different colours.
BrushRecord* GetTintedCheckerBrush(uint32_t colour) {
    if (tintedChecker && colour != tintedCheckerColour) {
        FreeBrushRecord(tintedChecker);
        tintedChecker = nullptr;
    }
    if (!tintedChecker) {
        // The requested colour is the background, and the checker ink goes on top of it as the
        // text colour.
        BrushDescription d = {kBrushStylePattern, CheckerInk(), PatternBitmap(kChecker), colour};
        tintedChecker = UpdateBrushRecord(nullptr, &d);
        tintedCheckerColour = colour;
    }
    return tintedChecker;
}

void FreeCachedBrushes(int) {
    for (int i = 0; i < kCacheSize; i++) {
        BrushRecord* brush = cachedBrushes[i];
        if (!brush) continue;
        cachedBrushes[i] = nullptr;
        FreeBrushRecord(brush);
    }
    if (tintedChecker) FreeBrushRecord(tintedChecker);
    tintedChecker = nullptr;
    // The bitmaps go after the brushes made from them, and clearing each slot makes PatternBitmap
    // build a new one on the next request.
    for (HBITMAP& bitmap : patternBitmaps) {
        if (bitmap) DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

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

constexpr int kCacheSize = 43;
constexpr int kBlackPen = 20;
constexpr int kNullPen = 37;
constexpr int kBlackBrush = 5;

PenRecord* cachedPens[kCacheSize];
BrushRecord* cachedBrushes[kCacheSize];
BrushRecord* tintedChecker = nullptr;
uint32_t tintedCheckerColour = 0;

enum PatternIndex { kChecker, kDottedBand, kDiagonalMix, kOpenDiagonal, kPatternCount };
const uint8_t kPatternRows[kPatternCount][8] = {
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x33, 0xFF, 0xFF, 0x33, 0x33, 0x33, 0x33, 0x33},
    {0x77, 0xAA, 0xDD, 0x00, 0x88, 0x55, 0x33, 0x00},
    {0x77, 0xAA, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};
HBITMAP patternBitmaps[kPatternCount];

HBITMAP PatternBitmap(int which) {
    if (!patternBitmaps[which]) {
        uint8_t bits[16] = {};
        for (int row = 0; row < 8; row++) bits[2 * row] = kPatternRows[which][row];
        patternBitmaps[which] = CreateBitmap(8, 8, 1, 1, bits);
    }
    return patternBitmaps[which];
}

template <typename Visit>
void ForEachContext(Visit visit) {
    for (DrawingContext* c = FirstDrawingContext(); c; c = c->next) visit(c);
}

int DeviceWidth(int32_t logical, int32_t deviceRes, int32_t logicalRes) {
    int w = MulDivRound(logical, deviceRes, logicalRes);
    return w < 1 ? 1 : w;
}

bool SameDescription(const BrushRecord* b, const BrushDescription* d) {
    return b->style == d->style && b->pattern == d->pattern && b->colour == d->colour;
}

HBRUSH MakeBrushHandle(const BrushDescription* d) {
    if (d->style == kBrushHollow) return nullptr;
    if (d->style == kBrushPattern) return d->pattern ? CreatePatternBrush(d->pattern) : nullptr;
    uint32_t colour = d->colour;
    if (d->style == kBrushTint)
        colour = TintColour(d->colour, static_cast<int>(reinterpret_cast<uintptr_t>(d->pattern) & 0xFF));
    return CreateSolidBrush(colour);
}

uint32_t Sys(int index) { return SysColour(index); }

// The checker's dots stand out from the window background whatever its grey.
uint32_t CheckerInk() { return Sys(5) == 0xC0C0C0 ? 0x7F7F7Fu : 0xC0C0C0u; }

BrushRecord* UpdateCachedBrush(int index, int32_t style, uint32_t colour, HBITMAP pattern, uint32_t background) {
    BrushDescription d = {style, colour, pattern, background};
    cachedBrushes[index] = UpdateBrushRecord(cachedBrushes[index], &d);
    return cachedBrushes[index];
}

}  // namespace

// ---- Pens ----

PenRecord* CreatePenRecord(int32_t style, int32_t logicalWidth, uint32_t colour) {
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
    HPEN old = pen->handle;
    pen->handle = nullptr;
    pen->device = {d->style, 1, 1, d->colour};
    pen->logicalWidthX = d->widthX;
    pen->logicalWidthY = d->widthY;
    ForEachContext([&](DrawingContext* c) {
        if (c->penInDevice != pen) return;
        c->penInDevice = nullptr;
        SelectPenRecord(c, pen);
    });
    if (old) DeleteObject(old);
    return pen;
}

int SelectPenRecord(DrawingContext* c, PenRecord* pen) {
    if (pen == c->penInDevice && (pen == nullptr || pen->handle)) return 1;
    if (!pen) {
        SelectObject(c->dc, GetStockObject(NULL_PEN));
        c->penInDevice = nullptr;
        return 1;
    }
    int wx = DeviceWidth(pen->logicalWidthX, c->deviceResX, c->logicalResX);
    int wy = DeviceWidth(pen->logicalWidthY, c->deviceResY, c->logicalResY);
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
    PenRecord* black = pen == cachedPens[kBlackPen] ? nullptr : CachedPen(kBlackPen);
    ForEachContext([&](DrawingContext* c) {
        if (c->currentPen == pen) c->currentPen = black;
        if (c->penInDevice == pen) {
            SelectObject(c->dc, GetStockObject(NULL_PEN));
            c->penInDevice = nullptr;
        }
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
    } kSystemPens[] = {{24, 17}, {25, 18}, {26, 8}, {27, 16}, {28, 20}, {29, 15}, {30, 6}, {31, 7}, {32, 14}};
    switch (index) {
        case 20:
            return cachedPens[index] = CreatePenRecord(0, 0, 0x000000);
        case 21:
            return cachedPens[index] = CreatePenRecord(0, 0, 0xFFFFFF);
        case 22:
            return cachedPens[index] = CreatePenRecord(0, 0, 0xC0C0C0);
        case 23:
            return cachedPens[index] = CreatePenRecord(0, 0, 0x7F7F7F);
        case kNullPen:
            return cachedPens[index] = CreatePenRecord(5, 0, 0);
        default:
            break;
    }
    for (const auto& p : kSystemPens) {
        if (p.index != index) continue;
        PenDescription d = {0, 0, 0, Sys(p.sysColour)};
        return cachedPens[index] = UpdatePenRecord(cachedPens[index], &d);
    }
    return nullptr;
}

void FreeCachedPens(int) {
    for (int i = 0; i < kCacheSize; i++) {
        if (i == kNullPen || !cachedPens[i]) continue;
        PenRecord* pen = cachedPens[i];
        cachedPens[i] = nullptr;
        FreePenRecord(pen);
    }
}

// ---- Brushes ----

BrushRecord* CreateBrushRecord(const BrushDescription* d) {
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
    ForEachContext([&](DrawingContext* c) {
        if (c->brushInDevice == brush) SelectObject(c->dc, handle);
    });
    if (old) DeleteObject(old);
    return brush;
}

int SelectBrushRecord(DrawingContext* c, BrushRecord* brush) {
    POINT origin = {c->deviceOriginX, c->deviceOriginY};
    if (c->window) ClientToScreen(c->window, &origin);
    origin.x &= 7;
    origin.y &= 7;
    bool realigned = false;
    if (brush && (brush->alignedOriginX != origin.x || brush->alignedOriginY != origin.y)) {
        ForEachContext([&](DrawingContext* other) {
            if (other->brushInDevice != brush) return;
            SelectObject(other->dc, GetStockObject(NULL_BRUSH));
            other->brushInDevice = nullptr;
        });
        brush->alignedOriginX = origin.x;
        brush->alignedOriginY = origin.y;
        realigned = true;
    }
    if (brush && brush->style == kBrushPattern) {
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
    if (realigned) SetBrushOrgEx(c->dc, 0, 0, nullptr);
    c->brushInDevice = brush;
    return 1;
}

void FreeBrushRecord(BrushRecord* brush) {
    if (!brush) return;
    BrushRecord* black = brush == cachedBrushes[kBlackBrush] ? nullptr : CachedBrush(kBlackBrush);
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
    if (index == 2) index = 1;
    if (index == 12 || index == 14) index = 8;
    if (cachedBrushes[index] && index < 7) return cachedBrushes[index];
    switch (index) {
        case 0:
            return cachedBrushes[0] = CreateBrushRecordFrom(kBrushPattern, 0, PatternBitmap(kChecker), 0xFFFFFF);
        case 1:
            return cachedBrushes[1] = CreateBrushRecordFrom(kBrushSolid, 0xC0C0C0, nullptr, 0);
        case 3:
            return cachedBrushes[3] = CreateBrushRecordFrom(kBrushSolid, 0x7F7F7F, nullptr, 0);
        case 4:
            return cachedBrushes[4] = CreateBrushRecordFrom(kBrushSolid, 0xFFFFFF, nullptr, 0);
        case 5:
            return cachedBrushes[5] = CreateBrushRecordFrom(kBrushSolid, 0x000000, nullptr, 0);
        case 13:
            if (Sys(0) == Sys(5) || Sys(0) == Sys(15))
                return UpdateCachedBrush(13, kBrushPattern, Sys(15), PatternBitmap(kChecker), Sys(20));
            return UpdateCachedBrush(13, kBrushSolid, Sys(0), nullptr, 0);
        case 35:
            return UpdateCachedBrush(35, kBrushPattern, Sys(15), PatternBitmap(kChecker), Sys(20));
        case 38:
            return UpdateCachedBrush(38, kBrushPattern, 0, PatternBitmap(kDottedBand), 0xFFFFFF);
        case 39:
            return UpdateCachedBrush(39, kBrushPattern, 0x0000FF, PatternBitmap(kDiagonalMix), 0);
        case 40:
            return UpdateCachedBrush(40, kBrushPattern, 0xFF0000, PatternBitmap(kDiagonalMix), 0);
        case 41:
            return UpdateCachedBrush(41, kBrushPattern, 0, PatternBitmap(kOpenDiagonal), 0xFFFFFF);
        case 42:
            return UpdateCachedBrush(42, kBrushPattern, CheckerInk(), PatternBitmap(kChecker), Sys(5));
        default:
            break;
    }
    // The solid brushes in a system colour follow it when it changes.
    static const struct {
        int index;
        int sysColour;
    } kSystemBrushes[] = {{7, 12}, {8, 5},  {9, 15}, {10, 16}, {11, 20}, {15, 15}, {16, 6},
                          {17, 8}, {18, 2}, {19, 3}, {33, 4},  {34, 13}, {36, 8}};
    for (const auto& b : kSystemBrushes) {
        if (b.index == index) return UpdateCachedBrush(index, kBrushSolid, Sys(b.sysColour), nullptr, 0);
    }
    return nullptr;  // 6 is hollow: no record stands for no fill
}

BrushRecord* GetTintedCheckerBrush(uint32_t colour) {
    if (tintedChecker && colour != tintedCheckerColour) {
        FreeBrushRecord(tintedChecker);
        tintedChecker = nullptr;
    }
    if (!tintedChecker) {
        BrushDescription d = {kBrushPattern, CheckerInk(), PatternBitmap(kChecker), colour};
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
    for (HBITMAP& bitmap : patternBitmaps) {
        if (bitmap) DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

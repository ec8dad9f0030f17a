// Drawing-context records: acquiring and releasing them for windows, paint
// messages, memory bitmaps and printers; orientation, draw mode, colours,
// clipping, raw device access and the save stack.
#include "platform/drawing/drawing_context.h"

#include <cstring>

#include "base/system/layout_printer.h"
#include "base/text/strings.h"
#include "platform/drawing/context_globals.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/printer_facts.h"
#include "wince/api/gdi.h"
#include "wince/api/memory.h"
#include "wince/api/user.h"

namespace {

// Head of a doubly linked list with the newest record first. AcquireDrawingContext searches it by
// device context, so one handle has one record.
DrawingContext* contextList = nullptr;
// The default resolution is read from the first device context acquired and then reused for later
// records.
bool defaultResolutionRead = false;
int32_t defaultResX = 96, defaultResY = 96;
POINT printerOffset = {0, 0};
DrawingContext* scratchContext = nullptr;

HDC AppPrinterDC() { return ThePrinterFacts()->printerDC; }

// GDI will not properly delete a brush or pen that is still selected, so stock objects take their
// place.
void SelectStockObjects(HDC dc) {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
}

// A record without a predecessor is the head, so the list start moves instead. The record's own
// links stay as they are, since it is freed right afterwards.
void Unlink(DrawingContext* c) {
    if (c->previous)
        c->previous->next = c->next;
    else
        contextList = c->next;
    if (c->next) c->next->previous = c->previous;
}

}  // namespace

// Leaves offset untouched when it returns false, so callers must test the result before using it.
bool PrinterPageOffset(const DrawingContext* c, POINT* offset) {
    if (!IsAppPrinterDC(c)) return false;
    *offset = printerOffset;
    return true;
}

// The null test matters when there is no printer device context: two null handles would otherwise
// count as a match.
int IsAppPrinterDC(const DrawingContext* c) { return c->dc != nullptr && c->dc == AppPrinterDC(); }

DrawingContext* FirstDrawingContext() { return contextList; }

// Finds the record of this device context or makes one, then sets its drawing state to defaults. A
// record that already existed gains a reference and goes through the same reset. Returns null only
// when a new record cannot be allocated; the caller still owns the device context then.
DrawingContext* AcquireDrawingContext(HWND window, HDC dc, int32_t kind) {
    DrawingContext* c = contextList;
    while (c && c->dc != dc) c = c->next;
    if (c) {
        c->referenceCount++;
    } else {
        // Zeroed memory gives a new record no rotation, zero origins, copy mode and an empty save
        // stack.
        c = static_cast<DrawingContext*>(LocalAlloc(LMEM_ZEROINIT, sizeof(DrawingContext)));
        if (!c) return nullptr;
        c->referenceCount = 1;
        c->next = contextList;
        if (contextList) contextList->previous = c;
        contextList = c;
    }
    if (!defaultResolutionRead) {
        defaultResX = GetDeviceCaps(dc, LOGPIXELSX);
        defaultResY = GetDeviceCaps(dc, LOGPIXELSY);
        defaultResolutionRead = true;
    }
    c->kind = kind;
    c->dc = dc;
    c->window = window;
    c->deviceResX = c->logicalResX = defaultResX;
    c->deviceResY = c->logicalResY = defaultResY;
    // These are the objects wanted for drawing. The device holds null ones for now, which the
    // cleared in-device fields below record.
    c->currentPen = CachedPen(kPenBlack);
    c->currentBrush = CachedBrush(kBrushBlack);
    // 13 is SYSTEM_FONT, the one index GetStockFontRecord answers; the result is null until the
    // stock record has been created.
    c->currentFont = GetStockFontRecord(13);
    c->brushInDevice = nullptr;
    c->penInDevice = nullptr;
    c->penPositionX = c->penPositionY = 0;
    c->textPlacement = kTextAtTop;
    SelectStockObjects(dc);
    if (kind != kContextPrinter) SelectAppPalette(dc);
    SetTextColor(dc, 0);
    c->textColour = c->textColourInDevice = 0;
    // Transparency is a background mode on the device but a special colour value in the record, so
    // the mode is asked first.
    if (GetBkMode(dc) == TRANSPARENT)
        c->backColour = c->backColourInDevice = kTransparentColour;
    else
        c->backColour = c->backColourInDevice = GetBkColor(dc);
    // PrinterPageOffset hands out these values, so they are refreshed each time the application's
    // printer context is acquired.
    if (dc == AppPrinterDC()) {
        printerOffset.x = GetDeviceCaps(dc, PHYSICALOFFSETX);
        printerOffset.y = GetDeviceCaps(dc, PHYSICALOFFSETY);
    }
    return c;
}

// Drops one reference. Returns 1 only when the record is gone, which tells the caller to give back
// the device context; this function does not touch that handle.
int ReleaseDrawingContext(DrawingContext* c) {
    if (--c->referenceCount > 0) return 0;
    Unlink(c);
    if (c->savedStates) LocalFree(c->savedStates);
    LocalFree(c);
    return 1;
}

// Afterwards no font, brush or pen of the program is held by this device, so they can be deleted.
// The cleared fields make the next drawing call select them again.
void ClearDeviceSelections(DrawingContext* c) {
    SelectObject(c->dc, GetStockObject(SYSTEM_FONT));
    SelectStockObjects(c->dc);
    c->fontInDevice = nullptr;
    c->brushInDevice = nullptr;
    c->penInDevice = nullptr;
}

DrawingContext* BeginDrawing(HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return nullptr;
    DrawingContext* c = AcquireDrawingContext(window, dc, kContextWindow);
    // Without a record nobody could release the device context later, so it goes back at once.
    if (!c) ReleaseDC(window, dc);
    return c;
}

DrawingContext* BeginWholeWindowDrawing(HWND window) {
    // Unlike GetDC, this covers the title bar, borders and scroll bars as well as the client area.
    HDC dc = GetWindowDC(window);
    if (!dc) return nullptr;
    DrawingContext* c = AcquireDrawingContext(window, dc, kContextWindow);
    if (!c) ReleaseDC(window, dc);
    return c;
}

DrawingContext* BeginPaintDrawing(HWND window, PAINTSTRUCT* paint) {
    HDC dc = BeginPaint(window, paint);
    if (!dc) return nullptr;
    DrawingContext* c = AcquireDrawingContext(window, dc, kContextPaint);
    if (!c) {
        // BeginPaint has already succeeded, so EndPaint must follow even when no record could be
        // made.
        EndPaint(window, paint);
        return nullptr;
    }
    // Callers find the record where the device context was.
    paint->hdc = reinterpret_cast<HDC>(c);
    return c;
}

// Expects the structure as BeginPaintDrawing left it, with the record in hdc. The real handle must
// be back in place before EndPaint sees it, and the record is released last because the steps
// before it still read it.
void EndPaintDrawing(HWND window, PAINTSTRUCT* paint) {
    auto* c = reinterpret_cast<DrawingContext*>(paint->hdc);
    ForgetContextInFonts(c);
    paint->hdc = c->dc;
    ClearDeviceSelections(c);
    EndPaint(window, paint);
    ReleaseDrawingContext(c);
}

// Uses the window stored in the record, not the argument. Window and handle are copied first
// because the release may free the record, and the device context goes back only with the last
// reference.
void EndDrawing(HWND, DrawingContext* c) {
    ClearDeviceSelections(c);
    ForgetContextInFonts(c);
    HWND window = c->window;
    HDC dc = c->dc;
    if (ReleaseDrawingContext(c)) ReleaseDC(window, dc);
}

// Makes an off-screen bitmap and a context that draws into it. A null context borrows the screen
// as the model for the duration of the call. On failure everything created so far is deleted.
DrawingContext* CreateMemoryContext(DrawingContext* context, int32_t width, int32_t height) {
    HDC like = context ? context->dc : nullptr;
    HDC screen = nullptr;
    if (!like) like = screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(like);
    // The bitmap is modelled on the source device, not on the new memory context: that one starts
    // with a monochrome bitmap, and a match for it would be monochrome too.
    HBITMAP bitmap = dc ? CreateCompatibleBitmap(like, width, height) : nullptr;
    if (screen) ReleaseDC(nullptr, screen);
    if (!bitmap) {
        if (dc) DeleteDC(dc);
        return nullptr;
    }
    DrawingContext* c = AcquireDrawingContext(nullptr, dc, kContextMemory);
    if (!c) {
        DeleteObject(bitmap);
        DeleteDC(dc);
        return nullptr;
    }
    c->memoryBitmap = bitmap;
    // The bitmap selected before is kept, because it must go back in before ours can be deleted.
    c->replacedBitmap = static_cast<HBITMAP>(SelectObject(dc, bitmap));
    return c;
}

// Expects text of the form device,port, such as "Printer,LPT1:", and looks up the driver by the
// device name. Null text, a missing comma or an unknown driver gives null.
DrawingContext* CreatePrinterContext(const char* printerText) {
    char text[466];
    StrCopyN(text, printerText ? printerText : "", sizeof text - 1);
    text[sizeof text - 1] = 0;
    char* comma = StrFindChar(text, ',');
    if (!comma) return nullptr;
    *comma = 0;
    const char* port = comma + 1;
    char driver[260];
    if (!GetPrinterDriverName(text, driver, sizeof driver)) return nullptr;
    WCHAR wideDriver[260], wideDevice[466], widePort[466];
    NarrowToWide(0, driver, -1, wideDriver, 260);
    NarrowToWide(0, text, -1, wideDevice, 466);
    NarrowToWide(0, port, -1, widePort, 466);
    HDC dc = CreateDCW(wideDriver, wideDevice, widePort, nullptr);
    if (!dc) return nullptr;
    DrawingContext* c = AcquireDrawingContext(nullptr, dc, kContextPrinter);
    if (!c) {
        DeleteDC(dc);
        return nullptr;
    }
    // Replaces the shared default resolution set by AcquireDrawingContext with the printer's own.
    c->deviceResX = c->logicalResX = GetDeviceCaps(dc, LOGPIXELSX);
    c->deviceResY = c->logicalResY = GetDeviceCaps(dc, LOGPIXELSY);
    return c;
}

// Counterpart of CreateMemoryContext and CreatePrinterContext. Returns 0 for null or while another
// reference remains, otherwise the result of DeleteDC.
int ReleaseCreatedContext(DrawingContext* c) {
    if (!c) return 0;
    HDC dc = c->dc;
    // Another holder still draws into the bitmap: it stays selected.
    if (c->referenceCount == 1) {
        // The old bitmap goes back first, since a bitmap still selected into a device context
        // cannot be deleted.
        if (c->replacedBitmap) SelectObject(dc, c->replacedBitmap);
        if (c->memoryBitmap) DeleteObject(c->memoryBitmap);
        c->memoryBitmap = nullptr;
        c->replacedBitmap = nullptr;
    }
    // Font records remember contexts by address, so those pointers must go before the record may
    // be freed.
    ForgetContextInFonts(c);
    ClearDeviceSelections(c);
    if (!ReleaseDrawingContext(c)) return 0;
    return DeleteDC(dc);
}

// The screen context serves only as the model for the 32 by 32 bitmap and is closed again whether
// or not that succeeded.
int CreateScratchContext() {
    DrawingContext* screen = BeginDrawing(nullptr);
    if (!screen) return 0;
    scratchContext = CreateMemoryContext(screen, 32, 32);
    EndDrawing(nullptr, screen);
    return scratchContext != nullptr;
}

int FreeScratchContext() {
    if (scratchContext) ReleaseCreatedContext(scratchContext);
    scratchContext = nullptr;
    return 0;
}

DrawingContext* ScratchContext() { return scratchContext; }

int32_t SetContextOrientation(DrawingContext* c, int32_t angle) {
    int32_t old = c->quarterTurns * kQuarterTurn;
    // Parts of a quarter turn are dropped and full circles removed: 10000 gives 1 turn, 27000
    // gives 3, and 36000 gives 4, masked to 0.
    c->quarterTurns = static_cast<int32_t>(static_cast<uint32_t>(angle) / kQuarterTurn) & 3;
    // The next text output rebuilds its font with the new escapement.
    SelectObject(c->dc, GetStockObject(SYSTEM_FONT));
    c->fontInDevice = nullptr;
    return old;
}

int32_t SetContextDrawMode(DrawingContext* c, int32_t mode) {
    // Indexed by DrawMode, so the order must follow that enumeration. The mask below keeps the
    // index within the four entries: mode 6 acts as 2, kDrawOr.
    static const int kRop2[4] = {R2_COPYPEN, R2_MASKPEN, R2_MERGEPEN, R2_XORPEN};
    int32_t old = c->drawMode;
    c->drawMode = mode & 3;
    SetROP2(c->dc, kRop2[c->drawMode]);
    return old;
}

DWORD PatternRasterOperation(int32_t mode) {
    switch (mode) {
        case kDrawAnd:
            return 0xA000C9;
        case kDrawOr:
            return 0xFA0089;
        case kDrawXor:
            return 0x5A0049;
        default:
            return PATCOPY;
    }
}

// Grey text is set as black on the device. The swap comes before the comparison so that the mirror
// field holds the colour really set.
void ApplyTextColour(DrawingContext* c, uint32_t colour) {
    if (colour == kGreyTextColour) colour = 0;
    if (colour == c->textColourInDevice) return;
    SetTextColor(c->dc, colour);
    c->textColourInDevice = colour;
}

void ApplyBackColour(DrawingContext* c, uint32_t colour) {
    if (colour == c->backColourInDevice) return;
    if (colour == kTransparentColour) {
        SetBkMode(c->dc, TRANSPARENT);
    } else {
        // Opaque mode is set only on leaving transparency; between two solid colours the mode is
        // already right and only the colour changes.
        if (c->backColourInDevice == kTransparentColour) SetBkMode(c->dc, OPAQUE);
        SetBkColor(c->dc, colour);
    }
    c->backColourInDevice = colour;
}

int GetLogicalClipBox(DrawingContext* c, RECT* out) {
    RECT box;
    int kind = GetClipBox(c->dc, &box);
    // The box grows by one pixel on each side, leaving room for rounding in the mapping, but a
    // left or top edge at 0 stays. Edges 10 and 50 become 9 and 51.
    box.right++;
    box.bottom++;
    if (box.left != 0) box.left--;
    if (box.top != 0) box.top--;
    if (IsAppPrinterDC(c)) {
        box.left = box.top = 0;
        // On the printer the printable page replaces the clip box, taking the margins as equal on
        // opposite sides: 4960 pixels wide with an offset of 100 leaves 4760.
        box.right = GetDeviceCaps(c->dc, PHYSICALWIDTH) - 2 * printerOffset.x;
        box.bottom = GetDeviceCaps(c->dc, PHYSICALHEIGHT) - 2 * printerOffset.y;
    }
    DeviceToLogicalPoints(c, reinterpret_cast<POINT*>(&box), 2);
    LONG t;
    // Turning back negates one or both axes, which exchanges the edges. After one turn the new top
    // is minus the old left and the bottom minus the old right, so top and bottom are swapped; two
    // turns need both swaps, three only left and right.
    if (c->quarterTurns == 1 || c->quarterTurns == 2) {
        t = box.top;
        box.top = box.bottom;
        box.bottom = t;
    }
    if (c->quarterTurns == 2 || c->quarterTurns == 3) {
        t = box.left;
        box.left = box.right;
        box.right = t;
    }
    *out = box;
    return kind;
}

int IntersectClipRectangle(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    RECT r = {left, top, right, bottom};
    TransformRectangleOrdered(c, &r);
    // 32767 is the largest signed 16-bit value. The bottom is cut to it only if the present clip
    // box, in logical units, ends before that number.
    if (r.bottom > 32767) {
        RECT box;
        GetLogicalClipBox(c, &box);
        if (box.bottom < 32767) r.bottom = 32767;
    }
    return IntersectClipRect(c->dc, r.left, r.top, r.right, r.bottom);
}

int ExcludeClipRectangle(DrawingContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    RECT r = {left, top, right, bottom};
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    return ExcludeClipRect(c->dc, r.left, r.top, r.right, r.bottom);
}

// The region is in device coordinates and is not mapped. GDI works on a copy, so the caller keeps
// ownership; a null region removes the clipping.
int SetContextClipRegion(DrawingContext* c, HRGN region) { return SelectClipRgn(c->dc, region); }

int IsRectangleVisible(DrawingContext* c, const RECT* rect) {
    // The application's printer context counts everything as visible, without asking the device.
    if (IsAppPrinterDC(c)) return 1;
    RECT r = *rect;
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    return RectVisible(c->dc, &r) ? 1 : 0;
}

int GetContextDeviceCaps(DrawingContext* c, int index) { return GetDeviceCaps(c->dc, index); }

HANDLE SelectIntoContext(DrawingContext* c, HANDLE object) { return SelectObject(c->dc, object); }

// Each side goes through its own context's mapping. The pixel size comes from the target's mapped
// corners alone, so the copy is not scaled when the two mappings differ.
int CopyContextArea(DrawingContext* target, int32_t x, int32_t y, int32_t width, int32_t height, DrawingContext* source,
                    int32_t sourceX, int32_t sourceY, DWORD rop) {
    RECT r = {x, y, x + width, y + height};
    TransformPoints(target, reinterpret_cast<POINT*>(&r), 2);
    POINT s = {sourceX, sourceY};
    TransformPoints(source, &s, 1);
    return BitBlt(target->dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source->dc, s.x, s.y, rop);
}

int InvertRectangle(DrawingContext* c, const RECT* rect) {
    RECT r = *rect;
    TransformPoints(c, reinterpret_cast<POINT*>(&r), 2);
    // DSTINVERT ignores the source, so the context can stand in for it. Inverting the same
    // rectangle twice restores the picture.
    return BitBlt(c->dc, r.left, r.top, r.right - r.left, r.bottom - r.top, c->dc, r.left, r.top, DSTINVERT);
}

// Pushes the state and returns the new depth, or 0 when memory runs out, before anything has
// changed. Levels count from 0: the first save returns 1 but is restored as level 0.
int SaveContextState(DrawingContext* c) {
    size_t bytes = sizeof(ContextState) * (c->savedStateCount + 1);
    void* grown = c->savedStates ? LocalReAlloc(c->savedStates, bytes, LMEM_MOVEABLE | LMEM_ZEROINIT)
                                 : LocalAlloc(LMEM_ZEROINIT, bytes);
    if (!grown) return 0;
    c->savedStates = static_cast<ContextState*>(grown);
    // Must come before both the copy and SaveDC, so that the saved fields and the saved device
    // agree that no pen or brush of ours is selected.
    ClearDeviceSelections(c);
    ContextState& saved = c->savedStates[c->savedStateCount];
    saved = *c;
    // The font is chosen again after a restore, whatever the device holds.
    saved.fontInDevice = nullptr;
    SaveDC(c->dc);
    return ++c->savedStateCount;
}

// Goes back to a level and drops it with all newer ones; -1 means the newest. With three saves,
// level 0 calls RestoreDC with -3 and empties the stack. A level out of range returns 0 and
// changes nothing.
int RestoreContextState(DrawingContext* c, int level) {
    if (level == -1) level = c->savedStateCount - 1;
    if (!c->savedStates || level < 0 || level >= c->savedStateCount) return 0;
    static_cast<ContextState&>(*c) = c->savedStates[level];
    // Counted back from the device's newest save: the device context may
    // have been saved before this record first knew it.
    RestoreDC(c->dc, level - c->savedStateCount);
    if (level == 0) {
        LocalFree(c->savedStates);
        c->savedStates = nullptr;
    } else {
        void* shrunk = LocalReAlloc(c->savedStates, sizeof(ContextState) * level, LMEM_MOVEABLE);
        // If shrinking fails, the larger block is still valid and stays in use.
        if (shrunk) c->savedStates = static_cast<ContextState*>(shrunk);
    }
    c->savedStateCount = level;
    return 1;
}

int ContextWindowHook(DrawingContext*, HWND) { return 0; }

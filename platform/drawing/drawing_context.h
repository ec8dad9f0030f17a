// Drawing contexts: the drawing state of one device context in logical units,
// mapped to device pixels by resolution, origin and quarter-turn rotation.
// The in-device fields mirror what the device context really holds so that
// the device is called only when something changes.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct PenRecord;
struct BrushRecord;
struct FontRecord;
struct PAINTSTRUCT;

enum DrawingContextKind : int32_t {
    kContextWindow = 0,
    kContextPaint = 1,
    kContextMemory = 2,
    kContextPrinter = 3,
};

enum DrawMode : int32_t { kDrawCopy = 0, kDrawAnd = 1, kDrawOr = 2, kDrawXor = 3 };

constexpr uint32_t kTransparentColour = 0xFFFFFFFFu;  // back colour -1
constexpr uint32_t kGreyTextColour = 0xFF000000u;     // the system grey-text colour
constexpr int32_t kTextAtTop = 32;
constexpr int32_t kTextAtBaseline = 128;
constexpr int32_t kQuarterTurn = 9000;  // 1/100 degree

// What SaveContextState keeps and RestoreContextState brings back, as one
// record: the mapping, the current objects and colours, and what the device
// context holds of them.
struct ContextState {
    int32_t quarterTurns;
    int32_t deviceResX, deviceResY;
    int32_t deviceOriginX, deviceOriginY;
    int32_t logicalResX, logicalResY;
    int32_t logicalOriginX, logicalOriginY;
    BrushRecord* currentBrush;
    PenRecord* currentPen;
    FontRecord* currentFont;
    uint32_t textColour;
    int32_t drawMode;
    BrushRecord* brushInDevice;
    PenRecord* penInDevice;
    FontRecord* fontInDevice;  // always stored as NULL
    uint32_t textColourInDevice;
    uint32_t backColourInDevice;
    int32_t penPositionX, penPositionY;
    int32_t textPlacement;
};

// The state saved and restored as a unit is the ContextState part.
struct DrawingContext : ContextState {
    int32_t kind;
    HDC dc;
    HWND window;
    int32_t referenceCount;
    uint32_t backColour;
    ContextState* savedStates;
    int32_t savedStateCount;
    int32_t fontRealisationInDevice;  // 0 normal, 1 small capitals
    HBITMAP replacedBitmap;
    HBITMAP memoryBitmap;
    DrawingContext* next;
    DrawingContext* previous;
};

// The first record of the list of all contexts (newest first).
DrawingContext* FirstDrawingContext();

// Lifetime.
DrawingContext* AcquireDrawingContext(HWND window, HDC dc, int32_t kind);
int ReleaseDrawingContext(DrawingContext* context);
DrawingContext* BeginDrawing(HWND window);
DrawingContext* BeginWholeWindowDrawing(HWND window);
DrawingContext* BeginPaintDrawing(HWND window, PAINTSTRUCT* paint);
void EndPaintDrawing(HWND window, PAINTSTRUCT* paint);
void EndDrawing(HWND window, DrawingContext* context);
DrawingContext* CreateMemoryContext(DrawingContext* context, int32_t width, int32_t height);
DrawingContext* CreatePrinterContext(const char* printerText);
int ReleaseCreatedContext(DrawingContext* context);
int CreateScratchContext();
int FreeScratchContext();
DrawingContext* ScratchContext();

// Coordinates. The single-coordinate forms ignore rotation.
int32_t LogicalToDeviceX(const DrawingContext* context, int32_t x);
int32_t LogicalToDeviceY(const DrawingContext* context, int32_t y);
int32_t DeviceToLogicalX(const DrawingContext* context, int32_t x);
int32_t DeviceToLogicalY(const DrawingContext* context, int32_t y);
void TransformPoints(const DrawingContext* context, POINT* points, int count);
void DeviceToLogicalPoints(const DrawingContext* context, POINT* points, int count);
int32_t LogicalLengthToDeviceX(const DrawingContext* context, int32_t length);
int32_t LogicalLengthToDeviceY(const DrawingContext* context, int32_t length);
int32_t DeviceLengthToLogicalX(const DrawingContext* context, int32_t length);
int32_t DeviceLengthToLogicalY(const DrawingContext* context, int32_t length);
// Both corners of a rectangle, logical to device, put in order.
void TransformRectangleOrdered(const DrawingContext* context, RECT* rect);

// Setters return the previous value or write the previous pair into `old`.
void SetContextDeviceResolution(DrawingContext* context, int32_t x, int32_t y, POINT* old);
void SetContextLogicalResolution(DrawingContext* context, int32_t x, int32_t y, POINT* old);
void SetContextDeviceOrigin(DrawingContext* context, int32_t x, int32_t y, POINT* old);
void SetContextLogicalOrigin(DrawingContext* context, int32_t x, int32_t y, POINT* old);
void OffsetLogicalOrigin(DrawingContext* context, int32_t dx, int32_t dy, POINT* old);
void GetContextDeviceOrigin(const DrawingContext* context, POINT* out);
void GetContextDeviceResolution(const DrawingContext* context, POINT* out);
void GetContextLogicalOrigin(const DrawingContext* context, POINT* out);
HWND GetContextWindow(const DrawingContext* context);
int32_t SetContextOrientation(DrawingContext* context, int32_t angle);
int32_t GetContextOrientation(const DrawingContext* context);
BrushRecord* SetContextBrush(DrawingContext* context, BrushRecord* brush);
PenRecord* SetContextPen(DrawingContext* context, PenRecord* pen);
uint32_t SetContextTextColour(DrawingContext* context, uint32_t colour);
uint32_t SetContextBackColour(DrawingContext* context, uint32_t colour);
int32_t SetContextTextAlign(DrawingContext* context, int32_t placement);
int32_t SetContextDrawMode(DrawingContext* context, int32_t mode);
int IsPrinterContext(const DrawingContext* context);
// The raster operation of a pattern fill in a draw mode other than copy.
DWORD PatternRasterOperation(int32_t mode);

// Bring the device in line with a requested colour.
void ApplyTextColour(DrawingContext* context, uint32_t colour);
void ApplyBackColour(DrawingContext* context, uint32_t colour);

// Clipping and raw device access.
int GetLogicalClipBox(DrawingContext* context, RECT* out);
int IntersectClipRectangle(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom);
int ExcludeClipRectangle(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom);
int SetContextClipRegion(DrawingContext* context, HRGN region);
int IsRectangleVisible(DrawingContext* context, const RECT* rect);
int GetContextDeviceCaps(DrawingContext* context, int index);
HANDLE SelectIntoContext(DrawingContext* context, HANDLE object);
int CopyContextArea(DrawingContext* target, int32_t x, int32_t y, int32_t width, int32_t height, DrawingContext* source,
                    int32_t sourceX, int32_t sourceY, DWORD rop);
int InvertRectangle(DrawingContext* context, const RECT* rect);

// Save stack.
int SaveContextState(DrawingContext* context);
int RestoreContextState(DrawingContext* context, int level);

int ContextWindowHook(DrawingContext* context, HWND window);

// Selects the stock system font, null brush and null pen into the device and
// clears the three in-device fields.
void ClearDeviceSelections(DrawingContext* context);
// Whether the context draws on the application's printer device context.
int IsAppPrinterDC(const DrawingContext* context);

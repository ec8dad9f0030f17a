// The list header: the row of column headings above a list. It knows no
// list; its owner keeps both in step through its messages and reports.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

struct FontRecord;
struct WINDOWPOS;
struct PAINTSTRUCT;

// Style bits.
constexpr uint32_t LHS_VERTICAL = 0x0001;
constexpr uint32_t LHS_BUTTONS = 0x0002;
constexpr uint32_t LHS_BORDERLEAD = 0x0010;
constexpr uint32_t LHS_BORDERTRAIL = 0x0020;
constexpr uint32_t LHS_DRAGCOLUMNS = 0x1000;

// Column mask bits.
constexpr uint32_t LHC_WIDTH = 0x0001;
constexpr uint32_t LHC_TEXT = 0x0002;
constexpr uint32_t LHC_FORMAT = 0x0004;
constexpr uint32_t LHC_DATA = 0x0008;
constexpr uint32_t LHC_BITMAP = 0x0010;
constexpr uint32_t LHC_MASKBITMAP = 0x0020;
constexpr uint32_t LHC_BITMAPSIZE = 0x0040;
constexpr uint32_t LHC_OWNBITMAPS = 0x8000;

// Column format bits.
constexpr uint16_t LHF_LEFT = 0;
constexpr uint16_t LHF_RIGHT = 1;
constexpr uint16_t LHF_CENTRE = 2;
constexpr uint16_t LHF_ALIGNMENT = 3;
constexpr uint16_t LHF_DIALOGUNITS = 0x0100;
constexpr uint16_t LHF_PRESSED = 0x1000;
constexpr uint16_t LHF_BITMAP = 0x2000;
constexpr uint16_t LHF_STRING = 0x4000;
constexpr uint16_t LHF_OWNERDRAW = 0x8000;

// Messages.
constexpr uint32_t LHM_LAYOUT = 1287;
constexpr uint32_t LHM_DELETECOLUMN = 1288;
constexpr uint32_t LHM_INSERTCOLUMN = 1289;
constexpr uint32_t LHM_SETCOLUMN = 1290;
constexpr uint32_t LHM_GETCOLUMN = 1291;
constexpr uint32_t LHM_HITTEST = 1292;
constexpr uint32_t LHM_SETOFFSET = 1301;
constexpr uint32_t LHM_GETOFFSET = 1302;
constexpr uint32_t LHM_SETCOLOUR = 1303;
constexpr uint32_t LHM_SETBUTTONS = 1304;
constexpr uint32_t LHM_PENDOWN = 1307;
constexpr uint32_t LHM_PENDOUBLE = 1309;
constexpr uint32_t LHM_RIGHTDOUBLE = 1312;
constexpr uint32_t LHM_MIDDLEDOUBLE = 1315;
constexpr uint32_t LHM_PENHITTEST = 1320;

// Notification codes of a HeaderNotifyRecord.
constexpr int32_t LHN_COLUMNCHANGING = 1293;
constexpr int32_t LHN_COLUMNCHANGED = 1294;
constexpr int32_t LHN_TRACK = 1295;
constexpr int32_t LHN_COLUMNCLICK = 1296;
constexpr int32_t LHN_DIVIDERDOUBLECLICK = 1297;
constexpr int32_t LHN_BEGINTRACK = 1298;
constexpr int32_t LHN_ENDTRACK = 1299;
constexpr int32_t LHN_COLUMNDOUBLECLICK = 1300;
constexpr int32_t LHN_BEGINDRAG = -340;
constexpr int32_t LHN_DRAGOVER = -341;
constexpr int32_t LHN_ENDDRAG = -342;

// Hit codes of LHM_PENHITTEST.
constexpr int32_t LHHT_NOWHERE = 1;
constexpr int32_t LHHT_DIVIDER = 101;
constexpr int32_t LHHT_HIDDENDIVIDER = 102;
constexpr int32_t LHHT_COLUMN = 103;
constexpr int32_t LHHT_VDIVIDER = 104;
constexpr int32_t LHHT_VHIDDENDIVIDER = 105;

// Flags of a HeaderHitTestRecord.
constexpr int32_t LHHF_NOWHERE = 1;
constexpr int32_t LHHF_ONCOLUMN = 2;
constexpr int32_t LHHF_ONDIVIDER = 4;
constexpr int32_t LHHF_ONHIDDENDIVIDER = 8;

// colourFlags bits.
constexpr uint16_t kHeaderOwnFace = 0x10;
constexpr uint16_t kHeaderOwnText = 0x20;

// penMode values.
constexpr int32_t kHeaderIdle = 0;
constexpr int32_t kHeaderResizing = 1;
constexpr int32_t kHeaderPressing = 2;

// A column as stored in field tables.
constexpr int32_t kHeaderColumnRecordSize = 34;
// A header's columns are one pool block, which bounds their number; no
// column table holds more than this.
constexpr int32_t kHeaderMaxColumns = 1920;
constexpr int32_t kHeaderColumnGrowth = 5;
// Control type of the delete and draw records.
constexpr uint32_t kHeaderControlType = 100;

// One column, and the request record of the column messages.
struct HeaderColumn {
    uint32_t mask;
    int32_t width;
    char* text;
    HBITMAP bitmap;
    HBITMAP maskBitmap;
    int16_t bitmapWidth;
    int16_t bitmapHeight;
    int16_t textMax;
    uint16_t format;
    uint16_t formatMask;
    uint32_t itemData;
};

struct HeaderNotifyRecord {
    HWND window;
    uintptr_t controlId;
    int32_t code;
    int32_t column;
    int32_t value;
    HeaderColumn* record;
};

struct HeaderDeleteItemRecord {
    uint32_t controlType;
    uint32_t controlId;
    int32_t column;
    HWND window;
    uint32_t itemData;
};

struct HeaderDrawItemRecord {
    uint32_t controlType;
    uint32_t controlId;
    int32_t column;
    uint32_t action;
    uint32_t state;
    HWND window;
    DrawingContext* context;
    RECT rect;
    uint32_t itemData;
};

struct HeaderLayoutRecord {
    RECT* bounds;
    WINDOWPOS* position;
};

struct HeaderHitTestRecord {
    int32_t x, y;
    int32_t flags;
    int32_t column;
};

struct ListHeaderCore {
    ControlCore head;
    FontRecord* font;
    int32_t columnCount;
    int32_t columnCapacity;
    HeaderColumn* columns;
    int32_t hOffset;
    int32_t vOffset;
    int32_t penMode;
    int32_t hotColumn;
    int32_t trackPos, trackMin, trackMax;
    RECT pressedRect;
    int32_t dragTarget;
    uint16_t colourFlags;
    uint32_t textColour;
    uint32_t faceColour;
};

inline ListHeaderCore* AsHeader(ControlCore* core) { return reinterpret_cast<ListHeaderCore*>(core); }
inline bool IsVerticalHeader(const ListHeaderCore* header) { return (header->head.style & LHS_VERTICAL) != 0; }
inline bool HasHeaderBorder(const ListHeaderCore* header) {
    return (header->head.style & (LHS_BORDERLEAD | LHS_BORDERTRAIL)) != 0;
}
inline int32_t HeaderOffset(const ListHeaderCore* header) {
    return IsVerticalHeader(header) ? header->vOffset : header->hOffset;
}

// Geometry (header_columns.cpp). B: 1 pixel in display style 1, else 2.
int32_t HeaderBorderThickness();
void GetHeaderInnerRect(const ListHeaderCore* header, RECT* out);
// Start of a column along the axis, without the offset.
int32_t HeaderColumnStart(const ListHeaderCore* header, int32_t index);
// The column's rectangle as displayed (offset applied), host client pixels.
void GetHeaderColumnRect(const ListHeaderCore* header, int32_t index, RECT* out);

// Reports to the notify window.
HWND HeaderNotifyWindow(const ControlHost* host, const ListHeaderCore* header);
int SendHeaderMessage(ControlHost* host, ListHeaderCore* header, uint32_t message, WPARAM wParam, LPARAM lParam);
int NotifyHeader(ControlHost* host, ListHeaderCore* header, int32_t code, int32_t column, int32_t value,
                 HeaderColumn* record);

// Column operations.
int InsertHeaderColumn(ControlHost* host, ListHeaderCore* header, int32_t index, const HeaderColumn* request,
                       int quiet);
int DeleteHeaderColumn(ControlHost* host, ListHeaderCore* header, int32_t index);
int SetHeaderColumn(ControlHost* host, ListHeaderCore* header, int32_t index, const HeaderColumn* request);
int GetHeaderColumn(const ListHeaderCore* header, int32_t index, HeaderColumn* request);
int32_t SetListHeaderOffset(ControlHost* host, ListHeaderCore* header, int32_t offset);

// Painting (header_paint.cpp).
int PaintListHeader(ControlHost* host, ListHeaderCore* header, DrawingContext* context, const PAINTSTRUCT* paint);
void RedrawAfterResize(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t oldWidth, int32_t newWidth,
                       int notify);
void RedrawAfterResizeVertical(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t oldWidth,
                               int32_t newWidth, int notify);
// The incremental redraw of the header's own axis.
void RedrawHeaderAxis(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t oldWidth, int32_t newWidth,
                      int notify);

// Pen input (header_pen.cpp).
int32_t HeaderPenHitTest(ControlHost* host, ListHeaderCore* header, int32_t x, int32_t y);
int32_t HitTestListHeader(const ListHeaderCore* header, HeaderHitTestRecord* record);
int HandleHeaderPen(ControlHost* host, ListHeaderCore* header, uint32_t message, WPARAM wParam, LPARAM lParam);

// Creation and the handler.
ControlCore* CreateListHeaderCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                                  uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);
void FreeListHeaderCore(ControlCore* core, int free);
int ListHeaderHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);

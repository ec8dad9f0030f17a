// The list box core: an ordered array of items shown as rows of equal
// height, with its own two scroll-bar cores. Long data lists keep only a
// window of their items loaded and ask the host to reload it as it moves.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

struct FontRecord;

// Style bits.
constexpr uint32_t kListToggleMultiple = 0x0001;
constexpr uint32_t kListNoWholeRows = 0x0004;
constexpr uint32_t kListWantsKeys = 0x0008;
constexpr uint32_t kListOwnerDrawn = 0x0010;
constexpr uint32_t kListSorted = 0x0040;
constexpr uint32_t kListExtended = 0x0080;
constexpr uint32_t kListNoFocusOnPress = 0x0100;
constexpr uint32_t kListGrid = 0x0200;
constexpr uint32_t kListIconButtons = 0x0400;
constexpr uint32_t kListIconCells = 0x0800;
constexpr uint32_t kListTree = 0x1000;
constexpr uint32_t kListMultiColumn = 0x2000;
constexpr uint32_t kListTabStops = 0x4000;
constexpr uint32_t kListHScroll = 0x00100000;
constexpr uint32_t kListVScroll = 0x00200000;
constexpr uint32_t kListBorder = 0x00800000;
constexpr uint32_t kListDropDown = 0x80000000;
constexpr uint32_t kListMultiSelect = kListToggleMultiple | kListExtended;
constexpr uint32_t kListIcons = kListIconButtons | kListIconCells;

// drawFlags bits.
constexpr uint32_t kListFrozen = 0x1;
constexpr uint32_t kListFocusHidden = 0x2;

// Tree item flag read by the row maps.
constexpr uint16_t kTreeItemHidden = 0x40;

// Messages.
constexpr uint32_t LBM_ADDITEM = 1181;
constexpr uint32_t LBM_DELETEITEM = 1182;
constexpr uint32_t LBM_INSERTITEM = 1183;
constexpr uint32_t LBM_SELECTITEM = 1184;
constexpr uint32_t LBM_GETTEXTLEN = 1185;
constexpr uint32_t LBM_GETTEXT = 1186;
constexpr uint32_t LBM_SELECTPREFIX = 1187;
constexpr uint32_t LBM_FINDPREFIX = 1188;
constexpr uint32_t LBM_GETSELECTION = 1189;
constexpr uint32_t LBM_FINDEXACT = 1190;
constexpr uint32_t LBM_GETCOUNT = 1191;
constexpr uint32_t LBM_RESET = 1192;
constexpr uint32_t LBM_GETITEMSEL = 1193;
constexpr uint32_t LBM_GETSELCOUNT = 1194;
constexpr uint32_t LBM_GETSELITEMS = 1195;
constexpr uint32_t LBM_SELECTRANGE = 1196;
constexpr uint32_t LBM_SELECTROW = 1197;
constexpr uint32_t LBM_GETTEXTPTR = 1200;
constexpr uint32_t LBM_SCROLLPREFIXTOTOP = 1201;
constexpr uint32_t LBM_SETREDRAW = 1202;
constexpr uint32_t LBM_FREEZE = 1203;
constexpr uint32_t LBM_PRESS = 1204;
constexpr uint32_t LBM_GETTOPINDEX = 1205;
constexpr uint32_t LBM_SETTOPINDEX = 1206;
constexpr uint32_t LBM_GETMAXTOPINDEX = 1207;
constexpr uint32_t LBM_GETITEMHEIGHT = 1208;
constexpr uint32_t LBM_SETITEMHEIGHT = 1209;
constexpr uint32_t LBM_INSERTTREEITEM = 1210;
constexpr uint32_t LBM_HASNOCHILDREN = 1211;
constexpr uint32_t LBM_GETSELECTEDTREEITEM = 1212;
constexpr uint32_t LBM_SETEXPANDHOOK = 1213;
constexpr uint32_t LBM_EXPANDITEM = 1214;
constexpr uint32_t LBM_FINDTREEPATH = 1215;
constexpr uint32_t LBM_SETSTATEICONS = 1218;
constexpr uint32_t LBM_GETSTATEICONS = 1219;
constexpr uint32_t LBM_SELECTTREEITEM = 1220;
constexpr uint32_t LBM_WALKTREE = 1221;
constexpr uint32_t LBM_STYLE = 1222;
constexpr uint32_t LBM_SETTABSTOPS = 1225;
constexpr uint32_t LBM_SETCOLUMNS = 1226;
constexpr uint32_t LBM_SETEXTENT = 1228;
constexpr uint32_t LBM_GETEXTENT = 1229;
constexpr uint32_t LBM_GETITEMRECORD = 1230;
constexpr uint32_t LBM_GETSCROLLBARSHOWN = 1231;
constexpr uint32_t LBM_SETTOTALCOUNT = 1232;
constexpr uint32_t LBM_GETWINDOWSIZE = 1233;
constexpr uint32_t LBM_SETWINDOWSIZE = 1234;
constexpr uint32_t LBM_GETREPORTEDSTART = 1235;
constexpr uint32_t LBM_SETWINDOWSTART = 1236;
constexpr uint32_t LBM_SETLINES = 1237;
constexpr uint32_t LBM_SETCOLOUR = 1238;
constexpr uint32_t LBM_GETRECT = 1244;

// Notification codes of a list's WM_COMMAND reports.
constexpr uint32_t kListNotifyFocusGained = 0;
constexpr uint32_t kListNotifyFocusLost = 1;
constexpr uint32_t kListNotifyReleased = 2;
constexpr uint32_t kListNotifyDoublePress = 4;
constexpr uint32_t kListNotifySelChange = 6;
constexpr uint32_t kListNotifyEnter = 7;
constexpr uint32_t kListNotifyHScrolled = 8;
constexpr uint32_t kListNotifyWindowMove = 9;
constexpr uint32_t kListNotifyRefill = 10;

// The most items one list holds: its pointer array is one pool block.
constexpr int32_t kListMaxItems = 16320;
constexpr int32_t kListDefaultWindowSize = 200;
// Scroll-bar ranges stay within this many units; longer lists are scaled.
constexpr int32_t kListScrollUnits = 10000;
// Pixels between a row's left edge and its text.
constexpr int32_t kListTextMargin = 2;
// The pen auto-scroll timer.
constexpr uint32_t kListAutoScrollTimer = 0x7000;
constexpr uint32_t kListAutoScrollMs = 50;
// colourFlags bits, in the order of LBM_SETCOLOUR's slots.
constexpr uint16_t kListLineColourSet = 0x10;
constexpr uint16_t kListTextColourSet = 0x20;
constexpr uint16_t kListBackColourSet = 0x40;
constexpr uint16_t kListAltBackColourSet = 0x80;
// focus values.
constexpr int32_t kListFocusForPress = 2;

// LBM_GETTEXT's buffer: the text is cut to fit size bytes with its terminator.
struct ListTextBuffer {
    char* text;
    uint32_t size;
};

struct ListItem;
// Called the first time a tree item is expanded; it may insert its children.
typedef int (*ExpandHook)(ControlHost* host, ControlCore* core, ListItem* item);

struct ListItem {
    uint8_t selected;
    uint8_t level;
    uint16_t treeFlags;
    ListItem* link;
    ListItem* parent;
    ListItem* next;
    ListItem* firstChild;
    int32_t childCount;
    HICON icons[4];
    uint32_t value;
    char text[1];  // the text and its terminator, or the data word in the icon styles
};

struct ListBoxCore {
    ControlCore head;
    RECT inner;
    uint32_t drawFlags;
    int32_t itemCount;
    ListItem** items;
    FontRecord* font;
    int32_t penDown;
    int32_t penInside;
    int32_t penEntered;
    int32_t redraw;
    int32_t focus;
    int32_t autoScroll;
    int32_t penX, penY;
    int32_t topIndex;
    int32_t itemHeight;
    int32_t anchor;
    int32_t selection;
    int32_t caret;
    int32_t vScrollRange;
    ControlCore* vScroll;
    ControlCore* hScroll;
    int32_t extent;
    int32_t hScrollRange;
    int32_t hOffset;
    int32_t windowMoving;
    int32_t windowStart;
    int32_t totalCount;
    int32_t windowSize;
    int32_t windowShift;
    int32_t refillOnDelete;
    int32_t reportedStart;
    int32_t penOnButton;
    int32_t indent;
    int32_t textOffset;
    HICON stateIcons[8];
    ExpandHook expandHook;
    int32_t columnWidth;
    int32_t tabCount;
    int32_t* tabStops;
    RECT homeRect;
    int32_t pendingCaret;
    int32_t rowLines;
    int32_t columnLines;
    uint16_t colourFlags;
    uint32_t lineColour;
    uint32_t textColour;
    uint32_t backColour;
    uint32_t altBackColour;
};

inline ListBoxCore* AsList(ControlCore* core) { return reinterpret_cast<ListBoxCore*>(core); }
inline bool HasListStyle(const ListBoxCore* list, uint32_t bits) { return (list->head.style & bits) != 0; }
inline int32_t InnerWidth(const ListBoxCore* list) { return list->inner.right - list->inner.left; }
inline int32_t InnerHeight(const ListBoxCore* list) { return list->inner.bottom - list->inner.top; }
inline uint32_t ListItemData(const ListItem* item) {
    uint32_t data;
    __builtin_memcpy(&data, item->text, sizeof data);
    return data;
}

// Item store (list_item_store.cpp).
int32_t ItemToRow(const ListBoxCore* list, int32_t item);
int32_t RowToItem(const ListBoxCore* list, int32_t row);
int32_t ListRowCount(const ListBoxCore* list);
// Room for one more item pointer; 1, or 0 when the pool refuses (the list unchanged).
int GrowListItemArray(MemoryPool* pool, ListBoxCore* list);
int InsertListItem(ControlHost* host, ListBoxCore* list, const char* textOrData, int32_t index);
int DeleteListItem(ControlHost* host, ListBoxCore* list, int32_t index);
int ResetListContent(ControlHost* host, ListBoxCore* list);
int SetListRedraw(ControlHost* host, ListBoxCore* list, int on);
void SortListIfNeeded(ControlHost* host, ListBoxCore* list);
int32_t FindListPrefix(const ListBoxCore* list, int32_t after, int32_t end, const char* text);
int32_t FindListExact(const ListBoxCore* list, int32_t after, const char* text);
// The row's item, NULL for a row outside the list.
ListItem* ListItemAtRow(const ListBoxCore* list, int32_t row);
// Pointer results (LBM_GETTEXTPTR, LBM_GETITEMRECORD and the tree's items)
// do not fit a core handler's int result: the handler answers 1 or 0 for an
// item or none, other code calls these, and the window answers with pointers.
const char* GetListItemText(const ListBoxCore* list, int32_t row);
// The item of an owner-drawn list, NULL otherwise or for a bad index.
ListItem* GetListItemRecord(const ListBoxCore* list, int32_t index);
int32_t CopyListItemText(const ListBoxCore* list, int32_t row, char* buffer, uint32_t size);
int NotifyListCommand(ControlHost* host, ListBoxCore* list, uint32_t code, LPARAM lParam = 0);
// A long-list window move is under way (no scroll-bar update, no repaint).
bool ListWindowMoving(const ListBoxCore* list, int32_t countBefore);

// Creation, layout and scrolling (list_layout.cpp, list_scrolling.cpp).
ControlCore* CreateListBoxCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                               uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);
int32_t ListScrollBarWidth();
int32_t DefaultListRowHeight();
void SetDefaultListRowHeight(int32_t height);
int32_t ListRowsThatFit(const ListBoxCore* list);
int UpdateListScrollBars(ControlHost* host, ListBoxCore* list, uint32_t flags);
int ScrollListRows(ControlHost* host, ListBoxCore* list, int32_t amount, int mode, uint32_t flags);
int EnsureListRowVisible(ControlHost* host, const RECT* area, ListBoxCore* list, int32_t row, int toTop,
                         uint32_t flags);
int32_t ScrollListRowToTop(ControlHost* host, ListBoxCore* list, int32_t row, uint32_t flags);
int ScrollListHorizontally(ControlHost* host, ListBoxCore* list, int32_t amount, int mode);
int GetListRowRect(const ListBoxCore* list, int32_t row, const RECT* area, RECT* out);
int ResizeList(ControlHost* host, ListBoxCore* list, int32_t width, int32_t* height, int moveHome);
void LayoutListScrollBar(const ListBoxCore* list, RECT* out, int32_t width, int32_t height, int horizontal);
int32_t MeasureListItemWidth(ControlHost* host, ListBoxCore* list, ListItem* item);
// The width that shows the widest entry's text whole, with the frame and the
// bar the entries need; 0 for lists whose entries are not texts.
int32_t ListWidthForEntries(ControlHost* host, ListBoxCore* list);
int GrowListExtent(ControlHost* host, ListBoxCore* list, ListItem* item);
int SetListColumns(ControlHost* host, ListBoxCore* list, uint32_t value);
int SetListExtent(ControlHost* host, ListBoxCore* list, int32_t extent);
void SetListVScrollRange(ControlHost* host, ListBoxCore* list, int32_t minimum, int32_t maximum);
int ListVScrollCallback(ControlHost* host, ControlCore* bar, uint32_t code, WPARAM wParam, LPARAM lParam);
int ListHScrollCallback(ControlHost* host, ControlCore* bar, uint32_t code, WPARAM wParam, LPARAM lParam);
int IsListBarShown(const ControlCore* bar);

// Painting (list_paint.cpp, list_invalidation.cpp). Invalidation and
// immediate update are both held while redraw is off or the list frozen.
void InvalidateListRect(ControlHost* host, ListBoxCore* list, const RECT* rect, int erase);
void UpdateListWindow(ControlHost* host, ListBoxCore* list);
// Drawn by inversion: a second call erases it.
void DrawListFocusRect(ControlHost* host, ListBoxCore* list, DrawingContext* context);
void PaintList(ControlHost* host, ListBoxCore* list, DrawingContext* context);
void DrawListRowText(DrawingContext* context, int32_t x, int32_t y, uint32_t flags, const RECT* clip, const char* text,
                     int length, const int32_t* widths, int32_t shift, int32_t count, const int32_t* stops, int tabs,
                     int grid);
void DrawListGridLines(const ListBoxCore* list, DrawingContext* context, const RECT* row, int32_t rows, int32_t index);
int SetListTabStops(ControlHost* host, ListBoxCore* list, int32_t count, const int32_t* positions);
int SetListColour(ControlHost* host, ListBoxCore* list, uint32_t slot, int32_t colour);
int SetListLines(ControlHost* host, ListBoxCore* list, uint32_t which, int on);
// The icon of an icon-style item's data word: its low 16 bits name an icon
// of the program, loaded once and kept until FreeListIcons.
HICON ListCellIcon(uint32_t data);

// Selection, keyboard and pen (list_selection.cpp, list_input.cpp). Rows
// outside the list are refused with -1.
int SetListCaret(ControlHost* host, ListBoxCore* list, int32_t row, int select);
int SetListCaretOnly(ControlHost* host, ListBoxCore* list, int32_t row);
int ToggleListItemSel(ControlHost* host, ListBoxCore* list, int32_t row, int how);
int SelectListRange(ControlHost* host, ListBoxCore* list, int value, int32_t first, int32_t last);
int SelectListRow(ControlHost* host, ListBoxCore* list, int value, int32_t row);
int SelectListItem(ControlHost* host, ListBoxCore* list, int32_t index, int useWindow, int refresh);
int MoveListCaretUp(ControlHost* host, ListBoxCore* list, int extend, int32_t rows);
int MoveListCaretDown(ControlHost* host, ListBoxCore* list, int extend, int32_t rows);
int32_t CountSelectedListItems(const ListBoxCore* list);
int32_t GetSelectedListItems(const ListBoxCore* list, int32_t most, int32_t* out);
int HandleListKey(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam, uint32_t message);
int HandleListPen(ControlHost* host, ListBoxCore* list, uint32_t message, WPARAM wParam, LPARAM lParam);
void TrackListPen(ControlHost* host, ListBoxCore* list, int32_t x, int32_t y, uint32_t keys, int released);
void AutoScrollListStep(ControlHost* host, ListBoxCore* list);
void SetListFocus(ControlHost* host, ListBoxCore* list, int gained);
int HandleListChar(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam);

int ListBoxHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);

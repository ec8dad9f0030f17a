// Control strips: the strip record that a strip's dialog record points to,
// its item definitions, the numbering of strip controls, the icon cache and
// the lookups every strip operation relies on.
#pragma once
#include <cstdint>

#include "resources/resource_ids.h"
#include "wince/api/types.h"

struct DialogRecord;

constexpr char kStripClassName[] = "VLCTLSTRIP";
constexpr int kStripNameSize = 40;
// Control ids carry the definition index in their low 7 bits.
constexpr int kMaxStripItemDefs = 128;
constexpr int kStripControlBit = 0x80;
constexpr int kAllStripControls = 0x7FFF;
constexpr uint32_t kNoHotControl = 0xFFFFFFFF;
constexpr int kStripItemDefSize = 26;
// Definition block: dock word, docked width and height, count, definitions.
constexpr int kStripBlockHeadSize = 10;

// Dock sides (bits 0-2 of the dock word) and the other dock word bits.
constexpr uint32_t kDockTop = 0;
constexpr uint32_t kDockBottom = 1;
constexpr uint32_t kDockLeft = 2;
constexpr uint32_t kDockRight = 3;
constexpr uint32_t kDockFloating = 4;
constexpr uint32_t kDockSideMask = 7;
constexpr uint32_t kDockCentre = 0x200;
constexpr uint32_t kDockNoEdges = 0x400;

// Strip flags.
constexpr uint16_t kStripShown = 0x02;
constexpr uint16_t kStripDragged = 0x04;
constexpr uint16_t kStripClosePressed = 0x08;
constexpr uint16_t kStripDockChange = 0x20;
constexpr uint16_t kStripKeyboardActivation = 0x40;
constexpr uint16_t kStripMovable = 0x80;

// Notification codes of a strip to its parent (WM_COMMAND strip id | code << 16).
constexpr int kStripDoubleTapped = 2;
constexpr int kStripClosed = 3;
constexpr int kStripMovedOrSized = 4;

// Strip mode flags of the application record.
constexpr int32_t kStripModeCustomise = 0x01;
constexpr int32_t kStripModeButtonDrag = 0x10;

// Commands with a meaning of their own on strips.
constexpr int kCommandFirstMenuBarButton = kCommandFileMenu;
constexpr int kCommandLastMenuBarButton = kCommandHelpMenu;
constexpr int kStripAlwaysThere = 2011;

// Item kinds.
constexpr uint8_t kKindMenuText = 0;
constexpr uint8_t kKindIconButton = 1;
constexpr uint8_t kKindCheckGroup = 2;
constexpr uint8_t kKindRadioGroup = 3;
constexpr uint8_t kKindMultiState = 4;
constexpr uint8_t kKindTextButton = 5;
constexpr uint8_t kKindList = 7;
constexpr uint8_t kKindListToo = 11;
constexpr uint8_t kKindEditableList = 12;
constexpr uint8_t kKindPictureList = 16;
constexpr uint8_t kKindCommandPictureList = 17;
constexpr uint8_t kKindTextField = 18;
constexpr uint8_t kKindEditField = 19;

constexpr uint16_t kNoIconSlot = 0xFFFF;
// Icon cache entries besides real handles.
constexpr uintptr_t kIconNotLoaded = 0;
constexpr uintptr_t kIconMissing = 1;

struct StripItemDef {
    uint16_t command;  // control k stands for command + k
    uint16_t style;
    uint8_t reserved;
    uint8_t kind;
    uint8_t count;
    int8_t state;
    uint16_t firstIconSlot;
    int16_t gap;
    uint16_t resource;  // caption text (kinds 0, 5) or first icon
    int16_t width;
    int16_t height;
    int16_t fieldWidth;
    int16_t minWidth;
    int16_t maxWidth;
    int16_t widthStep;
};

void ReadStripItemDef(const uint8_t* bytes, StripItemDef* def);
void WriteStripItemDef(const StripItemDef& def, uint8_t* bytes);

inline bool IsButtonKind(uint8_t kind) { return kind <= kKindTextButton; }
inline bool IsFieldKind(uint8_t kind) {
    return kind == kKindList || kind == kKindListToo || kind == kKindEditableList || kind == kKindPictureList ||
           kind == kKindCommandPictureList || kind == kKindEditField;
}

typedef void (*StripModeCallback)(int ended);

// In memory the head and the definitions are two blocks of the record's pool.
struct StripData {
    HWND parent;
    HWND dockedWindow;
    HWND floatingWindow;
    char name[kStripNameSize];
    uint16_t contextMask;
    uint32_t floatingSized;
    RECT floatingFrame;  // screen rectangle, also the drag outline
    uint16_t flags;
    uint16_t dropGrid;
    StripModeCallback modeCallback;
    int32_t savedField;  // -1 none
    void* savedValue;
    POINT dragStart;
    POINT dragLast;
    HINSTANCE instance;
    uint32_t notifyId;
    uint32_t itemCount;
    uint32_t hotControl;
    int32_t rowHeight;
    int32_t leadOffset;
    int32_t columnWidth;
    int32_t dockedWidth;
    int32_t dockedHeight;
    uint32_t floatingLayoutBusy;
    RECT layoutArea;
    int32_t floatX, floatY, floatWidth, floatHeight;
    uint32_t dockWord;
    uintptr_t* iconCache;  // handles, kIconNotLoaded or kIconMissing
    uint32_t iconSlots;
    StripItemDef* items;
};

inline uint32_t DockSide(const StripData* strip) { return strip->dockWord & kDockSideMask; }
inline int32_t StripControlId(int definition, int control) { return definition | kStripControlBit | (control << 8); }

DialogRecord* LockStripRecord(HWND strip);
void UnlockStripRecord(DialogRecord* record);
// The strip data of a locked record, NULL for a record that is not a strip's.
StripData* StripOf(DialogRecord* record);

LRESULT SendToStripControl(DialogRecord* record, int32_t controlId, UINT message, WPARAM wParam, LPARAM lParam);
void SendToStripControls(DialogRecord* record, int32_t firstControlId, int count, UINT message, WPARAM wParam,
                         LPARAM lParam);
void EnableStripControls(DialogRecord* record, StripData* strip, int definition, int control, int enable);
uintptr_t GetStripIcon(StripData* strip, int definition, int icon);
int FindStripItemDef(const StripData* strip, int command);
int StripCommandOffset(const StripData* strip, int command);
int FirstControlOfItemDef(const DialogRecord* record, int definition);
int CountLeadingItemDefs(const StripData* strip);
int GetStripDock(HWND strip, RECT* out);
HWND WindowAtPoint(HWND window, POINT point);
int IsPointOverStrip(HWND window, int x, int y);

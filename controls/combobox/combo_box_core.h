// The combobox: a face (an edit part, a text or a picture) with a drop
// button, and a list part shown below the face or in a drop-down window
// shared by all comboboxes of a host.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

// Style bits.
constexpr uint32_t kComboSimple = 0x0001;
constexpr uint32_t kComboFramed = 0x0002;
constexpr uint32_t kComboDropList = 0x0004;
constexpr uint32_t kComboVScroll = 0x0008;
constexpr uint32_t kComboOwnerDrawn = 0x0010;
constexpr uint32_t kComboListBit20 = 0x0020;
constexpr uint32_t kComboSorted = 0x0040;
constexpr uint32_t kComboEditScrolls = 0x0080;
constexpr uint32_t kComboNoMatching = 0x0100;
constexpr uint32_t kComboPictureSplit = 0x0200;
constexpr uint32_t kComboPicture = 0x0400;
constexpr uint32_t kComboIconSplit = 0x0800;
constexpr uint32_t kComboNoEditPart = kComboDropList | kComboPictureSplit | kComboPicture;
constexpr uint32_t kComboPictureFaces = kComboPictureSplit | kComboPicture | kComboIconSplit;

// comboFlags bits.
constexpr uint16_t kComboOpenedByPress = 0x0002;
constexpr uint16_t kComboListAbove = 0x0004;
constexpr uint16_t kComboHot = 0x0008;

// The edit part's control id; the list part carries the combobox's own.
constexpr uintptr_t kComboEditPartId = 1;

// Messages.
constexpr uint32_t CBM_ADDITEM = 1239;
constexpr uint32_t CBM_DELETEITEM = 1240;
constexpr uint32_t CBM_SELECTITEM = 1241;
constexpr uint32_t CBM_LIMITTEXT = 1243;
constexpr uint32_t CBM_GETLISTRECT = 1244;
constexpr uint32_t CBM_SETLISTSIZE = 1245;
constexpr uint32_t CBM_GETDROPPEDSTATE = 1246;
constexpr uint32_t CBM_GETSELECTION = 1247;
constexpr uint32_t CBM_RESET = 1248;
constexpr uint32_t CBM_SELECTPREFIX = 1249;
constexpr uint32_t CBM_GETITEMTEXT = 1250;  // lParam: a ListTextBuffer
constexpr uint32_t CBM_SETEDITSEL = 1251;
constexpr uint32_t CBM_GETEDITSEL = 1252;
constexpr uint32_t CBM_FINDPREFIX = 1253;
constexpr uint32_t CBM_FINDEXACT = 1254;
constexpr uint32_t CBM_GETCOUNT = 1255;
constexpr uint32_t CBM_INSERTITEM = 1256;
constexpr uint32_t CBM_GETITEMTEXTLEN = 1257;
constexpr uint32_t CBM_SETFACETEXT = 1258;
constexpr uint32_t CBM_SETREDRAW = 1259;
constexpr uint32_t CBM_SHOWDROPDOWN = 1260;
constexpr uint32_t CBM_GETFACEVALUE = 1261;
constexpr uint32_t CBM_GETITEMHEIGHT = 1262;
constexpr uint32_t CBM_GETOPENSELECTION = 1263;
constexpr uint32_t CBM_SETICON = 1264;

// Report codes.
constexpr uint32_t kComboFocusGained = 0;
constexpr uint32_t kComboFocusLost = 1;
constexpr uint32_t kComboDoublePress = 2;
constexpr uint32_t kComboSelectionChanged = 3;
constexpr uint32_t kComboEditChanged = 4;
constexpr uint32_t kComboDropOpening = 5;
constexpr uint32_t kComboDropClosed = 6;
constexpr uint32_t kComboEnter = 7;
constexpr uint32_t kComboEscape = 8;
constexpr uint32_t kComboChosenWithPen = 9;
constexpr uint32_t kComboClosedWithOtherSelection = 10;
constexpr uint32_t kComboFaceClicked = 11;

struct ComboBoxCore {
    ControlCore head;
    RECT faceRect;
    RECT listRect;
    ControlHost* comboHost;
    ControlCore* editPart;
    ControlHost* listHost;
    ControlCore* listPart;
    ControlHost dropHost;
    int32_t dropped;
    int32_t faceWidth;
    int32_t hasFocus;
    uint16_t comboFlags;
    char* faceText;  // picture kinds: the selected item's data word
    int32_t selectionAtOpen;
    int32_t facePressed;
    int32_t faceTracking;
    int32_t iconId;
    // Set while the combobox itself changes its parts' text or selection:
    // what they report of it is not the user's change.
    int32_t drivingParts;
};

inline ComboBoxCore* AsCombo(ControlCore* core) { return reinterpret_cast<ComboBoxCore*>(core); }
inline bool HasComboStyle(const ComboBoxCore* combo, uint32_t bits) { return (combo->head.style & bits) != 0; }
inline bool IsSimpleCombo(const ComboBoxCore* combo) { return HasComboStyle(combo, kComboSimple); }
inline bool IsDropListCombo(const ComboBoxCore* combo) {
    return HasComboStyle(combo, kComboDropList) && !HasComboStyle(combo, kComboPictureFaces);
}

// Process-wide values.
uint16_t ComboItemHeight();
void SetComboItemHeight(uint16_t height);
void SetPendingComboFaceWidth(uint16_t width);
int32_t DropDownShift();

// Display-style constants: the drop button's width, how far the list part
// of the edit kinds moves right, and the face's inset.
int32_t ComboButtonWidth();
int32_t ComboListShift();
int32_t ComboInset();

// Creation and layout (combo_box_layout.cpp).
ControlCore* CreateComboBoxCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                                uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);
int MoveComboBox(ControlHost* host, ComboBoxCore* combo, const RECT* target);

// Messages, face and parts (combo_box_messages.cpp).
int ComboBoxHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);
int ComboPartHostCallback(ControlHost* host, ControlCore* part, uint32_t code, WPARAM wParam, LPARAM lParam);
int SendToList(ComboBoxCore* combo, uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
int SendToEdit(ComboBoxCore* combo, uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
void ReportComboEvent(ControlHost* host, ComboBoxCore* combo, uint32_t code);
int SyncListToEditText(ControlHost* host, ComboBoxCore* combo, int complete);

// The drop-down (combo_drop_down.cpp).
int ShowDropDown(ControlHost* host, ComboBoxCore* combo, int show);
int ToggleDropDown(ControlHost* host, ComboBoxCore* combo);
int EnsureDropListWindow(ControlHost* host, ComboBoxCore* combo, uint32_t listStyle);
void RememberDropDown(ControlHost* host, ComboBoxCore* combo);
void ForgetDropDown(ControlHost* host, ComboBoxCore* combo);
// A combobox that goes leaves the drop list window without a combobox to serve.
void ReleaseDropListWindow(ControlHost* host, ComboBoxCore* combo);
LRESULT CALLBACK ComboDropListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Pen and painting.
int HandleComboPen(ControlHost* host, ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam);
void PaintComboBox(ControlHost* host, ComboBoxCore* combo, DrawingContext* context);

// The horizontal ruler above a view: in text mode the indents, tab stops and
// default tab marks of the selected paragraphs over the text column, which
// the pen drags (the results go to the view as ruler messages); in object
// mode a plain scale across the page from which a horizontal guide is dragged.
#pragma once
#include <cstdint>

#include "resources/resource_ids.h"
#include "views/rulers/ruler_windows.h"
#include "wince/api/types.h"

struct DocumentView;
struct TabStopSet;

extern const char kRulerClass[];

constexpr int32_t kRulerHeight = 25;
constexpr int32_t kRulerMixed = 0x8000;  // value of properties 1-3 for differing paragraphs
constexpr int32_t kNewTabStop = 0x8000;  // start position of a tab stop added by a click
constexpr int32_t kDeletedTabStop = 0x8000;

// Message to the view: wParam a ruler command, lParam its value.
constexpr UINT kRulerValueMessage = 1148;
constexpr WPARAM kRulerTabStop = kCommandRulerTabStop;  // + tab kind; lParam points at {position, leader, start}
constexpr WPARAM kRulerLeftIndentValue = kCommandRulerLeftIndent;
constexpr WPARAM kRulerFirstIndentValue = kCommandRulerFirstIndent;
constexpr WPARAM kRulerRightIndentValue = kCommandRulerRightIndent;
constexpr WPARAM kRulerBothIndentsValue = 5209;  // first-line offset << 16 | left indent
// Strip message that checks an item (the tab-kind buttons take kind + 1).
constexpr UINT kStripCheckMessage = 1271;
constexpr uint16_t kTabKindCommand = kCommandTabKind;

// Properties of SetRulerProperty (the vertical ruler shares 7 and 9-18).
enum RulerProperty {
    kRulerTabSet = 0,
    kRulerLeftIndent = 1,
    kRulerFirstOffset = 2,
    kRulerRightIndent = 3,
    kRulerColumnLeft = 4,
    kRulerColumnWidth = 5,
    kRulerOrigin = 6,
    kRulerZoom = 7,
    kRulerTabKind = 8,
    kRulerObjectMode = 9,
    kRulerShow = 10,
    kRulerIsShown = 11,
    kRulerExtent = 12,
    kRulerOriginOffset = 13,
    kRulerPageGeometry = 14,
    kRulerReach = 15,
    kRulerLocked = 17,
    kRulerRedraw = 18,
};

struct HorizontalRuler : RulerCommon {
    TabStopSet* tabSet;  // the ruler's own copy, or NULL
    int32_t origin;      // pixel x of the text column's left edge
    int32_t leftIndent;
    int32_t leftMixed;
    int32_t firstOffset;  // relative to the left indent
    int32_t firstMixed;
    int32_t rightIndent;  // from the column's right edge
    int32_t rightMixed;
    int32_t columnLeft;  // on the page
    int32_t leftReach;
    int32_t rightReach;
    int32_t columnWidth;
    int32_t startTab;  // of the tab stop being dragged; kNewTabStop
    int32_t tabKind;   // 0 left, 1 centred, 2 right, 3 decimal
    int32_t draggedKind;
    int32_t draggedLeader;
    int32_t originOffset;
    int32_t locked;
};

// Registers the classes of both rulers; 1, or 0.
int RegisterRulerClasses();
HWND CreateRuler(HWND frame, HWND owner, DocumentView* view);
HorizontalRuler* RulerOfWindow(HWND window);
// The queried value, else 0; nothing on a NULL window. Property 0 takes a
// TabStopSet pointer in extra.
int32_t SetRulerProperty(HWND window, int property, int32_t value, intptr_t extra);
// The property for the horizontal (else vertical) ruler of every view whose
// document is in view mode 0 or 1.
void SetAllRulersProperty(int horizontal, int property, int32_t value, intptr_t extra);

// Shows or hides the horizontal (else the vertical) ruler of every view as
// the view options say.
void ShowRulersByOptions(int horizontal);

// Commands.
int ToggleHorizontalRulerCommand(DocumentView* view);
int ToggleVerticalRulerCommand(DocumentView* view);
int SetTabKindCommand(DocumentView* view, int kind);

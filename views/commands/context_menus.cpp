/*
 * Answers a context press of the pen: it either opens the menu that fits what lies under the point
 * or, on a quick second press at the same spot, changes the tool. PenContextMenu makes that choice
 * and sets the cursor or keeps the selection. BuildContextMenu then picks a menu number, loads the
 * menu and sets its items, and TrackMenu shows the pop-up and destroys the menu. Only the pop-up
 * is returned, so the loaded menu passes between them in builtMenu. Press history and the context
 * flag live in the shared pointer state.
 */
#include "views/commands/context_menus.h"

#include <cstdlib>

#include "base/settings/registry_profile.h"
#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "language/language.h"
#include "objects/interface/object_drags.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/help.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "views/commands/menu_state.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/pen_hits.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/format_strip.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

// Milliseconds, since it is compared with differences of GetTickCount.
constexpr uint32_t kDefaultDoubleTapTime = 550;
// Taken on each axis by itself, so a second tap may land anywhere in a square of 5 by 5 pixels
// around the first.
constexpr int32_t kSecondTapReach = 2;  // pixels
constexpr int kMenuGap = 3;             // pixels between the pen and the menu
constexpr int32_t kContextHelpTopic = 6495;
// Added to the menu number to give its help topic: menu 2400 has topic 23400.
constexpr int32_t kMenuHelpBase = 21000;
constexpr int32_t kDragSelectingObjects = 19;
constexpr int32_t kDragSelectingObjectsToo = 20;
constexpr uint16_t kLinkFramesCommand = 5953;

// The menu that BuildContextMenu loaded, destroyed once its pop-up was tracked.
HMENU builtMenu = nullptr;

// The commands whose state the context menus show.
constexpr uint16_t kStatedCommands[] = {5713, 5921, 5914, 5916, 5915, 5714, 5715, 5900,
                                        5922, 5903, 5904, 5905, 5907, 5923, 5912, 5913};

struct KindMenu {
    uint8_t kind;
    int16_t menu;
    int16_t inlineMenu;  // 0: the same
};

// A kind without a row gets kContextMenuNoObject. A picture in the text gets 3080 and one on the
// page 2880, while a table gets 2840 in both places.
constexpr KindMenu kKindMenus[] = {
    {kObjectTextFrame, 2800, 0},     {kObjectTable, 2840, 0},       {kObjectPicture, 2880, 3080},
    {kObjectLine, 2600, 0},          {kObjectRectangle, 2640, 0},   {kObjectEllipse, 2680, 0},
    {kObjectGroup, 3040, 0},         {kObjectCheckBox, 3420, 3300}, {kObjectDropDown, 3460, 3340},
    {kObjectFormField3, 3500, 3380},
};

// The cast through int16_t keeps points left of or above the window negative: a low half of 0xFFFE
// is -2, not 65534.
int32_t SignedLow(LPARAM value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF); }
int32_t SignedHigh(LPARAM value) { return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF); }

// Relies on the text tools having consecutive values from kToolText to kToolRows.
bool IsText(int32_t tool) { return tool >= kToolText && tool <= kToolRows; }

// Reads the setting once and keeps it in the pointer state, where 0 means not read yet.
uint32_t DoubleTapTime() {
    PointerState& pen = ThePointerState();
    if (pen.doubleTapTime == 0)
        pen.doubleTapTime =
            static_cast<uint32_t>(RegProfileGetInt("windows", "DoubleClickSpeed", kDefaultDoubleTapTime));
    return pen.doubleTapTime;
}

bool ObjectsSelected(const DocumentView* view) {
    return view->selectionKind == kSelectionObjects || (view->tool == kToolObjects && view->selectedObjectCount > 0);
}

// A picture placed in the text, not on the page.
bool InlinePicture(const DocObject* object) {
    return (object->flags & kObjectInline) && !(object->flags & kObjectWrapMask);
}

// The object press of the context menu: the object under the pen becomes
// the selection; a drag it starts ends at once, so that nothing tracks the
// pen while the menu, or the dialog it opens, runs.
void PressForMenu(DocumentView* view, DocObject* object, int32_t x, int32_t y, int page, uint32_t keyFlags) {
    if (object)
        PressObject(view, object, x, y, page, keyFlags);
    else
        HandleObjectMouseDown(view, x, y, page, keyFlags);
    // Only a move is finished properly; a drag of another kind is just dropped by the next line.
    if (ThePointerState().dragState == kDragObjectMove) FinishObjectDrag(view, x, y, page, keyFlags);
    ThePointerState().dragState = kDragNone;
}

// Plays a full press and release at the point, as if the pen had tapped there. kContextPress is
// set for just that time, so that PenDown and PenUp can tell it from an ordinary tap.
void MoveCursorToPen(Document* document, DocumentView* view, uint32_t keyFlags, LPARAM point) {
    PointerState& pen = ThePointerState();
    pen.flags |= kContextPress;
    PenDown(document, view->currentFlow, view, keyFlags, point);
    PenUp(view, keyFlags, point);
    pen.flags &= ~kContextPress;
    SyncCharFormatControls(document, view);
}

void TrackMenu(DocumentView* view, HMENU menu, HMENU popup, int number, LPARAM point) {
    POINT at = {SignedLow(point), SignedHigh(point)};
    ClientToScreen(view->window, &at);
    UINT flags = TPM_LEFTALIGN;
    int x = at.x + kMenuGap;
    // In the right third of the screen the menu opens to the left of the pen. On a screen 240 wide
    // the limit is 160, so a pen at 161 puts the menu's right edge at 158.
    if (at.x > GetSystemMetrics(SM_CXSCREEN) * 2 / 3) {
        flags = TPM_RIGHTALIGN;
        x = at.x - kMenuGap;
    }
    // Both setters hand back the topic that was set before, which is put back once the menu has
    // closed.
    const int32_t topic = SetContextHelpTopic(kContextHelpTopic);
    const int32_t help = SetHelpTopic(number + kMenuHelpBase);
    TrackPopupMenuAt(popup, flags, x, at.y, 0, TheProgramFacts()->frameWindow, 0, 0, 0);
    SetHelpTopic(help);
    SetContextHelpTopic(topic);
    // The item records are dropped while both handles still exist, so this must come before
    // DestroyMenu.
    RemoveMenuItemRecords(popup, -2, 0);
    RemoveMenuItemRecords(menu, -2, 0);
    DestroyMenu(menu);
}

}  // namespace

// The order of the tests matters: several selected objects share one menu whatever the kind of the
// object passed in.
int ObjectContextMenuNumber(DocumentView* view, DocObject* object) {
    if (!object) {
        const int32_t kind = LastObjectDragKind();
        return kind == kDragSelectingObjects || kind == kDragSelectingObjectsToo ? 0 : kContextMenuNoObject;
    }
    if (view->selectedObjectCount > 1) return kContextMenuObjects;
    for (const KindMenu& k : kKindMenus) {
        if (k.kind != object->kind) continue;
        // A picture with wrap bits counts as placed on the page even when its inline flag is set;
        // for other kinds the flag alone decides.
        const bool placedInText =
            object->kind == kObjectPicture ? InlinePicture(object) : (object->flags & kObjectInline);
        return placedInText && k.inlineMenu ? k.inlineMenu : k.menu;
    }
    return kContextMenuNoObject;
}

int TextContextMenuNumber(DocumentView* view, int32_t x, int32_t y, int* mark) {
    *mark = SelectMarkedWord(view, x, y);
    return *mark ? kContextMenuMisspelt : kContextMenuText;
}

// On success builtMenu holds the menu, and the caller must destroy it after tracking. On a NULL
// return nothing is left to destroy, though *number may already be set.
HMENU BuildContextMenu(int* number, DocumentView* view, int32_t x, int32_t y, int page, LPARAM point,
                       uint32_t keyFlags) {
    *number = 0;
    int mark = 0;
    if (!IsText(view->tool)) {
        if (view->tool == kToolLinkTarget) return nullptr;
        PressForMenu(view, nullptr, x, y, page, keyFlags);
        *number = ObjectContextMenuNumber(view, view->currentObject);
    } else {
        DocObject* object = nullptr;
        // With a text tool, an object under the pen is pressed first. If there is none but objects
        // are selected, the selection stays and the menu is that of the current object.
        if (ObjectAtPenPoint(view, x, y, page, &object) || ObjectsSelected(view)) {
            if (object) PressForMenu(view, object, x, y, page, keyFlags);
            *number = ObjectContextMenuNumber(view, view->currentObject);
        } else {
            *number = TextContextMenuNumber(view, x, y, &mark);
        }
    }
    if (*number == 0) return nullptr;
    HMENU menu = LoadMenuResource(TheProgramFacts()->instance, *number);
    if (!menu) return nullptr;
    if (*number == kContextMenuTextFrame && view->currentObject && view->currentObject->kind == kObjectTextFrame) {
        const auto* frame = static_cast<const TextFrameObject*>(view->currentObject);
        if (frame->nextFrame && !IsChainLinkPending(frame->nextFrame))
            SetMenuItemLabel(menu, kLinkFramesCommand, reinterpret_cast<const char*>(kTextUnlinkTextFrames));
    }
    ThePointerState().lastX = SignedLow(point);
    ThePointerState().lastY = SignedHigh(point);
    HMENU popup = PrepareContextMenu(view, menu);
    if (!popup) {
        DestroyMenu(menu);
        return nullptr;
    }
    // Runs after PrepareContextMenu, so the pass that sets item states there does not visit what
    // is added here.
    if (*number == kContextMenuMisspelt) BuildSpellingMenu(view, popup, mark);
    builtMenu = menu;
    for (uint16_t id : kStatedCommands) EnableMenuCommand(popup, id, IsCommandIdEnabled(view, id));
    return popup;
}

void PenContextMenu(DocumentView* view, uint32_t keyFlags, LPARAM point) {
    PointerState& pen = ThePointerState();
    if (view->tool == kToolNone || !view->active || !view->window || pen.dragState != kDragNone ||
        view->tool == kToolLinkTarget)
        return;
    Document* document = view->document;
    // Here the press ends the zoom tool: the view zooms to the dragged frame and goes back to the
    // text tool, without a menu.
    if (view->tool == kToolZoomRectangle) {
        const DraggedFrame* band = TheDraggedFrame();
        const int32_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
        ZoomToRectangle(document, view, band->page, rect, 0);
        SetViewTool(view, kToolText, 0);
        return;
    }
    // Both branches below run on to ResumeBackgroundWork; a return added in between would leave
    // the work suspended.
    SuspendBackgroundWork();
    const uint32_t now = GetTickCount();
    const uint32_t doubleTap = DoubleTapTime();
    const int32_t x = SignedLow(point), y = SignedHigh(point);
    // A tick of 0 means no earlier tap. The unsigned difference stays right when the counter
    // wraps: from 0xFFFFFF00 to 0x64 is 356 ms.
    const bool secondTap = pen.lastContextTick != 0 && now - pen.lastContextTick < doubleTap &&
                           std::abs(x - pen.lastContextX) <= kSecondTapReach &&
                           std::abs(y - pen.lastContextY) <= kSecondTapReach;
    if (secondTap) {
        // A document in form mode keeps its tool. With a time of 550, taps at 1000 and 1300 leave
        // 450 stored, so a tap at 1500 counts as 1050 ms later.
        if (!(document->options & kDocFormMode)) SetViewTool(view, IsText(view->tool) ? kToolObjects : kToolText, 0);
        // A third tap opens the menu again.
        pen.lastContextTick -= doubleTap;
    } else if (AcquireViewDC(view)) {
        const int page = PageAtWindowY(view, y);
        int32_t px = x, py = y;
        WindowToPagePoint(document->mainFlow, view, page, &px, &py);
        // Selected cells, selected objects or a selection under the pen survive the press, so that
        // the menu acts on them. Otherwise the cursor moves to the pen first.
        const bool keepSelection = view->selectionKind == kSelectionCells || ObjectsSelected(view) ||
                                   PointInSelection(view->currentFlow, view, px, py, page, nullptr, 1);
        if (!keepSelection) MoveCursorToPen(document, view, keyFlags, point);
        int number = 0;
        pen.flags |= kContextPress;
        HMENU popup = BuildContextMenu(&number, view, px, py, page, point, keyFlags);
        pen.flags &= ~kContextPress;
        ReleaseViewDC(view);
        if (popup) TrackMenu(view, builtMenu, popup, number, point);
        builtMenu = nullptr;
        // The time is that of the press, not of the menu's closing. A tick of 0 is stored as 1,
        // because 0 stands for no tap.
        pen.lastContextTick = now ? now : 1;
    }
    pen.lastContextX = x;
    pen.lastContextY = y;
    ResumeBackgroundWork();
}

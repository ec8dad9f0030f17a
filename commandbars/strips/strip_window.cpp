/*
 * Runs the window procedure shared by a strip's docked window and its floating window.
 * ControlStripWindowProc locks the strip record, Handle acts on the message, and the End value it
 * returns decides whether the dialog code, the platform default or neither comes next. Pointer
 * messages work as a sequence: a move may start hover capture, a press may start a strip press or
 * a button drag, and later moves and the release finish it. That sequence keeps its state in
 * TheStripPointer, the strip's flags and hotControl, so the handlers depend on each other's
 * resets. Painting goes from background to controls to edges.
 */
#include "commandbars/strips/strip_window.h"

#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/strips/floating_strips.h"
#include "commandbars/strips/strip_activation.h"
#include "commandbars/strips/strip_customise.h"
#include "commandbars/strips/strip_definitions.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_dragging.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_pointer.h"
#include "commandbars/strips/tooltips.h"
#include "controls/button/button_core.h"
#include "controls/button/strip_button_state.h"
#include "controls/combobox/open_drop_down.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_window.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Tells ControlStripWindowProc what follows Handle. kDefault offers the message to the dialog code
// and then, if it is not taken there, to DefWindowProcW; kPlatform skips the dialog code; kDone
// ends the message with Call::result.
enum class End { kDefault, kPlatform, kDone };

// In screen pixels and exclusive: a pending press that has moved 4 pixels is still a press, and at
// 5 pixels on either axis it becomes a strip drag.
constexpr int32_t kDragThreshold = 4;
// A definition with this command makes PaintBackground check whether the main title needs an
// update.
constexpr int kMessageFieldCommand = 1;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeyEnter = 0x0D;
constexpr uint32_t kKeyTab = 0x09;
constexpr uint32_t kKeySpace = 0x20;
// Notification code that StripKey sends for controls that are not buttons when Enter or Tab
// commits them.
constexpr uint32_t kCommitCode = 7;

// State of one message, passed by reference because a handler may replace record and strip:
// ButtonRelease unlocks and relocks them. The window procedure unlocks whatever record stands here
// at the end, so a handler that unlocks must store the new lock. The result is used only with
// End::kDone and starts at 0.
struct Call {
    HWND window;
    DialogRecord* record;
    StripData* strip;
    LRESULT result;
};

// The null test matters while a strip has no floating window, so that a null window never counts
// as one.
bool IsFloatingWindow(const Call& c) { return c.window == c.strip->floatingWindow && c.window != nullptr; }
bool Customising() { return (TheCommandBarRecord()->stripState & kStripModeCustomise) != 0; }
// Compares the whole flags value and does not test a bit, so at most one display kind matches at a
// time.
bool DisplayIs(uint32_t kind) { return TheDisplayFacts()->displayFlags == kind; }

// The casts to int16_t keep the sign. Under mouse capture a point can lie left of or above the
// window: a low word of 0xFFFE must give x = -2, not 65534.
POINT ClientPoint(LPARAM lParam) {
    return POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

// Gives nullptr for other item types and for a button without a core, so callers must test the
// result.
ButtonCore* ButtonOf(DialogItem& item) {
    return item.type == static_cast<int32_t>(kItemButton) && item.core ? reinterpret_cast<ButtonCore*>(item.core)
                                                                       : nullptr;
}

// Changes only the state bit and draws nothing. PaintBackground calls it before the controls are
// painted, so the new look appears in the same paint.
void SetPressedLook(DialogItem& item, bool pressed) {
    ButtonCore* button = ButtonOf(item);
    if (button == nullptr) return;
    button->state =
        static_cast<uint16_t>(pressed ? button->state | kButtonPressedLook : button->state & ~kButtonPressedLook);
}

// The sentinel is tested first because it would otherwise be looked up as control id -1. A hot
// control that is no longer among the items counts as not disabled.
bool HotControlDisabled(const Call& c) {
    if (c.strip->hotControl == kNoHotControl) return false;
    const int32_t index = FindItemIndex(c.record, static_cast<int32_t>(c.strip->hotControl));
    return index >= 0 && (c.record->items[index].style & kItemDisabled);
}

// The bottom of a RECT is exclusive, so y to y + 1 fills a line one pixel high. FillColumn does
// the same for x.
void FillRow(DrawingContext* context, int32_t left, int32_t right, int32_t y, int brush) {
    const RECT r = {left, y, right, y + 1};
    FillRectangleWith(context, &r, CachedBrush(brush));
}

void FillColumn(DrawingContext* context, int32_t x, int32_t top, int32_t bottom, int brush) {
    const RECT r = {x, top, x + 1, bottom};
    FillRectangleWith(context, &r, CachedBrush(brush));
}

// Fills the strip around its controls. The control rectangles are cut out of the clip region
// first, so the fill does not wipe them and they do not flicker. The same pass over the items also
// sets the pressed look of the menu buttons, which the control painting that follows then shows.
void PaintBackground(Call& c, DrawingContext* context, const RECT& paintRect, const RECT& client) {
    IntersectClipRectangle(context, paintRect.left, paintRect.top, paintRect.right, paintRect.bottom);
    const uint32_t side = DockSide(c.strip);
    // PaintEdges draws its lines in the first and last pixel row of a strip docked at the top or
    // bottom, so the fill stays off them.
    if (side == kDockTop || side == kDockBottom) {
        ExcludeClipRectangle(context, client.left, client.top, client.right, client.top + 1);
        ExcludeClipRectangle(context, client.left, client.bottom - 1, client.right, client.bottom);
    }
    for (int i = 0; i < c.record->itemCount; ++i) {
        DialogItem& item = c.record->items[i];
        const int definition = StripItemDefIndex(c.record, i);
        // The look is cleared first and set again below only for the definition whose resource is
        // the open menu. When the open menu changes from one button to the next, the old button is
        // therefore released in the same pass.
        if (IsMenuBarItem(c.record, i, 1, 0)) SetPressedLook(item, false);
        if (definition >= 0) {
            const StripItemDef& def = c.strip->items[definition];
            // The message field follows a renamed document and shows it again
            // once a message was cleared; a message shown there stays until it
            // is replaced or cleared.
            if (def.command == kMessageFieldCommand && (MainTitleIsStale() || MessageFieldIsEmpty())) UpdateMainTitle();
            if (TheStripPointer().openMenu != 0 && def.resource == TheStripPointer().openMenu)
                SetPressedLook(item, true);
        }
        // Hidden items are not cut out, so the background covers the place where they stood.
        if (!(item.style & kItemVisible)) continue;
        const int32_t type = item.type;
        if (type == static_cast<int32_t>(kItemComboBox)) {
            const int32_t top = (item.style & 0x800) ? item.rect.top + 1 : item.rect.top;
            // On these two displays the rightmost 23 pixels of a combo box stay in the fill: a box
            // from x = 10 to 110 is cut out only up to 87.
            const int32_t right =
                (DisplayIs(kDisplayClassic) || DisplayIs(kDisplayRaised)) ? item.rect.right - 23 : item.rect.right;
            ExcludeClipRectangle(context, item.rect.left, top, right, item.rect.bottom);
        } else if (type == static_cast<int32_t>(kItemButton) || type == static_cast<int32_t>(kItemListBox) ||
                   type == static_cast<int32_t>(kItemEdit)) {
            ExcludeClipRectangle(context, item.rect.left, item.rect.top, item.rect.right, item.rect.bottom);
        }
    }
    FillRectangleWith(context, &client, CachedBrush(DisplayIs(kDisplayClassic) ? kBrushWindowBackground : kBrushFace));
    // Drops the clip with its cut-outs. Without this the controls, which Paint draws next in the
    // same context, would be clipped away.
    SetContextClipRegion(context, nullptr);
}

// Draws the border lines, the separators between controls or, on a floating strip, the caption. It
// runs after the controls, and its separators are placed from their current rectangles, so the
// layout must be up to date.
void PaintEdges(Call& c, DrawingContext* context, const RECT& paintRect, const RECT& client) {
    const uint32_t side = DockSide(c.strip);
    const bool edges = !(c.strip->dockWord & kDockNoEdges);
    DialogRecord* r = c.record;
    // Separators end 5 pixels short of the larger of the recorded and the actual client size: with
    // heights of 26 and 24 they stop at 21.
    const int32_t bottom = (r->clientRect.bottom > client.bottom ? r->clientRect.bottom : client.bottom) - 5;
    const int32_t right = (r->clientRect.right > client.right ? r->clientRect.right : client.right) - 5;
    const bool flatHot = DisplayIs(kDisplayFlatHot);
    auto isButton = [&](int k) { return r->items[k].type == static_cast<int32_t>(kItemButton); };
    if (side == kDockTop || side == kDockBottom) {
        if (edges) {
            FillRow(context, client.left, client.right, client.top, kBrushHighlight);
            FillRow(context, client.left, client.right, client.bottom - 1, kBrushShadow);
        }
        // Controls from this index on get a separator on their left; those of the leading
        // definitions get one only through the flat display rules below.
        const int leading = FirstControlOfItemDef(r, CountLeadingItemDefs(c.strip));
        for (int k = 0; k < r->itemCount; ++k) {
            const bool menu = IsMenuBarItem(r, k, 1, 0) != 0;
            bool line = k >= leading;
            if (flatHot && k > 0) {
                const bool previousMenu = IsMenuBarItem(r, k - 1, 1, 0) != 0;
                if (menu && !previousMenu) line = true;
                // On the flat display a gap wider than 4 pixels between two buttons marks a new
                // group. With the previous button ending at 40, one starting at 44 gets no line,
                // while one starting at 46 gets its line at 42 and 43, inside the gap.
                if (!menu && isButton(k) && isButton(k - 1) && r->items[k].rect.left - r->items[k - 1].rect.right > 4)
                    line = true;
            }
            // A shadow column with a highlight column to its right looks like an engraved groove.
            if (line) {
                FillColumn(context, r->items[k].rect.left - 4, 5, bottom, kBrushShadow);
                FillColumn(context, r->items[k].rect.left - 3, 5, bottom, kBrushHighlight);
            }
            // The last menu button closes the menu group with a groove on its right, but only if
            // another control follows it.
            if (menu && k + 1 < r->itemCount && !IsMenuBarItem(r, k + 1, 1, 0)) {
                FillColumn(context, r->items[k].rect.right + 2, 5, bottom, kBrushShadow);
                FillColumn(context, r->items[k].rect.right + 3, 5, bottom, kBrushHighlight);
            }
        }
    } else if (side == kDockLeft || side == kDockRight) {
        if (edges) FillColumn(context, client.right - 1, client.top, client.bottom, kBrushWindowFrame);
        // Starts at 1 because each button is compared with the one above it. With the upper button
        // ending at 40 and the next starting at 48, the groove takes rows 44 and 45.
        for (int k = 1; flatHot && k < r->itemCount; ++k) {
            if (!isButton(k) || !isButton(k - 1) || r->items[k].rect.top - r->items[k - 1].rect.bottom <= 4) continue;
            FillRow(context, 5, right, r->items[k].rect.top - 4, kBrushShadow);
            FillRow(context, 5, right, r->items[k].rect.top - 3, kBrushHighlight);
        }
    } else if (paintRect.top < StripCaptionHeight()) {
        const RECT band = {client.left, client.top, client.right, client.top + StripCaptionHeight()};
        const bool active = Customising() || GetActiveWindow() == GetParent(c.window) ||
                            GetActiveWindow() == GetWindow(c.window, GW_OWNER);
        DrawStripCaption(context, &band, c.strip->name, active);
    }
}

// Paints in a fixed order: background, controls, edges. The controls are drawn by the dialog code,
// which receives the open context in wParam so that it does not begin a paint of its own.
End Paint(Call& c) {
    StripButtonState* buttons = TheStripButtonState();
    PAINTSTRUCT paint;
    DrawingContext* context = BeginPaintDrawing(c.window, &paint);
    if (context == nullptr) return End::kDone;
    RECT client = {};
    GetClientRect(c.window, &client);
    // A floating strip does nothing on WM_ERASEBKGND, so its background is filled here whatever
    // fErase says. An open menu also forces the fill, because PaintBackground sets the pressed
    // look of its button.
    if (paint.fErase || TheStripPointer().openMenu != 0 || IsFloatingWindow(c))
        PaintBackground(c, context, paint.rcPaint, client);
    // Set only while the dialog code paints the controls, and it must be back at 0 before any
    // other button drawing.
    buttons->stripPaintState = 1;
    LRESULT ignored = 0;
    HandleDialogMessage(c.record, WM_PAINT, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(&paint),
                        &ignored);
    buttons->stripPaintState = 0;
    PaintEdges(c, context, paint.rcPaint, client);
    EndPaintDrawing(c.window, &paint);
    return End::kDone;
}

// Counts the right and bottom edges as inside, unlike PtInRect: in a client area 100 wide, x = 100
// is inside and 101 is outside.
bool InsideClient(HWND window, POINT p) {
    RECT client = {};
    GetClientRect(window, &client);
    return p.x >= client.left && p.x <= client.right && p.y >= client.top && p.y <= client.bottom;
}

// Handles a move by priority: a pending press, a shown drag outline, a pressed close box, hover
// capture, customising, and last the ordinary hover over controls. The early returns keep a drag
// from also changing the hot control, the status text or the tooltip.
End PointerMove(Call& c, WPARAM wParam, LPARAM lParam) {
    const POINT p = ClientPoint(lParam);
    if (TheStripPointer().pressPending) {
        // The distance is measured in screen coordinates because pressPoint is one, as the
        // subtraction of the window frame below shows.
        POINT screen = p;
        ClientToScreen(c.window, &screen);
        if (screen.x - TheStripPointer().pressPoint.x > kDragThreshold ||
            TheStripPointer().pressPoint.x - screen.x > kDragThreshold ||
            screen.y - TheStripPointer().pressPoint.y > kDragThreshold ||
            TheStripPointer().pressPoint.y - screen.y > kDragThreshold) {
            // Cleared before the drag loop runs, so that moves arriving later do not start a
            // second drag.
            TheStripPointer().pressPending = 0;
            c.strip->flags |= kStripDragged;
            c.strip->dragStart = TheStripPointer().pressPoint;
            TheStripPointer().outlineShown = 1;
            RECT frame = {};
            GetWindowRect(c.window, &frame);
            // The last two arguments are the grip offset within the window: a press at x = 112 in
            // a window whose left edge is at 100 gives 12.
            const RECT floating = c.strip->floatingFrame;
            RunStripDragLoop(c.window, &floating, TheStripPointer().pressPoint.x - frame.left,
                             TheStripPointer().pressPoint.y - frame.top);
        }
        return End::kDefault;
    }
    if (TheStripPointer().outlineShown) {
        TrackStripDragFrame(c.window, lParam);
        return End::kDefault;
    }
    TheStripPointer().buttonDown = (wParam & MK_LBUTTON) != 0;
    // The press on the close box ends as soon as the button is up or the pointer leaves the
    // caption, and EndStripPress receives the point where that happened.
    if (IsFloatingWindow(c) && (c.strip->flags & kStripClosePressed)) {
        if (!TheStripPointer().buttonDown || p.y >= StripCaptionHeight() || !InsideClient(c.window, p))
            EndStripPress(c.window, c.strip, p.x, p.y);
    }
    // Windows can send WM_MOUSEMOVE without any movement. Such a message is dropped here unless
    // hover capture is on; then it still goes through the checks for leaving the window and stops
    // at the second test of repeated.
    const bool repeated = p.x == TheStripPointer().lastPosition.x && p.y == TheStripPointer().lastPosition.y;
    if (repeated && !TheStripPointer().hoverCapture) return End::kPlatform;
    if (!Customising() && !TheStripPointer().buttonDown && !TheStripPointer().hoverCapture &&
        !TheStripPointer().fieldFocus) {
        BeginHoverCapture(c.window);
        // Forgets the old hot control, so the first control found under the pointer counts as new
        // and is highlighted.
        c.strip->hotControl = kNoHotControl;
        SetToolTipState(0);
    }
    if (!InsideClient(c.window, p)) {
        if (TheStripPointer().hoverCapture) {
            // Remembered for ButtonRelease, which then keeps the next release from the dialog
            // code. ButtonPress clears it, so it does not outlast a new press.
            TheStripPointer().captureReleased = 1;
            EndHoverCapture();
        }
        SetToolTipState(0);
        SetStripButtonHot(c.window, 0);
    }
    if (Customising() && (TheCommandBarRecord()->stripState & kStripModeButtonDrag)) {
        ShowCustomiseCursor(IsPointOverStrip(c.window, p.x, p.y));
        return End::kDone;
    }
    if (c.strip->flags & kStripDragged) {
        MoveStripDragFrame(c.window, c.strip, p.x, p.y);
        return End::kDone;
    }
    if (Customising()) {
        SetStripButtonHot(c.window, 0);
        SetAppCursor(kArrowCursor);
        SetStatusText(kStatusMessageField, nullptr, 0);
        return End::kDone;
    }
    if (repeated) return End::kPlatform;
    LRESULT ignored = 0;
    // The dialog code returns the id of the control under the pointer. With 0 there is none, so
    // highlight and status text are reset; with -1 the highlight, cursor and status text stay as
    // they are.
    int32_t id = HandleDialogMessage(c.record, WM_MOUSEMOVE, wParam, lParam, &ignored);
    if (id > 0) {
        const int32_t index = FindItemIndex(c.record, id);
        if (index >= 0 && p.y > c.record->items[index].rect.bottom) id = 0;
    }
    if (id != 0 && id != -1) {
        // Splits the id built by StripControlId: 0x283 has definition 3 in its low 7 bits and
        // control 2 in the bits from 8 up.
        const int definition = id & (kStripControlBit - 1);
        const int status = ShowStripItemStatus(c.record, definition, (id >> 8) & 0xFF);
        if (static_cast<uint32_t>(id) != c.strip->hotControl) {
            SetStripButtonHot(c.window, 0);
            if (status && TheStripPointer().hoverCapture && !TheStripPointer().fieldFocus && !Customising() &&
                GetActiveWindow() == TheProgramFacts()->frameWindow) {
                // With a state of 1 or more the tooltip follows to the new control at once; at 0
                // the delay timer starts first; at -1 nothing happens.
                if (ToolTipState() >= 1) {
                    DrawingContext* context = BeginDrawing(nullptr);
                    ShowToolTip(context, c.window);
                    if (context != nullptr) EndDrawing(nullptr, context);
                } else if (ToolTipState() == 0) {
                    StartToolTipTimer();
                }
            }
            // hotControl changes between the two highlight calls: the old control is switched off
            // while hotControl still names it, and the new one is switched on afterwards.
            c.strip->hotControl = static_cast<uint32_t>(id);
            SetStripButtonHot(c.window, 1);
        }
    } else if (id == 0) {
        SetStripButtonHot(c.window, 0);
        SetAppCursor(kArrowCursor);
        SetStatusText(kStatusMessageField, nullptr, 0);
    }
    TheStripPointer().lastPosition = p;
    return End::kDone;
}

// While customising, a press on a visible control starts dragging that control. Otherwise the
// dialog code gets the press first, and only a press it does not take becomes a press on the strip
// itself, which can turn into a strip drag.
End ButtonPress(Call& c, WPARAM wParam, LPARAM lParam) {
    ProgramFacts* program = TheProgramFacts();
    TheStripPointer().captureReleased = 0;
    TheStripPointer().buttonDown = 1;
    const POINT p = ClientPoint(lParam);
    if (Customising()) {
        for (int i = 0; i < c.record->itemCount; ++i) {
            const DialogItem& item = c.record->items[i];
            if (!(item.style & kItemVisible) || !PtInRect(&item.rect, p)) continue;
            POINT corner = {item.rect.left, item.rect.top};
            ClientToScreen(c.window, &corner);
            BeginStripButtonDrag(c.window, item.id & 0xFF, corner);
            return End::kDone;
        }
    }
    if (TheStripPointer().hoverCapture) {
        EndHoverCapture();
        HideToolTip(-1, 0);
        SetStripButtonHot(c.window, 0);
    }
    // A disabled control does not get the press; it counts as a press on the strip's own surface.
    if (HotControlDisabled(c)) {
        BeginStripPress(c.window, c.strip, p.x, p.y);
        return End::kDone;
    }
    HWND active = GetActiveWindow();
    // Focus goes back to the parent only if the active window is neither the frame nor owned by
    // it, so a press on a strip does not take focus from the program's own dialogs.
    if (active != program->frameWindow && GetWindow(active, GW_OWNER) != program->frameWindow && GetParent(c.window))
        SetFocus(GetParent(c.window));
    LRESULT ignored = 0;
    if (!HandleDialogMessage(c.record, WM_LBUTTONDOWN, wParam, lParam, &ignored)) {
        CloseOpenDropDown();
        HideToolTip(0, 0);
        BeginStripPress(c.window, c.strip, p.x, p.y);
    }
    return End::kDone;
}

// Ends whatever the press began. pressPending and buttonDown are cleared before any branch, so
// none of the returns leaves a press behind for the next move.
End ButtonRelease(Call& c, WPARAM wParam, LPARAM lParam) {
    CommandBarRecord* bars = TheCommandBarRecord();
    const POINT p = ClientPoint(lParam);
    TheStripPointer().pressPending = 0;
    TheStripPointer().buttonDown = 0;
    if (TheStripPointer().outlineShown) {
        DrawStripDragFrame(&c.strip->floatingFrame);
        TheStripPointer().outlineShown = 0;
    }
    if (Customising() && (bars->stripState & kStripModeButtonDrag)) {
        const int dragged = EndCustomiseCursor();
        HWND window = c.window;
        // The record is unlocked while the button is dropped and all strips are refreshed, because
        // both can change strips, this one included. Pointers into the record must not be used
        // until it is locked again below.
        UnlockStripRecord(c.record);
        DropCustomiseButton(window, p.x, p.y, dragged);
        const StripContentFlags flags = TakeStripContentFlags();
        ReleaseCapture();
        // The argument is true only when the two flags differ; if both are set or neither is, they
        // cancel out.
        RefreshAllStrips(flags.gotFirst != flags.lostLast);
        c.record = LockStripRecord(window);
        c.strip = StripOf(c.record);
        bars->stripState &= ~kStripModeButtonDrag;
        // The strip may have lost its data during the refresh, so it is tested before the message
        // counts as done.
        if (c.strip == nullptr) return End::kPlatform;
        return End::kDone;
    }
    // The release ends a strip drag or a close press and must not reach the dialog code, which
    // would take it as a click on a control.
    if (c.strip->flags & (kStripDragged | kStripClosePressed)) {
        EndStripPress(c.window, c.strip, p.x, p.y);
        return End::kPlatform;
    }
    if (TheStripPointer().hoverCapture) {
        EndHoverCapture();
        if (ToolTipState() != -1) SetToolTipState(0);
        SetStripButtonHot(c.window, 0);
    }
    if (TheStripPointer().captureReleased) {
        TheStripPointer().captureReleased = 0;
        return End::kPlatform;
    }
    (void)wParam;
    return End::kDefault;
}

// Builds a menu of the strips that fit the current context, with a check mark on the shown ones.
// The chosen command goes to the frame window, not to this strip.
End StripMenu(Call& c, LPARAM lParam) {
    ProgramFacts* program = TheProgramFacts();
    CommandBarRecord* bars = TheCommandBarRecord();
    if (ToolTipState() != -1) HideToolTip(-1, 1);
    SetStripButtonHot(c.window, 0);
    HMENU menu = LoadMenuResource(program->instance, kMenuStrips);
    if (menu == nullptr) return End::kPlatform;
    HMENU popup = GetSubMenu(menu, 0);
    int n = 0;
    for (int i = 0; popup != nullptr && i < bars->stripCount; ++i) {
        if (bars->stripId[i] == kStripAlwaysThere || bars->stripWindow[i] == nullptr) continue;
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        StripData* strip = StripOf(record);
        // All bits of the current context must be in the strip's mask: context 0x5 accepts mask
        // 0x7 but not 0x4.
        if (strip != nullptr && (bars->stripContext & strip->contextMask) == bars->stripContext) {
            char label[kStripNameSize + 8];
            StripMenuLabel(n, strip->name, label, sizeof label);
            // The position and number count listed strips, while the command uses the index in the
            // strip table. If strip 0 is skipped, strip 1 appears as number 1 but still sends
            // kStripMenuCommandBase + 1.
            InsertMenuItemText(popup, n, MF_BYPOSITION | MF_STRING | (bars->stripShown[i] ? MF_CHECKED : 0),
                               static_cast<UINT_PTR>(kStripMenuCommandBase + i), label);
            ++n;
        }
        UnlockStripRecord(record);
    }
    POINT at = ClientPoint(lParam);
    ClientToScreen(c.window, &at);
    // In the right third of the screen the menu opens to the left. On a screen 240 wide the limit
    // is 160: a tap at 161 puts the menu's right edge at 158, a tap at 160 puts its left edge at
    // 163.
    const bool right = at.x > SystemMetric(SM_CXSCREEN) * 2 / 3;
    const UINT flags = right ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    if (popup != nullptr)
        TrackPopupMenuAt(popup, flags, right ? at.x - 3 : at.x + 3, at.y, 0, program->frameWindow, 0, 0, 0);
    DestroyMenuWithData(menu);
    return End::kPlatform;
}

// Handles a key that a control left unhandled; the key code is in bits 16 to 23 of lParam. Escape
// returns focus without a commit, Enter commits or clicks and returns focus, and Tab commits a
// changed field only.
void StripKey(Call& c, LPARAM lParam) {
    c.strip->flags &= ~kStripKeyboardActivation;
    const uint32_t key = static_cast<uint32_t>((lParam >> 16) & 0xFF);
    const int32_t focus = c.record->focusItem;
    const int definition = focus >= 0 && focus < c.record->itemCount ? c.record->items[focus].id & 0x7F : -1;
    const int control = focus >= 0 && focus < c.record->itemCount ? (c.record->items[focus].id >> 8) & 0xFF : 0;
    // Guards the access to the definitions. Without a valid focus item the definition is -1, and
    // kind becomes 0xFF, which matches no kind.
    const bool known = definition >= 0 && definition < static_cast<int>(c.strip->itemCount);
    const uint8_t kind = known ? c.strip->items[definition].kind : 0xFF;
    if (key == kKeyEscape) {
        if (GetParent(c.window)) SetFocus(GetParent(c.window));
        CloseOpenDropDown();
    } else if (key == kKeyEnter && known) {
        HandleStripItemNotify(c.record, definition, control, IsButtonKind(kind) ? kNotifyClicked : kCommitCode);
        if (GetParent(c.window)) SetFocus(GetParent(c.window));
    } else if (key == kKeyTab && known && IsFieldKind(kind) && !IsStripFieldUnchanged(c.record, c.strip, definition)) {
        // The flag is set only around the commit, so code run by the notification can tell that
        // the keyboard caused it. After Space it stays set until the next key clears it at the
        // top.
        c.strip->flags |= kStripKeyboardActivation;
        HandleStripItemNotify(c.record, definition, control, kCommitCode);
        c.strip->flags &= ~kStripKeyboardActivation;
    } else if (key == kKeySpace) {
        c.strip->flags |= kStripKeyboardActivation;
    }
}

End Handle(Call& c, UINT message, WPARAM wParam, LPARAM lParam) {
    CommandBarRecord* bars = TheCommandBarRecord();
    StripButtonState* buttons = TheStripButtonState();
    switch (message) {
        case WM_DESTROY:
            // Both windows share one record, so only the docked window frees icons and items. The
            // floating window is first detached from the record, so it is not left pointing at it.
            if (!IsFloatingWindow(c)) {
                if (c.strip->floatingWindow != nullptr) SetWindowLongW(c.strip->floatingWindow, kDialogRecordLong, 0);
                for (uint32_t s = 0; s < c.strip->iconSlots; ++s) {
                    // Entries 0 and 1 are markers and not handles, so only larger values are
                    // destroyed. Resetting the entry keeps a destroyed handle from being used
                    // again.
                    if (c.strip->iconCache[s] > kIconMissing)
                        DestroyIcon(reinterpret_cast<HICON>(c.strip->iconCache[s]));
                    c.strip->iconCache[s] = kIconNotLoaded;
                }
                DestroyDialogItems(c.record);
                if (bars->stripFocus == c.window) bars->stripFocus = nullptr;
                if (buttons->hotStripItem == c.window) buttons->hotStripItem = nullptr;
            }
            SetWindowLongW(c.window, kDialogRecordLong, 0);
            return End::kPlatform;
        case WM_MOVE:
            // Notifies only if the strip is shown and not changing its dock: flags 0x82 pass, 0x22
            // do not. The parent therefore does not take moves made by docking itself for moves by
            // the user.
            if ((c.strip->flags & (kStripShown | kStripDockChange)) == kStripShown && IsFloatingWindow(c))
                SendMessageW(c.strip->parent, WM_COMMAND,
                             static_cast<WPARAM>(c.strip->notifyId | (kStripMovedOrSized << 16)), 0);
            return End::kPlatform;
        case WM_SIZE:
            // Updated before the layout calls, which work on the record.
            GetClientRect(c.window, &c.record->clientRect);
            if (!IsFloatingWindow(c)) {
                FitStripFields(c.record, c.strip, 1);
                LayOutStrip(c.record);
            } else {
                LayOutFloatingStrip(c.record, c.strip, 0);
                if ((c.strip->flags & (kStripShown | kStripDockChange)) == kStripShown)
                    SendMessageW(c.strip->parent, WM_COMMAND,
                                 static_cast<WPARAM>(c.strip->notifyId | (kStripMovedOrSized << 16)), 0);
                if (HWND owner = GetWindow(c.window, GW_OWNER)) SetFocus(owner);
            }
            return End::kPlatform;
        case WM_ACTIVATE:
            if (IsFloatingWindow(c)) {
                // Only the caption depends on activation, so the rest of the strip is not
                // repainted.
                const RECT band = {0, 0, c.record->clientRect.right, StripCaptionHeight() + 1};
                InvalidateRect(c.window, &band, FALSE);
            }
            return End::kPlatform;
        case WM_SETFOCUS: {
            int index = -1;
            for (int i = 0; i < bars->stripCount; ++i) {
                if (bars->stripWindow[i] == c.strip->dockedWindow) index = i;
            }
            // A strip listed as not visible does not become the focus strip. A strip missing from
            // the table has index -1 and passes.
            if (index >= 0 && !bars->stripVisible[index]) return End::kDefault;
            if (!IsFloatingWindow(c)) bars->stripFocus = c.window;
            if (!Customising()) TheStripPointer().fieldFocus = 1;
            HideToolTip(-1, 0);
            return End::kDefault;
        }
        case WM_KILLFOCUS:
            if (!Customising()) TheStripPointer().fieldFocus = 0;
            HideToolTip(-1, 1);
            return End::kDefault;
        case WM_ERASEBKGND:
            return IsFloatingWindow(c) ? End::kDone : End::kPlatform;
        case WM_PAINT:
            return Paint(c);
        case WM_CLOSE:
        case WM_CANCELMODE:
            // Hover capture is shared by all strips, so it is ended only by the window that holds
            // it.
            if (TheStripPointer().hoverCapture && TheStripPointer().hoverWindow == c.window) {
                EndHoverCapture();
                HideToolTip(-1, 0);
                SetStripButtonHot(c.window, 0);
            }
            return End::kDefault;
        case WM_SYSKEYDOWN:
            if (ToolTipState() != -1) HideToolTip(-1, 1);
            SetStripButtonHot(c.window, 0);
            return End::kPlatform;
        case WM_COMMAND: {
            const int32_t id = LOWORD(wParam);
            const uint32_t code = HIWORD(wParam);
            // On a focus gain the dialog code updates its own state first; the strip's handler
            // then gets the same notification.
            if (code == kNotifyFocusGained) {
                LRESULT ignored = 0;
                HandleDialogMessage(c.record, message, wParam, lParam, &ignored);
            }
            const int handled =
                HandleStripItemNotify(c.record, id & (kStripControlBit - 1), (id >> 8) & 0xFF, static_cast<int>(code));
            c.strip = StripOf(c.record);
            if (handled) {
                c.result = handled;
                return End::kDone;
            }
            return End::kPlatform;
        }
        case WM_MOUSEMOVE:
            return PointerMove(c, wParam, lParam);
        case WM_LBUTTONDOWN:
            return ButtonPress(c, wParam, lParam);
        case WM_LBUTTONUP:
            return ButtonRelease(c, wParam, lParam);
        case WM_LBUTTONDBLCLK: {
            TheStripPointer().buttonDown = 1;
            if (TheStripPointer().hoverCapture) {
                EndHoverCapture();
                SetToolTipState(0);
                SetStripButtonHot(c.window, 0);
            }
            if (HotControlDisabled(c)) return End::kDone;
            LRESULT ignored = 0;
            // Only a double tap on the strip's free surface is reported to the parent; one taken
            // by a control, or made while customising, is not.
            if (!HandleDialogMessage(c.record, message, wParam, lParam, &ignored) && !Customising())
                SendMessageW(c.strip->parent, WM_COMMAND,
                             static_cast<WPARAM>(c.strip->notifyId | (kStripDoubleTapped << 16)), 0);
            return End::kDone;
        }
        case WM_RBUTTONUP:
            return StripMenu(c, lParam);
        case CTL_OWNERDRAW: {
            auto* request = reinterpret_cast<DrawItemRecord*>(lParam);
            if (c.strip->parent == nullptr || request == nullptr) return End::kDone;
            const int definition = static_cast<int>(request->controlId & (kStripControlBit - 1));
            // The comparison must come before controlId is replaced by the command, because
            // hotControl holds a control id.
            if (DisplayIs(kDisplayFlatHot) && request->controlId != c.strip->hotControl) request->state |= 0x20;
            if (definition < static_cast<int>(c.strip->itemCount))
                request->controlId = c.strip->items[definition].command;
            // The entries of an open list are drawn in the drop-down window: the
            // owner answers for the strip, which knows the list's texts.
            request->window = c.window;
            c.result = SendMessageW(c.strip->parent, message, wParam, lParam);
            return End::kDone;
        }
        case CTL_MEASUREITEM: {
            auto* request = reinterpret_cast<MeasureItemRecord*>(lParam);
            if (c.strip->parent == nullptr || request == nullptr) return End::kDone;
            const int definition = static_cast<int>(request->controlId & (kStripControlBit - 1));
            const bool known = definition < static_cast<int>(c.strip->itemCount);
            const uint8_t kind = known ? c.strip->items[definition].kind : 0;
            // Picture lists take their cell size straight from the definition; for other kinds the
            // parent is asked.
            if (known && (kind == kKindPictureList || kind == kKindCommandPictureList)) {
                request->width = static_cast<uint32_t>(c.strip->items[definition].width);
                request->height = static_cast<uint32_t>(c.strip->items[definition].height);
            } else {
                c.result = SendMessageW(c.strip->parent, message, wParam, lParam);
            }
            return End::kDone;
        }
        case CTL_UNHANDLEDKEY:
            StripKey(c, lParam);
            return End::kDefault;
        default:
            return End::kDefault;
    }
}

}  // namespace

// Numbers start at 1, and only the first nine get an access key: n = 0 gives "&1 Name", while n =
// 9 skips the ampersand and gives "10 Name". The text is cut to size and always terminated, so
// size must be at least 1.
void StripMenuLabel(int n, const char* name, char* out, int size) {
    char label[kStripNameSize + 8];
    FormatText(label, sizeof label, "&%d %s", n + 1, name);
    StrCopyN(out, n >= 9 ? label + 1 : label, static_cast<size_t>(size - 1));
    out[size - 1] = 0;
}

LRESULT CALLBACK ControlStripWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Call c = {window, LockStripRecord(window), nullptr, 0};
    c.strip = StripOf(c.record);
    // A window without strip data, such as one whose record link WM_DESTROY has cleared, gets the
    // platform's default handling.
    if (c.strip == nullptr) {
        UnlockStripRecord(c.record);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const End end = Handle(c, message, wParam, lParam);
    if (end == End::kDefault && c.record != nullptr) {
        LRESULT result = 0;
        if (HandleDialogMessage(c.record, message, wParam, lParam, &result)) {
            UnlockStripRecord(c.record);
            return result;
        }
    }
    // Unlocked before the platform default runs, since DefWindowProcW can send further messages to
    // this same window.
    UnlockStripRecord(c.record);
    if (end == End::kDone) return c.result;
    // Handling the message may have destroyed the window, so it is tested before it is used again.
    return IsWindow(window) ? DefWindowProcW(window, message, wParam, lParam) : 0;
}

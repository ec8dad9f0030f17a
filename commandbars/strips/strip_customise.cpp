/*
 * Runs a nested message loop around a modeless dialog and turns drags from its icon grid, or from
 * a strip, into edits of strip definitions. One heap record, state, lives as long as that loop and
 * is what the dialog procedure, the cursor functions and the drop share. A drag starts by
 * recording what is dragged and where from, and by giving a strip the mouse capture. While it
 * lasts the cursor shows whether a drop would land, and the drop then removes the definition from
 * its source, inserts it in its target, or both. Positions are worked out before the removal,
 * because both strips may be the same one.
 */
#include "commandbars/strips/strip_customise.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/strip_definitions.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_layout_file.h"
#include "commandbars/strips/strip_list.h"
#include "commandbars/strips/user_button_dialog.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_units.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kDropCursor = 30043;
constexpr int kNoDropCursor = 30044;
constexpr int kCategoryList = 15;
constexpr int kGrid = 20;
constexpr int kDefineButton = 23;
constexpr int kDescription = 24;
constexpr int kDescriptionSize = 81;
constexpr int kCategoryNameSize = 31;
constexpr int32_t kCursorShiftX = 10;
constexpr int32_t kCursorShiftY = 7;

// The record of one customise session. category is an index in the catalogue's table, not a list
// position, and -1 in category, command, cell or dragged means none.
struct CustomiseState {
    int32_t category;
    int32_t command;
    int32_t cell;
    int32_t done;
    // Holds a command when sourceStrip is null and a strip control id when it is set, so the two
    // fields must be changed together.
    int32_t dragged;
    HWND dragStrip;
    HWND sourceStrip;
    HWND dialog;
    // The cursor that was shown before the drag; EndCustomiseCursor puts it back.
    int32_t previousCursor;
    int32_t currentCursor;
};

// Null except while RunStripCustomise runs. The functions reached from the dialog or from strips
// test it first and do nothing without it.
CustomiseState* state = nullptr;

// The table index of the n-th category offered in the customise lists.
int CategoryOfEntry(int n) {
    // Entries without the customise flag are skipped and not counted. If table entries 0 and 2
    // have the flag, n = 1 gives 2. A negative n, or one past the last entry, gives -1.
    const CatalogueCategoryEntry* categories = CatalogueCategories();
    for (int i = 0; categories[i].name != 0; ++i) {
        if (!(categories[i].lists & kCategoryInCustomiseLists)) continue;
        if (n-- == 0) return i;
    }
    return -1;
}

// Calls visit(index, number) for the strip buttons of the category in catalogue order.
template <typename Visit>
void ForCategoryButtons(int category, Visit visit) {
    // Entries of other categories do not advance the number, so it serves as the grid cell number.
    // The visitor returns false to stop the walk.
    int number = 0;
    for (int index = 0; !IsCatalogueEnd(index); index = NextCatalogueIndex(index)) {
        if (IsStripButtonEntry(index, category) && !visit(index, number++)) return;
    }
}

// Turns state->cell into a command by walking the category until the button number matches. The
// command is cleared first, so a cell past the last button leaves it at -1 and no drag can start
// from it.
void SelectCustomiseCommand(HWND dialog) {
    state->command = -1;
    ForCategoryButtons(state->category, [&](int index, int number) {
        if (number != state->cell) return true;
        InvalidateItem(dialog, kGrid, nullptr);
        // The label comes from the entry's first command when there is one, while the command that
        // gets dragged is the second in both cases.
        const int alternate = CatalogueCommand(index, 0);
        char label[kDescriptionSize];
        GetCommandLabel(alternate != 0 ? alternate : CatalogueCommand(index, 1), label, sizeof label, 0);
        SendItemMessage(dialog, kDescription, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(label));
        state->command = CatalogueCommand(index, 1);
        EnableItem(dialog, kDefineButton, state->category == kCategoryUserTools);
        return false;
    });
}

void FillCustomiseCategories(HWND dialog) {
    EnableItem(dialog, kGrid, 0);
    EnableItem(dialog, kDefineButton, 0);
    SendItemMessage(dialog, kCategoryList, LBM_RESET, 0, 0);
    const CatalogueCategoryEntry* categories = CatalogueCategories();
    // Must keep the same filter and order as CategoryOfEntry, which maps a list position back to a
    // table index by counting the same entries.
    for (int i = 0; categories[i].name != 0; ++i) {
        if (!(categories[i].lists & kCategoryInCustomiseLists)) continue;
        char name[kCategoryNameSize];
        LoadResString(nullptr, categories[i].name, name, sizeof name);
        SendItemMessage(dialog, kCategoryList, LBM_INSERTITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    }
    state->category = CategoryOfEntry(0);
    SendItemMessage(dialog, kCategoryList, LBM_SELECTITEM, 0, 0);
}

// Needs SelectCustomiseCommand to have run for the current cell. Without a command the cell is
// cleared, so the next drawing marks none.
void BeginCatalogueDrag() {
    if (state->command <= 0) {
        state->cell = -1;
        return;
    }
    // The capture goes to the strip that customise mode was started with, so that window gets the
    // mouse messages of the drag although the press was in the dialog.
    SetCapture(state->dragStrip);
    TheCommandBarRecord()->stripState |= kStripModeButtonDrag;
    // Zero stands for neither drag cursor. ShowCustomiseCursor relies on it to shift the mouse
    // position once, at its first call.
    state->currentCursor = 0;
    state->previousCursor = SetAppCursor(0);
    state->dragged = state->command;
    state->sourceStrip = nullptr;
}

void DrawCustomiseGrid(DrawItemRecord* request) {
    DrawingContext* context = request->context;
    const RECT& area = request->rect;
    FillRectangleWith(context, &area, CachedBrush(kBrushFace));
    int32_t x = area.left + 1, y = area.top + 1;
    ForCategoryButtons(state->category, [&](int index, int number) {
        HICON icon = GetCommandIcon(CatalogueCommand(index, 1), 1);
        if (icon == nullptr) return true;
        // Wraps when the next cell would reach the border pixel. In an area 100 wide, cells start
        // at 1, 25, 49 and 73; one at 97 would end at 120, past 99, so it opens a new row 24
        // lower.
        if (x + kCustomiseCellSize > area.right - 1) {
            x = area.left + 1;
            y += kCustomiseGridPitch;
        }
        RECT cell = {x, y, x + kCustomiseCellSize, y + kCustomiseCellSize};
        if (TheDisplayFacts()->displayFlags == kDisplayFlatHot) {
            // The frame lies one pixel outside the cell. Since the pitch is one more than the cell
            // size, neighbouring frames share the pixel column between them.
            FrameRectangle(context, cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1, 1, 1,
                           CachedBrush(kBrushHighlight));
        } else {
            DrawBevel(context, &cell, 0, 0, 1, 0, 0, 0);
        }
        // A 16 pixel icon in a 23 pixel cell gets an offset of 3, from 7 / 2.
        DrawIconAtPoint(context, x + (kCustomiseCellSize - 16) / 2, y + (kCustomiseCellSize - 16) / 2, icon);
        // Each drawing fetches its own icon handle and must release it here, or every repaint
        // would leak one per button.
        DestroyIcon(icon);
        if (number == state->cell) {
            DrawFocusRectangle(context, &cell);
            // A second rectangle one pixel further in makes the mark of the chosen cell two pixels
            // thick.
            RECT inner = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
            DrawFocusRectangle(context, &inner);
        }
        x += kCustomiseGridPitch;
        return true;
    });
}

// The strip whose docked or floating window is the window, or NULL.
HWND StripOfWindow(HWND window) {
    // The docked window is returned even when the floating one matched, because strip records are
    // locked through the docked handle.
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; window != nullptr && i < bars->stripCount; ++i) {
        HWND docked = bars->stripWindow[i];
        if (docked == nullptr) continue;
        if (docked == window) return docked;
        DialogRecord* record = LockStripRecord(docked);
        StripData* strip = StripOf(record);
        const bool floating = strip != nullptr && strip->floatingWindow == window;
        UnlockStripRecord(record);
        if (floating) return docked;
    }
    return nullptr;
}

struct DropPoint {
    int control;  // control index to insert before, -1 at the end
    int32_t gap;
};

// Finds the control to insert before and the space to leave in front of it. draggedDefinition is
// the definition in this strip that is being moved, or -1; its controls are passed over when the
// end of the strip is measured.
DropPoint FindDropPoint(DialogRecord* record, StripData* strip, POINT p, int draggedDefinition) {
    const uint32_t side = DockSide(strip);
    const int first = draggedDefinition >= 0 ? FirstControlOfItemDef(record, draggedDefinition) : -1;
    const int own = draggedDefinition >= 0 ? ItemDefControlCount(strip->items[draggedDefinition]) : 0;
    auto isDragged = [&](int k) { return first >= 0 && k >= first && k < first + own; };
    DropPoint drop = {-1, 0};
    if (side == kDockFloating) {
        for (int k = 0; k < record->itemCount; ++k) {
            const RECT& r = record->items[k].rect;
            // Adding half the width moves the zone to the left of the control. For one from 100 to
            // 123 the half is 11, so points from 85 to 109 insert before it, and points further
            // right can match the next control.
            const int32_t probe = p.x + (r.right - r.left) / 2;
            if (probe >= r.left - 4 && probe < r.right - 2 && p.y >= r.top - 2 && p.y < r.bottom) {
                drop.control = k;
                break;
            }
        }
        drop.gap = (TheDisplayFacts()->displayFlags & (kDisplayFlat | kDisplayFlatHot)) ? 0 : -1;
        return drop;
    }
    const bool across = side == kDockTop || side == kDockBottom;
    auto along = [&](const RECT& r, bool start) {
        return across ? (start ? r.left : r.right) : (start ? r.top : r.bottom);
    };
    const int32_t v = across ? p.x : p.y;
    // Takes the first control whose middle lies beyond the point, which relies on the controls
    // being in order along the strip.
    for (int k = 0; k < record->itemCount; ++k) {
        const RECT& r = record->items[k].rect;
        if ((along(r, true) + along(r, false)) / 2 <= v) continue;
        drop.control = k;
        // With the previous control ending at 73, a drop at 80 gives a gap of 7. A drop at 70,
        // still over that control, gives -3, which RoundGap turns into -1.
        drop.gap = k == 0 ? v : v - along(record->items[k - 1].rect, false);
        return drop;
    }
    // The drop is behind every middle, so the button goes to the end. The gap is measured from the
    // last control that is not being dragged, as the dragged one will no longer stand there.
    int last = -1;
    for (int k = record->itemCount - 1; k >= 0 && last < 0; --k) {
        if (!isDragged(k)) last = k;
    }
    if (last >= 0) {
        const RECT& r = record->items[last].rect;
        drop.gap = (v >= along(r, true) && v <= along(r, false)) ? -1 : v - along(r, false);
    } else {
        // Nothing but the dragged button is on the strip, so the gap counts from the edge of the
        // client area.
        drop.gap = v - (across ? record->clientRect.left : record->clientRect.top);
    }
    return drop;
}

int32_t RoundGap(int32_t gap, int grid) {
    // Any negative gap becomes -1, and others are rounded up to the grid: with a grid of 8, a gap
    // of 10 becomes 16 and 16 stays. A grid of zero or less leaves the gap as it is.
    if (gap < 0) return -1;
    if (gap == 0 || grid <= 0) return gap;
    return (gap + grid - 1) / grid * grid;
}

// The definition index that a control index stands for; -1 at the end.
int DefinitionAt(DialogRecord* record, StripData* strip, int control) {
    // One definition can own several controls. If definitions start at controls 0, 3 and 4,
    // control 3 gives definition 1, and so does control 1, so an insertion never splits a
    // definition's controls.
    if (control < 0) return -1;
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        if (FirstControlOfItemDef(record, static_cast<int>(d)) >= control) return static_cast<int>(d);
    }
    return -1;
}

// Looks for a ready-made definition of the command in the catalogue's strip resource. Each entry
// read overwrites out, so its content counts only when the result is true.
bool PaletteDefinition(int command, StripItemDef* out) {
    uint8_t* block = LoadResourceStripDefinition(TheProgramFacts()->instance, CatalogueStripId());
    if (block == nullptr) return false;
    const int count = GetU16LE(block + 8);
    bool found = false;
    for (int d = 0; d < count && !found; ++d) {
        ReadStripItemDef(block + kStripBlockHeadSize + d * kStripItemDefSize, out);
        found = out->command == command;
    }
    MemFree(block);
    return found;
}

// The fallback for a command that the catalogue strip does not define: one icon button of fixed
// size, with resource 0 if the command has no catalogue entry.
StripItemDef PlainButton(int command) {
    StripItemDef def = {};
    def.command = static_cast<uint16_t>(command);
    def.kind = kKindIconButton;
    def.count = 1;
    const int index = CatalogueIndexOfCommand(command);
    def.resource = static_cast<uint16_t>(index >= 0 ? CatalogueIcon(index, 1) : 0);
    def.width = def.height = def.minWidth = def.maxWidth = 23;
    def.widthStep = 1;
    return def;
}

}  // namespace

int CustomiseGridCell(const RECT& grid, int32_t x, int32_t y) {
    // Expects a point inside the grid. For a grid at 0, 0 that is 242 wide, a row holds 240 / 24 =
    // 10 cells, and the point 50, 30 gives 1 * 10 + 2 = 12. The result can lie past the last
    // button, which SelectCustomiseCommand handles.
    const int perRow = (grid.right - grid.left - 2) / kCustomiseGridPitch;
    return (y - grid.top) / kCustomiseGridPitch * perRow + (x - grid.left) / kCustomiseGridPitch;
}

int RunStripCustomise(HWND frame, HWND strip) {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    // The loop below dispatches messages, so the command can arrive again while the mode runs;
    // that call just returns the focus to the frame.
    if (state != nullptr) {
        SetFocus(frame);
        return 1;
    }
    bars->stripState = 0;
    DialogRecord* record = LockStripRecord(strip);
    StripData* data = StripOf(record);
    if (data == nullptr) {
        UnlockStripRecord(record);
        SetFocus(frame);
        return 1;
    }
    state = static_cast<CustomiseState*>(MemAlloc(sizeof(CustomiseState)));
    // Both drag cursors are tried before the mode starts, so that it is not entered when one
    // cannot be loaded.
    if (state == nullptr || LoadCursorId(program->instance, kNoDropCursor) == 0 ||
        LoadCursorId(program->instance, kDropCursor) == 0) {
        MemFree(state);
        state = nullptr;
        UnlockStripRecord(record);
        SetFocus(frame);
        return 1;
    }
    *state = CustomiseState{-1, -1, -1, 0, -1, strip, nullptr, nullptr, 0, 0};
    // Copied while the record is locked, because data must not be used after the unlock. It is
    // called with 0 on entry and 1 on leaving.
    const StripModeCallback callback = data->modeCallback;
    UnlockStripRecord(record);
    bars->stripState |= kStripModeCustomise;
    if (callback) callback(0);
    // state must exist by now: the dialog procedure ignores messages without it, and
    // WM_INITDIALOG, which fills the category list, arrives during this call.
    HWND dialog = CreateDialogById(program->instance, kDialogCustomise, frame, CustomiseDialogProc);
    state->dialog = dialog;
    // Ends when a handler sets done or the window is gone; if the dialog could not be created the
    // loop is skipped and the clean-up still runs.
    while (dialog != nullptr && !state->done && IsWindow(dialog)) {
        bars->modalOwnerState = 1;
        ProcessOneMessage(frame, nullptr);
    }
    bars->modalOwnerState = 0;
    UpdateMainTitle();
    bars->stripState &= ~kStripModeCustomise;
    if (callback) callback(1);
    // The window is destroyed while state is still valid, because its procedure reads state for
    // the messages that destruction sends.
    if (dialog != nullptr && IsWindow(dialog)) DestroyWindow(dialog);
    MemFree(state);
    state = nullptr;
    SetFocus(frame);
    return 1;
}

HWND CustomiseDialog() { return state != nullptr ? state->dialog : nullptr; }

int RunCustomiseCommand() {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    if (bars->stripsLocked) return 0;
    HWND strip = nullptr;
    // This strip supplies the mode callback and the mouse capture for drags from the grid; drops
    // may land on other strips too.
    for (int i = 0; i < bars->stripCount && strip == nullptr; ++i) {
        if (bars->stripVisible[i] && bars->stripWindow[i] != nullptr) strip = bars->stripWindow[i];
    }
    if (strip == nullptr) return 0;
    SuspendBackgroundWork();
    RunStripCustomise(program->frameWindow, strip);
    ResumeBackgroundWork();
    // Written after every session, whether or not a strip was changed.
    SaveStripLayout();
    SetFocus(program->frameWindow);
    return 1;
}

int CustomiseStripsCommand(DocumentView*, int) { return RunCustomiseCommand(); }

LRESULT CustomiseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (state == nullptr) return 0;
    switch (message) {
        case WM_INITDIALOG:
            ResizeDialog(dialog, 0, 0, 1);
            FillCustomiseCategories(dialog);
            return 1;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const uint32_t code = HIWORD(wParam);
            // Closing by button, by Enter in the list or by the system menu just sets done;
            // RunStripCustomise then destroys the window and frees the state.
            if ((id == IDOK || id == IDCANCEL) && code == kNotifyClicked) {
                state->done = 1;
            } else if (id == kCategoryList && code == kListNotifyEnter) {
                state->done = 1;
            } else if (id == kCategoryList && code == kListNotifySelChange) {
                const LRESULT chosen = SendItemMessage(dialog, kCategoryList, LBM_GETSELECTION, 0, 0);
                state->category = CategoryOfEntry(static_cast<int>(chosen));
                SendItemMessage(dialog, kDescription, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
                InvalidateItem(dialog, kGrid, nullptr);
                EnableItem(dialog, kDefineButton, 0);
                // state->command keeps its old value here. The cell test in the define branch
                // stops it from being used until a new cell is chosen.
                state->cell = -1;
            } else if (id == kGrid) {
                state->cell = 0;
                SelectCustomiseCommand(dialog);
                BeginCatalogueDrag();
            } else if (id == kDefineButton && code == kNotifyClicked) {
                // The cell number doubles as the number of the user button, which holds because
                // the define button is enabled just for the user tools category.
                if (state->command > 0 && state->cell >= 0 && EditUserButton(dialog, state->cell)) {
                    InvalidateItem(dialog, kGrid, nullptr);
                    SelectCustomiseCommand(dialog);
                }
                FocusItem(dialog, kCategoryList);
            } else {
                return 0;
            }
            return 1;
        }
        case WM_LBUTTONDOWN: {
            RECT grid = {};
            if (!GetItemRect(dialog, kGrid, &grid)) return 0;
            // The halves are sign-extended, so a coordinate of 0xFFF6 is read as -10 and not as
            // 65526.
            const POINT p = {static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
            if (!PtInRect(&grid, p)) return 0;
            state->cell = CustomiseGridCell(grid, p.x, p.y);
            SelectCustomiseCommand(dialog);
            BeginCatalogueDrag();
            return 1;
        }
        case CTL_OWNERDRAW:
            DrawCustomiseGrid(reinterpret_cast<DrawItemRecord*>(lParam));
            return 1;
        case CTL_MEASUREITEM:
            reinterpret_cast<MeasureItemRecord*>(lParam)->height = 20;
            return 1;
        case WM_SYSCOMMAND:
            // The system uses the low four bits of wParam itself, so they are masked off before
            // the comparison.
            if ((wParam & 0xFFF0) != SC_CLOSE) return 0;
            state->done = 1;
            return 1;
        default:
            return 0;
    }
}

void BeginStripButtonDrag(HWND strip, int controlId, POINT screenCorner) {
    if (state == nullptr) return;
    state->dragged = controlId;
    // A set source marks dragged as a control id, which DropCustomiseButton needs to find the
    // definition to move.
    state->sourceStrip = strip;
    SetCapture(strip);
    TheCommandBarRecord()->stripState |= kStripModeButtonDrag;
    SetLastMousePosition(screenCorner.x, screenCorner.y);
    state->previousCursor = SetAppCursor(kDropCursor);
    // Starting with a drag cursor makes ShowCustomiseCursor skip its shift, as the position was
    // just set to the given corner.
    state->currentCursor = kDropCursor;
}

void ShowCustomiseCursor(int overStrip) {
    if (state == nullptr) return;
    const int wanted = overStrip ? kDropCursor : kNoDropCursor;
    // The first call of a grid drag moves the remembered position from, say, 200, 100 to 190, 93.
    // Later calls find a drag cursor and leave it alone.
    if (state->currentCursor != kDropCursor && state->currentCursor != kNoDropCursor) {
        POINT p = {};
        GetLastMousePosition(&p);
        SetLastMousePosition(p.x - kCursorShiftX, p.y - kCursorShiftY);
    }
    SetAppCursor(wanted);
    state->currentCursor = wanted;
}

int EndCustomiseCursor() {
    if (state == nullptr) return -1;
    // Adds the shift back only if a drag cursor was shown. Clearing currentCursor below keeps a
    // second call from adding it again.
    if (state->currentCursor == kDropCursor || state->currentCursor == kNoDropCursor) {
        POINT p = {};
        GetLastMousePosition(&p);
        SetLastMousePosition(p.x + kCursorShiftX, p.y + kCursorShiftY);
    }
    SetAppCursor(state->previousCursor);
    state->currentCursor = 0;
    return state->dragged;
}

// With a target and no source the command is added; with a source and no target the button is
// removed; with both it is moved; with neither nothing happens.
void DropCustomiseButton(HWND window, int32_t x, int32_t y, int dragged) {
    if (state == nullptr) return;
    HWND hit = WindowAtPoint(window, POINT{x, y});
    HWND target = StripOfWindow(hit);
    // The point may hit a child of a strip's window, so the parent gets one try as well.
    if (target == nullptr && hit != nullptr) {
        hit = GetParent(hit);
        target = StripOfWindow(hit);
    }
    HWND source = state->sourceStrip;
    if (target == nullptr && source == nullptr) return;

    int sourceDefinition = -1;
    int command = dragged;
    StripItemDef moved = {};
    if (source != nullptr) {
        DialogRecord* record = LockStripRecord(source);
        StripData* strip = StripOf(record);
        sourceDefinition = dragged & (kStripControlBit - 1);
        if (strip == nullptr || sourceDefinition >= static_cast<int>(strip->itemCount)) {
            UnlockStripRecord(record);
            return;
        }
        // Copied before the removal below, so that the moved button keeps all its settings, not
        // just its command.
        moved = strip->items[sourceDefinition];
        command = moved.command;
        UnlockStripRecord(record);
    }

    int insertAt = -1;
    int32_t gap = 0;
    if (target != nullptr) {
        DialogRecord* record = LockStripRecord(target);
        StripData* strip = StripOf(record);
        POINT p = {x, y};
        // The point is relative to window, but control rectangles are relative to the target's
        // host window, so it goes through screen coordinates.
        ClientToScreen(window, &p);
        ScreenToClient(record->host.window, &p);
        int draggedDefinition = target == source ? sourceDefinition : -1;
        // A button from elsewhere whose command is already on the target is treated like a dragged
        // one when the gap at the end is measured.
        for (uint32_t d = 0; draggedDefinition < 0 && d < strip->itemCount; ++d) {
            if (strip->items[d].command == command) draggedDefinition = static_cast<int>(d);
        }
        const DropPoint drop = FindDropPoint(record, strip, p, draggedDefinition);
        gap = RoundGap(drop.gap, strip->dropGrid);
        // Still counts the source definition. Moving A before D in A, B, C, D gives 3 here; once A
        // is removed, 2 is the right place and the result is B, C, A, D.
        insertAt = DefinitionAt(record, strip, drop.control);
        UnlockStripRecord(record);
    }

    if (source != nullptr) {
        // Within one strip the layout waits for the insertion below, so the strip is laid out once
        // and not twice.
        RemoveStripItemDef(source, sourceDefinition, target != source);
        // The definitions after the removed one moved down by one.
        if (target == source && insertAt > sourceDefinition) --insertAt;
        if (target == nullptr) return;
    }
    StripItemDef def = {};
    if (source != nullptr)
        def = moved;
    else if (!PaletteDefinition(command, &def))
        def = PlainButton(command);
    def.gap = static_cast<int16_t>(gap);
    InsertStripItemDef(target, def, insertAt, 1);
}

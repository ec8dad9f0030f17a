// The strip manager dialog: it edits the strips directly; the screen follows
// when the dialog ends (at once for new, delete and reset) and the layout
// file is written however it ends.
#include "commandbars/strips/strip_manager.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/menus/frame_menus.h"
#include "commandbars/strips/strip_customise.h"
#include "commandbars/strips/strip_definitions.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_layout_file.h"
#include "commandbars/strips/strip_list.h"
#include "commandbars/strips/strip_records.h"
#include "controls/button/button_core.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialogs.h"
#include "dialogs/name_prompts.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/help.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Controls of the dialog.
constexpr int kStripList = 10, kNewButton = 11, kDeleteButton = 12, kRenameButton = 13, kFixedBox = 17,
              kContextChoice = 18, kFirstSideButton = 20, kLastSideButton = 24, kResetButton = 27,
              kCustomiseButton = 28;
constexpr int kCodeClicked = 2, kCodeChoiceChanged = 3, kCodeCheckColumn = 4, kCodeSelectionChanged = 6;
constexpr int kChoiceCount = 5;
// The order matters because ContextChoiceOfMask takes the first entry whose bits are all present.
// 0xFF has to come before the single bits, and 0x00, which fits every mask, has to stay last.
constexpr uint8_t kChoiceMasks[kChoiceCount] = {0xFF, 0x01, 0x02, 0x04, 0x00};
constexpr int kNamePromptHelp = 3052;
constexpr int kArrangeHelp = 100;
constexpr int kRowHeight = 18;
// The check box starts 2 pixels in and is 13 wide, so it ends at 15. Two more pixels of gap give
// 17, where the text rectangle begins.
constexpr int kCheckRoom = 17;
constexpr int kCheckBoxSize = 13;
constexpr uint32_t kDrawEntire = 1, kDrawSelect = 2, kDrawFocus = 4;
constexpr uint32_t kStateSelected = 1, kStateFocused = 0x10;
// Opaque and clipped (ETO_OPAQUE | ETO_CLIPPED).
constexpr uint32_t kOpaqueClipped = 6;

// Lives on the stack of RunStripManager for the whole run and reaches the callback through its
// extra argument. The two context values stay as given; changed and customise are cleared before
// each showing of the dialog.
struct ManagerRun {
    int contextBit;
    int subContext;
    // Set when an edit still has to be shown on the screen; ApplyStripChanges then docks and lays
    // out the strips when the dialog ends.
    int changed;
    int customise;
};

// The strip shown in a list row, locked; NULL when the name names none.
DialogRecord* LockStripNamed(const char* name, StripData** strip, int* position) {
    *position = FindStripByName(name);
    // The position is written even on failure, so it is -1 here. On success the caller gets a
    // locked record and has to unlock it.
    if (*position < 0) return nullptr;
    DialogRecord* record = LockStripRecord(TheCommandBarRecord()->stripWindow[*position]);
    *strip = StripOf(record);
    if (*strip == nullptr) {
        // The caller sees only NULL and could not release the lock, so it is released here.
        UnlockStripRecord(record);
        return nullptr;
    }
    return record;
}

// The buffer must hold kStripNameSize characters. It is emptied first, so callers test name[0] to
// learn whether a row is selected.
void SelectedName(HWND dialog, char* name) {
    name[0] = 0;
    const auto row = SendItemMessage(dialog, kStripList, LBM_GETSELECTION, 0, 0);
    if (row < 0) return;
    ListTextBuffer buffer = {name, kStripNameSize};
    SendItemMessage(dialog, kStripList, LBM_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&buffer));
}

// The list position of the strip whose row is selected, -1 none.
int SelectedPosition(HWND dialog) {
    char name[kStripNameSize];
    SelectedName(dialog, name);
    // A row number is not a strip position, because the list leaves out strips of other contexts.
    // The row's text is therefore looked up again among all strips.
    return name[0] ? FindStripByName(name) : -1;
}

// Calls f(record, strip, position) with the selected strip locked.
template <typename F>
void WithSelectedStrip(HWND dialog, F f) {
    char name[kStripNameSize];
    SelectedName(dialog, name);
    StripData* strip = nullptr;
    int position = -1;
    DialogRecord* record = name[0] ? LockStripNamed(name, &strip, &position) : nullptr;
    // With no row selected, or a name that no strip has, f is not called at all. Inside f the
    // strip pointer is good only until the unlock that follows, so it must not be kept.
    if (record == nullptr) return;
    f(record, strip, position);
    UnlockStripRecord(record);
}

void FillStripFields(HWND dialog, const StripData* strip) {
    const int side = static_cast<int>(DockSide(strip));
    // The side buttons follow the order of the dock sides. Side 2, for example, checks button 22
    // and clears 20, 21, 23 and 24.
    for (int id = kFirstSideButton; id <= kLastSideButton; ++id)
        SendItemMessage(dialog, id, BTM_SETCHECK, id - kFirstSideButton == side ? 1 : 0, 0);
    // The box says fixed while the flag says movable, so the check is the flag turned round.
    SendItemMessage(dialog, kFixedBox, BTM_SETCHECK, (strip->flags & kStripMovable) ? 0 : 1, 0);
    SendItemMessage(dialog, kContextChoice, CBM_SELECTITEM,
                    static_cast<WPARAM>(ContextChoiceOfMask(strip->contextMask)), 0);
    // The strip id: 0 for the user's own strips, which may be renamed and deleted but not reset.
    const int builtIn = strip->notifyId != 0;
    EnableItem(dialog, kDeleteButton, !builtIn);
    EnableItem(dialog, kRenameButton, !builtIn);
    EnableItem(dialog, kResetButton, builtIn);
    const int always = strip->notifyId == static_cast<uint32_t>(kStripAlwaysThere);
    EnableItem(dialog, kContextChoice, !always);
}

// When no strip can be found for the selection, the fields keep what they showed before.
void FillSelectedFields(HWND dialog) {
    WithSelectedStrip(dialog, [&](DialogRecord*, StripData* strip, int) { FillStripFields(dialog, strip); });
}

// The names of the strips of the context bit, the first one selected.
void FillStripList(HWND dialog, int contextBit) {
    SendItemMessage(dialog, kStripList, LBM_RESET, 0, 0);
    CommandBarRecord* bars = TheCommandBarRecord();
    int rows = 0;
    for (int i = 0; i < bars->stripCount; ++i) {
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        // Every bit of contextBit must be in the strip's mask; one shared bit is not enough when
        // several are asked for.
        if (StripData* strip = StripOf(record); strip != nullptr && (strip->contextMask & contextBit) == contextBit) {
            // The name lies in the strip's own data, so the row is added while the record is still
            // locked.
            SendItemMessage(dialog, kStripList, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(strip->name));
            rows++;
        }
        UnlockStripRecord(record);
    }
    if (rows > 0) SendItemMessage(dialog, kStripList, LBM_SELECTITEM, 0, 0);
    FillSelectedFields(dialog);
}

int ListRows(HWND dialog) { return static_cast<int>(SendItemMessage(dialog, kStripList, LBM_GETCOUNT, 0, 0)); }

int Confirm(HWND dialog, uint32_t text) {
    return ShowMessageBox(dialog, text, kTextProgramName, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void DrawStripRow(HWND dialog, const DrawItemRecord* item) {
    DrawingContext* c = item->context;
    const RECT& r = item->rect;
    // A change of focus alone skips the text and the box and draws just the focus rectangle below.
    if (item->action & (kDrawEntire | kDrawSelect)) {
        char name[kStripNameSize] = "";
        ListTextBuffer buffer = {name, sizeof name};
        SendItemMessage(dialog, kStripList, LBM_GETTEXT, item->itemIndex, reinterpret_cast<LPARAM>(&buffer));
        const bool selected = (item->state & kStateSelected) != 0;
        const uint32_t oldText = SetContextTextColour(c, SysColour(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const uint32_t oldBack = SetContextBackColour(c, SysColour(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // The opaque text fills this rectangle with the back colour, so the selection colour
        // covers the name but leaves the check column as it is.
        const RECT text = {r.left + kCheckRoom, r.top, r.right, r.bottom};
        DrawFormattedText(c, text.left + 2, r.top + 2, kOpaqueClipped, &text, name, static_cast<int>(std::strlen(name)),
                          nullptr, 0);
        SetContextTextColour(c, oldText);
        SetContextBackColour(c, oldBack);
        StripData* strip = nullptr;
        int position = -1;
        // The check mark is read from the command bar record at each drawing, not from the list,
        // so a redraw is enough to show a toggle. A row whose name fits no strip gets no box.
        if (DialogRecord* record = LockStripNamed(name, &strip, &position)) {
            // Centres the box in the row: with a height of 18, (18 - 13) / 2 gives 2 pixels above
            // it and leaves 3 below.
            const int top = r.top + (r.bottom - r.top - kCheckBoxSize) / 2;
            const RECT box = {r.left + 2, top, r.left + 2 + kCheckBoxSize, top + kCheckBoxSize};
            DrawCheckGlyph(c, &box, TheCommandBarRecord()->stripVisible[position] ? 1 : 0, 0,
                           strip->notifyId == static_cast<uint32_t>(kStripAlwaysThere));
            UnlockStripRecord(record);
        }
    }
    if ((item->action & kDrawFocus) && (item->state & kStateFocused)) {
        const RECT focus = {r.left + kCheckRoom, r.top, r.right, r.bottom};
        DrawFocusRectangle(c, &focus);
    }
}

void ToggleVisible(HWND dialog, ManagerRun* run) {
    WithSelectedStrip(dialog, [&](DialogRecord*, StripData* strip, int position) {
        // This return leaves only the lambda; the list is still redrawn afterwards.
        if (strip->notifyId == static_cast<uint32_t>(kStripAlwaysThere)) return;
        int32_t& visible = TheCommandBarRecord()->stripVisible[position];
        visible = !visible;
        // Only the wish is recorded here. The strip itself appears or goes when ApplyStripChanges
        // runs.
        run->changed = 1;
    });
    InvalidateItem(dialog, kStripList, nullptr);
}

// A strip of the user's: made through the legacy form with no definitions,
// docked at the top, so that it starts empty.
void NewStrip(HWND dialog, ManagerRun* run) {
    if (ListRows(dialog) >= kStripManagerListLimit) return;
    char name[kStripNameSize] = "";
    // The default name is put into the buffer before the prompt, which offers it for editing and
    // writes the answer back to the same place.
    LoadResString(nullptr, kTextStripNew, name, sizeof name);
    if (!PromptForName(dialog, name, kStripNameSize, kTextStripNewCaption, kTextStripNewPrompt, kNamePromptHelp,
                       IsNewStripNameFree))
        return;
    ProgramFacts* program = TheProgramFacts();
    // A new strip is added at the end, so the present count is the position it will get, and the
    // legacy section is named after that position.
    const int position = TheCommandBarRecord()->stripCount;
    char section[64];
    LegacyStripSection(position, section, sizeof section);
    const char* general = ProfileTextNumber(kTextSectionGeneral);
    const char* key = ProfileTextNumber(kTextKeyLegacyStrips);
    // These two entries describe a strip without items and must be written before AddControlStrip,
    // which is given no definitions itself. They serve this one call only.
    ProfileSetInt(section, key, 0);
    ProfileSetInt(general, key, static_cast<uint32_t>(position));
    HWND docked =
        AddControlStrip(program->instance, program->frameWindow, 0, run->contextBit | run->subContext, 1, 1, name);
    // The temporary entries are removed before the result is tested, so a strip that could not be
    // made leaves none of them in the profile.
    ProfileSetString(section, nullptr, nullptr);
    ProfileSetString(general, key, nullptr);
    if (docked == nullptr) return;
    const auto row = SendItemMessage(dialog, kStripList, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(name));
    // Selecting the new row lets Command fill the fields for the new strip right after this
    // returns.
    SendItemMessage(dialog, kStripList, LBM_SELECTITEM, static_cast<WPARAM>(row), 0);
}

// The later strips move down one position with their ids.
void DeleteStrip(HWND dialog) {
    const int position = SelectedPosition(dialog);
    if (position < 0 || !Confirm(dialog, kTextStripDeleteQuestion)) return;
    CommandBarRecord* bars = TheCommandBarRecord();
    HWND docked = bars->stripWindow[position];
    HWND floating = nullptr;
    DialogRecord* record = LockStripRecord(docked);
    // The floating window is known only from the strip's data, so it has to be read before the
    // docked window, through which the record is locked, is destroyed.
    if (StripData* strip = StripOf(record)) floating = strip->floatingWindow;
    UnlockStripRecord(record);
    // Both flags are cleared before the windows go, while the position still belongs to this
    // strip.
    bars->stripVisible[position] = bars->stripShown[position] = 0;
    DestroyWindow(docked);
    if (floating != nullptr) DestroyWindow(floating);
    // The four arrays run in parallel and must move together. Deleting position 1 of 4 moves 2 to
    // 1 and 3 to 2; the count becomes 3 and the freed slot 3 is cleared below.
    for (int i = position; i + 1 < bars->stripCount; ++i) {
        bars->stripWindow[i] = bars->stripWindow[i + 1];
        bars->stripVisible[i] = bars->stripVisible[i + 1];
        bars->stripShown[i] = bars->stripShown[i + 1];
        bars->stripId[i] = bars->stripId[i + 1];
    }
    bars->stripCount--;
    bars->stripWindow[bars->stripCount] = nullptr;
    bars->stripVisible[bars->stripCount] = bars->stripShown[bars->stripCount] = bars->stripId[bars->stripCount] = 0;
    const auto row = SendItemMessage(dialog, kStripList, LBM_GETSELECTION, 0, 0);
    SendItemMessage(dialog, kStripList, LBM_DELETEITEM, static_cast<WPARAM>(row), 0);
    const int rows = ListRows(dialog);
    // The row that moved up into the gap is selected, or the new last one. Deleting row 4 of 5
    // leaves 4 rows, so row 3 is selected.
    SendItemMessage(dialog, kStripList, LBM_SELECTITEM, static_cast<WPARAM>(row < rows ? row : rows - 1), 0);
}

void RenameStrip(HWND dialog) {
    char name[kStripNameSize];
    SelectedName(dialog, name);
    // The prompt edits the name in place, so the buffer holds the new name from here on, while the
    // list row still shows the old one.
    if (!name[0] || !PromptForRename(dialog, name, kStripNameSize, kTextStripRenameCaption, kNamePromptHelp, nullptr))
        return;
    if (!name[0]) return;
    const auto row = SendItemMessage(dialog, kStripList, LBM_GETSELECTION, 0, 0);
    // This must come before the row is changed: the strip is found through the old text of the
    // selected row, which at this point still equals the strip's name.
    WithSelectedStrip(dialog, [&](DialogRecord*, StripData* strip, int) {
        StrCopyN(strip->name, name, kStripNameSize - 1);
        // Ends the text even when the new name fills the whole field.
        strip->name[kStripNameSize - 1] = 0;
    });
    // The row's text is replaced by deleting the row and inserting it again at the same index.
    // From then on the row and the strip carry the same name, so later lookups find it. No change
    // is flagged, since the layout file is written at the end anyway.
    SendItemMessage(dialog, kStripList, LBM_DELETEITEM, static_cast<WPARAM>(row), 0);
    SendItemMessage(dialog, kStripList, LBM_INSERTITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
    SendItemMessage(dialog, kStripList, LBM_SELECTITEM, static_cast<WPARAM>(row), 0);
}

void ResetStrip(HWND dialog) {
    const int position = SelectedPosition(dialog);
    if (position < 0 || !Confirm(dialog, kTextStripResetQuestion)) return;
    const int previous = SetAppCursor(kWaitCursor);
    RebuildStrip(position, 1);
    // The fields still show the values from before the rebuild and are read again from the strip.
    FillSelectedFields(dialog);
    // Saving and the frame's new layout happen here, so a reset does not wait for run->changed and
    // stays in force if the dialog is then cancelled.
    SaveStripLayout();
    if (HWND frame = TheProgramFacts()->frameWindow) SendMessageW(frame, kFrameLayout, 0, 0);
    SetAppCursor(previous);
}

LRESULT Command(HWND dialog, ManagerRun* run, int id, int code) {
    // A code of 0 counts as a click too, so commands that carry no notification code work the
    // buttons as well.
    const bool clicked = code == kCodeClicked || code == 0;
    switch (id) {
        case kStripList:
            if (code == kCodeCheckColumn) {
                ToggleVisible(dialog, run);
            } else if (code == kCodeSelectionChanged) {
                FillSelectedFields(dialog);
                return 1;
            }
            return 0;
        case kNewButton:
        case kDeleteButton:
            if (!clicked) return 0;
            if (id == kNewButton)
                NewStrip(dialog, run);
            else
                DeleteStrip(dialog);
            // The call of ApplyStripChanges below is told to apply everything, earlier toggles and
            // dock sides included, so nothing is left pending for the end of the dialog. This
            // holds even when the user backed out of the prompt or the question.
            run->changed = 0;
            FillSelectedFields(dialog);
            ApplyStripChanges(1, run->contextBit | run->subContext);
            return 1;
        case kRenameButton:
            if (clicked) RenameStrip(dialog);
            return 0;
        case kFixedBox:
            if (!clicked) return 0;
            WithSelectedStrip(dialog, [&](DialogRecord*, StripData* strip, int) {
                // The flag is flipped first and the box is then set from it, so the two cannot
                // drift apart.
                strip->flags ^= kStripMovable;
                SendItemMessage(dialog, kFixedBox, BTM_SETCHECK, (strip->flags & kStripMovable) ? 0 : 1, 0);
            });
            return 0;
        case kContextChoice:
            if (code != kCodeChoiceChanged) return 0;
            WithSelectedStrip(dialog, [&](DialogRecord*, StripData* strip, int) {
                const int choice = static_cast<int>(SendItemMessage(dialog, kContextChoice, CBM_GETSELECTION, 0, 0));
                // Only the low byte is the sub-context choice; the high byte, which the strip list
                // is filtered by, is kept. With choice 3, a mask of 0x0302 becomes 0x0304.
                strip->contextMask = static_cast<uint16_t>((strip->contextMask & 0xFF00) | ContextChoiceMask(choice));
                run->changed = 1;
            });
            return 0;
        case kResetButton:
            if (!clicked) return 0;
            ResetStrip(dialog);
            return 1;
        case kCustomiseButton:
            run->customise = 1;
            // Sends the dialog its own OK so that it ends the normal way. RunStripManager then
            // finds customise set, opens customising and shows this dialog again.
            SendMessageW(dialog, WM_COMMAND, IDOK | (kCodeClicked << 16), 0);
            return 1;
        case IDOK:
        // Cancel is treated like OK because the edits are already in the strips; there is no copy
        // to go back to.
        case IDCANCEL:
            return 1;
        default:
            break;
    }
    if (id >= kFirstSideButton && id <= kLastSideButton && clicked) {
        WithSelectedStrip(dialog, [&](DialogRecord*, StripData* strip, int) {
            // The strip moves when the dialog has ended.
            strip->dockWord = (strip->dockWord & ~kDockSideMask) | static_cast<uint32_t>(id - kFirstSideButton);
            CheckRadioInRange(dialog, kFirstSideButton, kLastSideButton, id);
        });
        run->changed = 1;
    }
    return 0;
}

}  // namespace

// An index outside 0 to 4, such as -1 for no selection, gives 0xFF, the same as choice 0.
int ContextChoiceMask(int choice) { return choice >= 0 && choice < kChoiceCount ? kChoiceMasks[choice] : 0xFF; }

// Returns the first choice whose bits are all in the mask; other bits are ignored. 0x01FF gives
// choice 0, 0x0106 gives choice 2 because 0x02 is tried before 0x04, and 0x0100 falls through to
// choice 4, whose empty mask fits anything.
int ContextChoiceOfMask(int mask) {
    for (int choice = 0; choice < kChoiceCount; ++choice)
        if ((mask & kChoiceMasks[choice]) == kChoiceMasks[choice]) return choice;
    return kChoiceCount - 1;
}

int FindStripByName(const char* name) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        const StripData* strip = StripOf(record);
        // Compared while the record is locked, since the name belongs to it. Capitals count here,
        // unlike in IsNewStripNameFree.
        const bool same = strip != nullptr && StrCmp(strip->name, name) == 0;
        UnlockStripRecord(record);
        if (same) return i;
    }
    return -1;
}

int IsNewStripNameFree(const char* name) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        const StripData* strip = StripOf(record);
        const bool same = strip != nullptr && StrCmpNoCase(strip->name, name) == 0;
        // The lock is released before the message box opens, so it is not held while the user
        // reads the message.
        UnlockStripRecord(record);
        if (same) {
            ShowMessageBox(GetActiveWindow(), kTextStripNameTaken, kTextProgramName, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    return 1;
}

void ApplyStripChanges(int changed, int contextFlags) {
    const int previous = SetAppCursor(kWaitCursor);
    // Saved whether or not anything is flagged as changed: a new name or a changed fixed box does
    // not set the flag but still has to reach the file.
    SaveStripLayout();
    if (changed) {
        // The topic is switched for the time of the rearranging and put back at the end.
        const int32_t topic = SetHelpTopic(kArrangeHelp);
        CommandBarRecord* bars = TheCommandBarRecord();
        ProgramFacts* program = TheProgramFacts();
        for (int i = 0; i < bars->stripCount; ++i) {
            DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
            if (StripData* strip = StripOf(record)) {
                // A dock side chosen in the dialog takes effect here.
                SetStripDockSide(strip->dockedWindow, static_cast<int>(DockSide(strip)), &strip->floatingFrame);
                LayOutStrip(record);
            }
            UnlockStripRecord(record);
        }
        if (program->frameWindow != nullptr) SendMessageW(program->frameWindow, kFrameLayout, 0, 0);
        // Comes after docking and layout, so strips are shown at their new places. The flags are
        // split by byte: 0x0102 becomes context 0x0100 and sub-context 0x02.
        ShowContextStrips(contextFlags & 0xFF00, contextFlags & 0xFF);
        SetHelpTopic(topic);
    }
    SetAppCursor(previous);
}

LRESULT StripManagerCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                             LPARAM extra) {
    auto* run = reinterpret_cast<ManagerRun*>(extra);
    switch (message) {
        case kFieldsWritten:
            // The list is filled once the dialog's fields have been written, as it sends messages
            // to them.
            FillStripList(dialog, run->contextBit);
            return 0;
        case kFieldDrawRequest:
            DrawStripRow(dialog, reinterpret_cast<const DrawItemRecord*>(lParam));
            return 1;
        case kFieldMeasureRequest:
            reinterpret_cast<MeasureItemRecord*>(lParam)->height = kRowHeight;
            return 1;
        case WM_COMMAND:
            return Command(dialog, run, LOWORD(wParam), HIWORD(wParam));
        default:
            // The page is always allowed to end, since no entry here needs checking.
            return message == kFieldPageMayEnd ? 1 : 0;
    }
}

int RunStripManager(HWND frame, int contextBit, int subContext) {
    ProgramFacts* program = TheProgramFacts();
    if (TheCommandBarRecord()->stripsLocked) return 0;
    ManagerRun run = {contextBit, subContext, 0, 0};
    int end = 0;
    // Each round shows the manager once; it comes back after customising until it is ended by
    // another way than the customise button.
    do {
        run.customise = 0;
        run.changed = 0;
        int32_t count = 0;
        // The field table is loaded anew for each round, because the previous one is freed as soon
        // as its dialog is done.
        FieldRecord* table = LoadFieldTable(program->instance, kDialogStripManager, &count);
        if (table == nullptr) return 0;
        end = RunFieldDialog(program->instance, kDialogStripManager, frame, StripManagerCallback, table, count,
                             reinterpret_cast<LPARAM>(&run));
        // Runs after Cancel as well, with run.changed deciding whether the screen is rearranged.
        // It comes before customising, which thus starts from the applied layout.
        ApplyStripChanges(run.changed, contextBit | subContext);
        MemFree(table);
        if (run.customise) RunCustomiseCommand();
    } while (run.customise);
    if (program->frameWindow != nullptr) SetIdleTargetWindow(program->frameWindow);
    return end;
}

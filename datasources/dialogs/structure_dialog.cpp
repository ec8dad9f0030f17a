/*
 * Runs a modal dialog in which the user builds a list of table fields, then has the finished list
 * written as a new table. Button presses reach the dialog procedure, whose handlers read the edit
 * controls, change the shared structure through the table structure functions and refill the list
 * box from it. The structure therefore holds the data, and the list box only shows it: its
 * selection index doubles as the index of a structure line. The handlers share one file-level
 * state, set before the dialog runs and cleared after it, so two of these dialogs cannot be open
 * at once.
 */
#include "datasources/dialogs/structure_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "datasources/table_structure.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/file_dialog.h"
#include "dialogs/message_boxes.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The values of kControlName, kControlLength and kControlDecimals (10, 12 and 13) are also the
// focus numbers that PutStructureLine returns in a refusal. PutLine hands those straight to
// FocusItem, so renumbering here means changing table_structure.cpp too.
enum ControlId {
    kControlName = 10,
    kControlType = 11,
    kControlLength = 12,
    kControlDecimals = 13,
    kControlAdd = 14,
    kControlInsert = 15,
    kControlChange = 16,
    kControlDelete = 17,
    kControlLines = 18,
    kControlUp = 19,
    kControlDown = 20,
    kControlLengthLabel = 21,
    kControlDecimalsLabel = 22,
};
constexpr int kNumberSize = 16;
// Enough for the longest line: a name of 10, a type name of 39, three tabs and two numbers of up
// to 11 characters make 74, plus the terminator.
constexpr int kLineTextSize = 100;
constexpr int kTypeNameSize = 40;
constexpr int32_t kTabStops[] = {0, 80, 170, 210};

// The path is borrowed from the caller of RunStructureDialog, which also allocates and frees the
// structure. The type names are indexed by StructureFieldType.
struct StructureState {
    const char* path;
    TableStructure* structure;
    char typeNames[kStructureTypeCount][kTypeNameSize];
};
StructureState state;

// An empty field reads as 0, because strtol then converts nothing.
int32_t ReadNumber(HWND dialog, int id) {
    char text[kNumberSize] = {};
    SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return static_cast<int32_t>(strtol(text, nullptr, 10));
}

void WriteNumber(HWND dialog, int id, int32_t value) {
    char text[kNumberSize];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// No selection, or one outside the known types, counts as the character type, so the result can be
// used as an index without another check.
int32_t ChosenType(HWND dialog) {
    const auto type = static_cast<int32_t>(SendItemMessage(dialog, kControlType, CBM_GETSELECTION, 0, 0));
    return type >= 0 && type < kStructureTypeCount ? type : kFieldCharacter;
}

// Length and decimals are the user's for the types that choose them; the
// decimals only while there are any (as for the numeric type's default).
void EnableFieldsForType(HWND dialog, int32_t type) {
    const int length = HasChosenLength(type) ? 1 : 0;
    // Read back from the control, so callers must write the new decimals before they call this.
    const int decimals = ReadNumber(dialog, kControlDecimals) != 0 ? 1 : 0;
    EnableItem(dialog, kControlLength, length);
    EnableItem(dialog, kControlLengthLabel, length);
    EnableItem(dialog, kControlDecimals, decimals);
    EnableItem(dialog, kControlDecimalsLabel, decimals);
}

// Overwrites the length and decimals already typed with the defaults of the chosen type: the
// numeric type gives 10 and 2, which leaves both fields enabled, while the date type gives 8 and
// 0, which disables both.
void ApplyFieldType(HWND dialog) {
    const int32_t type = ChosenType(dialog);
    int32_t length = 0, decimals = 0;
    DefaultFieldSize(type, &length, &decimals);
    WriteNumber(dialog, kControlLength, length);
    WriteNumber(dialog, kControlDecimals, decimals);
    EnableFieldsForType(dialog, type);
}

int32_t SelectedLine(HWND dialog) {
    return static_cast<int32_t>(SendItemMessage(dialog, kControlLines, LBM_GETSELECTION, 0, 0));
}

// Change and Delete need only some line to exist; their handlers return by themselves when none is
// selected. Up and Down depend on the selection: of three lines, the first enables only Down, the
// middle one both, the last only Up.
void UpdateButtons(HWND dialog) {
    const int32_t count = state.structure->count, selected = SelectedLine(dialog);
    EnableItem(dialog, kControlChange, count > 0);
    EnableItem(dialog, kControlDelete, count > 0);
    EnableItem(dialog, kControlUp, count >= 2 && selected > 0);
    EnableItem(dialog, kControlDown, count >= 2 && selected >= 0 && selected < count - 1);
}

// Refills the whole list instead of patching it, which keeps list indexes equal to structure
// indexes after an insertion, deletion or move. A negative selected leaves no line selected.
void ShowLines(HWND dialog, int32_t selected) {
    SendItemMessage(dialog, kControlLines, LBM_RESET, 0, 0);
    char text[kLineTextSize];
    for (int32_t i = 0; i < state.structure->count; i++) {
        const StructureLine& line = state.structure->lines[i];
        // The type is used as an index unchecked; PutStructureLine stores only types in range.
        snprintf(text, sizeof text, "%s\t%s\t%d\t%d", line.name, state.typeNames[line.type],
                 static_cast<int>(line.length), static_cast<int>(line.decimals));
        SendItemMessage(dialog, kControlLines, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
    }
    if (selected >= 0) SendItemMessage(dialog, kControlLines, LBM_SELECTITEM, static_cast<WPARAM>(selected), 0);
    // Comes after the selection is set, because UpdateButtons asks the list box for it.
    UpdateButtons(dialog);
}

// Copies the selected line into the fields for editing. The structure stays as it is until Change
// puts the fields back at the selection.
void LoadLine(HWND dialog) {
    const int32_t selected = SelectedLine(dialog);
    if (selected < 0 || selected >= state.structure->count) return;
    const StructureLine& line = state.structure->lines[selected];
    SendItemMessage(dialog, kControlName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.name));
    SendItemMessage(dialog, kControlType, CBM_SELECTITEM, static_cast<WPARAM>(line.type), 0);
    WriteNumber(dialog, kControlLength, line.length);
    WriteNumber(dialog, kControlDecimals, line.decimals);
    EnableFieldsForType(dialog, line.type);
    FocusItem(dialog, kControlName);
}

// Add, Insert and Change: the fields as a line at its place; a refused line
// is told and its field focused.
void PutLine(HWND dialog, int id) {
    StructureLine line{};
    SendItemMessage(dialog, kControlName, WM_GETTEXT, sizeof line.name, reinterpret_cast<LPARAM>(line.name));
    line.type = ChosenType(dialog);
    line.length = ReadNumber(dialog, kControlLength);
    line.decimals = ReadNumber(dialog, kControlDecimals);
    const int32_t selected = SelectedLine(dialog);
    if (id == kControlChange && selected < 0) return;
    // Add appends, Insert goes before the selected line (or first when none is selected), and
    // Change replaces the selected line. With three lines and index 1 selected, Add gives 3 and
    // the other two give 1.
    const int32_t at = id == kControlAdd ? state.structure->count : selected < 0 ? 0 : selected;
    const StructureRefusal refusal = PutStructureLine(state.structure, &line, at, id == kControlChange);
    // For a taken name the detail is a line index and not a number to format: the line that
    // already has the name is selected before the message appears. The flow then goes on to empty
    // the name field.
    if (refusal.message == kTextFieldNameTaken) {
        ShowLines(dialog, refusal.detail);
        ShowMessageBox(dialog, kTextFieldNameTaken, kTextMessageCaption, MB_OK | MB_ICONEXCLAMATION);
    } else if (refusal.message) {
        // The detail fills the number in the message, such as the decimals allowed. Returning here
        // keeps what the user typed, so that only the wrong field has to be corrected.
        ShowFormattedMessageBox(dialog, static_cast<uintptr_t>(refusal.message), kTextMessageCaption,
                                MB_OK | MB_ICONEXCLAMATION, static_cast<int>(refusal.detail));
        FocusItem(dialog, refusal.focusField);
        return;
    } else {
        // On success the detail is the place where the line ended up, which becomes the selection.
        ShowLines(dialog, refusal.detail);
    }
    SendItemMessage(dialog, kControlName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    FocusItem(dialog, kControlName);
}

void DeleteLine(HWND dialog) {
    const int32_t selected = SelectedLine(dialog);
    if (selected < 0) return;
    DeleteStructureLine(state.structure, selected);
    const int32_t count = state.structure->count;
    // The line that moved up into the gap is selected, or the new last line when the last was
    // deleted. Deleting the only line gives -1, so nothing is selected.
    ShowLines(dialog, selected < count ? selected : count - 1);
    FocusItem(dialog, kControlName);
}

void MoveLine(HWND dialog, int32_t step) {
    const int32_t selected = SelectedLine(dialog);
    if (selected < 0) return;
    // At either end the move returns the old index, so the same line stays selected.
    ShowLines(dialog, MoveStructureLine(state.structure, selected, step));
}

// OK: at least one line, then the table; a table that cannot be made ends
// the dialog too, after the message.
void Create(HWND dialog) {
    // The dialog stays open after this message, so the user can still add a line.
    if (state.structure->count == 0) {
        ShowMessageBox(dialog, kTextNoFieldLines, kTextMessageCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!CreateTableFromStructure(state.path, state.structure))
        ShowMessageBox(dialog, kTextTableNotCreated, kTextMessageCaption, MB_OK | MB_ICONEXCLAMATION);
    EndModalDialog(dialog, IDOK);
}

// Names hold letters, digits and underscores, in capitals (the edit's style).
int32_t NameFilter(HWND, uint32_t, uint32_t message, WPARAM wParam, LPARAM) {
    // Codes below 0x20 pass, which keeps Backspace and other control keys working. A result of 1
    // marks a character as refused.
    if (message != WM_CHAR || wParam < 0x20) return 0;
    const int c = static_cast<int>(wParam);
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return allowed ? 0 : 1;
}

// Refuses a minus sign and a decimal point as well, so only whole, unsigned numbers can be typed.
int32_t DigitFilter(HWND, uint32_t, uint32_t message, WPARAM wParam, LPARAM) {
    if (message != WM_CHAR || wParam < 0x20) return 0;
    return wParam >= '0' && wParam <= '9' ? 0 : 1;
}

void InitStructure(HWND dialog) {
    CenterWindowOnScreen(dialog);
    SendItemMessage(dialog, kControlLines, LBM_SETTABSTOPS, sizeof kTabStops / sizeof kTabStops[0],
                    reinterpret_cast<LPARAM>(kTabStops));
    // Ten characters, which leaves room for the terminator in the name of a StructureLine.
    SendItemMessage(dialog, kControlName, EDM_LIMITTEXT, kStructureNameSize - 1, 0);
    // Added in the order of StructureFieldType, because ChosenType takes the index in the combo
    // box as the type.
    for (const char* name : state.typeNames)
        SendItemMessage(dialog, kControlType, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(name));
    SendItemMessage(dialog, kControlType, CBM_SELECTITEM, 0, 0);
    SendItemMessage(dialog, kControlName, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(NameFilter));
    for (int id : {+kControlLength, +kControlDecimals})
        SendItemMessage(dialog, id, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(DigitFilter));
    // Needs the type selected above, and fills the size fields before the user sees them.
    ApplyFieldType(dialog);
    UpdateButtons(dialog);
    FocusItem(dialog, kControlName);
}

LRESULT StructureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        InitStructure(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kControlType) {
        if (code == static_cast<int>(kComboSelectionChanged)) ApplyFieldType(dialog);
        return 0;
    }
    if (id == kControlLines) {
        if (code == static_cast<int>(kListNotifyDoublePress)) LoadLine(dialog);
        if (code == static_cast<int>(kListNotifySelChange)) UpdateButtons(dialog);
        return 0;
    }
    // The type box and the list were handled above because they report with notification codes of
    // their own; from here on only clicks count.
    if (code != kNotifyClicked) return 0;
    switch (id) {
        case kControlAdd:
        case kControlInsert:
        case kControlChange:
            PutLine(dialog, id);
            return 0;
        case kControlDelete:
            DeleteLine(dialog);
            return 0;
        case kControlUp:
            MoveLine(dialog, -1);
            return 0;
        case kControlDown:
            MoveLine(dialog, 1);
            return 0;
        case IDOK:
            Create(dialog);
            return 0;
        case IDCANCEL:
            EndModalDialog(dialog, IDCANCEL);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

int RunStructureDialog(HWND owner, const char* path, int32_t) {
    if (!path) return 0;
    auto* structure = static_cast<TableStructure*>(MemAlloc(sizeof(TableStructure)));
    if (!structure) return 0;
    *structure = TableStructure{};
    // Must be set before RunDialog, since InitStructure reads the type names and UpdateButtons the
    // structure.
    state = StructureState{path, structure, {}};
    int32_t count = 0;
    auto** names = static_cast<char**>(LoadResBlock(nullptr, kListFieldTypes, &count));
    // A missing name becomes "?" so that the type box still gets one entry for each type and its
    // indexes stay right.
    for (int32_t i = 0; i < kStructureTypeCount; i++)
        StrCopyN(state.typeNames[i], names && i < count ? names[i] : "?", kTypeNameSize - 1);
    MemFree(names);
    const int32_t result = RunDialog(TheProgramFacts()->instance, kDialogDatabaseStructure, owner, StructureProc);
    MemFree(structure);
    // Drops the pointers to the freed structure and to the caller's path.
    state = StructureState{};
    return result < 0 ? 0 : result;
}

// Gives 1 only when the fields dialog ends with OK; a cancelled file dialog or an empty file name
// gives 0 before that dialog opens.
int NewDatabaseTableCommand(Document*, DocumentView* view) {
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.TemplateId = kDialogNewDatabaseTable;
    HWND owner = view ? view->window : nullptr;
    if (RunFileDialog(owner, &record) != 1 || !record.FileName[0]) return 0;
    return RunStructureDialog(owner, record.FileName, record.FileTypeIndex) == IDOK ? 1 : 0;
}

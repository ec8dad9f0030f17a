/*
 * Runs two field dialogs over the pair of quick-path lists: one edits a single entry, the other
 * shows all names and opens the first for its Edit and New buttons. An edit is carried out as a
 * removal followed by an addition once the dialog has ended with OK. Entries are addressed by
 * pointers into the list arrays, so a removal can shift what a pointer means; the code corrects
 * the pointer or looks the entry up again by name. OK in either dialog saves the lists.
 */
#include "dialogs/quick_path_dialogs.h"

#include <initializer_list>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kNewFromManager = 35;
constexpr int kPathSize = 261;
constexpr int kShownFolderLimit = 72;
// The editing dialog's fields: name, folder, list (1 the first, 2 the second).
constexpr int kNameField = 0, kFolderField = 1, kListField = 2;
// The manager's items.
constexpr int kNamesList = 28, kShownName = 29, kShownFolder = 30, kEditButton = 31, kRemoveButton = 32,
              kNewButton = 35;
constexpr int kCodeDoubleTap = 4, kCodeSelectionChanged = 6;

// Shared by EditQuickPath and EditCallback. The callback may move entry, so after the dialog
// EditQuickPath has to read it from here and not from its own parameter.
struct EditRun {
    int mode;
    QuickPathEntry* entry;
};

// out must hold kPathSize bytes; it becomes an empty string when the folder cannot be had.
int CurrentFolder(char* out) {
    if (GetDriveFolder(out, kPathSize) <= 0) out[0] = 0;
    return out[0] != 0;
}

// For these text fields decimals is the buffer size: with 10, at most 9 characters and the end are
// stored. A field without a buffer or with size 0 is left alone.
void SetFieldText(FieldRecord* field, const char* text) {
    if (field->text == nullptr || field->decimals == 0) return;
    StrCopyN(field->text, text, field->decimals - 1u);
    field->text[field->decimals - 1] = 0;
}

// Which list holds the entry: 0 the first, 1 the second.
int ListOf(const QuickPathEntry* entry) {
    // Decided by address alone: a pointer outside the used part of the first list counts as the
    // second list. The answer depends on the first list's current count, so ask before removing
    // anything.
    const QuickPathList* first = TheQuickPathList(0);
    return entry >= first->entries && entry < first->entries + first->count ? 0 : 1;
}

// OK of the editing dialog: a name another entry has is replaced only when the user agrees.
LRESULT EditCallback(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* run = reinterpret_cast<EditRun*>(extra);
    if (message == WM_INITDIALOG) {
        char caption[100] = "";
        // Only the edit mode gets the edit caption; both ways of making a new entry share the
        // other one.
        if (LoadResString(TheProgramFacts()->instance,
                          run->mode == kQuickPathManageCommand ? kTextQuickPathEditCaption : kTextQuickPathNewCaption,
                          caption, sizeof caption) > 0)
            SetWindowTextNarrow(dialog, caption);
        return 0;
    }
    if (message != WM_COMMAND) return message == kFieldPageMayEnd ? 1 : 0;
    if (LOWORD(wParam) == 2) return 1;
    if (LOWORD(wParam) != 1) return 0;
    QuickPathEntry* same = FindQuickPath(table[kNameField].text);
    // An unchanged name finds the edited entry itself, which needs no question.
    if (same != nullptr && same != run->entry) {
        if (ShowFormattedMessageBox(dialog, kTextQuickPathReplaceQuestion, kTextQuickPathReplaceCaption,
                                    MB_YESNO | MB_ICONQUESTION, table[kNameField].text) != IDYES)
            return 0;
        // Removing an entry moves the later ones of its list down by one. If the edited entry is
        // at index 5 and the replaced one at index 2, the edited one is at 4 afterwards. Entries
        // of the other list stay where they are.
        if (run->entry != nullptr && run->entry > same && ListOf(run->entry) == ListOf(same)) --run->entry;
        RemoveQuickPath(same);
    }
    return 1;
}

void ShowEntry(HWND dialog, const QuickPathEntry* entry) {
    char folder[kShownFolderLimit + 4] = "";
    if (entry != nullptr) {
        // A folder of 72 characters is shown whole; one of 80 is cut to its first 72 and three
        // dots, which with the end fills the 76 bytes exactly.
        if (StrLen(entry->folder) > kShownFolderLimit)
            FormatText(folder, sizeof folder, "%.*s...", kShownFolderLimit, entry->folder);
        else
            StrCopy(folder, entry->folder);
    }
    SendItemMessage(dialog, kShownName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(entry ? entry->name : ""));
    SendItemMessage(dialog, kShownFolder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder));
}

// Goes from the selected row to its text and from there to the entry by name, so the row number
// need not match a position in the lists. Null when nothing is selected or the name is no longer
// there.
QuickPathEntry* SelectedEntry(HWND dialog) {
    const int index = static_cast<int>(SendItemMessage(dialog, kNamesList, LBM_GETSELECTION, 0, 0));
    if (index < 0) return nullptr;
    char name[kPathSize] = "";
    ListTextBuffer request = {name, sizeof name};
    SendItemMessage(dialog, kNamesList, LBM_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&request));
    return FindQuickPath(name);
}

// The names of both lists; the first one selected and shown.
void FillNames(HWND dialog) {
    SendItemMessage(dialog, kNamesList, LBM_RESET, 0, 0);
    int total = 0;
    // QuickPathAt counts through both lists and ends with null, so total is the number of names
    // added.
    for (QuickPathEntry* entry = QuickPathAt(0); entry != nullptr; entry = QuickPathAt(++total))
        SendItemMessage(dialog, kNamesList, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(entry->name));
    if (total > 0) SendItemMessage(dialog, kNamesList, LBM_SELECTITEM, 0, 0);
    ShowEntry(dialog, total > 0 ? SelectedEntry(dialog) : nullptr);
    // Without entries there is nothing to edit, remove or go to, so these two buttons and OK (1)
    // are disabled; New stays usable.
    for (int id : {kEditButton, kRemoveButton, 1}) EnableItem(dialog, id, total > 0 ? 1 : 0);
}

void RemoveAsked(HWND dialog, QuickPathEntry* entry) {
    if (ShowFormattedMessageBox(dialog, kTextQuickPathRemoveQuestion, kTextQuickPathRemoveCaption,
                                MB_YESNO | MB_ICONQUESTION, entry->name) == IDYES)
        RemoveQuickPath(entry);
}

// Keeps the chosen name as a copy, because the list control can no longer be asked once the dialog
// has ended.
struct ManageRun {
    char chosen[kPathSize];
};

LRESULT ManageCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* run = reinterpret_cast<ManageRun*>(extra);
    switch (message) {
        case kFieldsWritten:
            FillNames(dialog);
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == 2) return 1;
            if (id == 1) {
                QuickPathEntry* entry = SelectedEntry(dialog);
                StrCopy(run->chosen, entry != nullptr ? entry->name : "");
                return 1;
            }
            // A mere change of selection updates the two texts and then leaves through the return
            // 0 below.
            if (id == kNamesList && code == kCodeSelectionChanged) ShowEntry(dialog, SelectedEntry(dialog));
            const bool edit = (id == kNamesList && code == kCodeDoubleTap) || id == kEditButton;
            if (!edit && id != kRemoveButton && id != kNewButton) return 0;
            QuickPathEntry* entry = SelectedEntry(dialog);
            if (edit && entry != nullptr) EditQuickPath(dialog, kQuickPathManageCommand, entry);
            if (id == kRemoveButton && entry != nullptr) RemoveAsked(dialog, entry);
            if (id == kNewButton) EditQuickPath(dialog, kNewFromManager, nullptr);
            // The entry pointer may be stale after any of these actions, so the names are read
            // anew even if the user cancelled. The selection goes back to the first name.
            FillNames(dialog);
            return 0;
        }
        default:
            return message == kFieldPageMayEnd ? 1 : 0;
    }
}

}  // namespace

// Turns the pointer into its running number over both lists, because QuickPathCommand takes
// commands: the third entry becomes kQuickPathFirstCommand + 2. Null is ignored, so a failed
// FindQuickPath can be passed straight in.
void GoToQuickPath(HWND dialog, const QuickPathEntry* entry) {
    if (entry == nullptr) return;
    for (int k = 0; const QuickPathEntry* at = QuickPathAt(k); ++k) {
        if (at != entry) continue;
        QuickPathCommand(dialog, kQuickPathFirstCommand + k);
        return;
    }
}

int EditQuickPath(HWND owner, int mode, QuickPathEntry* entry) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogQuickPath, &count);
    if (table == nullptr) return 0;
    // The name, folder and list fields are used by index, so the table needs at least three
    // records.
    if (count <= kListField) {
        MemFree(table);
        return 0;
    }
    char folder[kPathSize] = "";
    if (entry != nullptr) {
        SetFieldText(&table[kNameField], entry->name);
        SetFieldText(&table[kFolderField], entry->folder);
        table[kListField].value = static_cast<int16_t>(ListOf(entry) == 0 ? 1 : 2);
    } else {
        CurrentFolder(folder);
        // A new entry is offered with the current folder as both name and folder, in the first
        // list.
        SetFieldText(&table[kNameField], folder);
        SetFieldText(&table[kFolderField], folder);
        table[kListField].value = 1;
    }
    EditRun run = {mode, entry};
    const int end =
        RunFieldDialog(instance, kDialogQuickPath, owner, EditCallback, table, count, reinterpret_cast<LPARAM>(&run));
    int result = 0;
    if (end == 1) {
        const int list = table[kListField].value == 2 ? 1 : 0;
        // A full list takes no new entry; the edited one then stays as it was.
        const bool room = TheQuickPathList(list)->count < kQuickPathListCapacity ||
                          (run.entry != nullptr && ListOf(run.entry) == list);
        if (!room) {
            ShowErrorBox(owner, kTextQuickPathListFull);
        } else {
            // Removing first frees the place of the edited entry, so it can go back into a full
            // list. run.entry already allows for a replacement made in EditCallback.
            if (run.entry != nullptr) RemoveQuickPath(run.entry);
            result = AddQuickPath(list, table[kNameField].text, table[kFolderField].text);
            // Only an entry added from the menu is gone to at once; owner must then be the dialog
            // with the file field.
            if (result && mode == kQuickPathAddCommand) GoToQuickPath(owner, FindQuickPath(table[kNameField].text));
        }
        // Also needed when the list was full, since EditCallback may already have removed an entry
        // of the same name.
        SaveQuickPaths();
    }
    MemFree(table);
    return result;
}

int ManageQuickPaths(HWND owner) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogQuickPathManager, &count);
    if (table == nullptr) return 0;
    ManageRun run = {""};
    const int end = RunFieldDialog(instance, kDialogQuickPathManager, owner, ManageCallback, table, count,
                                   reinterpret_cast<LPARAM>(&run));
    MemFree(table);
    if (end != 1) return 0;
    SaveQuickPaths();
    // Looked up by name because additions and removals in the manager may have moved the entry.
    GoToQuickPath(owner, FindQuickPath(run.chosen));
    return 1;
}

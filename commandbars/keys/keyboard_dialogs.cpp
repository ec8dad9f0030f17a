// The keyboard maps dialog and the key assignment dialog. Both work on the
// map store directly; the maps dialog's runner writes the maps file and
// rebuilds the key tables and menus, whose labels carry the shortcuts.
#include "commandbars/keys/keyboard_dialogs.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/keys/key_table.h"
#include "commandbars/menus/frame_menus.h"
#include "commandbars/menus/menu_labels.h"
#include "commandbars/strips/strip_records.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_object.h"
#include "dialogs/dialogs.h"
#include "dialogs/name_prompts.h"
#include "dialogs/shortcut_field.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Items of the key assignment dialog.
constexpr int kCategoryList = 10, kCommandList = 11, kKeyList = 17, kKeyField = 14, kBoundText = 13, kAssignButton = 18,
              kRemoveButton = 19;
// Items of the maps dialog.
constexpr int kMapList = 10, kNewMap = 11, kDeleteMap = 12, kRenameMap = 13, kEditMap = 14, kResetMap = 15;
// The OK entry of the key assignment dialog also matches kCodeFocusGained, for its value 0, so a
// new value here would change when OnOk runs.
constexpr int kCodeFocusGained = 0, kCodeFocusLost = 1, kCodeClicked = 2, kCodeTextChanged = 4,
              kCodeSelectionChanged = 6;
constexpr int kListNameSize = 40;
constexpr int kNewMapHelp = 3001, kRenameMapHelp = 3000;
// Slots 0 and 1 hold the two built-in maps, which can be reset to their defaults but not deleted;
// user maps follow from slot 2.
constexpr int kFirstUserMap = 2;

// The slot the key assignment dialog edits.
int editedSlot = 0;

// Checks only that the slot lies inside the store, not that it is below the map count, so a slot
// past the counted maps is accepted too. AssignKeyInMap, RemoveCommandKey and FillKeys all accept
// the null returned for a slot outside the store.
KeyboardMap* MapOfSlot(int slot) {
    KeyboardMapStore* maps = TheKeyboardMaps();
    return slot >= 0 && slot < kKeyboardMapSlots ? &maps->maps[slot] : nullptr;
}

// A second key of 0 matches whatever the other one is: 0 and 65 match, 65 and 66 do not. A key
// bound alone therefore clashes with each sequence that starts with it, while two sequences with
// different second keys can share their first key.
bool SecondKeysMatch(uint16_t a, uint16_t b) { return a == 0 || b == 0 || a == b; }

// Callers take a negative result as "no line selected".
int SelectedLine(HWND dialog, int list) {
    return static_cast<int>(SendItemMessage(dialog, list, LBM_GETSELECTION, 0, 0));
}

void AddLine(HWND dialog, int list, const char* text) {
    SendItemMessage(dialog, list, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
}

// The three lists form a chain: the category decides the commands, the command decides the keys,
// and each handler refills what lies below it. Lines carry no data of their own; KeyDialogCategory
// and KeyDialogCommand turn a line number back into a category or command by counting again, so
// the lists must stay in catalogue order. Assign and Remove change the map in editedSlot at once,
// and RunKeyAssignmentDialog undoes this when the dialog is cancelled.
class KeyAssignmentDialog : public DialogObject {
public:
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogKeyAssignment, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kCodeFocusGained, &KeyAssignmentDialog::OnOk),
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &KeyAssignmentDialog::OnFill),
            MapEntry<7>(WM_COMMAND, kAssignButton, kAssignButton, kCodeClicked, &KeyAssignmentDialog::OnAssign),
            MapEntry<7>(WM_COMMAND, kRemoveButton, kRemoveButton, kCodeClicked, &KeyAssignmentDialog::OnRemove),
            MapEntry<7>(WM_COMMAND, kCategoryList, kCategoryList, kCodeSelectionChanged,
                        &KeyAssignmentDialog::OnCategory),
            MapEntry<7>(WM_COMMAND, kCommandList, kCommandList, kCodeSelectionChanged, &KeyAssignmentDialog::OnCommand),
            MapEntry<7>(WM_COMMAND, kKeyList, kKeyList, kCodeSelectionChanged, &KeyAssignmentDialog::OnKeyLine),
            MapEntry<7>(WM_COMMAND, kKeyList, kKeyList, kCodeFocusLost, &KeyAssignmentDialog::OnKeyLine),
            MapEntry<7>(WM_COMMAND, kKeyField, kKeyField, kCodeFocusGained, &KeyAssignmentDialog::OnFieldFocus),
            MapEntry<7>(WM_COMMAND, kKeyField, kKeyField, kCodeFocusLost, &KeyAssignmentDialog::OnFieldBlur),
            MapEntry<7>(WM_COMMAND, kKeyField, kKeyField, kCodeTextChanged, &KeyAssignmentDialog::OnKeyCaptured),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    // The two flags remember the state last given to the buttons. They start at 0 to agree with
    // OnFill, which disables both.
    int DataToControls() override {
        assignEnabled = removeEnabled = 0;
        return 1;
    }

    // Text left in the key field means a combination was typed but not assigned; the question
    // offers to bind it now, through the same path as the Assign button.
    LRESULT OnOk() {
        char text[kShortcutTextSize] = "";
        SendItemMessage(window, kKeyField, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        if (text[0] &&
            ShowMessageBox(window, kTextKeyNotYetAssigned, kTextProgramName, MB_YESNO | MB_ICONQUESTION) == IDYES)
            OnAssign();
        // The capture flag is otherwise cleared when the field loses the focus. Clearing it here,
        // and again in RunKeyAssignmentDialog, keeps it from outliving the dialog.
        TheMessageLoopFlags()->keyCapture = 0;
        return 1;
    }
    LRESULT OnFill() {
        SendItemMessage(window, kCategoryList, LBM_RESET, 0, 0);
        for (int line = 0, category; (category = KeyDialogCategory(line)) >= 0; ++line) {
            char name[kListNameSize];
            LoadResString(nullptr, CatalogueCategories()[category].name, name, sizeof name);
            AddLine(window, kCategoryList, name);
        }
        // FillCommands reads the selected category back from the list, so the selection has to be
        // made before the call.
        SendItemMessage(window, kCategoryList, LBM_SELECTITEM, 0, 0);
        FillCommands();
        SendItemMessage(window, kKeyField, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(ShortcutFieldFilter));
        EnableItem(window, kAssignButton, 0);
        EnableItem(window, kRemoveButton, 0);
        return 0;
    }
    // Binds the captured combination to the selected command. When the command has that binding
    // already, the function stops early and leaves the field as it is.
    LRESULT OnAssign() {
        const int command = SelectedCommand();
        // The combination comes from ShortcutFirstKey and ShortcutSecondKey, not from the text of
        // the field, which is only its display.
        if (command <= 0 || ShortcutFirstKey() == 0) return 0;
        const int changed = AssignKeyInMap(MapOfSlot(editedSlot), ShortcutFirstKey(), ShortcutSecondKey(),
                                           static_cast<uint16_t>(command));
        // The bindings AssignKeyInMap drops belong to other commands, since a matching one of this
        // command would have made it return 0. The shown list therefore only gains a line, and at
        // its end, just as the map gains its entry.
        if (changed > 0) {
            char text[kShortcutTextSize];
            AddLine(window, kKeyList, FormatShortcutText(ShortcutFirstKey(), ShortcutSecondKey(), text));
        }
        if (changed == 0) return 0;
        // The keys are zeroed before the texts, so that if the text change is notified,
        // OnKeyCaptured finds no key and leaves the description empty.
        ShortcutFirstKey() = ShortcutSecondKey() = 0;
        SendItemMessage(window, kKeyField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        SendItemMessage(window, kBoundText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        UpdateAssignButton();
        return 0;
    }
    LRESULT OnRemove() {
        const int line = SelectedLine(window, kKeyList);
        const int command = SelectedCommand();
        if (line < 0 || command <= 0) return 0;
        SendItemMessage(window, kKeyList, LBM_DELETEITEM, static_cast<WPARAM>(line), 0);
        RemoveCommandKey(MapOfSlot(editedSlot), static_cast<uint16_t>(command), line);
        UpdateRemoveButton();
        return 0;
    }
    LRESULT OnCategory() {
        FillCommands();
        return 0;
    }
    LRESULT OnCommand() {
        FillKeys();
        return 0;
    }
    LRESULT OnKeyLine() {
        UpdateRemoveButton();
        return 0;
    }
    // The capture flag is shared with the message loop and is set only while the key field has the
    // focus.
    LRESULT OnFieldFocus() {
        TheMessageLoopFlags()->keyCapture = 1;
        return 0;
    }
    LRESULT OnFieldBlur() {
        TheMessageLoopFlags()->keyCapture = 0;
        return 0;
    }
    // Shows what the typed combination does in the edited map at present, so the user sees which
    // binding an assignment would replace. With no first key the description is cleared.
    LRESULT OnKeyCaptured() {
        UpdateAssignButton();
        char text[kKeyDescriptionSize] = "";
        if (ShortcutFirstKey() != 0)
            DescribeKeyBinding(document, ShortcutFirstKey(), ShortcutSecondKey(), editedSlot, text);
        SendItemMessage(window, kBoundText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return 0;
    }

    Document* document = nullptr;

private:
    // Returns 0 when no category or no command is selected; callers treat 0 as nothing to act on.
    int SelectedCommand() {
        const int category = KeyDialogCategory(SelectedLine(window, kCategoryList));
        return category < 0 ? 0 : KeyDialogCommand(category, SelectedLine(window, kCommandList));
    }
    void FillCommands() {
        const int category = KeyDialogCategory(SelectedLine(window, kCategoryList));
        SendItemMessage(window, kCommandList, LBM_SETREDRAW, 0, 0);
        SendItemMessage(window, kCommandList, LBM_RESET, 0, 0);
        for (int line = 0, command; category >= 0 && (command = KeyDialogCommand(category, line)) > 0; ++line) {
            char name[kListNameSize] = "";
            GetCommandLabel(command, name, sizeof name, 1);
            AddLine(window, kCommandList, name);
        }
        SendItemMessage(window, kCommandList, LBM_SETREDRAW, 1, 0);
        SendItemMessage(window, kCommandList, LBM_SELECTITEM, 0, 0);
        FillKeys();
    }
    // Lists the selected command's bindings in map order, the order OnRemove relies on. Without a
    // map or a command the list is left empty.
    void FillKeys() {
        const int command = SelectedCommand();
        const KeyboardMap* map = MapOfSlot(editedSlot);
        SendItemMessage(window, kKeyList, LBM_SETREDRAW, 0, 0);
        SendItemMessage(window, kKeyList, LBM_RESET, 0, 0);
        for (int i = 0; map && command > 0 && i < map->entryCount; ++i) {
            if (map->entries[i].command != command) continue;
            char text[kShortcutTextSize];
            AddLine(window, kKeyList, FormatShortcutText(map->entries[i].key, map->entries[i].secondKey, text));
        }
        SendItemMessage(window, kKeyList, LBM_SETREDRAW, 1, 0);
        UpdateRemoveButton();
    }
    // Remove is offered only for a selected line whose text is not empty. The button is touched
    // only when the state differs from removeEnabled, so frequent calls are cheap.
    void UpdateRemoveButton() {
        const int line = SelectedLine(window, kKeyList);
        int enable = 0;
        if (line >= 0) {
            char text[kShortcutTextSize] = "";
            ListTextBuffer buffer = {text, sizeof text};
            SendItemMessage(window, kKeyList, LBM_GETTEXT, static_cast<WPARAM>(line),
                            reinterpret_cast<LPARAM>(&buffer));
            enable = text[0] != 0;
        }
        if (enable == removeEnabled) return;
        removeEnabled = enable;
        EnableItem(window, kRemoveButton, enable);
    }
    void UpdateAssignButton() {
        const int captured = ShortcutFirstKey() != 0;
        if (captured == assignEnabled) return;
        assignEnabled = captured;
        EnableItem(window, kAssignButton, captured);
        // While a combination waits, Assign is the default button; once it is assigned or cleared,
        // OK becomes the default again.
        SetDefaultButton(captured ? kAssignButton : IDOK);
    }

    int assignEnabled = 0;
    int removeEnabled = 0;
};

// Works on the slot number in selected, -1 for none. New, Delete, Rename and Reset change the
// store as soon as they are confirmed, and RunKeyboardMapsDialog saves them however the dialog
// ends; the dialog's result decides only whether the choice of current map goes to the profile.
class KeyboardMapsDialog : public DialogObject {
public:
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogKeyboardMaps, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &KeyboardMapsDialog::OnFill),
            MapEntry<7>(WM_COMMAND, kEditMap, kEditMap, kCodeClicked, &KeyboardMapsDialog::OnEdit),
            MapEntry<7>(WM_COMMAND, kNewMap, kNewMap, kCodeClicked, &KeyboardMapsDialog::OnNew),
            MapEntry<7>(WM_COMMAND, kDeleteMap, kDeleteMap, kCodeClicked, &KeyboardMapsDialog::OnDelete),
            MapEntry<7>(WM_COMMAND, kResetMap, kResetMap, kCodeClicked, &KeyboardMapsDialog::OnReset),
            MapEntry<7>(WM_COMMAND, kRenameMap, kRenameMap, kCodeClicked, &KeyboardMapsDialog::OnRename),
            MapEntry<7>(WM_COMMAND, kMapList, kMapList, kCodeSelectionChanged, &KeyboardMapsDialog::OnSelection),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    int DataToControls() override {
        ShortcutFirstKey() = ShortcutSecondKey() = 0;
        return 1;
    }
    int ControlsToData() override {
        // Without a selection the current map stays as it was.
        if (selected >= 0) TheKeyboardMaps()->current = selected;
        return 1;
    }

    LRESULT OnFill() {
        FillMaps();
        return 0;
    }
    LRESULT OnSelection() {
        selected = SelectedMap();
        UpdateButtons();
        return 0;
    }
    LRESULT OnEdit() {
        if (selected >= 0) RunKeyAssignmentDialog(window, document, selected);
        FocusItem(window, kMapList);
        return 0;
    }
    // The new map starts as a copy of the selected one, is given its own name and goes straight
    // into the key assignment dialog.
    LRESULT OnNew() {
        KeyboardMapStore* maps = TheKeyboardMaps();
        char name[kMapNameSize + 1] = "";
        if (maps->count >= kMaxKeyboardMaps) {
            ShowErrorBox(window, kTextKeyboardMapsFull);
        } else if (PromptForName(window, name, kMapNameSize, kTextNewKeyboardMapCaption, kTextNewKeyboardMapPrompt,
                                 kNewMapHelp, nullptr) &&
                   name[0]) {
            // The first slot past the counted maps: with 3 maps the new one goes to slot 3 and the
            // count becomes 4.
            const int slot = maps->count;
            if (selected >= 0) CopyKeyboardMap(slot, selected);
            KeyboardMap& map = maps->maps[slot];
            // CopyKeyboardMap duplicated the source's name along with its bindings, so that copy
            // is freed before the new name takes its place.
            MemFree(map.name);
            map.name = StrDup(name);
            // The map is counted before its keys are edited. Cancelling the key assignment dialog
            // therefore keeps the new map, with the bindings it was copied with.
            maps->count++;
            RunKeyAssignmentDialog(window, document, slot);
            selected = slot;
            FillMaps();
        }
        FocusItem(window, kMapList);
        return 0;
    }
    LRESULT OnDelete() {
        KeyboardMapStore* maps = TheKeyboardMaps();
        if (selected < kFirstUserMap || selected >= maps->count) return 0;
        if (ShowFormattedMessageBox(window, kTextDeleteKeyboardMapQuestion, kTextProgramName,
                                    MB_YESNO | MB_ICONQUESTION, maps->maps[selected].name) == IDYES) {
            DeleteKeyboardMap(selected);
            // Deleting moves the later maps down a slot, so old slot numbers may now mean another
            // map. The selection goes back to map 0, and ControlsToData makes that the current map
            // at once, even if the dialog is cancelled afterwards.
            selected = 0;
            FillMaps();
            ControlsToData();
        }
        UpdateButtons();
        return 0;
    }
    // Applies to the two built-in maps only. Their names are loaded again together with their
    // bindings, hence the refilled list.
    LRESULT OnReset() {
        KeyboardMapStore* maps = TheKeyboardMaps();
        if (selected != 0 && selected != 1) return 0;
        if (ShowFormattedMessageBox(window, kTextResetKeyboardMapQuestion, kTextProgramName, MB_YESNO | MB_ICONQUESTION,
                                    maps->maps[selected].name) == IDYES) {
            BuildDefaultKeyboardMap(selected);
            FillMaps();
        }
        return 0;
    }
    LRESULT OnRename() {
        KeyboardMapStore* maps = TheKeyboardMaps();
        if (selected < 0 || selected >= maps->count) return 0;
        char name[kMapNameSize + 1] = "";
        StrCopyN(name, maps->maps[selected].name ? maps->maps[selected].name : "", kMapNameSize);
        // An empty name counts as a cancelled prompt, so the old name is freed only when there is
        // a new one to replace it.
        if (PromptForRename(window, name, kMapNameSize, kTextRenameKeyboardMapCaption, kRenameMapHelp, nullptr) &&
            name[0]) {
            MemFree(maps->maps[selected].name);
            maps->maps[selected].name = StrDup(name);
            FillMaps();
        }
        FocusItem(window, kMapList);
        return 0;
    }

    Document* document = nullptr;
    int selected = -1;

private:
    // Goes from the line to its text and from there to the slot. Of several maps with the same
    // name the first one is found, and a map without a name is not found.
    int SelectedMap() {
        const int line = SelectedLine(window, kMapList);
        if (line < 0) return -1;
        char name[kMapNameSize + 1] = "";
        ListTextBuffer buffer = {name, sizeof name};
        SendItemMessage(window, kMapList, LBM_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&buffer));
        const KeyboardMapStore* maps = TheKeyboardMaps();
        for (int i = 0; i < maps->count; ++i)
            if (maps->maps[i].name && StrCmp(maps->maps[i].name, name) == 0) return i;
        return -1;
    }
    void FillMaps() {
        const KeyboardMapStore* maps = TheKeyboardMaps();
        SendItemMessage(window, kMapList, LBM_RESET, 0, 0);
        // A map without a name still gets an empty line, which keeps line numbers equal to slot
        // numbers; the selection below depends on that.
        for (int i = 0; i < maps->count; ++i) AddLine(window, kMapList, maps->maps[i].name ? maps->maps[i].name : "");
        // The line of the selected map's name: the first map of that name.
        const char* name = selected >= 0 && selected < maps->count ? maps->maps[selected].name : nullptr;
        for (int i = 0; name && i < maps->count; ++i) {
            if (maps->maps[i].name && StrCmp(maps->maps[i].name, name) == 0) {
                SendItemMessage(window, kMapList, LBM_SELECTITEM, static_cast<WPARAM>(i), 0);
                break;
            }
        }
        UpdateButtons();
    }
    // With map 1 selected only Reset applies, with map 2 Delete and Rename, with -1 none of the
    // three. New depends on the number of maps alone.
    void UpdateButtons() {
        const int user = selected >= kFirstUserMap;
        EnableItem(window, kDeleteMap, user);
        EnableItem(window, kRenameMap, user);
        EnableItem(window, kResetMap, selected >= 0 && !user);
        EnableItem(window, kNewMap, TheKeyboardMaps()->count < kMaxKeyboardMaps);
    }
};

}  // namespace

int KeyDialogCategory(int line) {
    if (line < 0) return -1;
    const CatalogueCategoryEntry* categories = CatalogueCategories();
    for (int c = 0; categories && categories[c].name != 0; ++c) {
        if (!(categories[c].lists & kCategoryInKeyboardDialogs)) continue;
        if (line-- == 0) return c;
    }
    return -1;
}

// Counts in the same way as KeyDialogCategory, over the catalogue entries that IsKeyCommandEntry
// accepts for the category. The scan starts afresh for each line.
int KeyDialogCommand(int category, int line) {
    if (line < 0) return 0;
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i)) {
        if (!IsKeyCommandEntry(i, category)) continue;
        if (line-- == 0) return CatalogueCommand(i, 1);
    }
    return 0;
}

int AssignKeyInMap(KeyboardMap* map, ModifiedKey key, uint16_t secondKey, uint16_t command) {
    if (map == nullptr || key == 0) return 0;
    // Nothing changes if the command has a matching binding. Because a second key of 0 matches any
    // other, a command bound to key 600 alone also counts as bound to the sequence 600, 65.
    for (int i = 0; i < map->entryCount; ++i) {
        const KeyboardMapEntry& e = map->entries[i];
        if (e.key == key && e.command == command && SecondKeysMatch(e.secondKey, secondKey)) return 0;
    }
    // Room for one more entry is obtained before any binding is dropped, so a failed allocation
    // leaves the map as it was.
    auto* grown =
        static_cast<KeyboardMapEntry*>(MemRealloc(map->entries, sizeof(KeyboardMapEntry) * (map->entryCount + 1u)));
    if (grown == nullptr) return -1;
    map->entries = grown;
    // Closes the gaps in place; kept never passes i, so no unread entry is overwritten. Take (600,
    // 65), (600, 66) and (700, 0), all of other commands: assigning (600, 65) leaves (600, 66),
    // (700, 0), (600, 65), while assigning 600 alone leaves (700, 0), (600, 0).
    int kept = 0;
    for (int i = 0; i < map->entryCount; ++i) {
        const KeyboardMapEntry e = map->entries[i];
        const bool replaced = e.key == key && (secondKey == 0 || e.secondKey == 0 || e.secondKey == secondKey);
        if (!replaced) map->entries[kept++] = e;
    }
    map->entries[kept++] = {key, secondKey, command};
    map->entryCount = static_cast<uint16_t>(kept);
    return 1;
}

int RemoveCommandKey(KeyboardMap* map, uint16_t command, int n) {
    if (map == nullptr || n < 0) return 0;
    for (int i = 0; i < map->entryCount; ++i) {
        // n is decremented only at entries of the command, as the first test short-circuits. For
        // commands 5, 7, 5 with command 5 and n = 1, entry 0 brings n to 0, entry 1 is skipped and
        // entry 2 is removed.
        if (map->entries[i].command != command || n-- > 0) continue;
        // The later entries move down one place, zero bytes for the last entry. The block keeps
        // its size; only the count shrinks.
        std::memmove(&map->entries[i], &map->entries[i + 1], sizeof(KeyboardMapEntry) * (map->entryCount - i - 1u));
        map->entryCount--;
        return 1;
    }
    return 0;
}

// Edits the map in place, with a copy in the scratch slot as the way back. The slot number, the
// copy and the cleared keys must be ready before the dialog is created, because its handlers use
// them.
int RunKeyAssignmentDialog(HWND owner, Document* document, int slot) {
    KeyAssignmentDialog dialog;
    editedSlot = slot;
    CopyKeyboardMap(kScratchMapSlot, slot);
    dialog.document = document;
    ShortcutFirstKey() = ShortcutSecondKey() = 0;
    int result = 0;
    if (CreateWithOwner(&dialog, owner)) {
        result = dialog.DoModal();
        dialog.End();
    }
    TheMessageLoopFlags()->keyCapture = 0;
    // A result of 0 covers both a cancelled dialog and one that could not be created; either way
    // the map is put back from the scratch copy.
    if (!result) CopyKeyboardMap(slot, kScratchMapSlot);
    // The scratch slot lies past the counted maps, so this only frees its contents and moves no
    // other map.
    DeleteKeyboardMap(kScratchMapSlot);
    return result;
}

int RunKeyboardMapsDialog(DocumentView* view) {
    KeyboardMapsDialog dialog;
    // The store is read again from the file first, since loading can reset the current map, which
    // is then taken as the initial selection.
    LoadKeyboardMaps();
    dialog.document = view ? view->document : nullptr;
    dialog.selected = TheKeyboardMaps()->current;
    ProgramFacts* program = TheProgramFacts();
    int result = 0;
    if (CreateWithOwner(&dialog, program->frameWindow)) {
        result = dialog.DoModal();
        dialog.End();
        if (result)
            ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyCurrentKeyboardMap),
                          static_cast<uint32_t>(TheKeyboardMaps()->current));
        RefreshMenuBarButtons();
    }
    // Runs after a cancelled dialog too, as the store may already have been changed by its
    // buttons. The key table is rebuilt afterwards from the map that is then current.
    if (!SaveKeyboardMaps()) ShowErrorBox(program->frameWindow, kTextWriteFailed);
    RebuildAppKeyTable();
    ReloadMenus();
    return result;
}

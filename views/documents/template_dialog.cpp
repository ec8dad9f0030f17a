/*
 * Runs a modal dialog that shows the template folder as a tree and makes a new document from the
 * template chosen there. The tree is filled one folder at a time: the root when the dialog starts,
 * a subfolder when its item is opened. A change of selection reads the template's comment, and
 * that result decides the description shown and whether the default button is enabled. The
 * callback and the command share file-level buffers, so two such dialogs must not run at once.
 * Item paths are relative to treeBase, which FillTemplateRoot must set first.
 */
#include "views/documents/template_dialog.h"

#include <cstddef>

#include "base/files/file_search.h"
#include "base/memory/allocator.h"
#include "base/settings/default_extensions.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialogs.h"
#include "dialogs/template_folder.h"
#include "document/model/document_view.h"
#include "formatdialogs/formatdialogs.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/documents/document_frames.h"
#include "wince/api/user.h"

namespace {

// Static storage leaves the pointer null until SetFileTypeHooks runs, so it is tested before the
// call.
FileTypeHooks fileTypeHooks;

constexpr int kTreeId = 10;
constexpr int kDefaultButtonId = 12;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
// Indexes into the field table, not control numbers. NewFromTemplateCommand checks that the table
// reaches the highest of them.
constexpr int kNameRecord = 0;
constexpr int kDefaultRecord = 2;
constexpr int kDescriptionRecord = 3;
constexpr int kNotifySelectionChanged = 6;
// Leaves room for the search pattern in a kPathSize buffer: 248 characters, "*." and the
// terminator make 251 of 264, so 13 remain for the extension.
constexpr int kLongestFolder = 248;
constexpr int kPathSize = 264;
constexpr int kDescriptionSize = 260;
constexpr uint16_t kTemplateItem = kTreeOpenIcon | kTreeSelectedIcon;
constexpr uint16_t kFolderItem = kTemplateItem | kTreeExpandable;
constexpr uint32_t kFindAndSelectAlong = kTreePathExpand | kTreePathSetAlong;

// The dialog's state while it runs: the folder the tree starts from, the
// name chosen, and the description of the selected template.
char treeBase[kPathSize];
// A path relative to the template folder: the last used template on entry, the selected item after
// OK.
char chosenName[kPathSize];
char description[kDescriptionSize];
char noDescription[1];
int validSelected;

// A tree item template: the list copies the record and its text.
struct ItemTemplate {
    // The text is the tail of the list item, so the block is the part before it plus kPathSize
    // bytes. The alignment makes the cast in item() valid.
    alignas(ListItem) unsigned char block[offsetof(ListItem, text) + kPathSize];
    ListItem* item() { return reinterpret_cast<ListItem*>(block); }
};

ListItem* AddTreeItem(HWND dialog, int listId, ListItem* parent, ListItem* after, const char* name, uint16_t flags) {
    ItemTemplate entry = {};
    ListItem* item = entry.item();
    item->treeFlags = flags;
    item->parent = parent;
    item->link = after;
    // The block starts zeroed and its last byte is not written, so a name cut short still ends
    // properly.
    StrCopyN(item->text, name, kPathSize - 1);
    return reinterpret_cast<ListItem*>(
        SendItemMessage(dialog, listId, LBM_INSERTTREEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

ListItem* SelectedItem(HWND dialog) {
    return reinterpret_cast<ListItem*>(SendItemMessage(dialog, kTreeId, LBM_GETSELECTEDTREEITEM, 0, 0));
}

// The item's path below the template folder; empty for no item.
void ItemPath(const ListItem* item, char* path) {
    path[0] = 0;
    if (item != nullptr) GetTreeItemPath(item, "\\", path, kPathSize);
}

// The item must not be null; callers test that first.
bool IsFolderItem(const ListItem* item) { return (item->treeFlags & kTreeExpandable) != 0; }

// The description and the default button follow the selected item.
void FollowSelection(FieldRecord* table, HWND dialog) {
    ListItem* item = SelectedItem(dialog);
    validSelected = 0;
    if (item != nullptr && !IsFolderItem(item)) {
        char name[kPathSize], path[kPathSize * 2];
        ItemPath(item, name);
        FormatText(path, sizeof path, "%s%s", treeBase, name);
        // An unreadable comment counts as no template, which keeps the default button disabled.
        validSelected = name[0] != 0 && ReadTemplateComment(path, description);
    }
    FieldRecord& shown = table[kDescriptionRecord];
    FieldRecord& button = table[kDefaultRecord];
    shown.text = validSelected ? description : noDescription;
    if (validSelected)
        button.flags &= ~kFieldDisabled;
    else
        button.flags |= kFieldDisabled;
    shown.flags |= kFieldRefresh;
    button.flags |= kFieldRefresh;
}

void InitTree(HWND dialog) {
    // The hook is set before the path search below, because that search expands folders and their
    // entries come from the hook.
    SendItemMessage(dialog, kTreeId, LBM_SETEXPANDHOOK, 0, reinterpret_cast<LPARAM>(ExpandTemplateFolder));
    FillTemplateRoot(dialog, kTreeId);
    TreePathQuery query = {nullptr, chosenName, "\\"};
    auto* last = reinterpret_cast<ListItem*>(
        SendItemMessage(dialog, kTreeId, LBM_FINDTREEPATH, kFindAndSelectAlong, reinterpret_cast<LPARAM>(&query)));
    if (last != nullptr) SendItemMessage(dialog, kTreeId, LBM_SELECTTREEITEM, 0, reinterpret_cast<LPARAM>(last));
    // Sent by hand so that the description and the default button get their first state even when
    // the remembered template was not found.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kTreeId, kNotifySelectionChanged),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kTreeId)));
    FocusItem(dialog, kTreeId);
}

// OK on a folder opens or closes it; on anything else the dialog ends with
// the selected item's name.
int ConfirmChoice(FieldRecord* table, HWND dialog) {
    ListItem* item = SelectedItem(dialog);
    if (!validSelected && item != nullptr && IsFolderItem(item)) {
        // An open folder is sent 0 and closes, a closed one is sent 1 and opens. The answer 0
        // below keeps the dialog running.
        SendItemMessage(dialog, kTreeId, LBM_EXPANDITEM, (item->treeFlags & kTreeExpanded) ? 0 : 1,
                        reinterpret_cast<LPARAM>(item));
        return 0;
    }
    // With nothing selected the name becomes empty and the dialog still ends; the command then
    // passes on an empty path.
    ItemPath(item, chosenName);
    table[kNameRecord].text = chosenName;
    return 1;
}

void MakeSelectedTheDefault(HWND dialog) {
    if (validSelected) {
        char name[kPathSize];
        ItemPath(SelectedItem(dialog), name);
        SetLastTemplateName(name);
    }
    // The registration does not depend on the selection; only storing the name does.
    ProgramFolders* folders = TheProgramFolders();
    if (fileTypeHooks.registerFileTypes)
        fileTypeHooks.registerFileTypes(folders->programFolder, folders->programFileName, 1);
}

LRESULT TemplateDialogCallback(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM,
                               LPARAM) {
    if (message == kFieldsWritten) {
        InitTree(dialog);
        return 1;
    }
    if (message == kFieldPageMayEnd) return 1;
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kTreeId && code == kNotifySelectionChanged) {
        FollowSelection(table, dialog);
        return 1;
    }
    if (id == kOkId) return ConfirmChoice(table, dialog);
    if (id == kDefaultButtonId && code == kNotifyClicked) MakeSelectedTheDefault(dialog);
    return id == kCancelId ? 1 : 0;
}

}  // namespace

void SetFileTypeHooks(const FileTypeHooks& hooks) { fileTypeHooks = hooks; }

int FillTemplateTree(HWND dialog, int listId, ListItem* parent, const char* folder) {
    if (StrLen(folder) > kLongestFolder) return 0;
    char pattern[kPathSize], path[kPathSize * 2];
    FormatText(pattern, sizeof pattern, "%s*.%s", folder, TemplateExtension());
    // Each new item is linked after the last one added, which keeps the templates ahead of the
    // subfolders. A failed insertion leaves this unchanged, so the chain goes on from an item that
    // exists.
    ListItem* previous = nullptr;
    FindRecord found = {};
    for (int more = FindFirstMatch(pattern, &found, 0) == 0; more; more = FindNextMatch(&found) == 0) {
        // A folder may match the template pattern too; it is left to the second pass.
        if (found.attributes & kFindFolder) continue;
        FormatText(path, sizeof path, "%s%s", folder, found.name);
        // With no buffer the comment is only tested for, and files without a readable one are not
        // listed.
        if (!ReadTemplateComment(path, nullptr)) continue;
        if (ListItem* added = AddTreeItem(dialog, listId, parent, previous, found.name, kTemplateItem))
            previous = added;
    }
    EndFindMatch(&found);
    FormatText(pattern, sizeof pattern, "%s*.*", folder);
    for (int more = FindFirstMatch(pattern, &found, kFindFolder) == 0; more; more = FindNextMatch(&found) == 0) {
        // The folder search may also report plain files, so the attribute is checked again.
        // Listing "." or ".." would let the tree open itself without end.
        if (!(found.attributes & kFindFolder) || StrCmp(found.name, ".") == 0 || StrCmp(found.name, "..") == 0)
            continue;
        if (ListItem* added = AddTreeItem(dialog, listId, parent, previous, found.name, kFolderItem)) previous = added;
    }
    EndFindMatch(&found);
    return 1;
}

void FillTemplateRoot(HWND dialog, int listId) {
    StrCopyN(treeBase, TemplatesFolder(), kPathSize - 1);
    FillTemplateTree(dialog, listId, nullptr, treeBase);
}

int ExpandTemplateFolder(ControlHost* host, ControlCore*, ListItem* item) {
    char name[kPathSize], folder[kPathSize * 2];
    ItemPath(item, name);
    // An item "Letters" below the base "C:\T\" gives "C:\T\Letters\"; the final backslash is what
    // FillTemplateTree expects. New entries go to control kTreeId of the list's parent window, so
    // the hook suits a tree with that number.
    FormatText(folder, sizeof folder, "%s%s\\", treeBase, name);
    return FillTemplateTree(GetParent(host->window), kTreeId, item, folder);
}

int NewFromTemplateCommand(HWND window, Document* document, DocumentView* view) {
    GetLastTemplateName(chosenName, sizeof chosenName);
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogNewFromTemplate, &count);
    if (table == nullptr) return 0;
    int made = 0;
    // FollowSelection indexes the table up to the description record without a check of its own.
    if (count > kDescriptionRecord) {
        table[kNameRecord].text = chosenName;
        validSelected = 0;
        const int end = RunFieldDialog(instance, kDialogNewFromTemplate, DocumentDialogOwner(window),
                                       TemplateDialogCallback, table, count, 0);
        if (end > 0) {
            char path[kPathSize * 2] = "";
            // An empty name leaves the path empty instead of naming the folder itself.
            if (chosenName[0] != 0) FormatText(path, sizeof path, "%s%s", TemplatesFolder(), chosenName);
            made = NewDocumentFromTemplate(path, document, view, view == nullptr);
        }
    }
    // The texts set in the records are static buffers, so freeing the table leaves chosenName
    // usable.
    MemFree(table);
    return made;
}

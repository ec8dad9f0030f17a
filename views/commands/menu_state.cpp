// The state of menu items from the command table and the view, set when a
// pop-up opens.
#include "views/commands/menu_state.h"

#include "base/files/file_status.h"
#include "base/resources/resource_file.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/search/find_state.h"
#include "editing/undo/undo_commands.h"
#include "fields/fields.h"
#include "layout/painter/display_options.h"
#include "platform/windows/menu_layer.h"
#include "resources/resource_ids.h"
#include "views/commands/command_labels.h"
#include "views/commands/command_table.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "wince/api/user.h"

namespace {

constexpr int kUndoLabelSize = 80;
// This id is in a menu only between the insertion and the deletion in InitMenuPopup.
constexpr UINT kPlaceholderItem = 0xFFFE;

// The context menu prepared last and its pop-up, kept so that the next PrepareContextMenu can drop
// their item records.
HMENU contextMenu = nullptr;
HMENU contextPopup = nullptr;
// -1 until the file was looked for, then 1 if it is there and 0 if not.
int euroThesaurus = -1;

// Looks on the disk once and keeps the answer, so a file added while the program runs is not
// noticed. The folder must end in a separator, since the pattern adds none.
bool EuroThesaurusPresent() {
    if (euroThesaurus < 0) {
        char path[300];
        FormatText(path, sizeof path, "%seuro.thn", TheProgramFolders()->programFolder);
        FileStat stat{};
        euroThesaurus = StatFile(path, &stat) == 0 ? 1 : 0;
    }
    return euroThesaurus == 1;
}

// Passes a text number where SetLabelText passes a real string, so SetMenuItemLabel has to tell
// the two apart by value.
void SetLabel(HMENU menu, UINT command, uint32_t text) {
    SetMenuItemLabel(menu, command, reinterpret_cast<const char*>(static_cast<uintptr_t>(text)));
}

void SetLabelText(HMENU menu, UINT command, const char* text) { SetMenuItemLabel(menu, command, text); }

bool ZoomIs(const DocumentView* v, int mode) { return v->zoomMode == mode; }

// The page the header and footer items speak of: the cursor's in the main
// text, else the first one in sight.
int LabelPage(const DocumentView* view) {
    const Document* d = view->document;
    // The cursor's page record is used only if it lies within the main flow's pages: with 5 pages,
    // 0 to 4 pass, while -1 or 5 falls back to the first visible page.
    if (view->currentFlow == d->mainFlow && view->cursor.pageRecord >= 0 &&
        view->cursor.pageRecord < d->mainFlow->pageCount)
        return view->cursor.pageRecord;
    return FirstVisiblePage(view);
}

// The note number of the cursor's flow; -1 without a text tool or with objects selected.
int32_t CursorNoteNumber(const DocumentView* view) {
    if (!IsTextTool(view) || view->selectionKind == kSelectionObjects) return -1;
    return GetFlowNoteNumber(view->currentFlow);
}

// The item-specific part: labels and check marks; false when the item was removed.
bool UpdateItem(DocumentView* view, HMENU menu, int position, UINT id) {
    // Menus of the frame come without a view. The first switch copes with that, while the items
    // after it need a document.
    Document* d = view ? view->document : nullptr;
    switch (id) {
        case kCommandUndo:
        case kCommandRedo: {
            char text[kUndoLabelSize] = "";
            // Without a document the count is 0, which gives the same label as an empty undo or
            // redo list.
            int found =
                d ? (id == kCommandUndo ? GetUndoText(d, text, sizeof text) : GetRedoText(d, text, sizeof text)) : 0;
            if (found > 0)
                SetLabelText(menu, id, text);
            else
                SetLabel(menu, id, id == kCommandUndo ? kTextUndoNothing : kTextRedoNothing);
            return true;
        }
        case kCommandRefreshLists:
            // Locked strips cannot be rearranged: the item goes.
            if (!TheCommandBarRecord()->stripsLocked) return true;
            // After a deletion the next item has this position, which is why the caller must be
            // told with false.
            DeleteMenuItem(menu, position, MF_BYPOSITION);
            return false;
        case kCommandCut:
            // DeleteCommandLabel gives the number of the Copy text, and the Cut text is the number
            // after it; the two must stay neighbours in the resources.
            SetLabel(menu, id, static_cast<uint32_t>(DeleteCommandLabel(view) + 1));
            return true;
        case kCommandCopy:
            SetLabel(menu, id, static_cast<uint32_t>(DeleteCommandLabel(view)));
            return true;
        case kCommandPaste:
            SetLabel(menu, id, static_cast<uint32_t>(PasteCommandLabel(view)));
            return true;
        case kCommandFindAgain:
            SetLabel(menu, id,
                     TheFindState()->lastSearchKind == kSearchFromReplacePage ? kTextReplaceAgain : kTextFindAgain);
            return true;
        case kCommandCalculate:
            SetLabel(menu, id,
                     view && IsTextTool(view) && view->selectionKind == kSelectionCells ? kTextCalculateCells
                                                                                        : kTextCalculateSelection);
            return true;
        case kCommandGroup:
            SetLabel(menu, id, !view || SelectionIsNotOneGroup(view) ? kTextGroupObjects : kTextUngroupObjects);
            return true;
        case kCommandWordDictionary:
            if (EuroThesaurusPresent()) return true;
            DeleteMenuItem(menu, position, MF_BYPOSITION);
            return false;
        default:
            break;
    }
    // Without a view the remaining items keep the labels and check marks they have.
    if (!view || !d) return true;
    switch (id) {
        case kCommandHeader:
        case kCommandFooter: {
            const int header = id == kCommandHeader;
            const bool exists = FindHeaderFooterFlow(view, header, LabelPage(view)) != nullptr;
            SetLabel(menu, id,
                     header ? (exists ? kTextGoToHeader : kTextInsertHeader)
                            : (exists ? kTextGoToFooter : kTextInsertFooter));
            return true;
        }
        case kCommandFootnote:
            // Both 0 and -1 count as outside a note, so only a cursor inside a numbered note turns
            // the item into a deletion.
            SetLabel(menu, id, CursorNoteNumber(view) >= 1 ? kTextDeleteFootnote : kTextInsertFootnote);
            return true;
        case kCommandGoToFootnote:
            SetLabel(menu, id, CursorNoteNumber(view) >= 1 ? kTextGoToFootnoteMark : kTextGoToFootnote);
            return true;
        default:
            break;
    }
    // Stays -1 for commands without a check mark, so that their items are not touched below.
    int checked = -1;
    switch (id) {
        case kCommandPageLayout:
        case kCommandHeaderAndFooter:
        case kCommandDraft:
        case kCommandOutline:
            // Needs the four ids to follow each other in the order of the document kinds: the id
            // two above kCommandPageLayout is checked when the kind is 2.
            checked = d->kind == static_cast<int32_t>(id - kCommandPageLayout);
            break;
        case kCommandZoom100:
            checked = ZoomIs(view, 0) && view->zoom == kZoomActualSize;
            break;
        case kCommandZoom:
            // The opposite of the 100% test within zoom mode 0, so exactly one of the two items is
            // checked in that mode and neither in another.
            checked = ZoomIs(view, 0) && view->zoom != kZoomActualSize;
            break;
        case kCommandWholePage:
            checked = ZoomIs(view, 1);
            break;
        case kCommandPageWidth:
            checked = ZoomIs(view, 2);
            break;
        case kCommandRuler:
            checked = view->rulerWindow != nullptr;
            break;
        case kCommandFormattingMarks:
            checked = (TheDisplayOptions()->viewOptions & kViewAllMarks) != 0;
            break;
        case kCommandSnapToGrid:
            checked = d->fileSettings.snapToGrid != 0;
            break;
        case kCommandSnapToGuides:
            checked = (d->fileSettings.snapOptions & kSnapToGuides) != 0;
            break;
        case kCommandFormMode:
            checked = (d->options & kDocFormMode) != 0;
            break;
        case kCommandTextOrObjectTool:
            checked = !IsTextTool(view);
            break;
        default:
            break;
    }
    if (checked >= 0) CheckMenuCommand(menu, id, checked);
    return true;
}

}  // namespace

void EnableMenuCommand(HMENU menu, UINT command, int enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void CheckMenuCommand(HMENU menu, UINT command, int checked) {
    CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Goes through the menu and its submenus, setting labels, check marks and availability. The result
// counts the items left at this level, separators and submenus included, but not the items inside
// submenus.
int UpdateMenuState(DocumentView* view, HMENU menu, int menuIndex, int single) {
    int count = CountMenuItems(menu);
    const bool ownerDrawn = OwnerDrawnMenus();
    int processed = 0;
    for (int position = 0; position < count; position++) {
        const int id = GetMenuItemIdAt(menu, position);
        // An id of -1 marks a submenu, which is updated by a call of its own. An id of 0 and the
        // two column break ids skip the command lookup.
        if (id == -1) {
            if (HMENU sub = GetMenuSideData(menu, position)) UpdateMenuState(view, sub, menuIndex, count == 1);
        } else if (id != 0 && id != static_cast<int>(kColumnBreakItem) && id != static_cast<int>(kColumnBreakPartner)) {
            const UINT command = static_cast<UINT>(id);
            if (!UpdateItem(view, menu, position, command)) {
                // Steps back so that the loop visits the item that moved up. If position 3 of 8 is
                // removed, position goes to 2 and then to 3 again, with 7 items left.
                count--;
                position--;
                continue;
            }
            // Must follow UpdateItem, which may replace the whole label and with it the shortcut
            // text.
            if (!ownerDrawn) ShowShortcutInMenuLabel(menu, command);
            // An id that the command table lacks comes back as 1, so its item stays enabled.
            EnableMenuCommand(menu, command, IsCommandIdEnabled(view, static_cast<uint16_t>(command)));
        }
        // Comes last, when label and state are settled, and is done for separators and submenus
        // too.
        if (ownerDrawn) PrepareOwnerDrawItem(menu, static_cast<UINT>(id), position);
        processed++;
    }
    (void)single;
    return processed;
}

void InitMenuPopup(DocumentView* view, HMENU menu, int menuIndex) {
    // With no view left in the list, the view remembered from the last strip command must not be
    // used again.
    if (!view && !ViewListHead()) SetStripCommandView(nullptr);
    // Inserting and deleting an item makes the menu be laid out anew.
    InsertMenuItemText(menu, 0, MF_BYPOSITION | MF_OWNERDRAW, kPlaceholderItem, nullptr);
    DeleteMenuItem(menu, 0, MF_BYPOSITION);
    // Other index values leave the items alone; context menus, which use -1, call UpdateMenuState
    // directly.
    if (menuIndex >= 0 && menuIndex <= 9) UpdateMenuState(view, menu, menuIndex, 1);
}

void InitFrameMenuPopup(HMENU menu, int menuIndex) {
    if (menuIndex >= 0 && menuIndex <= 9) UpdateMenuState(nullptr, menu, menuIndex, 1);
}

HMENU PrepareContextMenu(DocumentView* view, HMENU menu) {
    // The old records go before the new menu is gone through. Done later, this could drop fresh
    // records if the new menu had been given the same handle value.
    if (contextMenu) RemoveMenuItemRecords(contextMenu, -2, 0);
    if (contextPopup) RemoveMenuItemRecords(contextPopup, -2, 0);
    UpdateMenuState(view, menu, -1, 1);
    contextMenu = menu;
    // The loaded menu is only a holder: its first item must be a submenu, and that is the pop-up
    // to track. NULL here makes BuildContextMenu give up and destroy the menu.
    contextPopup = GetMenuSideData(menu, 0);
    return contextPopup;
}

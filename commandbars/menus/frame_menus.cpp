/*
 * Switches the main frame between menus, key tables and control strips, and rebuilds the menus
 * when their labels have to change. The current choice lives in the shared command bar record,
 * while the frame window and the resource instance come from the program facts. A menu handle can
 * be held in several places at once: the bar record, the new-document defaults, the open documents
 * and the frame itself. Replacing a menu therefore means updating these holders first and
 * destroying the old handle last.
 */
#include "commandbars/menus/frame_menus.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/menus/menu_labels.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_records.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/new_document_defaults.h"
#include "document/model/view_list.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {
// The context mask of the strips last chosen.
int savedStripContext = 0x100;
}  // namespace

const KeyTable* SetAcceleratorTable(KeyTable* keyTable) {
    CommandBarRecord* bars = TheCommandBarRecord();
    bars->activeKeyTable = keyTable != nullptr ? keyTable : TheNewDocumentDefaults()->defaultKeyTable;
    return SetLoopKeyTable(bars->activeKeyTable);
}

void SetFrameMenu(HMENU menu, int, int state) {
    CommandBarRecord* bars = TheCommandBarRecord();
    HMENU next = menu != nullptr ? menu : bars->mainMenu;
    // SetMenu is called only when the menu really changes; the state below is stored in either
    // case.
    if (next != nullptr && next != bars->currentMenu) {
        bars->currentMenu = next;
        SetMenu(TheProgramFacts()->frameWindow, next);
    }
    bars->menuState = state & 0xFFFF;
}

void ShowContextStrips(int context, int flags) {
    ProgramFacts* program = TheProgramFacts();
    // Contexts other than 0 and 1 keep this saved mask and ignore flags. Only the low 16 bits of
    // context count: context 1 with flags 4 gives 0x204, and a later context 2 applies 0x204
    // again.
    int mask = savedStripContext;
    if ((context & 0xFFFF) == 0)
        mask = flags | 0x100;
    else if ((context & 0xFFFF) == 1)
        mask = flags | 0x200;
    savedStripContext = mask;
    TheCommandBarRecord()->stripContext = mask;
    if (ApplyStripContext(mask) && program->frameWindow != nullptr)
        SendMessageW(program->frameWindow, kFrameLayout, 0, 0);
}

void SetCloseWithDocument(int value) { TheProgramFacts()->closeWithDocument = value; }

void ReloadMenus() {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    NewDocumentDefaults* defaults = TheNewDocumentDefaults();
    // The item records are marked first, so that labels and shortcuts are read again instead of
    // being reused from before the reload.
    InvalidateMenuItemRecords();
    if (bars->mainMenu != nullptr) {
        HMENU old = bars->mainMenu;
        bars->mainMenu = LoadMenuResource(program->instance, kMenuMain);
        // The frame gets the new menu before the old one is destroyed, so it never shows a dead
        // handle. If another menu is current, the frame is left alone.
        if (bars->currentMenu == old) {
            bars->currentMenu = bars->mainMenu;
            if (program->frameWindow != nullptr) SetMenu(program->frameWindow, bars->mainMenu);
        }
        DestroyMenuWithData(old);
    }
    if (defaults->documentMenuBar != nullptr) {
        HMENU old = defaults->documentMenuBar;
        defaults->documentMenuBar = LoadMenuResource(program->instance, kMenuDocument);
        defaults->documentMenuBarSubmenu = GetMenuSideData(defaults->documentMenuBar, 8);
        // Open documents hold their own copy of the shared handle. Those that still use the old
        // bar are moved to the new one; a document with a different menu bar keeps it.
        for (DocumentView* view = ViewListHead(); view != nullptr; view = view->nextView) {
            if (view->document == nullptr || view->document->menuBar != old) continue;
            view->document->menuBar = defaults->documentMenuBar;
            view->document->menuBarSubmenu = defaults->documentMenuBarSubmenu;
        }
        if (bars->currentMenu == old) {
            bars->currentMenu = defaults->documentMenuBar;
            if (program->frameWindow != nullptr) SetMenu(program->frameWindow, defaults->documentMenuBar);
        }
        DestroyMenuWithData(old);
    }
}

void RefreshMenuBarButtons() {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        if (StripOf(record) != nullptr) UpdateMenuBarLabels(record);
        // Unlocking happens for each record locked above, including those that hold no strip.
        UnlockStripRecord(record);
    }
}

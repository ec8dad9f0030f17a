#include "commandbars/menus/frame_menus.h"

#include "commandbars/strips/strip_docking.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/message_loop.h"
#include "shell/shell.h"
#include "wince/api/user.h"

namespace {
// The context mask of the strips last chosen.
int savedStripContext = 0x100;
}  // namespace

const KeyTable* SetAcceleratorTable(KeyTable* keyTable) {
    AppRecord* app = TheAppRecord();
    app->activeKeyTable = keyTable != nullptr ? keyTable : app->defaultKeyTable;
    return SetLoopKeyTable(app->activeKeyTable);
}

void SetFrameMenu(HMENU menu, int, int state) {
    AppRecord* app = TheAppRecord();
    HMENU next = menu != nullptr ? menu : app->mainMenu;
    if (next != nullptr && next != app->currentMenu) {
        app->currentMenu = next;
        SetMenu(app->frameWindow, next);
    }
    app->menuState = state & 0xFFFF;
}

void ShowContextStrips(int context, int flags) {
    AppRecord* app = TheAppRecord();
    int mask = savedStripContext;
    if ((context & 0xFFFF) == 0)
        mask = flags | 0x100;
    else if ((context & 0xFFFF) == 1)
        mask = flags | 0x200;
    savedStripContext = mask;
    app->stripContext = mask;
    if (ApplyStripContext(mask) && app->frameWindow != nullptr) SendMessageW(app->frameWindow, kFrameLayout, 0, 0);
}

void SetCloseWithDocument(int value) { TheAppRecord()->closeWithDocument = value; }

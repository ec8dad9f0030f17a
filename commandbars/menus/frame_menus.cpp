#include "commandbars/menus/frame_menus.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_docking.h"
#include "document/model/new_document_defaults.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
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
    if (next != nullptr && next != bars->currentMenu) {
        bars->currentMenu = next;
        SetMenu(TheProgramFacts()->frameWindow, next);
    }
    bars->menuState = state & 0xFFFF;
}

void ShowContextStrips(int context, int flags) {
    ProgramFacts* program = TheProgramFacts();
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

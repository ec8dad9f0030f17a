// Strip buttons follow the command states after every command and every
// change of the selection.
#include "views/commands/toolbar_state.h"

#include "commandbars/commandbars.h"
#include "document/model/document_view.h"
#include "views/commands/command_table.h"
#include "views/cursor/selection.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kItemEnable = 10;  // strip item message: enable (wParam 1) or disable
constexpr uint16_t kSelectionCommands[] = {5701, 5702, 5705, 6112};

}  // namespace

void UpdateToolbarStates(DocumentView* view) {
    if (view && (IsViewHosted(view) || !view->active)) return;
    SetStripItemStates(view, IsCommandIdEnabled);
}

void UpdateSelectionButtons(DocumentView* view) {
    // While the pen is held the view has the capture; the buttons follow
    // when it is released.
    if (!view || (view->window && GetCapture() == view->window)) return;
    const WPARAM anything = view->selectionKind != kSelectionCaret ? 1 : 0;
    for (uint16_t command : kSelectionCommands) BroadcastToStrips(command, kItemEnable, anything, 0);
}

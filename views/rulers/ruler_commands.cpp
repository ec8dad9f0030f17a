// The commands of the rulers: showing them and the kind of tab stop a click adds.
#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/painter/display_options.h"
#include "views/option_saving.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/vertical_ruler.h"

namespace {

constexpr int32_t kShow = 5;

// Flips an option bit, saves the options; the new state.
bool ToggleOption(uint32_t bit) {
    uint32_t& options = TheDisplayOptions()->viewOptions;
    options ^= bit;
    SaveOptions();
    return (options & bit) != 0;
}

}  // namespace

int ToggleHorizontalRulerCommand(DocumentView*) {
    const int32_t show = ToggleOption(kViewHorizontalRuler) ? kShow : 0;
    for (DocumentView* v = ViewListHead(); v; v = v->nextView)
        if (v->document && v->document->kind != kDocumentOutline) SetRulerProperty(v->rulerWindow, kRulerShow, show, 0);
    return 1;
}

int ToggleVerticalRulerCommand(DocumentView*) {
    const int32_t show = ToggleOption(kViewVerticalRuler) ? kShow : 0;
    for (DocumentView* v = ViewListHead(); v; v = v->nextView)
        if (v->document && v->document->kind <= kDocumentHeaderFooterView)
            SetVerticalRulerProperty(v->verticalRulerWindow, kRulerShow, show, 0);
    return 1;
}

int SetTabKindCommand(DocumentView* view, int kind) {
    if (kind < 0 || kind > 3) return 0;
    if (view) SetRulerProperty(view->rulerWindow, kRulerTabKind, kind, 0);
    BroadcastToStrips(kTabKindCommand, kStripCheckMessage, static_cast<WPARAM>(kind + 1), 0);
    return 1;
}

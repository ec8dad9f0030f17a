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

// The same values as SW_SHOW, and 0 as SW_HIDE.
constexpr int32_t kShow = 5;

// Flips an option bit and saves the options.
void ToggleOption(uint32_t bit) {
    TheDisplayOptions()->viewOptions ^= bit;
    SaveOptions();
}

}  // namespace

// Reads the saved option bits and applies them to every view with a document. Outline documents
// are left out for the horizontal ruler, and kinds above kDocumentHeaderFooterView for the
// vertical one.
void ShowRulersByOptions(int horizontal) {
    const uint32_t options = TheDisplayOptions()->viewOptions;
    for (DocumentView* v = ViewListHead(); v; v = v->nextView) {
        if (!v->document) continue;
        if (horizontal && v->document->kind != kDocumentOutline)
            SetRulerProperty(v->rulerWindow, kRulerShow, (options & kViewHorizontalRuler) ? kShow : 0, 0);
        if (!horizontal && v->document->kind <= kDocumentHeaderFooterView)
            SetVerticalRulerProperty(v->verticalRulerWindow, kRulerShow, (options & kViewVerticalRuler) ? kShow : 0, 0);
    }
}

int ToggleHorizontalRulerCommand(DocumentView*) {
    // The bit must be flipped first, since ShowRulersByOptions reads it back.
    ToggleOption(kViewHorizontalRuler);
    ShowRulersByOptions(1);
    return 1;
}

int ToggleVerticalRulerCommand(DocumentView*) {
    ToggleOption(kViewVerticalRuler);
    ShowRulersByOptions(0);
    return 1;
}

int SetTabKindCommand(DocumentView* view, int kind) {
    // A kind outside 0 to 3 changes nothing and returns 0.
    if (kind < 0 || kind > 3) return 0;
    // The kind is stored only in this view's ruler, for its next new tab stop, whereas the
    // broadcast updates the buttons even without a view.
    if (view) SetRulerProperty(view->rulerWindow, kRulerTabKind, kind, 0);
    BroadcastToStrips(kTabKindCommand, kStripCheckMessage, static_cast<WPARAM>(kind + 1), 0);
    return 1;
}

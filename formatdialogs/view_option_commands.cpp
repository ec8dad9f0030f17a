/*
 * Flips a display option, saves it and shows its state on the strips, then walks the list of views
 * to lay out or repaint each one.
 */
#include "formatdialogs/view_option_commands.h"

#include "commandbars/strips/strip_list.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/display_options.h"
#include "views/option_saving.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kStripSetCheck = 1271;

// The bit is flipped before the strips and views are told, so that they get the new state: a set
// bit sends 1, a cleared one 0.
int ToggleViewOption(uint16_t command, uint32_t bit, int refresh) {
    uint32_t& options = TheDisplayOptions()->viewOptions;
    options ^= bit;
    SaveOptions();
    BroadcastToStrips(command, kStripSetCheck, (options & bit) != 0 ? 1 : 0, 0);
    RefreshAllViews(refresh);
    return 1;
}

}  // namespace

// Views without a document are skipped. Layout is asked for once per view, so a document with two
// views is handed over twice; repainting needs a window.
void RefreshAllViews(int kind) {
    for (DocumentView* view = ViewListHead(); view; view = view->nextView) {
        Document* document = view->document;
        if (!document) continue;
        if (kind == 2 || (kind == 1 && (document->options & kDocHasHiddenText)))
            ReformatDocument(document, view);
        else if (view->window)
            InvalidateRect(view->window, nullptr, TRUE);
    }
}

int ToggleFormattingMarksCommand(DocumentView*) { return ToggleViewOption(5816, kViewAllMarks, 1); }

int ToggleGuidesCommand(DocumentView*) { return ToggleViewOption(5825, kViewHideGuides, 2); }

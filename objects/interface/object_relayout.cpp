/*
 * Lays an object out again after a change and has the text around it follow. ReformatObject moves
 * the object to another page if asked, refits its content by kind and calls RelayoutAroundObject,
 * which invalidates the main text from the object's page on and queues formatting. Text frames
 * that follow other objects are invalidated along with it.
 */
#include "objects/interface/object_relayout.h"

#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/format_queue.h"
#include "objects/layout/frame_text_area.h"
#include "objects/layout/object_kinds.h"
#include "objects/layout/picture_rotation.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "pictures/pictures.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_state.h"

namespace {

constexpr uint32_t kTextAroundOrInline = kObjectWrapMask | kObjectInline;

// The first page of the run of pages that share the page's section.
int32_t FirstPageOfSectionRun(const Document* document, int32_t page) {
    while (page > 0 && document->pages[page - 1].section == document->pages[page].section) --page;
    // With sections 1, 1, 2, 2, 2 on pages 0 to 4, page 4 walks back to page 2.
    return page;
}

int ReformatByKind(Document* document, DocObject* object, int32_t newPage, bool relayoutText) {
    DocumentView* view = document->firstView;
    switch (object->kind) {
        case kObjectTextFrame: {
            auto* frame = static_cast<TextFrameObject*>(object);
            const int result = ReformatFrameText(frame, relayoutText);
            // The caret is placed only after the frame's text has been laid out, since its
            // position depends on that layout.
            if (view && frame->flow && view->currentFlow == frame->flow) PlaceCaret(view);
            if (view) RequestParaFormatSync(view);
            return result;
        }
        case kObjectTable: {
            const int result = FitTableObject(document, object, newPage >= 0 ? newPage : object->page);
            if (view) RequestParaFormatSync(view);
            return result;
        }
        case kObjectPicture:
            if (relayoutText) UpdatePictureRotation(document, static_cast<PictureObject*>(object));
            return 1;
        case kObjectOle:
            return UpdateOleContentSize(document, static_cast<OleObject*>(object));
        case kObjectCheckBox:
        case kObjectDropDown:
            // ReformatObject hands this 0 to its caller but still carries out the relayout and
            // invalidation that were asked for.
            return 0;
        default:
            // Group members moved with the group; lines, shapes and rules
            // have nothing of their own to lay out.
            return 1;
    }
}

}  // namespace

int ReformatObject(Document* document, DocObject* object, int32_t newPage, bool relayoutText, bool invalidate,
                   bool redraw) {
    object->listPosition |= kObjectChangedMark;
    if (newPage >= 0 && newPage != object->page) {
        // RelayoutAroundObject works from object->page, so the page being left must be handled
        // before the move; the call after ReformatByKind then covers the new page. If the move
        // fails, the changed mark stays set and the content is not refitted.
        if (invalidate) RelayoutAroundObject(document, object, true);
        if (!MoveObjectToPage(document, object, newPage)) return 0;
    }
    const int result = ReformatByKind(document, object, newPage, relayoutText);
    if (invalidate) RelayoutAroundObject(document, object, true);
    if (invalidate || redraw) InvalidateObject(document, object);
    return result;
}

// force skips only the test of the wrap and inline flags; an object without a valid page in the
// main flow still gives 0.
int RelayoutAroundObject(Document* document, DocObject* object, bool force) {
    if (!force && !(object->flags & kTextAroundOrInline)) return 0;
    TextFlow* main = document->mainFlow;
    if (object->page < 0 || !main || !document->pages || object->page >= main->pageCount) return 0;
    int32_t page = object->page;
    // The text is invalidated from the first page of the section run for such an object, not just
    // from the page it is stored on.
    if (object->flags & kObjectPageObject) page = FirstPageOfSectionRun(document, page);
    TextPosition at = main->pageRecords[page].firstPosition;
    if (at.paragraph) {
        // The row before the page may take words back from it.
        MoveRowUp(main, &at, 0, 1);
        InvalidateFlowLayout(main, &at, kInvalidateKeepViews);
    }
    // Other frames are affected only when text wraps around the object; an inline one changes just
    // the flow it stands in.
    if (object->flags & kObjectWrapMask) {
        RelayoutPageFrames(document, &document->pages[object->page]);
        if (object->flags & kObjectPageObject)
            RelayoutPageFrames(document, GetSectionPageObjectList(document, object->page, 0));
    }
    QueueDocumentFormatting(document);
    return 1;
}

void RelayoutPageFrames(Document*, PageObjectList* list) {
    if (!list) return;
    for (DocObject* object = list->objects; object; object = object->next) {
        if (object->kind != kObjectTextFrame || !(object->flags & kFrameFollowsObjects)) continue;
        if (TextFlow* flow = static_cast<TextFrameObject*>(object)->flow) InvalidateFlowLayout(flow, nullptr, 0);
    }
}

// The content is what margins and distances leave: width 2400 with margins of 100 and distances of
// 50 on both sides gives 2400 - 200 - 100 = 2100. If either result is 0 or less, both old inner
// sizes are kept, and 1 is returned all the same.
int UpdateOleContentSize(Document*, OleObject* ole) {
    const int32_t width = ole->width - ole->margins[0] - ole->margins[2] - ole->distances[0] - ole->distances[2];
    const int32_t height = ole->height - ole->margins[1] - ole->margins[3] - ole->distances[1] - ole->distances[3];
    if (width <= 0 || height <= 0) return 1;
    ole->innerWidth = width;
    ole->innerHeight = height;
    return 1;
}

#include "objects/interface/pen_tools/picture_tool.h"

#include <algorithm>
#include <cstdint>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_objects.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/picture_objects.h"
#include "pictures/pictures.h"
#include "platform/windows/help.h"

namespace {

// A picture tool's press without a drag (units each way at most).
constexpr int32_t kPictureClick = 4;
constexpr int32_t kPictureFrameMargin = 120;
constexpr int32_t kHelpTopicPictureTool = 6020;

const PageRecord* MainPageRecord(Document* document, int page) {
    const TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords || !document->pages || page < 0 || page >= main->pageCount) return nullptr;
    return &main->pageRecords[page];
}

}  // namespace

int InsertPictureByTool(Document* document, DocumentView* view) {
    const DraggedFrame* band = TheDraggedFrame();
    const int page = band->page;
    const PageRecord* pageRecord = MainPageRecord(document, page);
    if (!pageRecord) return 0;
    int32_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    // A click offers the room up to the text area's right and bottom edge, and
    // a picture that fits there keeps its own size.
    const bool clicked = rect[2] - rect[0] <= kPictureClick || rect[3] - rect[1] <= kPictureClick;
    if (clicked) {
        rect[2] = std::max(rect[0] + 1, static_cast<int32_t>(pageRecord->rect[2]));
        rect[3] = std::max(rect[1] + 1, static_cast<int32_t>(pageRecord->rect[3]));
    }
    const int32_t topic = SetHelpTopic(kHelpTopicPictureTool);
    PictureObject* object = ChoosePictureAndCreate(document, view->window, rect, page, kPictureFrameMargin, clicked);
    SetHelpTopic(topic);
    if (!object) return 0;
    if (!LinkOnTopOfPage(document, object, page)) {
        // A picture that is on no page is not left on the object list.
        DestroyObject(document, object);
        return 0;
    }
    SelectNewObject(document, view, object, page);
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    return 1;
}

/*
 * Turns a bitmap on the system clipboard into the one object that the program's clipboard holds.
 * The bitmap goes into a temporary picture file, a picture object is created around that file to
 * fit the page area in view, and the object is then taken off the document and stored in the
 * internal clipboard. The old content is given up only once the new object exists, so a failed
 * import leaves it as it was.
 */
#include "editing/clipboard/clipboard_pictures.h"

#include "base/files/file_operations.h"
#include "base/resources/message_reports.h"
#include "base/system/clipboard_streams.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/objects/object_list.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_objects.h"
#include "pictures/pictures.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Errors of the import, shown as message kTextClipboardPictureError + error.
constexpr int kPictureUnreadable = 1;
constexpr int kPictureNotSaved = 2;
// Error 1 thus gives kTextClipboardPictureUnreadable itself and error 2 the text number after it.
constexpr uint32_t kTextClipboardPictureError = kTextClipboardPictureUnreadable - kPictureUnreadable;

// The page's text area ends this far inside the block's right and bottom edges.
constexpr int32_t kPictureAreaEdge = 240;
constexpr int32_t kPictureInnerMargin = 120;
constexpr uint32_t kFromSystemClipboard = kPictureEmbedded | kPictureStoreCompressed;

// The text area of the page in view at the clipboard's place: x, y, width, height.
void PictureArea(Document* document, DocumentView* view, int32_t area[4]) {
    const InternalClipboard* held = TheInternalClipboard();
    // A place above the top of the view counts as row 0.
    const int32_t page = PageAtViewY(view, held->boxOffset[1] > 0 ? held->boxOffset[1] : 0);
    const PageRecord* block = PageTextBlock(document, page);
    // Left, top, right and bottom; these stand when the page has no text block.
    int32_t edges[4] = {0, 0, 12000, 16000};
    if (block) {
        for (int i = 0; i < 4; ++i) edges[i] = block->rect[i];
        edges[2] -= kPictureAreaEdge;
        edges[3] -= kPictureAreaEdge;
        if (view->tool >= 1 && view->tool <= 5) {
            edges[0] += block->insets[0];
            edges[1] += block->insets[1];
            edges[2] -= block->insets[2];
            edges[3] -= block->insets[3];
        }
    }
    area[0] = edges[0];
    area[1] = edges[1];
    // A left edge of 1000 and a block right edge of 10000 give 9760 - 1000 = 8760 without insets;
    // edges that meet or cross give 1.
    area[2] = edges[2] > edges[0] ? edges[2] - edges[0] : 1;
    area[3] = edges[3] > edges[1] ? edges[3] - edges[1] : 1;
}

}  // namespace

int ImportClipboardPicture(Document* document, DocumentView* view, uint32_t format) {
    if (!OpenClipboardForApp()) return 0;
    PictureRef picture{};
    picture.kind = kPictureKindFile;
    // The picture object takes over this reference's use of the file.
    picture.flags = kPictureOwnTempFile;
    // Stands as the error when no temporary name can be made.
    int error = kPictureNotSaved;
    if (MakePictureTempName(picture.path)) {
        const int pasted = PasteClipboardPicture(&picture, format);
        error = pasted == 0 ? 0 : pasted == kPasteNotWritten ? kPictureNotSaved : kPictureUnreadable;
    }
    CloseClipboardForApp();
    int32_t area[4];
    // The area depends on the held boxOffset, so it is worked out before ClearInternalClipboard
    // runs.
    PictureArea(document, view, area);
    PictureObject* object = error ? nullptr : CreatePictureObject(document, &picture, area, -1, kPictureInnerMargin, 1);
    if (!object) {
        // An uncounted file (the table could not grow) is deleted here.
        if (picture.flags & kPictureOwnTempFile)
            ReleasePictureFile(&picture);
        else if (picture.path[0])
            DeleteFileByName(picture.path);
        // A creation that failed after a good read has no error of its own and is told as not
        // saved.
        ReportError(TheProgramFacts()->frameWindow, kTextClipboardPictureError + (error ? error : kPictureNotSaved));
        return 0;
    }
    RemoveObject(document, object);
    ClearInternalClipboard();
    InternalClipboard* held = TheInternalClipboard();
    held->kind = kClipboardObject;
    held->source = document;
    held->data = object;
    held->count = 1;
    object->flags |= kFromSystemClipboard;
    held->box[0] = object->x;
    held->box[1] = object->y;
    held->box[2] = object->x + object->width;
    held->box[3] = object->y + object->height;
    return 1;
}

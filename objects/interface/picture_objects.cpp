/*
 * Makes a picture object from a file the user chooses, fitted into a given rectangle, and can
 * anchor it in the text at the cursor. ChoosePictureAndCreate asks for the file, copies it from
 * removable media, reads its size, fits it and creates the object, which then takes over the
 * temporary copy; a failure before that deletes the copy. InsertPictureAtCursor uses it when it is
 * given no object. The store and copy choices are kept in the shared option values for the next
 * picture.
 */
#include "objects/interface/picture_objects.h"

#include "base/files/file_operations.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/option_values.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/formatter_state.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/editing/picture_copies.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/object_dialog_hooks.h"
#include "pictures/pictures.h"
#include "platform/drawing/screen_metrics.h"
#include "platform/windows/help.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kUnitsPerInch = 1200;
constexpr int32_t kDefaultPixelsPerInch = 96;
constexpr int32_t kUndoTypeInlinePicture = 48;
constexpr int32_t kHelpTopicInsertPicture = 6019;
constexpr uint16_t kSecondColourIndex = 7;
// The last drive letter of removable media.
constexpr unsigned char kLastRemovableDrive = 'B';

// The resolution is used as a divisor, so zero or a negative value is replaced.
int32_t PixelsPerInch(int32_t ppi) { return ppi > 0 ? ppi : kDefaultPixelsPerInch; }

// A temporary copy that no object took over.
void DropLocalCopy(PictureRef* picture, int copied) {
    // Without a copy the path is the user's own file, which must not be deleted.
    if (copied) DeleteFileByName(picture->path);
}

}  // namespace

void FitPictureRectangle(const PictureRef* picture, int keepSize, int32_t rect[4]) {
    // A picture of unknown size leaves the rectangle unchanged and would otherwise cause a
    // division by zero.
    if (picture->pixelWidth <= 0 || picture->pixelHeight <= 0) return;
    const int32_t ppiX = PixelsPerInch(TheScreenMetrics().pixelsPerInchX);
    const int32_t ppiY = PixelsPerInch(TheScreenMetrics().pixelsPerInchY);
    // The fitting is done in screen pixels: at 96 pixels per inch, 2400 units are 192 pixels.
    int32_t width = MulDivRound(rect[2] - rect[0], ppiX, kUnitsPerInch);
    int32_t height = MulDivRound(rect[3] - rect[1], ppiY, kUnitsPerInch);
    if (keepSize && width >= picture->pixelWidth && height >= picture->pixelHeight) {
        width = picture->pixelWidth;
        height = picture->pixelHeight;
    } else {
        const int32_t fitted = MulDivRound(width, picture->pixelHeight, picture->pixelWidth);
        // The full width is tried first, and the height decides when the result is too high. At 96
        // pixels per inch in 2400 by 1200 units, a 100 by 100 picture would need 2400 units of
        // height, so it becomes 1200 by 1200; a 400 by 100 one becomes 2400 by 600.
        if (rect[3] - rect[1] < MulDivRound(fitted, kUnitsPerInch, ppiY))
            width = MulDivRound(height, picture->pixelWidth, picture->pixelHeight);
        else
            height = fitted;
    }
    rect[2] = rect[0] + MulDivRound(width, kUnitsPerInch, ppiX);
    rect[3] = rect[1] + MulDivRound(height, kUnitsPerInch, ppiY);
}

int MakeLocalPictureCopy(PictureRef* picture, int* copied) {
    *copied = 0;
    // Only the first character counts: A (65) is copied, while C (67) or a leading backslash (92)
    // is used in place. The cast keeps characters above 127 from turning negative and passing as
    // low letters.
    if (static_cast<unsigned char>(picture->path[0]) > kLastRemovableDrive) return 1;
    const int error = CopyPictureToTemp(picture->path, 0, 0);
    if (error) {
        ShowErrorBox(GetActiveWindow(), static_cast<uint32_t>(error));
        return 0;
    }
    *copied = 1;
    return 1;
}

PictureObject* ChoosePictureAndCreate(Document* document, HWND owner, const int32_t rect[4], int32_t page,
                                      int32_t outerMargin, int keepSize) {
    uint16_t& options = TheOptionValues()->objectOptions;
    int store = (options & kPictureOptionStore) ? 1 : 0;
    int copy = !store && (options & kPictureOptionCopyToFolder) ? kPictureCopyOn : kPictureCopyOff;
    // A document path without a backslash names no folder to copy the picture into.
    if (!StrFindChar(document->path, '\\')) copy = kPictureCopyUnavailable;
    PictureRef picture{};
    picture.kind = kPictureKindFile;
    if (!ChoosePictureFile(owner, picture.path, &store, &copy, document->path, nullptr, 1)) return nullptr;
    // Cancelling has returned by now and keeps the old choices. Both bits are cleared first so
    // that at most one is set, and the choice stays even if the picture then fails to load.
    options &= static_cast<uint16_t>(~(kPictureOptionStore | kPictureOptionCopyToFolder));
    if (store)
        options |= kPictureOptionStore;
    else if (copy == kPictureCopyOn)
        options |= kPictureOptionCopyToFolder;

    int copied = 0;
    if (!MakeLocalPictureCopy(&picture, &copied)) return nullptr;
    if (!IsUsablePictureFile(picture.path, 0) || LoadPictureData(nullptr, &picture) != kPictureHeaderRead ||
        picture.pixelWidth <= 0 || picture.pixelHeight <= 0) {
        if (owner) ShowErrorBox(owner, kTextPictureNotLoaded);
        DropLocalCopy(&picture, copied);
        return nullptr;
    }
    int32_t fitted[4] = {rect[0], rect[1], rect[2], rect[3]};
    FitPictureRectangle(&picture, keepSize, fitted);
    // Of the flags set so far only these two survive.
    picture.flags =
        static_cast<uint16_t>((picture.flags & (kPictureOwnTempFile | kPictureSizeFixed)) | kPictureOwnColours);
    // The colour lookups below name no document, so its palette is selected first.
    SelectDocumentPalette(document);
    picture.colours[0] = static_cast<int32_t>(GetPaletteColor(nullptr, 0));
    picture.colours[1] = static_cast<int32_t>(GetPaletteColor(nullptr, kSecondColourIndex));
    // The corners become left, top, width and height: 600, 600, 1800, 1200 turns into 600, 600,
    // 1200, 600.
    const int32_t placed[4] = {fitted[0], fitted[1], fitted[2] - fitted[0], fitted[3] - fitted[1]};
    PictureObject* object = CreatePictureObject(document, &picture, placed, page, outerMargin, keepSize);
    if (!object) {
        DropLocalCopy(&picture, copied);
        return nullptr;
    }
    object->colours[1] = kSecondColourIndex;
    object->extent[0] = static_cast<int16_t>(placed[2]);
    object->extent[1] = static_cast<int16_t>(placed[3]);
    if (store) object->flags |= kPictureEmbedded | kPictureStoreCompressed;
    GiveDefaultPictureBorders(object);
    // The object holds the one use of its temporary copy.
    if (copied) SetPictureFile(&object->picture, picture.path, 0, 1);
    MarkDocumentChanged(document);
    return object;
}

int InsertPictureAtCursor(DocumentView* view, DocObject* object) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow ? view->currentFlow : document->mainFlow;
    if (!flow) return 0;
    if (!object) {
        // As wide and high as the text area that holds the cursor.
        int16_t g[8];
        GetFlowTextRect(view, g, true);
        // The box less its four margins: a width of 6000 with 120 on each side leaves 5760.
        const int32_t rect[4] = {0, 0, g[2] - g[0] - g[4] - g[6], g[3] - g[1] - g[5] - g[7]};
        const int32_t topic = SetHelpTopic(kHelpTopicInsertPicture);
        // Page -1 stands for no page, since the picture will be anchored in the text.
        object = ChoosePictureAndCreate(document, view->window, rect, -1, 0, 1);
        // The help topic is restored before the result is tested, so a cancelled choice restores
        // it too.
        SetHelpTopic(topic);
        if (!object) return 0;
    }
    KeepCursorOffFinalMark(flow, view);
    // A failed insertion destroys the object even when the caller passed it in, so the caller must
    // not use it after a 0 from here.
    if (!InsertObjectAnchor(flow, view, object, kUndoTypeInlinePicture)) {
        // A picture that is in no text is not left on the object list.
        DestroyObject(document, object);
        return 0;
    }
    formatterState.editScroll = 1;
    return 1;
}

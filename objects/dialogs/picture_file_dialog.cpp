/*
 * Runs the file selection dialog with a preview and two options, and hands back the picture
 * chosen. RunPictureFileDialog fills a file dialog record and a PictureDialogState, and the dialog
 * calls PictureDialogProc with that state for its messages. A new name in the field reloads the
 * state's one PictureRef, which the draw request paints; OK loads the name into the same
 * PictureRef and may copy the file before the dialog closes. The remembered options and the
 * caller's store, copy and format values change after OK; with the copy option, the path is
 * already written during the OK check.
 */
#include "objects/dialogs/picture_file_dialog.h"

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/file_dialog.h"
#include "dialogs/message_boxes.h"
#include "editing/text/option_values.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table and its controls.
constexpr int kNameRecord = 0;
constexpr int kStoreRecord = 1;
constexpr int kPreviewRecord = 2;
constexpr int kCopyRecord = 3;
constexpr int kNameItem = 20;
constexpr int kStoreItem = 11;
constexpr int kPreviewItem = 28;
constexpr int kCopyItem = 30;
constexpr int kPreviewArea = 18;
constexpr int kOkItem = 1;
constexpr int kCancelItem = 2;
constexpr int kCaptionSize = 80;
// ExtraValue: shown off and disabled.
constexpr int32_t kShownOffDisabled = -3;

// Lives from before the dialog opens until its results are read, and reaches PictureDialogProc as
// the last argument. callerPath points into the caller's own buffer, which must stay valid for the
// whole run.
struct PictureDialogState {
    char openedWith[kPicturePathSize];  // empty when the dialog opened without a file
    // Keeps kPictureFormatUnchanged until OK loads a file other than the one in openedWith.
    int format;
    int withStore;
    int previewOn;
    // Loaded for the preview and again by the OK check; kPictureUnavailable in its flags means
    // there is nothing to draw.
    PictureRef preview;
    char* callerPath;
    const char* documentPath;
};

// The full path of a name typed or chosen in the file field.
void NameInField(HWND dialog, char* out) {
    // The zeroed buffer is one byte longer than the size asked for, which keeps the name
    // terminated.
    char typed[kPicturePathSize] = {};
    SendItemMessage(dialog, kNameItem, WM_GETTEXT, sizeof typed - 1, reinterpret_cast<LPARAM>(typed));
    out[0] = 0;
    if (!typed[0]) return;
    if (typed[0] == '\\') {
        StrCopy(out, typed);
        return;
    }
    // A name without a leading backslash is relative to the current folder: with \Docs current,
    // a.bmp becomes \Docs\a.bmp. A path that cannot be joined or does not fit leaves out empty,
    // which the preview takes as no picture.
    char folder[kMaxPathLength + 1];
    GetCurrentFolder(folder, sizeof folder);
    char joined[kMaxPathLength + 2];
    if (JoinFolderAndName(folder, joined, typed) && StrLen(joined) < kPicturePathSize) StrCopy(out, joined);
}

void UpdatePicturePreview(PictureDialogState* state, HWND dialog) {
    char name[kPicturePathSize];
    NameInField(dialog, name);
    PictureRef& preview = state->preview;
    // Marked unavailable first, so a preview switched off, a pattern, a failed load or a zero size
    // all end in an empty area. The area is invalidated in each case, so the picture shown before
    // goes away.
    preview.flags |= kPictureUnavailable;
    if (state->previewOn && !IsNoPreviewName(name)) {
        StrCopy(preview.path, name);
        preview.embeddedOffset = 0;
        if (LoadPictureData(nullptr, &preview) == kPictureHeaderRead && preview.pixelWidth > 0 &&
            preview.pixelHeight > 0)
            preview.flags &= ~kPictureUnavailable;
    }
    InvalidateItem(dialog, kPreviewArea, nullptr);
}

// The chosen file goes into the document's folder, unless it is there
// already or the user keeps the file found there; the caller's path names
// whichever file is to be used.
void CopyPictureIntoFolder(PictureDialogState* state, HWND dialog, const char* name) {
    // Set before the copy is tried: each early return below leaves the picked file itself as the
    // answer, and the last line replaces it once the copy exists.
    StrCopy(state->callerPath, name);
    char fileName[kMaxPathLength + 1], target[kMaxPathLength + 2];
    FileNameOfPath(name, fileName);
    if (!state->documentPath || !JoinPath(state->documentPath, target, fileName) || StrLen(target) >= kPicturePathSize)
        return;
    // Both paths are made absolute and compared without case, because the picked file may already
    // be the target. It is then not copied onto itself, and no question is asked.
    char source[kMaxPathLength + 1], absoluteTarget[kMaxPathLength + 1];
    MakeAbsolutePath(name, source);
    MakeAbsolutePath(target, absoluteTarget);
    if (StrCmpNoCase(source, absoluteTarget) == 0) return;
    // No and Cancel act alike: the file in the folder is not overwritten, and the path stays with
    // the picked file.
    if (FileExists(target) && ShowFormattedMessageBox(dialog, kTextPictureCopyExists, kTextMessageCaption,
                                                      MB_YESNOCANCEL | MB_ICONQUESTION, fileName) != IDYES)
        return;
    if (!CopyFileData(name, target, 0)) {
        ShowMessageBox(dialog, kTextPictureCopyFailed, kTextMessageCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    StrCopy(state->callerPath, target);
}

// 1 accepts the name: the file the dialog opened with, or a picture that
// loads; else the user is told and the dialog stays open.
int CheckChosenPicture(PictureDialogState* state, HWND dialog, const char* name) {
    // The opening file passes unread, and format then stays kPictureFormatUnchanged. An empty
    // openedWith matches nothing, so a dialog opened without a file tests whatever name it is
    // given.
    if (state->openedWith[0] && StrCmpNoCase(name, state->openedWith) == 0) return 1;
    PictureRef& preview = state->preview;
    StrCopy(preview.path, name);
    preview.embeddedOffset = 0;
    // A successful load also yields the stored form reported as format; after a failed one, the
    // flag keeps the record from being drawn.
    if (!IsUsablePictureFile(name, 0) || LoadPictureData(nullptr, &preview) != kPictureHeaderRead) {
        preview.flags |= kPictureUnavailable;
        ShowErrorBox(dialog, kTextPictureNotLoaded);
        return 0;
    }
    state->format = preview.storedForm;
    ReleasePictureFile(&preview);
    return 1;
}

LRESULT PictureDialogProc(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          LPARAM extra) {
    auto* state = reinterpret_cast<PictureDialogState*>(extra);
    switch (message) {
        case WM_INITDIALOG:
            if (!state->withStore) {
                ShowItem(dialog, kStoreItem, 0);
                char caption[kCaptionSize] = "";
                if (LoadResString(TheProgramFacts()->instance, kTextChangePictureCaption, caption, sizeof caption) > 0)
                    SetWindowTextNarrow(dialog, caption);
            }
            state->previewOn = table[kPreviewRecord].value;
            return 0;
        // The first preview waits for this message because NameInField reads the text of the
        // control, not that of the table.
        case kFieldsWritten:
            UpdatePicturePreview(state, dialog);
            return 0;
        case kFieldPageMayEnd:
            return 1;
        case kFieldDrawRequest: {
            auto* request = reinterpret_cast<DrawItemRecord*>(lParam);
            if (request && request->controlId == kPreviewArea)
                DrawPicturePreview(request->context, &request->rect, &state->preview);
            return 0;
        }
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const int id = LOWORD(wParam);
    const uint32_t code = HIWORD(wParam);
    switch (id) {
        case kNameItem:
            // A file chosen or double-tapped in the list, or a name confirmed by Enter.
            if (code == kComboSelectionChanged || code == kComboEditChanged || code == kComboEnter)
                UpdatePicturePreview(state, dialog);
            return 0;
        case kPreviewItem:
            state->previewOn = table[kPreviewRecord].value;
            UpdatePicturePreview(state, dialog);
            return 0;
        // Storing the picture and copying its file exclude each other.
        case kStoreItem:
            // Ticking one option clears the other and flags it for refresh. Unticking leaves the
            // other as it is, so both may be off.
            if (!table[kStoreRecord].value) return 0;
            table[kCopyRecord].value = 0;
            table[kCopyRecord].flags |= kFieldRefresh;
            return 1;
        case kCopyItem:
            if (!table[kCopyRecord].value) return 0;
            table[kStoreRecord].value = 0;
            table[kStoreRecord].flags |= kFieldRefresh;
            return 1;
        case kOkItem: {
            // Returning 0 keeps the dialog open. A failed copy does not: the dialog still ends,
            // and the picked file is used where it lies.
            const char* name = table[kNameRecord].text;
            if (!name || !CheckChosenPicture(state, dialog, name)) return 0;
            // Only a file that is a picture is copied into the document's folder.
            if (table[kCopyRecord].value) CopyPictureIntoFolder(state, dialog, name);
            return 1;
        }
        case kCancelItem:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int IsNoPreviewName(const char* name) {
    // The pattern test comes first, so a filter such as *.bmp is not passed on as a file name.
    if (!name || !name[0] || StrFindChar(name, '*') || StrFindChar(name, '?')) return 1;
    return IsUsablePictureFile(name, 0) ? 0 : 1;
}

void FitPreviewSize(int32_t pixelWidth, int32_t pixelHeight, int32_t width, int32_t height, int32_t size[2]) {
    // Width leads: 400 x 100 into 100 x 50 gives e = 100 and f = 25. If the height then overflows,
    // it leads instead: 100 x 200 gives f = 200, then f = 50 and e = 25. A 40 x 30 picture keeps
    // its size. Both pixel sizes must be above 0, as they serve as divisors.
    int32_t e = pixelWidth < width ? pixelWidth : width;
    int32_t f = MulDivRound(e, pixelHeight, pixelWidth);
    if (f > height) {
        f = pixelHeight < height ? pixelHeight : height;
        e = MulDivRound(f, pixelWidth, pixelHeight);
    }
    size[0] = e;
    size[1] = f;
}

void DrawPicturePreview(DrawingContext* context, const RECT* rect, PictureRef* picture) {
    FillRectangleWith(context, rect, CachedBrush(kBrushFace));
    if ((picture->flags & kPictureUnavailable) || picture->pixelWidth <= 0 || picture->pixelHeight <= 0) return;
    // Fitted in device pixels, so that a small picture shows pixel for pixel;
    // the frame, one pixel wide, lies outside the picture and inside the area.
    const int32_t px = DeviceLengthToLogicalX(context, 1), py = DeviceLengthToLogicalY(context, 1);
    // Two pixels go to the frame. In an area 102 pixels wide, width is 100, and a picture 40 wide
    // starts 1 + 30 = 31 pixels in, with its frame at 30.
    const int32_t width = LogicalLengthToDeviceX(context, rect->right - rect->left) - 2;
    const int32_t height = LogicalLengthToDeviceY(context, rect->bottom - rect->top) - 2;
    if (width <= 0 || height <= 0) return;
    int32_t size[2];
    FitPreviewSize(picture->pixelWidth, picture->pixelHeight, width, height, size);
    const int32_t x = rect->left + px * (1 + (width - size[0]) / 2);
    const int32_t y = rect->top + py * (1 + (height - size[1]) / 2);
    const int32_t w = DeviceLengthToLogicalX(context, size[0]), h = DeviceLengthToLogicalY(context, size[1]);
    // A failed attempt may leave part of the picture behind, so the background is laid over it.
    // The flag stops further attempts until the preview is updated.
    if (!DrawPicture(context, picture, x, y, w, h)) {
        picture->flags |= kPictureUnavailable;
        FillRectangleWith(context, rect, CachedBrush(kBrushFace));
        return;
    }
    if (IsEmergencyReserveUsed()) ReserveEmergencyMemory(0);
    FrameRectangle(context, x - px, y - py, x + w + px, y + h + py, px, py, CachedBrush(kBrushBlack));
}

int RunPictureFileDialog(HWND owner, char* path, int* store, int* copy, const char* documentPath, int* format,
                         int withStore) {
    auto* state = static_cast<PictureDialogState*>(MemAlloc(sizeof(PictureDialogState)));
    if (!state) return 0;
    state->format = kPictureFormatUnchanged;
    state->withStore = withStore;
    state->preview.flags = kPictureUnavailable | kPictureOwnColours;
    state->preview.kind = kPictureKindFile;
    state->preview.colours[0] = state->preview.colours[1] = -1;
    state->callerPath = path;
    // A document path without a backslash names no folder, so there is nowhere to copy to: the
    // state gets NULL and the option is shown off and disabled.
    const bool hasFolder = documentPath && StrFindChar(documentPath, '\\');
    state->documentPath = hasFolder ? documentPath : nullptr;

    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.TemplateId = kDialogPictureFile;
    record.NameField = kNameRecord;
    if (path[0]) {
        // A file whose folder is gone (a missing picture) is looked for by its name.
        char folder[kMaxPathLength + 1];
        FolderOfPath(path, folder);
        if (folder[0] && !IsFolder(folder))
            FileNameOfPath(path, record.FileName);
        else
            StrCopyN(record.FileName, path, kFileDialogNameSize - 1);
        // The full path is kept even when the field gets the bare name, for the comparison on OK.
        StrCopyN(state->openedWith, path, kPicturePathSize - 1);
        record.FileTypeIndex = 0;
    } else {
        // The file type confirmed in an earlier run, as stored below.
        record.FileTypeIndex = TheOptionValues()->objectValue;
    }
    // Each ExtraField names a record of the table, and the ExtraValue of the same index carries
    // its value in and, after OK, out again.
    record.ExtraField[0] = kPreviewRecord;
    record.ExtraValue[0] = TheOptionValues()->picturePreview ? 1 : 0;
    record.ExtraField[1] = kStoreRecord;
    record.ExtraValue[1] = store && *store ? 1 : 0;
    record.ExtraField[2] = kCopyRecord;
    record.ExtraValue[2] =
        !hasFolder || !copy || *copy == kPictureCopyUnavailable ? kShownOffDisabled : (*copy == kPictureCopyOn ? 1 : 0);
    record.Callback = PictureDialogProc;
    record.CallbackContext = state;
    const int ended = RunFileDialog(owner, &record);
    // Released after OK and Cancel alike, and before the state that holds the record is freed.
    ReleasePictureFile(&state->preview);
    const int result = ended != 0 ? 1 : 0;
    if (result) {
        // Cancel skips this block, so the remembered options and the caller's values stay as they
        // were.
        TheOptionValues()->picturePreview = record.ExtraValue[0] ? 1 : 0;
        TheOptionValues()->objectValue = record.FileTypeIndex;
        // With the copy option, the OK check already named the file to use.
        if (!record.ExtraValue[2]) StrCopyN(path, record.FileName, kPicturePathSize - 1);
        if (copy) *copy = record.ExtraValue[2] ? kPictureCopyOn : kPictureCopyOff;
        if (store) *store = record.ExtraValue[1] ? 1 : 0;
        if (format) *format = state->format;
    }
    MemFree(state);
    return result;
}

/*
 * Turns the view's tool and selection into calls on the clipboard, fragment and object code. Cut,
 * copy and delete share one routine steered by a mode number. A paste asks first for the program's
 * own marker format, which stands for content in the internal clipboard, and then falls back on
 * rich text, plain text or a picture. Rich text takes a detour through a temporary file that is
 * opened as a hidden document. Paste Special shares a file-level format array between its dialog
 * callback, which fills it, and the command, which reads the chosen entry after the dialog ends.
 */
#include "views/clipboard/clipboard_commands.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/system/clipboard_streams.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/busy_scope.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_cells.h"
#include "editing/clipboard/clipboard_objects.h"
#include "editing/clipboard/clipboard_pictures.h"
#include "editing/clipboard/clipboard_text.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/hidden_document.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "objects/interface/object_command_states.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_blocks.h"
#include "views/views.h"
#include "wince/api/user.h"

namespace {

constexpr int kFormatRtfFile = 4;

// Both ends count: tool 5 pastes at the cursor, while tool 6 or 0 takes the object branches of the
// commands below.
bool IsTextToolView(const DocumentView* view) { return view->tool >= 1 && view->tool <= 5; }

// Writes the system clipboard's rich text into a new temporary file; 1 or 0.
int SaveClipboardRtf(char* path) {
    // This is the one return without a matching close, since nothing was opened; from here on the
    // code runs down to CloseClipboardForApp.
    if (!OpenClipboardForApp()) return 0;
    ClipboardStream* reader = OpenClipboardReader(ClipboardRtfFormat());
    int saved = 0;
    // The cleanup at the end tests path[0], so the caller must pass a buffer that starts as an
    // empty string, as PasteRtf does.
    if (reader && MakeClipboardTempFile(path)) {
        FileStream* file = OpenStream(path, "wb");
        uint8_t block[4096];
        // A file that failed to open leaves saved at 0, which skips the copying loop and leads to
        // the cleanup.
        saved = file != nullptr;
        while (saved) {
            const int32_t n = ReadClipboardBytes(reader, block, sizeof block);
            if (n <= 0) break;
            // The clipboard's block may end in zeros after the text.
            int32_t used = n;
            while (used > 0 && block[used - 1] == 0 && reader->position >= reader->length) --used;
            // Zeros are trimmed only once the reader has reached its end: a last block of 100
            // bytes ending in 3 zeros is written as 97, while zeros in earlier blocks stay. A
            // short write clears saved and so ends the loop.
            saved = FileWrite(block, 1, used, file) == used;
        }
        // Buffered bytes may reach the disk only at the close, so a failed close also counts as a
        // failed save.
        if (file && FileClose(file) != 0) saved = 0;
    }
    if (reader) CloseClipboardStream(reader);
    CloseClipboardForApp();
    // A partial file is removed and the path emptied, so after a 0 the caller has no file to
    // delete.
    if (!saved && path[0]) {
        DeleteFileByName(path);
        path[0] = 0;
    }
    return saved;
}

// The own clipboard's text content at the cursor of a text tool. Text of
// another document may bring character styles whose shortcut keys the
// document's key table then takes in (keys set).
void PasteOwnContent(TextFlow* flow, DocumentView* view, int parameter, int keys) {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind == kClipboardText) {
        // Read before the insertion, so the comparison with the view's document uses the source as
        // it was when the paste began.
        Document* source = held->source;
        if (InsertFragment(flow, view, nullptr, parameter, 1) && keys && source != view->document)
            BuildDocumentKeyTable(view->document, view);
    } else if (held->kind == kClipboardObject) {
        // A copied table pasted into a cell joins that cell's table as rows or columns.
        const auto* object = static_cast<const DocObject*>(held->data);
        // The static type says nothing of the object's kind, so kind is tested here. A null
        // object, or a table pasted outside a cell, goes to PasteOneObject.
        if (object && object->kind == kObjectTable && (flow->flags & kFlowKindMask) == kFlowCell)
            PasteCellBlock(view->document, view);
        else
            PasteOneObject(view->document, view);
    } else if (held->kind == kClipboardCells) {
        // A block of cells makes a table in a main text, and fills the cells
        // of the table the cursor stands in.
        if (flow == view->document->mainFlow)
            PasteCellBlockAsTable(view);
        else if ((flow->flags & kFlowKindMask) == kFlowCell)
            PasteCellBlock(view->document, view);
    }
}

// The own clipboard's objects with the object tool.
void PasteOwnObjects(DocumentView* view) {
    // With the object tool, text that has no leading object and blocks of cells match neither
    // branch, and nothing is pasted.
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind == kClipboardText && held->leadingObject)
        PasteLeadingObject(view);
    else if (held->kind == kClipboardObject || held->kind == kClipboardObjects)
        PasteObjects(view->document, view, -1);
}

// The formats the Paste Special list offers, parallel to its entries.
constexpr int kMaxPasteFormats = 6;
constexpr int kPasteSourceItem = 10;
constexpr int kPasteFormatList = 12;
constexpr WPARAM kListChosen = 1;
constexpr WPARAM kListDoubleTapped = 2;
// Entry i belongs to line i of the dialog's list, so both must grow together. The array outlives
// the dialog because PasteSpecialCommand looks up the choice afterwards.
uint32_t pasteFormats[kMaxPasteFormats];
int pasteFormatCount = 0;

void AddPasteFormat(HWND dialog, uint32_t format, uint32_t text) {
    // Six places match the six calls in FillPasteFormatList; a seventh format needs a larger
    // kMaxPasteFormats or it is dropped here.
    if (pasteFormatCount >= kMaxPasteFormats) return;
    char label[61];
    // A label that fails to load must skip the array as well as the list, or the later list
    // positions would point at the wrong formats.
    if (LoadResString(nullptr, text, label, sizeof label) <= 0) return;
    pasteFormats[pasteFormatCount++] = format;
    SendItemMessage(dialog, kPasteFormatList, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(label));
}

// The title of the window the clipboard's content came from, up to its first " - ".
void ShowPasteSource(HWND dialog) {
    HWND owner = GetClipboardOwnerWindow();
    // The clipboard's owner may be a child window without a useful title, so the loop climbs until
    // GetParent gives null and keeps the last window found.
    for (HWND up = owner; up; up = GetParent(up)) owner = up;
    char title[81] = {};
    if (owner) GetWindowTextNarrow(owner, title, sizeof title);
    // "Notes - Editor" is shown as "Notes". Without an owner the zeroed buffer leaves the item
    // blank.
    if (char* dash = std::strstr(title, " - ")) *dash = 0;
    if (HWND item = GetDlgItem(dialog, kPasteSourceItem)) SetWindowTextNarrow(item, title);
}

}  // namespace

int CutCopyCommand(DocumentView* view, int cut) {
    int mode = cut;
    // A refused edit turns the cut into a copy instead of failing, so the selection still reaches
    // the clipboard.
    if (IsEditRefused(view->currentFlow, view)) mode = 0;
    ParagraphCopyState* copyState = TheParagraphCopyState();
    // 1 is the starting value for this copy; a value above 1 afterwards brings up the message. It
    // is put back to 0 before returning, so the 1 holds for this command alone.
    copyState->skippedEmbedded = 1;
    HWND frame = TheProgramFacts()->frameWindow;
    DeleteSelectedContent(frame, view, mode);
    if (copyState->skippedEmbedded > 1)
        ShowMessageBox(frame, kTextEmbeddedObjectsNotCopied, kTextClipboardCaption, MB_ICONEXCLAMATION);
    copyState->skippedEmbedded = 0;
    return 1;
}

int DeleteSelectedContent(HWND window, DocumentView* view, int mode) {
    if (!CheckLowMemory(window)) return 0;
    int result = 0;
    // Objects selected while a text tool is active also take the object path.
    const bool objects = !IsTextToolView(view) || view->selectionKind == kSelectionObjects;
    if (objects) {
        UndoCheckpoint(0);
        // Mode 0 and mode 1 both pass the cut type; deletion has its own.
        result = CopyCutOrDeleteObjects(view->document, view, mode,
                                        mode == 2 ? kUndoTypeDeleteObjects : kUndoTypeCutObjects);
    } else if (view->selectionKind == kSelectionText && mode != 2) {
        // Text with mode 2 matches no branch here, so result stays 0.
        result = CopyOrCutText(window, view->currentFlow, view, mode);
    } else if (view->selectionKind == kSelectionCells) {
        result = CopyOrCutCellBlock(view->document, view, mode);
    }
    if (mode != 0) MarkDocumentChanged(view->document);
    // The first check ran before the work, which may itself have used up memory, so a failure
    // checks again.
    if (!result) CheckLowMemory(window);
    return result;
}

int PasteCommand(DocumentView* view, int parameter) {
    TextFlow* flow = view->currentFlow;
    // The flow is required before the tool is looked at, so a view without a current flow refuses
    // objects too.
    if (!flow || IsEditRefused(flow, view)) return 0;
    Document* document = view->document;
    const bool picture = IsOwnClipboardFormat(kFormatDib) || IsOwnClipboardFormat(kFormatBitmap);
    if (!IsTextToolView(view)) {
        // The marker is tested before the pictures, so the program's own objects win over a bitmap
        // offered beside them.
        if (IsOwnClipboardFormat(ClipboardMarkerFormat()))
            PasteOwnObjects(view);
        else if (picture && ImportClipboardPicture(document, view, 0))
            PasteObjects(document, view, -1);
        UpdateObjectCommandStates(document, view);
        MarkDocumentChanged(document);
        return 1;
    }
    if (IsOwnClipboardFormat(ClipboardMarkerFormat())) {
        // The order of these tests decides what is pasted when several formats are present. In a
        // table cell, rich text is passed over because the flow is not the main one, and plain
        // text offered beside it is taken.
        PasteOwnContent(flow, view, parameter, 1);
    } else if (IsOwnClipboardFormat(ClipboardRtfFormat()) && flow == document->mainFlow) {
        PasteRtf(flow, view);
    } else if (IsOwnClipboardFormat(kFormatText) || IsOwnClipboardFormat(kFormatUnicodeText)) {
        InsertFragment(flow, view, nullptr, parameter, 1);
    } else if (picture && ImportClipboardPicture(document, view, 0)) {
        PasteOneObject(document, view);
    }
    MarkDocumentChanged(document);
    return 1;
}

int PastePlainText(TextFlow* flow, DocumentView* view, uint32_t format) {
    BusyScope busy(kTextInsertingText);
    if (!IsOwnClipboardFormat(format) || !OpenClipboardForApp()) return 0;
    int found = 0;
    Paragraph* chain = ReadClipboardTextChain(view->document, format, &found);
    // The text is already in the chain, so the clipboard is released before the insertion and
    // other programs need not wait for it.
    CloseClipboardForApp();
    if (!chain) return 0;
    return InsertTextChain(flow, view, chain, 1);
}

int PasteRtf(TextFlow* flow, DocumentView* view) {
    // PasteSpecialCommand calls this without looking at the flow, so the test that PasteCommand
    // makes is needed here as well.
    if (flow != view->document->mainFlow) return 0;
    char path[kMaxPathLength + 1] = {};
    if (!IsOwnClipboardFormat(ClipboardRtfFormat()) || !SaveClipboardRtf(path)) return 0;
    DocumentView* hidden = OpenDocumentHidden(path, kFormatRtfFile);
    if (!hidden) {
        DeleteFileByName(path);
        return 0;
    }
    // The fragment comes from the hidden document, which must stay open until this returns.
    // Closing it comes next and deleting its file last, as the file may be in use while the
    // document is open.
    const int inserted = InsertFragment(flow, view, hidden->document, 0, 1);
    CloseDocumentHidden(hidden);
    DeleteFileByName(path);
    return inserted;
}

LRESULT FillPasteFormatList(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM,
                            LPARAM extra) {
    if (message == WM_COMMAND) {
        const WPARAM code = HIWORD(wParam);
        return LOWORD(wParam) == kPasteFormatList && (code == kListChosen || code == kListDoubleTapped) ? 1 : 0;
    }
    // The list is filled when the dialog reports its fields as written; other messages are
    // answered with 0.
    if (message != kFieldsWritten) return 0;
    const auto* view = reinterpret_cast<const DocumentView*>(extra);
    const bool textTool = IsTextToolView(view);
    ShowPasteSource(dialog);
    pasteFormatCount = 0;
    if (IsOwnClipboardFormat(ClipboardMarkerFormat())) AddPasteFormat(dialog, kPasteOwnFormat, kTextPasteFormatOwn);
    if (IsOwnClipboardFormat(ClipboardRtfFormat())) AddPasteFormat(dialog, ClipboardRtfFormat(), kTextPasteFormatRtf);
    // Plain text needs a cursor, so the two text forms are listed for text tools alone.
    if (textTool && IsOwnClipboardFormat(kFormatText)) AddPasteFormat(dialog, kFormatText, kTextPasteFormatText);
    if (textTool && IsOwnClipboardFormat(kFormatUnicodeText))
        AddPasteFormat(dialog, kFormatUnicodeText, kTextPasteFormatUnicode);
    if (IsOwnClipboardFormat(kFormatDib)) AddPasteFormat(dialog, kFormatDib, kTextPasteFormatDib);
    if (IsOwnClipboardFormat(kFormatBitmap)) AddPasteFormat(dialog, kFormatBitmap, kTextPasteFormatBitmap);
    // The first format added becomes the default, so the program's own format is preselected
    // whenever it is present.
    SendItemMessage(dialog, kPasteFormatList, LBM_SELECTITEM, 0, 0);
    return 0;
}

int PasteSpecialCommand(DocumentView* view, int parameter) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogPasteSpecial, &count);
    if (!table) return 0;
    // If the callback does not get to fill the list, a count of 0 makes the range check below
    // reject a choice left from an earlier run.
    pasteFormatCount = 0;
    const int end = RunFieldDialog(instance, kDialogPasteSpecial, TheProgramFacts()->frameWindow, FillPasteFormatList,
                                   table, count, reinterpret_cast<LPARAM>(view));
    const FieldRecord* list = FindFieldRecord(table, count, kPasteFormatList);
    // The value is copied out because list points into the table, which is freed on the next line.
    const int chosen = list ? list->value : -1;
    MemFree(table);
    if (end == 0 || chosen < 0 || chosen >= pasteFormatCount) return 0;
    const uint32_t format = pasteFormats[chosen];
    TextFlow* flow = view->currentFlow;
    Document* document = view->document;
    MarkDocumentChanged(document);
    const bool picture = format == kFormatDib || format == kFormatBitmap;
    if (!IsTextToolView(view)) {
        if (format == kPasteOwnFormat)
            PasteOwnObjects(view);
        else if (picture && ImportClipboardPicture(document, view, format))
            PasteObjects(document, view, -1);
        UpdateObjectCommandStates(document, view);
        return 1;
    }
    if (!flow || IsEditRefused(flow, view)) return 0;
    // The 0 for keys leaves the document's key table as it is, unlike PasteCommand, which passes
    // 1.
    if (format == kPasteOwnFormat)
        PasteOwnContent(flow, view, parameter, 0);
    else if (format == ClipboardRtfFormat())
        PasteRtf(flow, view);
    else if (format == kFormatText || format == kFormatUnicodeText)
        PastePlainText(flow, view, format);
    else if (picture && ImportClipboardPicture(document, view, format))
        PasteOneObject(document, view);
    return 1;
}

/*
 * Moves text between a document's flow and the internal clipboard, and reads the text of other
 * programs from the system clipboard. For a copy or cut, ExtractSelectedChain detaches a chain of
 * paragraphs, which HoldTextChain then records as the clipboard's content. An import decodes the
 * stream one character at a time, and ChainBuilder gathers the bytes into paragraphs of the given
 * document. Imported text has a kind of its own, which InsertFragment uses up with one paste,
 * while held text stays for more.
 */
#include "editing/clipboard/clipboard_text.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "base/system/clipboard_streams.h"
#include "base/text/strings.h"
#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "editing/busy_scope.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "resources/resource_ids.h"

namespace {

// Builds paragraphs from the text, one line at a time; a line longer than a
// paragraph may be goes on in the next one.
class ChainBuilder {
public:
    // The builder owns the paragraphs until Take hands them over; a chain not taken is freed by
    // the destructor, which covers the failing exits of ReadClipboardTextChain.
    explicit ChainBuilder(Document* document) : document_(document) {}
    ~ChainBuilder() {
        MemFree(line_);
        if (first_) FreeParagraphChain(document_, first_);
    }
    bool Add(uint8_t byte) {
        // A full line is ended only when another byte comes, so a line of exactly
        // kMaxParagraphLength leaves no empty paragraph behind it.
        if (length_ == kMaxParagraphLength && !EndParagraph()) return false;
        if (length_ == capacity_) {
            const uint32_t grown = capacity_ ? capacity_ * 2u : 256u;
            auto* line = static_cast<char*>(MemRealloc(line_, grown));
            // The old buffer is still in line_ here, and the destructor frees it.
            if (!line) return false;
            line_ = line;
            capacity_ = grown;
        }
        line_[length_++] = static_cast<char>(byte);
        return true;
    }
    bool EndParagraph() {
        Paragraph* p = AllocParagraph(document_, static_cast<uint16_t>(length_), 1);
        if (!p) return false;
        if (length_) std::memcpy(p->text, line_, length_);
        p->text[length_] = 0;
        p->previous = last_;
        if (last_)
            last_->next = p;
        else
            first_ = p;
        last_ = p;
        length_ = 0;
        return true;
    }
    Paragraph* Take() {
        Paragraph* chain = first_;
        first_ = last_ = nullptr;
        return chain;
    }

private:
    Document* document_;
    Paragraph* first_ = nullptr;
    Paragraph* last_ = nullptr;
    char* line_ = nullptr;
    uint32_t length_ = 0;
    uint32_t capacity_ = 0;
};

// The next character of the text in the system code page, 0 at its end.
int NextTextByte(ClipboardStream* stream, uint32_t format) {
    if (format != kFormatUnicodeText) {
        const int byte = GetClipboardByte(stream);
        return byte < 0 ? 0 : byte;
    }
    uint8_t pair[2];
    // Half a unit at the end of the data counts as the end.
    if (ReadClipboardBytes(stream, pair, 2) != 2) return 0;
    const WCHAR unit = static_cast<WCHAR>(pair[0] | pair[1] << 8);
    if (unit == 0) return 0;
    char byte = '?';
    WideToNarrow(0, &unit, 1, &byte, 1);
    // A result of 0 would be read as the end of the text, so it becomes a question mark.
    return static_cast<uint8_t>(byte) ? static_cast<uint8_t>(byte) : '?';
}

}  // namespace

bool CutReflowStart(TextFlow* flow, const TextPosition& start, TextPosition* out) {
    *out = start;
    // Without laid-out lines there is no row to step up from; CopyOrCutText then restarts the
    // layout at the place of the cut.
    if (!start.paragraph || start.paragraph->lineCount == 0) return false;
    ParagraphStart(flow, out);
    MoveRowUp(flow, out, 1, 0);
    return true;
}

Paragraph* ReadClipboardTextChain(Document* document, uint32_t format, int* found) {
    ClipboardStream* stream = OpenClipboardReader(format);
    *found = stream ? 1 : 0;
    if (!stream) return nullptr;
    ChainBuilder builder(document);
    bool ok = true;
    int pending = -1;  // a character read ahead after a CR
    for (;;) {
        const int c = pending >= 0 ? pending : NextTextByte(stream, format);
        pending = -1;
        if (c == 0) break;
        if (c == '\r') {
            ok = builder.EndParagraph();
            if (!ok) break;
            const int after = NextTextByte(stream, format);
            // For a, CR, LF, b, CR, c the LF is dropped and the c is kept for the next round. A 0
            // is kept too and ends the loop without another read.
            if (after != '\n') pending = after;
            continue;
        }
        ok = builder.Add(static_cast<uint8_t>(c));
        if (!ok) break;
    }
    CloseClipboardStream(stream);
    // The last line needs no CR. It is closed here even when empty, so a text that ends in CR LF
    // gives an empty last paragraph.
    if (!ok || !builder.EndParagraph()) return nullptr;
    return builder.Take();
}

int ImportClipboardText(HWND window, Document* document) {
    (void)window;
    if (!OpenClipboardForApp()) return 0;
    int found = 0;
    uint32_t format = kFormatText;
    Paragraph* chain = nullptr;
    // Nothing changes when the clipboard holds no text.
    if (IsClipboardFormatReady(kFormatText) || IsClipboardFormatReady(kFormatUnicodeText)) {
        ClearInternalClipboard();
        chain = ReadClipboardTextChain(document, format, &found);
        // Unicode is tried only when the plain text could not be opened; after a failure for lack
        // of memory found is 1 and the import gives up.
        if (!found) {
            format = kFormatUnicodeText;
            chain = ReadClipboardTextChain(document, format, &found);
        }
    }
    CloseClipboardForApp();
    if (!found) return 1;
    if (!chain) return 0;
    InternalClipboard* held = TheInternalClipboard();
    held->kind = kClipboardImportedText;
    held->source = document;
    held->data = chain;
    return 1;
}

int32_t HoldTextChain(Document* document, Paragraph* chain) {
    InternalClipboard* held = TheInternalClipboard();
    // The fields are overwritten without freeing what they held, so the clipboard has to be
    // cleared first, as CopyOrCutText does.
    held->kind = kClipboardText;
    held->data = chain;
    held->source = document;
    int32_t leadingFormat = 0;
    held->leadingObject = LeadingAnchorObject(document, chain, &leadingFormat);
    return leadingFormat;
}

int CopyOrCutText(HWND window, TextFlow* flow, DocumentView* view, int cut) {
    if (view->selectionKind != kSelectionText) return 0;
    BusyScope busy(cut ? kTextCutting : kTextCopying);
    ClearInternalClipboard();
    Document* document = view->document;
    TextPosition start{}, end{};
    GetSelectionRange(view, &start, &end);
    TextPosition reflow{};
    bool hasReflow = false;
    if (cut) {
        MarkDocumentChanged(document);
        // The undo step and the restart position are both taken while the text is still in the
        // flow.
        if (!SaveCutUndo(flow, view)) return 0;
        hasReflow = CutReflowStart(flow, start, &reflow);
    }
    if (!ExtractSelectedChain(flow, &start, &end, cut)) {
        ReportError(view->window ? view->window : window, kTextSelectionNotTaken);
        return 0;
    }
    // After the extraction start is the head of the detached chain and, for a cut, end is the
    // place in the flow where the two sides were joined.
    Paragraph* chain = start.paragraph;
    HoldTextChain(document, chain);
    if (cut) {
        SetViewSelection(flow, view, &end, &end);
        RegisterChainObjects(document, chain, 0);
        if (!hasReflow) reflow = end;
        InvalidateFlowLayout(flow, &reflow, kInvalidatePosition);
        RequestCharFormatSync(view);
        RequestParaFormatSync(view);
    }
    AnnounceClipboardFormats(kFormatText, ClipboardRtfFormat());
    return 1;
}

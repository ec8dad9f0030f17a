/*
 * Produces the data that other programs get from the program's clipboard, for one format or, with
 * format 0, for all that the content offers. RenderClipboard picks the writers by the kind of
 * content held. Plain and Unicode text are written straight from the paragraph chain, while RTF is
 * made by pasting into a hidden document, laying it out, writing a temporary file through the
 * registered hook and copying that file over. With open 0, RenderClipboard leaves opening and
 * closing the system clipboard to its caller.
 */
#include "editing/clipboard/clipboard_render.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "base/system/clipboard_streams.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_cells.h"
#include "editing/clipboard/clipboard_objects.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/hidden_document.h"
#include "layout/formatter/format_queue.h"
#include "pictures/pictures.h"

namespace {

constexpr uint32_t kChunk = 4096;

ClipboardRtfHooks clipboardRtfHooks = {};

// Collects output so that the clipboard block grows a chunk at a time.
struct ChunkedWriter {
    // Put may be called many times, but the tail stays in bytes until Flush, so failed tells the
    // outcome only after a last Flush.
    ClipboardStream* stream;
    uint32_t used = 0;
    bool failed = false;
    uint8_t bytes[kChunk];

    void Put(const void* data, uint32_t count) {
        if (failed) return;
        // With 4000 bytes held, 200 more would make 4200, so the 4000 go out first and the new
        // ones start an empty buffer.
        if (used + count > kChunk) Flush();
        // More than a whole chunk bypasses the buffer; the flush above has already run for it,
        // which keeps the bytes in order.
        if (count > kChunk) {
            failed = WriteClipboardBytes(stream, data, count) < 0;
            return;
        }
        std::memcpy(bytes + used, data, count);
        used += count;
    }
    void Flush() {
        if (!failed && used && WriteClipboardBytes(stream, bytes, used) < 0) failed = true;
        used = 0;
    }
};

// The end of the run of bytes from at that the text keeps: codes and optional
// hyphens are left out. Scanned byte by byte, as most of a text is plain.
uint16_t KeptRunEnd(const uint8_t* text, uint16_t length, uint16_t at) {
    while (at < length && (text[at] < kCodeAttribute || text[at] > kCodeOptionalHyphen)) ++at;
    return at;
}

// A byte of text as written: itself, or its UTF-16 unit in the system code page.
void PutText(ChunkedWriter* out, const uint8_t* text, uint32_t count, const WCHAR* units) {
    if (!units) {
        out->Put(text, count);
        return;
    }
    // Room for 256 units, so 600 bytes of text go out as 256, 256 and 88.
    uint8_t pairs[512];
    while (count > 0) {
        const uint32_t n = count < sizeof pairs / 2 ? count : sizeof pairs / 2;
        for (uint32_t i = 0; i < n; ++i) {
            // Low byte first, the order of UTF-16 units in memory on the platform.
            pairs[2 * i] = static_cast<uint8_t>(units[text[i]] & 0xFF);
            pairs[2 * i + 1] = static_cast<uint8_t>(units[text[i]] >> 8);
        }
        out->Put(pairs, 2 * n);
        text += n;
        count -= n;
    }
}

// Hands the whole file to a clipboard writer for the format; 1 when all of it went.
int CopyFileToClipboard(const char* path, uint32_t format, int32_t skip) {
    FileStream* file = OpenStream(path, "rb");
    if (!file) return 0;
    ClipboardStream* writer = CreateClipboardWriter(format);
    const int32_t size = GetFileStreamSize(file);
    if (writer && size > skip) ReserveClipboardBytes(writer, static_cast<uint32_t>(size - skip));
    constexpr uint32_t kBlock = 65536;
    auto* block = static_cast<uint8_t*>(MemAllocUncleared(kBlock));
    // A missing writer or block or a failed seek skips the loop but still reaches the cleanup
    // below.
    bool ok = writer != nullptr && block != nullptr && (skip == 0 || FileSeek(file, skip, 0) == 0);
    while (ok) {
        const int32_t n = FileRead(block, 1, kBlock, file);
        // FileRead gives nothing both at the end and on an error; FileError tells the two apart.
        if (n <= 0) {
            ok = FileError(file) == 0;
            break;
        }
        ok = WriteClipboardBytes(writer, block, static_cast<uint32_t>(n)) >= 0;
    }
    FileClose(file);
    MemFree(block);
    if (!writer) return 0;
    // The close comes first in the test so that the writer is closed after a failed write too.
    return CloseClipboardStream(writer) && ok ? 1 : 0;
}

}  // namespace

int RenderClipboardText(uint32_t format) {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind != kClipboardText || !held->data) return 0;
    ClipboardStream* stream = CreateClipboardWriter(format);
    if (!stream) return 0;
    WCHAR unitTable[256];
    const WCHAR* units = nullptr;
    if (format == kFormatUnicodeText) {
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            unitTable[b] = static_cast<WCHAR>(b);
            if (b) NarrowToWide(0, &byte, 1, &unitTable[b], 1);
        }
        units = unitTable;
    }
    auto* out = static_cast<ChunkedWriter*>(MemAlloc(sizeof(ChunkedWriter)));
    if (!out) {
        CloseClipboardStream(stream);
        return 0;
    }
    out->stream = stream;
    // The text with its line ends, at most: one block holds it all.
    uint32_t bytes = 1;
    for (const Paragraph* p = static_cast<const Paragraph*>(held->data); p; p = p->next) bytes += p->length + 2u;
    ReserveClipboardBytes(stream, units ? 2 * bytes : bytes);
    const uint8_t lineEnd[2] = {'\r', '\n'};
    for (const Paragraph* p = static_cast<const Paragraph*>(held->data); p; p = p->next) {
        const auto* text = reinterpret_cast<const uint8_t*>(p->text);
        for (uint16_t at = 0; at < p->length;) {
            const uint16_t end = KeptRunEnd(text, p->length, at);
            PutText(out, text + at, end - at, units);
            // The step goes past the whole code that ended the run, so that its remaining bytes
            // are not taken for text.
            at = NextUnitOffset(p->text, p->length, end);
        }
        // The last paragraph gets no line end, so a piece of a single line pastes without a break.
        if (p->next) PutText(out, lineEnd, 2, units);
    }
    const uint8_t zero[2] = {0, 0};
    out->Put(zero, units ? 2 : 1);
    out->Flush();
    const bool failed = out->failed;
    MemFree(out);
    if (failed) {
        CloseClipboardStream(stream);
        return 0;
    }
    return CloseClipboardStream(stream);
}

void SetClipboardRtfHooks(const ClipboardRtfHooks& hooks) { clipboardRtfHooks = hooks; }

int RenderClipboardRtf() {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind != kClipboardText && held->kind != kClipboardCells) return 0;
    DocumentView* view = OpenDocumentHidden(nullptr, 0);
    if (!view) return 0;
    Document* document = view->document;
    // Both calls take their content from the internal clipboard: the null source makes
    // InsertFragment copy the held chain, and its last 0 records no undo step.
    const int made = held->kind == kClipboardCells ? PasteCellBlockAsTable(view)
                                                   : InsertFragment(document->mainFlow, view, nullptr, 0, 0);
    char path[kMaxPathLength + 1] = {};
    int written = 0;
    uint32_t failureText = 0;
    // The temporary file is made last, so path stays empty unless the paste and the layout
    // succeeded.
    if (made && FormatQueuedFlows(document, view) >= 0 && MakeClipboardTempFile(path))
        written = clipboardRtfHooks.writeRtfFile ? clipboardRtfHooks.writeRtfFile(document, path, &failureText) : 0;
    CloseDocumentHidden(view);
    // Another program asked for the text: the failure is told where it happens.
    if (!written && failureText) ReportError(nullptr, failureText);
    // An empty path means that no file was made, so there is none to delete.
    if (!path[0]) return 0;
    const int copied = written ? CopyFileToClipboard(path, ClipboardRtfFormat(), 0) : 0;
    // The file goes whether or not its bytes reached the clipboard.
    DeleteFileByName(path);
    return copied;
}

int RenderClipboardPictureDib(DocObject* object) {
    if (!object || object->kind != kObjectPicture) return 0;
    // Pictures of every format the filters read go as a DIB.
    return CopyPictureRefToClipboard(&static_cast<PictureObject*>(object)->picture);
}

int AnnouncePictureDib(DocObject* object) {
    if (object && object->kind == kObjectPicture) AnnounceClipboardFormat(kFormatDib);
    return 1;
}

int RenderClipboard(uint32_t format, int open) {
    if (open && !OpenClipboardForApp()) return 0;
    const InternalClipboard* held = TheInternalClipboard();
    const uint32_t rtf = ClipboardRtfFormat();
    // With format 0 several writers run in turn and each overwrites result, so it tells only of
    // the last one: the RTF for a text, or the picture when a leading object is held.
    int result = 0;
    switch (held->kind) {
        case kClipboardText:
            if (format == 0 || format == kFormatText) result = RenderClipboardText(kFormatText);
            if (format == 0 || format == kFormatUnicodeText) result = RenderClipboardText(kFormatUnicodeText);
            if (format == 0 || format == rtf) result = RenderClipboardRtf();
            if (held->leadingObject && (format == 0 || format == kFormatDib))
                result = RenderClipboardPictureDib(held->leadingObject);
            break;
        case kClipboardObject:
            if (format == 0 || format == kFormatDib)
                result = RenderClipboardPictureDib(static_cast<DocObject*>(held->data));
            break;
        case kClipboardCells:
            // Other programs get the cells as a table; the result tells nothing.
            if (format == 0 || format == rtf) RenderClipboardRtf();
            break;
        default:
            break;
    }
    if (open) CloseClipboardForApp();
    return result;
}

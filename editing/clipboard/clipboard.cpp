/*
 * Holds the single record of what was cut or copied and settles who owns it. The content lives in
 * its source document's memory, so it is freed through that document while the document still
 * exists. Before a source goes, ReleaseClipboardSource has DetachInternalClipboard copy the
 * content into a private document, which the record then owns. That document starts with the
 * source's format tables copied whole, so format numbers keep their meaning.
 * AnnounceClipboardFormats reads the record, which must therefore be filled in first.
 */
#include "editing/clipboard/clipboard.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/system/clipboard_streams.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/format_index.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "editing/clipboard/clipboard_objects.h"
#include "editing/clipboard/clipboard_render.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/paragraph_copy.h"
#include "layout/formatter/format_queue.h"
#include "objects/editing/object_lifecycle.h"
#include "platform/drawing/font_list.h"
#include "tables/editing/table_copy.h"
#include "tables/model/table.h"

namespace {

InternalClipboard clipboard;

// The old index goes first because it describes the records about to be replaced. If CopyPoolArray
// fails, the target keeps its old records and count, but no index.
template <typename Record>
int CopyPool(Document* target, const DocumentPool<Record>& from, DocumentPool<Record>* to) {
    FormatIndexFree(&to->index);
    void* records = to->records;
    int32_t count = to->count;
    if (!CopyPoolArray(target, from.records, from.count, &records, &count, sizeof(Record))) return 0;
    to->records = static_cast<Record*>(records);
    to->count = count;
    return 1;
}

// Tab-stop sets live in a table of their own, each with its array of stops in the format pool.
int CopyTabSets(Document* source, Document* target) {
    DocumentPool<TabStopSet>& to = target->tabSets;
    const DocumentPool<TabStopSet>& from = source->tabSets;
    // The extra byte keeps the request above zero when the source has no tab sets, so a null
    // result can be read as a failure.
    auto* sets = static_cast<TabStopSet*>(MemAlloc(static_cast<uint32_t>(from.count) * sizeof(TabStopSet) + 1));
    if (!sets) return 0;
    for (int32_t i = 0; i < from.count; ++i) {
        sets[i] = from.records[i];
        // The copied record still points at the source's stops. Clearing the pointer at once keeps
        // a set that gets no array of its own from sharing, and later freeing, the source's.
        sets[i].stops = nullptr;
        if (from.records[i].count <= 0 || !from.records[i].stops) continue;
        const uint32_t size = static_cast<uint32_t>(from.records[i].count) * sizeof(TabStop);
        sets[i].stops = static_cast<TabStop*>(PoolAlloc(target->formatPool, size));
        if (!sets[i].stops) {
            // Entry i is null at this point, so only the sets before it can have arrays to give
            // back. The target's own table has not been touched yet.
            for (int32_t j = 0; j < i; ++j)
                if (sets[j].stops) PoolFree(sets[j].stops);
            MemFree(sets);
            return 0;
        }
        std::memcpy(sets[i].stops, from.records[i].stops, size);
    }
    // The old stops are released only now that the whole replacement exists. They are pool blocks,
    // while the table that holds them comes from MemAlloc, hence the two ways of freeing.
    for (int32_t i = 0; i < to.count; ++i)
        if (to.records[i].count > 0 && to.records[i].stops) PoolFree(to.records[i].stops);
    FormatIndexFree(&to.index);
    MemFree(to.records);
    to.records = sets;
    to.count = from.count;
    return 1;
}

// Empties the record without freeing what it pointed at; the caller has either saved the pointers
// or leaves the content to its document.
void Forget() { clipboard = InternalClipboard{}; }

}  // namespace

InternalClipboard* TheInternalClipboard() { return &clipboard; }

uint32_t ClipboardMarkerFormat() {
    // Registered on the first call; later calls return the same number.
    static const uint32_t format = RegisterAppClipboardFormat("QWDOC");
    return format;
}

uint32_t ClipboardRtfFormat() {
    static const uint32_t format = RegisterAppClipboardFormat("Rich Text Format");
    return format;
}

void ClearInternalClipboard() {
    // The record is emptied first: freeing a private source document comes
    // back here through the release of its contents.
    const InternalClipboard held = clipboard;
    Forget();
    Document* source = held.source;
    // The content is freed before a private source is destroyed, because it is released through
    // that document. Imported text matches no case and is left alone.
    if (source && held.data) {
        switch (held.kind) {
            case kClipboardText:
                FreeParagraphChain(source, static_cast<Paragraph*>(held.data));
                break;
            case kClipboardObject:
                DestroyObject(source, static_cast<DocObject*>(held.data));
                break;
            case kClipboardObjects:
                FreeObjectArray(source, static_cast<DocObject**>(held.data), held.count);
                break;
            case kClipboardCells:
                FreeTable(static_cast<Table*>(held.data));
                break;
            default:
                break;
        }
    }
    if (held.ownsSource && source) DestroyDocument(source);
}

// The record must already describe the new content, since both picture cases take their object
// from it. Format 1 with extra 0, for example, announces plain text, the marker and Unicode text.
int AnnounceClipboardFormats(uint32_t format, uint32_t extra) {
    if (!OpenClipboardForApp()) return 0;
    if (!EmptyClipboardForApp()) {
        CloseClipboardForApp();
        return 0;
    }
    if (format == kFormatDib) {
        if (clipboard.kind == kClipboardObject) AnnouncePictureDib(static_cast<DocObject*>(clipboard.data));
    } else if (format != 0) {
        AnnounceClipboardFormat(format);
    }
    if (extra == kFormatDib && clipboard.leadingObject) AnnouncePictureDib(clipboard.leadingObject);
    AnnounceClipboardFormat(ClipboardMarkerFormat());
    // The zero test keeps an extra of 0, which stands for none, from matching should the
    // registered number itself be 0.
    if (extra != 0 && extra == ClipboardRtfFormat()) AnnounceClipboardFormat(extra);
    if ((format == kFormatText && extra != kFormatUnicodeText) ||
        (extra == kFormatText && format != kFormatUnicodeText))
        AnnounceClipboardFormat(kFormatUnicodeText);
    CloseClipboardForApp();
    return 1;
}

int IsOwnClipboardFormat(uint32_t format) { return IsClipboardFormatReady(format) ? 1 : 0; }

Document* CreateClipboardDocument(Document* source) {
    Document* document = CreateDocument(nullptr, 0);
    if (!document) return nullptr;
    // Taken off the formatting queue before anything is copied in, so that background formatting
    // does not work on a document that serves only as storage.
    DequeueDocumentFormatting(document);
    if (!CopyFormatTables(source, document)) {
        DestroyDocument(document);
        return nullptr;
    }
    return document;
}

// Each pool is copied whole and in order, so an index into a source table finds the same record in
// the target. A failure stops halfway with some tables already replaced; CreateClipboardDocument
// then discards the target.
int CopyFormatTables(Document* source, Document* target) {
    if (!CopyPool(target, source->fonts, &target->fonts) ||
        !CopyPool(target, source->charFormats, &target->charFormats) ||
        !CopyPool(target, source->paraFormats, &target->paraFormats) ||
        !CopyPool(target, source->charStyles, &target->charStyles) ||
        !CopyPool(target, source->paraStyles, &target->paraStyles) ||
        !CopyPool(target, source->sections, &target->sections) ||
        !CopyPool(target, source->columnLayouts, &target->columnLayouts) || !CopyTabSets(source, target) ||
        !CopyPool(target, source->numberings, &target->numberings) ||
        !CopyPool(target, source->borderSets, &target->borderSets) ||
        !CopyPool(target, source->cellBorders, &target->cellBorders))
        return 0;
    // A section's page-object lists stay with the document that made them.
    for (int32_t i = 0; i < target->sections.count; ++i) {
        // The bytewise copy brought over the source's value, which would still refer to lists of
        // the source.
        target->sections.records[i].pageObjectLists = 0;
        target->sections.records[i].listCount = 0;
    }
    return 1;
}

int CopyPoolArray(Document* document, const void* array, int32_t count, void** inOutArray, int32_t* outCount,
                  uint32_t recordSize) {
    // The product is formed in 64 bits: 300,000,000 records of 20 bytes make 6,000,000,000, which
    // 32 bits would wrap to 1,705,032,704 and so could slip under the limit. A negative count is
    // treated as 0.
    const uint64_t size = static_cast<uint64_t>(count > 0 ? count : 0) * recordSize;
    if (size > kMaxPoolBlock) return 0;
    void* copy = PoolAlloc(document->formatPool, static_cast<uint32_t>(size));
    if (!copy) return 0;
    if (size) std::memcpy(copy, array, static_cast<size_t>(size));
    // The old array is freed only after the copy has succeeded, so a failure leaves the caller's
    // array and count as they were.
    if (*inOutArray) PoolFree(*inOutArray);
    *inOutArray = copy;
    *outCount = count > 0 ? count : 0;
    return 1;
}

// Destroys the objects as well as the array. Null entries are skipped; the objects must belong to
// the given document.
void FreeObjectArray(Document* document, DocObject** objects, int32_t count) {
    if (!objects) return;
    for (int32_t i = 0; i < count; ++i)
        if (objects[i]) DestroyObject(document, objects[i]);
    PoolFree(objects);
}

int DetachInternalClipboard() {
    Document* source = clipboard.source;
    if (!source || clipboard.ownsSource) return 0;
    // Kinds below kClipboardText, empty and imported text, get no private document and end in the
    // clearing below.
    Document* privateDocument =
        clipboard.kind >= kClipboardText && clipboard.data ? CreateClipboardDocument(source) : nullptr;
    if (!privateDocument) {
        ClearInternalClipboard();
        return 0;
    }
    void* copy = nullptr;
    DocObject* leading = nullptr;
    switch (clipboard.kind) {
        case kClipboardText: {
            Paragraph* last = nullptr;
            auto* chain =
                CopyParagraphRange(privateDocument, source, static_cast<Paragraph*>(clipboard.data), nullptr, &last, 0);
            int32_t format = 0;
            // The held leadingObject belongs to the old source, so its counterpart is looked up
            // again in the copied chain.
            if (chain) leading = LeadingAnchorObject(privateDocument, chain, &format);
            copy = chain;
            break;
        }
        case kClipboardObject:
            copy = CopyObjectBetweenDocuments(privateDocument, source, static_cast<DocObject*>(clipboard.data), 1);
            break;
        case kClipboardObjects:
            copy = CopyObjectArray(privateDocument, source, static_cast<DocObject**>(clipboard.data), clipboard.count);
            break;
        case kClipboardCells:
            copy = CopyTable(source, static_cast<Table*>(clipboard.data), privateDocument, kTableOwnedByClipboard,
                             privateDocument, 1);
            break;
        default:
            break;
    }
    if (!copy) {
        DestroyDocument(privateDocument);
        ClearInternalClipboard();
        return 0;
    }
    // The record is saved before the clearing, which frees the original content through the old
    // source and resets the fields. Kind, count, box and offsets carry over unchanged; only the
    // pointers and the ownership are replaced.
    InternalClipboard kept = clipboard;
    ClearInternalClipboard();
    kept.source = privateDocument;
    kept.data = copy;
    kept.leadingObject = kept.kind == kClipboardText ? leading : nullptr;
    kept.ownsSource = 1;
    clipboard = kept;
    return 1;
}

int MakeClipboardTempFile(char* out) {
    // A missing folder thus leaves an empty name in out.
    out[0] = 0;
    return IsFolder("\\Temp") && MakeTempFileName("QWK", out) ? 1 : 0;
}

// Has to run while the document is still intact, because detaching copies out of it. A private
// source is passed over: ClearInternalClipboard looks after that one itself.
void ReleaseClipboardSource(Document* document) {
    if (!document || clipboard.source != document || clipboard.ownsSource) return;
    // Imported text already stands in the document: it goes with it.
    if (clipboard.kind == kClipboardImportedText)
        Forget();
    else
        DetachInternalClipboard();
}

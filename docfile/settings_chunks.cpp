/*
 * Reads and writes the document's settings chunks, with a pair of functions for each kind that
 * must keep the same field order. A reader returns 1 or 0 and, where it uses aux, takes it as a
 * size in bytes or as a number of entries, depending on the chunk. A writer returns a size, a
 * count or 1, and reports failure with 0 or -1. The version chunk has to be read before the user
 * colours, because the writer version it leaves in the file state decides the size of a colour
 * record. Tables such as bookmarks, colours and hyperlinks are built apart and replace the old
 * ones only when complete.
 */
#include "docfile/settings_chunks.h"

#include <cstring>
#include <initializer_list>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/numbers/calendar.h"
#include "base/system/printer_list.h"
#include "base/text/strings.h"
#include "docfile/border_records.h"
#include "docfile/file_io.h"
#include "docfile/record_bytes.h"
#include "document/formats/format_index.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "fields/fields.h"

#include "platform/drawing/pens_brushes.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kDataSourceHead = 4;
// The data source head has just 16 bits for the record number; larger numbers are cut to this
// value there and stand in full in the chunk of WriteDataSourceRecordChunk.
constexpr int16_t kMaxStoredRecord = 0x7FFF;
constexpr int kOptionsSize = 8;
constexpr int kGridSize = 12;
constexpr int kSummarySize = 556;
// Two bytes and five words make 12, which leaves 10 bytes for the border, or 8 in files of major
// 2.
constexpr int kNoteSettingsSize = 22;
constexpr int kNoteSettings2Size = 20;
constexpr int kNoteEntrySize = 6;
// The older record is two bytes longer. The same fields are read from both, and the size serves to
// find the next record.
constexpr int kColourRecordSize = 27;
constexpr int kColourRecordOldSize = 29;
// Each longer form adds to the end of the one before: version and five colours make 14 bytes, the
// time of creation 18, the password field 34.
constexpr int kVersionSize = 34;
constexpr int kVersionPlainSize = 14;
constexpr int kVersionTimedSize = 18;
// The first two builds are compared with > and the third with >=: build 272 has no time yet, while
// build 300 already scrambles.
constexpr uint32_t kBuildWithTime = 272;
constexpr uint32_t kBuildWithPassword = 290;
constexpr uint32_t kBuildScrambling = 300;
// XOR with the same byte undoes itself, so reader and writer share one step: 0x41 becomes 0xE6,
// and 0xE6 becomes 0x41 again.
constexpr uint8_t kPasswordScramble = 0xA7;
constexpr int kHyperlinkSize = 534;
constexpr int kEditorTextSize = kEditorNameSize;
constexpr int kLastChangeSize = 8 + 2 * kEditorTextSize;
// Two words come before the name: the size of the whole record and the state. The 20 bytes for the
// name include its terminator.
constexpr int kBookmarkHead = 4;
constexpr int kBookmarkRecordName = 20;
constexpr int kIndexHead = 4;
constexpr int kIndexEntryHead = 6;
constexpr int kTextPairsHead = 4;
constexpr int kContinuousMode = 2;
constexpr char kNoPrinter[] = "Display";

DocumentFileSettings& Settings(Document* document) { return document->fileSettings; }

int Write(NativeFileState* file, FileStream* stream, const uint8_t* bytes, size_t n) {
    return WriteFileBytes(file, stream, bytes, static_cast<int32_t>(n));
}

// Reads min(aux, size) bytes into a zeroed buffer and skips nothing else.
int ReadUpTo(FileStream* stream, uint16_t aux, uint8_t* bytes, int size) {
    // Fields beyond the end of a short chunk thus read as 0. A caller that needs another default
    // sets it afterwards, as ReadOptionsChunk does for the zoom.
    std::memset(bytes, 0, size);
    return ReadFileBytes(stream, bytes, aux < size ? aux : size);
}

// A block read whole, its size checked against the file first.
uint8_t* ReadBlock(NativeFileState* file, FileStream* stream, uint32_t size) {
    if (size > static_cast<uint32_t>(FileBytesLeft(file, stream))) return nullptr;
    // An empty block still gets one byte, so that null means failure and nothing else;
    // ReadUserColoursChunk depends on this when there are no colours. The caller frees the block.
    auto* bytes = static_cast<uint8_t*>(MemAlloc(size ? size : 1));
    if (bytes && !ReadFileBytes(stream, bytes, static_cast<int32_t>(size))) {
        MemFree(bytes);
        return nullptr;
    }
    return bytes;
}

// The copy belongs to the caller and is null when memory runs out.
char* DupText(const char* text) {
    size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MemAlloc(static_cast<uint32_t>(n)));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

// Here aux is the size in bytes: the head, then the path without a terminator. The path is zeroed
// first, so it ends properly at any length.
int ReadDataSourceChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream) {
    std::memset(document->databasePath, 0, kDatabasePathSize);
    uint8_t head[kDataSourceHead];
    if (aux < kDataSourceHead || !ReadFileBytes(stream, head, sizeof head)) return 0;
    document->databaseKind = static_cast<int16_t>(GetU16LE(head));
    // A record number already set is left alone: it may come from the separate record chunk, which
    // holds 32 bits, while this one is cut at 32767.
    if (Settings(document).dataSourceRecord == 0)
        Settings(document).dataSourceRecord = static_cast<int16_t>(GetU16LE(head + 2));
    // The path field holds 261 characters: a longer path is cut, not overrun.
    const int length = aux - kDataSourceHead;
    // The last byte of the field stays 0 as terminator. What does not fit is skipped, so the
    // stream still ends up behind the chunk.
    const int kept = length < kDatabasePathSize - 1 ? length : kDatabasePathSize - 1;
    return ReadFileBytes(stream, document->databasePath, kept) && SkipFileBytes(file, stream, length - kept);
}

// Returns the size of head and path, which is at least 4, or -1 on failure.
int32_t WriteDataSourceChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const int length = static_cast<int>(strnlen(document->databasePath, kDatabasePathSize - 1));
    uint8_t head[kDataSourceHead];
    RecordWriter out(head, sizeof head);
    out.U16(static_cast<uint16_t>(document->databaseKind));
    int32_t record = Settings(document).dataSourceRecord;
    // Record 40000, for instance, is stored here as 32767.
    out.U16(static_cast<uint16_t>(record > kMaxStoredRecord ? kMaxStoredRecord : record));
    if (!Write(file, stream, head, sizeof head) || !WriteFileBytes(file, stream, document->databasePath, length))
        return -1;
    return kDataSourceHead + length;
}

int ReadOptionsChunk(Document* document, uint16_t aux, FileStream* stream) {
    uint8_t bytes[kOptionsSize];
    if (!ReadUpTo(stream, aux, bytes, sizeof bytes)) return 0;
    RecordReader in(bytes, sizeof bytes);
    uint16_t flags = in.U16();
    document->options = in.U16();
    Settings(document).zoomWord = in.U16();
    Settings(document).zoom = in.U16();
    // With 4 bytes both zoom fields get their defaults, with 6 only the zoom. A field read by
    // half, as with 5 bytes, is dropped too.
    if (aux < kOptionsSize) {
        // What the chunk does not hold keeps the values of a new document.
        if (aux < 6) Settings(document).zoomWord = 0;
        if (aux < 8) Settings(document).zoom = kDefaultZoom;
    }
    // A stored zoom of 0 is no usable scale, so the pair is treated as missing.
    if (Settings(document).zoom == 0) {
        Settings(document).zoomWord = 0;
        Settings(document).zoom = kDefaultZoom;
    }
    // The flags that describe this load, not the stored document, stay as they are.
    constexpr uint16_t kKeptFlags = kDocLayoutStale | kDocReadingFile;
    // The kept flags come from the document, the others from the file. kDocPrintSkipsBadPictures
    // is taken from neither and ends up cleared. A chunk too short for the first word leaves the
    // flags alone.
    if (aux >= 2)
        document->flags =
            static_cast<uint16_t>((flags & ~(kKeptFlags | kDocPrintSkipsBadPictures)) | (document->flags & kKeptFlags));
    return 1;
}

int32_t WriteOptionsChunk(NativeFileState* file, Document* document, FileStream* stream) {
    // This clears the flag in the open document as well, not just in the file.
    document->options &= ~kDocPictureMissing;
    uint8_t bytes[kOptionsSize];
    RecordWriter out(bytes, sizeof bytes);
    out.U16(document->flags);
    out.U16(document->options);
    // Only the low byte of the zoom word is carried over; bit 0x200 is derived from the document's
    // kind. A word of 0x0135 in a document of kind 2 is written as 0x0235.
    out.U16((Settings(document).zoomWord & 0xFF) | (document->kind == kContinuousMode ? 0x200 : 0));
    out.U16(Settings(document).zoom);
    return Write(file, stream, bytes, sizeof bytes) ? kOptionsSize : 0;
}

// The size in aux is not looked at: all 12 bytes must be there, and a short read leaves the
// settings untouched.
int ReadGridChunk(Document* document, uint16_t, FileStream* stream) {
    uint8_t bytes[kGridSize];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return 0;
    RecordReader in(bytes, sizeof bytes);
    DocumentFileSettings& s = Settings(document);
    s.gridX = static_cast<int32_t>(in.U32());
    s.gridY = static_cast<int32_t>(in.U32());
    s.snapToGrid = in.U8();
    s.snapOptions = in.U8();
    s.snapDistance = in.U8();
    s.snapToMargins = in.U8();
    return 1;
}

// Writes two 32-bit steps and four single bytes, 12 in all, in the order ReadGridChunk takes them.
int32_t WriteGridChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const DocumentFileSettings& s = Settings(document);
    uint8_t bytes[kGridSize];
    RecordWriter out(bytes, sizeof bytes);
    out.U32(static_cast<uint32_t>(s.gridX));
    out.U32(static_cast<uint32_t>(s.gridY));
    out.U8(s.snapToGrid);
    out.U8(s.snapOptions);
    out.U8(s.snapDistance);
    out.U8(s.snapToMargins);
    return Write(file, stream, bytes, sizeof bytes) ? kGridSize : 0;
}

// The name is read into a new buffer first, so the old one survives a failure. Afterwards the
// settings own the buffer.
int ReadPrinterNameChunk(Document* document, uint16_t aux, FileStream* stream) {
    auto* name = static_cast<char*>(MemAlloc(kStoredPrinterNameSize));
    if (!name) return 0;
    if (!ReadUpTo(stream, aux, reinterpret_cast<uint8_t*>(name), kStoredPrinterNameSize)) {
        MemFree(name);
        return 0;
    }
    // A name that fills the whole buffer would otherwise have no end.
    name[kStoredPrinterNameSize - 1] = 0;
    MemFree(Settings(document).printerName);
    Settings(document).printerName = name;
    return 1;
}

// Writes the name of the present default printer, not the one read with the document, and
// "Display" when there is none. The size returned includes the terminator.
int32_t WritePrinterNameChunk(NativeFileState* file, Document*, FileStream* stream) {
    char name[kStoredPrinterNameSize];
    if (!GetDefaultPrinterName(name, sizeof name)) StrCopy(name, kNoPrinter);
    name[kStoredPrinterNameSize - 1] = 0;
    int32_t length = StrLen(name) + 1;
    return WriteFileBytes(file, stream, name, length) ? length : 0;
}

// A chunk of fewer than four bytes fills the low bytes of the value and leaves the upper ones 0.
int ReadFieldSeparatorChunk(Document* document, uint16_t aux, FileStream* stream) {
    uint8_t bytes[4];
    if (!ReadUpTo(stream, aux, bytes, sizeof bytes)) return 0;
    Settings(document).fieldSeparator = GetU32LE(bytes);
    return 1;
}

int32_t WriteFieldSeparatorChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[4];
    PutU32LE(bytes, Settings(document).fieldSeparator);
    return Write(file, stream, bytes, sizeof bytes) ? 4 : 0;
}

// The value goes into the file state and not into the document, and WriteCodePageChunk writes 0
// whatever was read.
int ReadCodePageChunk(NativeFileState* file, Document*, uint16_t aux, FileStream* stream) {
    uint8_t bytes[2];
    if (!ReadUpTo(stream, aux, bytes, sizeof bytes)) return 0;
    file->codePageKind = GetU16LE(bytes);
    return 1;
}

int32_t WriteCodePageChunk(NativeFileState* file, Document*, FileStream* stream) {
    uint8_t bytes[2] = {};
    return Write(file, stream, bytes, sizeof bytes) ? 2 : 0;
}

// Each entry is three words (flags, number of places, text length), then four bytes for each
// place, then the text without a terminator. Byte 1 of the chunk's head is not used.
int ReadIndexEntriesChunk(NativeFileState* file, Document* document, uint16_t, FileStream* stream) {
    uint8_t head[kIndexHead];
    if (!ReadFileBytes(stream, head, sizeof head)) return 0;
    const uint16_t count = GetU16LE(head + 2);
    // Every entry takes at least its head: a count the file cannot hold is damage.
    if (uint32_t{count} * kIndexEntryHead > static_cast<uint32_t>(FileBytesLeft(file, stream))) return 0;
    // The old entries go before the new ones are read, so a failure further on leaves the document
    // with the entries read up to that point.
    FreeIndexEntries(document);
    document->indexOptions = head[0];
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t entryHead[kIndexEntryHead];
        if (!ReadFileBytes(stream, entryHead, sizeof entryHead)) return 0;
        const uint16_t flags = GetU16LE(entryHead);
        const int16_t places = static_cast<int16_t>(GetU16LE(entryHead + 2));
        const uint16_t textLength = GetU16LE(entryHead + 4);
        // The number of places is signed, and a negative one would turn into a huge size in the
        // call below. The sum stays below 200000 and cannot overflow an int.
        if (places < 0 || 4 * places + textLength > FileBytesLeft(file, stream)) return 0;
        uint8_t* bytes = ReadBlock(file, stream, 4u * static_cast<uint32_t>(places) + textLength);
        if (!bytes) return 0;
        // One element is allocated even for an entry without places, so that null means only a
        // lack of memory.
        auto* subEntries = static_cast<IndexSubEntry*>(MemAlloc(sizeof(IndexSubEntry) * (places ? places : 1)));
        char text[kIndexEntryTextSize] = {};
        if (subEntries) {
            for (int16_t k = 0; k < places; ++k) {
                // The flow is known once the entry's code is met in the text.
                subEntries[k].flow = 0;
                subEntries[k].pageKey = static_cast<int16_t>(GetU16LE(bytes + 4 * k));
                subEntries[k].second = static_cast<int16_t>(GetU16LE(bytes + 4 * k + 2));
            }
            // A text that is too long is cut to leave room for the terminator, which comes from
            // the zeroed buffer.
            std::memcpy(text, bytes + 4 * places,
                        textLength < kIndexEntryTextSize ? textLength : kIndexEntryTextSize - 1);
        }
        // Both buffers are freed right after this call, so AppendIndexEntry must not keep a
        // pointer to them. A failed allocation takes the same way out through -1.
        const int added = subEntries ? AppendIndexEntry(document, flags, subEntries, places, text) : -1;
        MemFree(subEntries);
        MemFree(bytes);
        if (added < 0) return 0;
    }
    return 1;
}

int32_t WriteIndexEntriesChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const DocumentPool<IndexEntry*>& table = document->indexEntries;
    uint8_t head[kIndexHead] = {document->indexOptions, 0};
    PutU16LE(head + 2, static_cast<uint16_t>(table.count));
    if (!Write(file, stream, head, sizeof head)) return 0;
    for (int i = 0; i < table.count; ++i) {
        const IndexEntry& entry = *table.records[i];
        const uint16_t textLength = static_cast<uint16_t>(std::strlen(entry.text));
        uint8_t entryHead[kIndexEntryHead];
        PutU16LE(entryHead, entry.flags);
        PutU16LE(entryHead + 2, static_cast<uint16_t>(entry.subEntryCount));
        PutU16LE(entryHead + 4, textLength);
        if (!Write(file, stream, entryHead, sizeof entryHead)) return 0;
        for (int16_t k = 0; k < entry.subEntryCount; ++k) {
            const IndexSubEntry& place = entry.subEntries[k];
            uint8_t bytes[4];
            // A place without a flow is written as a free one, since its page key means nothing
            // without the text it belongs to.
            PutU16LE(bytes, static_cast<uint16_t>(place.flow ? place.pageKey : kFreeSubEntry));
            PutU16LE(bytes + 2, static_cast<uint16_t>(place.second));
            if (!Write(file, stream, bytes, sizeof bytes)) return 0;
        }
        if (!WriteFileBytes(file, stream, entry.text, textLength)) return 0;
    }
    return 1;
}

// Here aux is the number of note entries behind the settings, not a size in bytes.
int ReadNotesChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream) {
    const bool old = file->major == 2;
    uint8_t bytes[kNoteSettingsSize] = {};
    if (!ReadFileBytes(stream, bytes, old ? kNoteSettings2Size : kNoteSettingsSize)) return 0;
    RecordReader in(bytes, sizeof bytes);
    document->notePlacement = in.U8();
    document->noteRestartNumbering = in.U8();
    document->noteFirstNumber = in.U16();
    document->noteSeparatorLeft = in.U16();
    document->noteStoredSetting = in.U16();
    document->noteSeparatorRight = in.U16();
    document->noteSeparatorDistance = in.U16();
    if (old)
        GetOldBorder(in, &document->noteSeparator);
    else
        GetBorder(in, &document->noteSeparator);
    // Without entries only the settings are taken over; the present list and hasNotes stay as they
    // are.
    if (aux == 0) return 1;
    uint8_t* entries = ReadBlock(file, stream, uint32_t{aux} * kNoteEntrySize);
    if (!entries) return 0;
    // The list gets its frames and places from the note references of the
    // text; every layout builds it again, so a list too long to hold is left empty.
    auto* list = static_cast<NoteEntry*>(DocumentAlloc(document, uint32_t{aux} * sizeof(NoteEntry)));
    if (list) {
        for (uint16_t i = 0; i < aux; ++i) {
            list[i].page = static_cast<int16_t>(GetU16LE(entries + kNoteEntrySize * i));
            list[i].number = static_cast<int16_t>(GetU16LE(entries + kNoteEntrySize * i + 2));
            list[i].height = static_cast<int16_t>(GetU16LE(entries + kNoteEntrySize * i + 4));
        }
    }
    MemFree(entries);
    DocumentPool<NoteEntry>& notes = document->notes;
    if (notes.records) PoolFree(notes.records);
    notes.records = list;
    // The count must be 0 when there is no list, or later loops would run over a null pointer.
    notes.count = list ? aux : 0;
    document->hasNotes = 1;
    return 1;
}

// A document without notes gives 0, which is a valid count, so failure is -1.
int32_t WriteNotesChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[kNoteSettingsSize];
    RecordWriter out(bytes, sizeof bytes);
    out.U8(document->notePlacement);
    out.U8(document->noteRestartNumbering);
    for (uint16_t word : {document->noteFirstNumber, document->noteSeparatorLeft, document->noteStoredSetting,
                          document->noteSeparatorRight, document->noteSeparatorDistance})
        out.U16(word);
    PutBorder(out, document->noteSeparator);
    if (!Write(file, stream, bytes, sizeof bytes)) return -1;
    const DocumentPool<NoteEntry>& notes = document->notes;
    // The count has to fit the 16 bits in which ReadNotesChunk gets it; entries beyond 65535 are
    // not written.
    const int count = notes.count < 0xFFFF ? notes.count : 0xFFFF;
    for (int i = 0; i < count; ++i) {
        uint8_t entry[kNoteEntrySize];
        PutU16LE(entry, static_cast<uint16_t>(notes.records[i].page));
        PutU16LE(entry + 2, static_cast<uint16_t>(notes.records[i].number));
        PutU16LE(entry + 4, static_cast<uint16_t>(notes.records[i].height));
        if (!Write(file, stream, entry, sizeof entry)) return -1;
    }
    return count;
}

// Here aux is the number of bookmarks, and 0 empties the table. The old table is replaced only
// after all records have passed their checks.
int ReadBookmarksChunk(Document* document, uint16_t aux, FileStream* stream) {
    Bookmark* records = nullptr;
    if (aux > 0) {
        if (aux * sizeof(Bookmark) > kMaxPoolBlock) return 0;
        records = static_cast<Bookmark*>(PoolAlloc(document->formatPool, aux * sizeof(Bookmark)));
        if (!records) return 0;
    }
    for (uint16_t i = 0; i < aux; ++i) {
        uint8_t head[kBookmarkHead];
        char name[kBookmarkRecordName] = {};
        // The size covers head, name and terminator, so the name "Intro" gives 4 + 5 + 1 = 10. A
        // head that cannot be read counts as size 0 and fails the check below with the damaged
        // ones.
        const uint16_t size = ReadFileBytes(stream, head, sizeof head) ? GetU16LE(head) : 0;
        // The name with its terminator fills the rest of the record.
        if (size < kBookmarkHead + 1 || size > kBookmarkHead + kBookmarkRecordName ||
            !ReadFileBytes(stream, name, size - kBookmarkHead) || name[size - kBookmarkHead - 1] != 0) {
            PoolFree(records);
            return 0;
        }
        records[i] = Bookmark{};
        StrCopyN(records[i].name, name, kBookmarkNameLimit);
        // A bookmark in use waits for its code in the text to be met.
        const uint16_t state = GetU16LE(head + 2);
        // Only two stored states are accepted; a record with any other value becomes a free entry
        // and does not fail the load.
        records[i].state = state == kBookmarkInUse        ? kBookmarkLoaded
                           : state == kBookmarkSuperseded ? state
                                                          : kBookmarkFree;
    }
    DocumentPool<Bookmark>& pool = document->bookmarks;
    // The index belongs to the old records and must not outlive them.
    FormatIndexFree(&pool.index);
    if (pool.records) PoolFree(pool.records);
    pool.records = records;
    pool.count = aux;
    return 1;
}

// An entry the formatter never placed is stored free: copies of text kept
// for undo leave such entries. One read with the file and not yet met by the
// formatter still has its code in the text.
namespace {
// Reverses what ReadBookmarksChunk does to the in-use state, so a document saved before it is laid
// out keeps its bookmarks.
uint16_t StoredBookmarkState(const Bookmark& entry) {
    if (entry.state == kBookmarkLoaded) return kBookmarkInUse;
    return entry.flow ? entry.state : kBookmarkFree;
}
}  // namespace

int32_t WriteBookmarksChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const DocumentPool<Bookmark>& pool = document->bookmarks;
    for (int i = 0; i < pool.count; ++i) {
        uint8_t record[kBookmarkHead + kBookmarkRecordName] = {};
        // The file holds names of 19 characters at most.
        const int length = static_cast<int>(strnlen(pool.records[i].name, kBookmarkRecordName - 1));
        // A name of 19 characters gives 24, the largest size the reader accepts. The terminator is
        // already there, because the record starts zeroed.
        PutU16LE(record, static_cast<uint16_t>(length + kBookmarkHead + 1));
        PutU16LE(record + 2, StoredBookmarkState(pool.records[i]));
        std::memcpy(record + kBookmarkHead, pool.records[i].name, length);
        if (!WriteFileBytes(file, stream, record, length + kBookmarkHead + 1)) return -1;
    }
    return pool.count;
}

// The summary is created only after the bytes are read, so a failed read does not leave an empty
// one behind.
int ReadSummaryChunk(Document* document, uint16_t aux, FileStream* stream) {
    uint8_t bytes[kSummarySize];
    if (!ReadUpTo(stream, aux, bytes, sizeof bytes)) return 0;
    DocumentSummary* summary = EnsureDocumentSummary(document);
    if (!summary) return 0;
    RecordReader in(bytes, sizeof bytes);
    in.Bytes(summary->title, kSummaryTitleSize);
    in.Bytes(summary->subject, kSummarySubjectSize);
    in.Bytes(summary->author, kSummaryAuthorSize);
    in.Bytes(summary->keywords, kSummaryKeywordsSize);
    in.Bytes(summary->comment, kSummaryCommentSize);
    // The texts have fixed widths and may fill them completely, so the last byte of each is made
    // its terminator.
    summary->title[kSummaryTitleSize - 1] = summary->subject[kSummarySubjectSize - 1] = 0;
    summary->author[kSummaryAuthorSize - 1] = summary->keywords[kSummaryKeywordsSize - 1] = 0;
    summary->comment[kSummaryCommentSize - 1] = 0;
    return 1;
}

// A document without a summary gives 0, the same result as a failed write.
int32_t WriteSummaryChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const DocumentSummary* summary = document->summary;
    if (!summary) return 0;
    uint8_t bytes[kSummarySize];
    RecordWriter out(bytes, sizeof bytes);
    out.Bytes(summary->title, kSummaryTitleSize);
    out.Bytes(summary->subject, kSummarySubjectSize);
    out.Bytes(summary->author, kSummaryAuthorSize);
    out.Bytes(summary->keywords, kSummaryKeywordsSize);
    out.Bytes(summary->comment, kSummaryCommentSize);
    return Write(file, stream, bytes, sizeof bytes) ? kSummarySize : 0;
}

// This chunk and the outline chunk are two words each; a word missing from a short chunk is set to
// 0.
int ReadContentsChunk(Document* document, uint16_t aux, FileStream* stream) {
    uint8_t bytes[4];
    if (!ReadUpTo(stream, aux, bytes, sizeof bytes)) return 0;
    document->contentsDepth = static_cast<int16_t>(GetU16LE(bytes));
    Settings(document).contentsOptions = GetU16LE(bytes + 2);
    return 1;
}

int32_t WriteContentsChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[4];
    PutU16LE(bytes, static_cast<uint16_t>(document->contentsDepth));
    PutU16LE(bytes + 2, Settings(document).contentsOptions);
    return Write(file, stream, bytes, sizeof bytes) ? 4 : -1;
}

int ReadOutlineChunk(Document* document, uint16_t aux, FileStream* stream) {
    uint8_t bytes[4];
    if (!ReadUpTo(stream, aux, bytes, sizeof bytes)) return 0;
    document->outlineIndentStep = GetU16LE(bytes);
    Settings(document).outlineWord = static_cast<int16_t>(GetU16LE(bytes + 2));
    return 1;
}

int32_t WriteOutlineChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[4];
    PutU16LE(bytes, document->outlineIndentStep);
    PutU16LE(bytes + 2, static_cast<uint16_t>(Settings(document).outlineWord));
    return Write(file, stream, bytes, sizeof bytes) ? 4 : -1;
}

// These four bytes are passed over when reading and written as zeros, so their place in the file
// is kept.
int ReadReservedChunk(NativeFileState* file, Document*, uint16_t, FileStream* stream) {
    return SkipFileBytes(file, stream, 4);
}

int32_t WriteReservedChunk(NativeFileState* file, Document*, FileStream* stream) {
    uint8_t bytes[4] = {};
    return Write(file, stream, bytes, sizeof bytes) ? 4 : 0;
}

// Here aux is the number of colours plus one, so both 0 and 1 stand for an empty table, which then
// replaces the present one.
int ReadUserColoursChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream) {
    const int count = aux > 0 ? aux - 1 : 0;
    // The mark comes from the version chunk. Were that not read yet, records of 27 bytes would be
    // taken for 29, and each name after the first would start too late.
    const int size = (file->writerVersion & kWriterVersionMark) ? kColourRecordSize : kColourRecordOldSize;
    uint8_t* bytes = ReadBlock(file, stream, static_cast<uint32_t>(count) * size);
    if (!bytes) return 0;
    PaletteEntry* entries = nullptr;
    if (count > 0) {
        entries = static_cast<PaletteEntry*>(MemAlloc(count * sizeof(PaletteEntry)));
        if (!entries) {
            MemFree(bytes);
            return 0;
        }
    }
    for (int i = 0; i < count; ++i) {
        RecordReader in(bytes + i * size, size);
        PaletteEntry& entry = entries[i];
        in.Bytes(entry.name, kPaletteNameSize);
        entry.name[kPaletteNameSize - 1] = 0;
        entry.model = in.U8();
        in.Bytes(entry.components, sizeof entry.components);
        // The brush is not stored; it is made anew from the colour's model and components.
        entry.brush =
            CreateBrushRecordFrom(kBrushStyleSolid, ColourModelToRgb(entry.components, entry.model), nullptr, 0);
    }
    MemFree(bytes);
    // The old colours are released only here, when nothing can fail any more.
    FreeDocumentColours(document);
    document->userColours = entries;
    document->userColourCount = count;
    return 1;
}

int32_t WriteUserColoursChunk(NativeFileState* file, Document* document, FileStream* stream) {
    for (int i = 0; i < document->userColourCount; ++i) {
        const PaletteEntry& entry = document->userColours[i];
        uint8_t bytes[kColourRecordSize];
        RecordWriter out(bytes, sizeof bytes);
        out.Bytes(entry.name, kPaletteNameSize);
        out.U8(entry.model);
        out.Bytes(entry.components, sizeof entry.components);
        if (!Write(file, stream, bytes, sizeof bytes)) return 0;
    }
    // Three colours give 4 and none gives 1, which keeps 0 free for failure.
    return document->userColourCount + 1;
}

// Here aux is the size in bytes: a head of 4, a 16-bit length for each string, then the strings
// one after the other without terminators. One pair with lengths 3 and 5 takes 4 + 4 + 8 = 16.
int ReadTextPairsChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream) {
    uint8_t head[kTextPairsHead];
    if (aux < kTextPairsHead || !ReadFileBytes(stream, head, sizeof head)) return 0;
    TextPairTable table{GetU16LE(head), GetU16LE(head + 2), nullptr, nullptr};
    const uint32_t strings = 2u * table.pairCount;
    // The lengths must fit the chunk, and the strings the lengths say.
    uint8_t* lengths = strings ? ReadBlock(file, stream, 2 * strings) : nullptr;
    bool ok = strings == 0 || (lengths && kTextPairsHead + 2 * strings <= aux);
    uint32_t need = kTextPairsHead + 2 * strings;
    // The sum cannot overflow: the test above keeps the number of strings below 32768, and each
    // length is at most 65535.
    for (uint32_t i = 0; ok && i < strings; ++i) need += GetU16LE(lengths + 2 * i);
    ok = ok && need <= aux;
    if (ok && strings) {
        table.lengths = static_cast<uint16_t*>(MemAlloc(strings * sizeof(uint16_t)));
        table.strings = static_cast<char**>(MemAlloc(strings * sizeof(char*)));
        ok = table.lengths && table.strings;
    }
    for (uint32_t i = 0; ok && i < strings; ++i) {
        table.lengths[i] = GetU16LE(lengths + 2 * i);
        // An empty string has no bytes in the file and gets no block.
        if (table.lengths[i] == 0) continue;
        table.strings[i] = reinterpret_cast<char*>(ReadBlock(file, stream, table.lengths[i]));
        ok = table.strings[i] != nullptr;
    }
    MemFree(lengths);
    if (!ok) {
        // The new table is still local, so the half-filled one can be freed without touching the
        // one in the settings.
        FreeTextPairTable(&table);
        return 0;
    }
    FreeTextPairTable(&Settings(document).textPairs);
    // Copying the structure hands its two arrays and the strings over to the settings, so they
    // must not be freed here.
    Settings(document).textPairs = table;
    return 1;
}

int32_t WriteTextPairsChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const TextPairTable& table = Settings(document).textPairs;
    uint8_t head[kTextPairsHead];
    PutU16LE(head, table.word);
    // Without an array of lengths the table is written as empty, whatever its pair count says, and
    // strings below follows the same rule.
    PutU16LE(head + 2, table.lengths ? table.pairCount : 0);
    if (!Write(file, stream, head, sizeof head)) return 0;
    uint32_t size = kTextPairsHead;
    const uint32_t strings = table.lengths ? 2u * table.pairCount : 0;
    for (uint32_t i = 0; i < strings; ++i) {
        uint8_t length[2];
        PutU16LE(length, table.lengths[i]);
        if (!Write(file, stream, length, sizeof length)) return 0;
        size += 2;
    }
    for (uint32_t i = 0; i < strings; ++i) {
        if (table.lengths[i] && !WriteFileBytes(file, stream, table.strings[i], table.lengths[i])) return 0;
        size += table.lengths[i];
    }
    // The directory keeps the size in 16 bits: a table the entry cannot describe is not saved.
    return size <= 0xFFFF ? static_cast<int32_t>(size) : 0;
}

int ReadVersionChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream) {
    uint8_t bytes[kVersionSize] = {};
    // The smallest chunk accepted is 12 bytes: the version and four colours.
    if (aux < kVersionPlainSize - 2 || !ReadFileBytes(stream, bytes, 12)) return 0;
    RecordReader in(bytes, sizeof bytes);
    file->writerVersion = in.U32();
    document->backgroundColour = in.U16();
    document->markedTextColour = in.U16();
    document->hyperlinkColour = in.U16();
    document->linkColour3 = in.U16();
    // Only the version and the first four colours are needed; the rest is read as far as it is there.
    const int rest = (aux < kVersionSize ? aux : kVersionSize) - 12;
    // A failure here is no failure of the load: the colours already taken stay, and the remaining
    // fields of the document are not changed.
    if (rest > 0 && !ReadFileBytes(stream, bytes + 12, rest)) return 1;
    document->linkColour2 = in.U16();
    // The low 16 bits hold the build; the upper ones carry the mark that ReadUserColoursChunk
    // tests.
    const uint32_t build = file->writerVersion & 0xFFFF;
    if (build > kBuildWithTime && aux >= kVersionTimedSize) document->created = in.U32();
    // A chunk that passes this test has passed the one before as well, so the time has been read
    // and the password starts at the right offset.
    if (build > kBuildWithPassword && aux >= kVersionSize) {
        char* password = Settings(document).protectionPassword;
        in.Bytes(password, kProtectionPasswordSize);
        // A first byte of 0 means no password, and such a field is stored as it is. Otherwise all
        // bytes are converted, including the zeros that fill up the field.
        if (build >= kBuildScrambling && password[0]) {
            for (int i = 0; i < kProtectionPasswordSize; ++i)
                password[i] = static_cast<char>(password[i] ^ kPasswordScramble);
        }
        password[kProtectionPasswordSize - 1] = 0;
    }
    return 1;
}

int32_t WriteVersionChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[kVersionSize];
    RecordWriter out(bytes, sizeof bytes);
    // The mark tells ReadUserColoursChunk to expect the 27-byte colour records that
    // WriteUserColoursChunk writes.
    out.U32(kWriterBuild | kWriterVersionMark);
    for (uint16_t colour : {document->backgroundColour, document->markedTextColour, document->hyperlinkColour,
                            document->linkColour3, document->linkColour2})
        out.U16(colour);
    out.U32(document->created);
    char password[kProtectionPasswordSize];
    // The scrambling works on a copy, so the password in the open document stays readable for the
    // program.
    std::memcpy(password, Settings(document).protectionPassword, sizeof password);
    if (password[0]) {
        for (char& c : password) c = static_cast<char>(c ^ kPasswordScramble);
    }
    out.Bytes(password, sizeof password);
    return Write(file, stream, bytes, sizeof bytes) ? kVersionSize : 0;
}

int ReadHyperlinksChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream) {
    // Here aux is the number of entries. None at all is a success that leaves the present table
    // alone; more than kMaxHyperlinks + 1 is taken for damage.
    if (aux == 0 || aux > kMaxHyperlinks + 1) return aux == 0;
    uint8_t* bytes = ReadBlock(file, stream, uint32_t{aux} * kHyperlinkSize);
    if (!bytes) return 0;
    auto* entries = static_cast<HyperlinkEntry*>(MemAlloc(uint32_t{aux} * sizeof(HyperlinkEntry)));
    if (!entries) {
        MemFree(bytes);
        return 0;
    }
    for (int i = 0; i < aux; ++i) {
        RecordReader in(bytes + i * kHyperlinkSize, kHyperlinkSize);
        HyperlinkEntry& entry = entries[i];
        in.Bytes(entry.address, kHyperlinkTextSize);
        in.Bytes(entry.anchor, kHyperlinkTextSize);
        in.Bytes(entry.extra, sizeof entry.extra);
        // Address and anchor may fill their fields, so an end is forced on both; extra is taken
        // over byte for byte.
        entry.address[kHyperlinkTextSize - 1] = entry.anchor[kHyperlinkTextSize - 1] = 0;
    }
    MemFree(bytes);
    FreeHyperlinkTable(document);
    document->hyperlinks.records = entries;
    document->hyperlinks.count = aux;
    return 1;
}

// An empty table returns 0, just as a failed write does.
int32_t WriteHyperlinksChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const DocumentPool<HyperlinkEntry>& pool = document->hyperlinks;
    for (int i = 0; i < pool.count; ++i) {
        uint8_t bytes[kHyperlinkSize];
        RecordWriter out(bytes, sizeof bytes);
        out.Bytes(pool.records[i].address, kHyperlinkTextSize);
        out.Bytes(pool.records[i].anchor, kHyperlinkTextSize);
        out.Bytes(pool.records[i].extra, sizeof pool.records[i].extra);
        if (!Write(file, stream, bytes, sizeof bytes)) return 0;
    }
    return pool.count;
}

int ReadDataSourceRecordChunk(Document* document, uint16_t, FileStream* stream) {
    uint8_t bytes[4];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return 0;
    // Set without regard to the present value, so this full number wins over the shortened one
    // whichever of the two chunks is read first.
    Settings(document).dataSourceRecord = static_cast<int32_t>(GetU32LE(bytes));
    return 1;
}

int32_t WriteDataSourceRecordChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[4];
    PutU32LE(bytes, static_cast<uint32_t>(Settings(document).dataSourceRecord));
    return Write(file, stream, bytes, sizeof bytes) ? 4 : 0;
}

int ReadLastChangeChunk(Document* document, uint16_t, FileStream* stream) {
    uint8_t bytes[kLastChangeSize] = {};
    // This chunk never fails a load: what cannot be read takes the present time or stays empty.
    int32_t now = GetCurrentTimeSeconds(nullptr);
    // The two times are taken together: if the 8 bytes cannot be read, both become the present
    // time.
    bool times = ReadFileBytes(stream, bytes, 8) != 0;
    document->modifiedTime = times ? GetU32LE(bytes) : static_cast<uint32_t>(now);
    document->printed = times ? GetU32LE(bytes + 4) : static_cast<uint32_t>(now);
    // One byte more than the file holds keeps a terminator behind a name that fills its field. The
    // second name is tried only when the first could be read.
    char name[kEditorTextSize + 1] = {}, firstName[kEditorTextSize + 1] = {};
    if (ReadFileBytes(stream, name, kEditorTextSize)) ReadFileBytes(stream, firstName, kEditorTextSize);
    MemFree(document->lastEditorName);
    MemFree(document->lastEditorFirstName);
    // Either copy may be null when memory is short, and WriteLastChangeChunk then writes an empty
    // field.
    document->lastEditorName = DupText(name);
    document->lastEditorFirstName = DupText(firstName);
    return 1;
}

int32_t WriteLastChangeChunk(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[kLastChangeSize];
    RecordWriter out(bytes, sizeof bytes);
    out.U32(document->modifiedTime);
    out.U32(document->printed);
    char text[kEditorTextSize];
    for (const char* field : {document->lastEditorName, document->lastEditorFirstName}) {
        std::memset(text, 0, sizeof text);
        // At most one byte less than the field is copied into the zeroed buffer, so a long name is
        // cut but still ends with 0.
        if (field) std::strncpy(text, field, kEditorTextSize - 1);
        out.Bytes(text, sizeof text);
    }
    return Write(file, stream, bytes, sizeof bytes) ? kLastChangeSize : 0;
}

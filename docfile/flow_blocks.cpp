/*
 * Writes and reads the text of a flow as one block: a head, the paragraphs (each a record, its
 * text, its objects and its lines), the page records and, on request, a table of paragraph
 * positions. Writing leaves an empty head and fills it in at the end. Reading takes the block
 * whole, or for the main text only its first two paragraphs; the others are fetched later through
 * the document's open file, with the table, paragraph count and reading flag kept in the document.
 * That state ends through FreePositionTable, and a failed fetch stays recorded so that saving can
 * refuse.
 */
#include "docfile/flow_blocks.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "docfile/file_io.h"
#include "docfile/format_chunks.h"
#include "docfile/object_records.h"
#include "docfile/password.h"
#include "docfile/record_bytes.h"
#include "docfile/rescue_text.h"
#include "document/formats/char_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_handles.h"
#include "document/objects/text_frames.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/page_breaking.h"
#include "objects/model/form_field_object.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/time.h"

namespace {

// Three words, two 32-bit file offsets and a last word make 16 bytes; version 1 blocks stop after
// the three words, at 6.
constexpr int kFlowHeadSize = 16;
constexpr int kFlowHeadOldSize = 6;
// Seven 16-bit words; version 1 records lack the last one, flags2.
constexpr int kParagraphRecordSize = 14;
constexpr int kParagraphRecordOldSize = 12;
constexpr int kLineRecordSize = 28;
constexpr int kPageRecordSize = 30;
constexpr int kPageRecordOldSize = 28;
// Enciphered bytes written ahead of each enciphered text; they count in the stored length but are
// dropped on reading.
constexpr int kCipherPrefix = 4;
constexpr int kCipherPiece = 200;
constexpr uint32_t kOffsetsPerTableBlock = kOffsetsPerBlock;

// Runtime state of a paragraph: masked off when a record is written and again when it is read, so
// these bits of a file never reach memory.
constexpr uint16_t kUnstoredFlags = 0x7800;   // bits 11 to 14
constexpr uint16_t kClearedOnWrite = 0x3800;  // bits 11 to 13
constexpr uint16_t kParaLoaded = 0x4000;
constexpr uint16_t kParaOffsetLines = 0x2000;  // older files: the lines stand elsewhere
// Any of these bits sends the text through BindTexts; without them a paragraph of a newer file
// needs no code bound.
constexpr uint16_t kParaBindFlags = 0x0001 | 0x0002 | 0x0008 | 0x0200;
constexpr uint16_t kParaObjectFlags = 0x0001 | 0x0002 | 0x0080 | 0x0100;
// Stands for "no paragraph" in page records, and as a stored length is read as 0, so real lengths
// must stay below it.
constexpr uint16_t kNoParagraph = 0xFFFF;
constexpr uint16_t kLineObjectFlag = 0x0020;
constexpr uint16_t kLineMarkContinues = 0x4000;
// A line with this length has no stored end: it holds all text from its offset on.
constexpr uint16_t kLineOpen = 0xFFFF;
constexpr uint16_t kSectionInUseFlag = 0x4000;
constexpr uint16_t kCodePageDos = 1;
constexpr uint32_t kFirstRepairedBuild = 300;
constexpr uint32_t kLastRepairedBuild = 304;
constexpr uint16_t kRestartOrdinal = 0x7FFF;

// Field kinds the reader looks into.
constexpr uint8_t kFieldDate = 2;
constexpr int kDateFieldKindByte = 9;
constexpr int kDateFieldTime = 4;

// A copy save must leave the document as it stands for its own file: flags, file indexes and the
// position table are then not touched.
bool IsCopySave(const Document* document) { return (document->fileSettings.saveFlags & kSaveCopy) != 0; }

bool TextEnciphered(NativeFileState* file, const Document* document) {
    return (document->fileSettings.cipherWord & kCipherTextEnciphered) != 0 && !file->compatibilityMode;
}

// Objects that older readers know only as places in the text.
bool BlankedInCompatibility(const DocObject* object) {
    return object && (object->kind == kObjectTextFrame || IsFormFieldKind(object->kind));
}

// Place of one spelling mark in the text as it is in memory, from which StoredOffset works out
// shifted offsets; listed in text order.
struct RemovedMark {
    uint16_t offset;
    uint16_t length;
};

// The paragraph's text as stored: spelling marks left out, and in
// compatibility mode the anchors of frames and form fields as blanks.
struct StoredText {
    char* bytes = nullptr;
    uint16_t length = 0;
    RemovedMark* marks = nullptr;
    int markCount = 0;
    uint16_t* blanked = nullptr;  // text offsets of blanked anchors
    int blankedCount = 0;
    // The struct owns its three blocks, so it is passed by reference only; a copy would free them
    // a second time.
    ~StoredText() {
        MemFree(bytes);
        MemFree(marks);
        MemFree(blanked);
    }
};

// Works in two passes: the first counts marks and anchors to size the lists and keeps the fonts
// that attribute codes name, the second copies the text. The stored text never outgrows the
// original, since marks vanish and an anchor is replaced by as many blanks as its code is long. On
// failure the caller's StoredText frees what was allocated.
bool BuildStoredText(NativeFileState* file, Document* document, const Paragraph* paragraph, StoredText* out) {
    const char* text = paragraph->text;
    const uint16_t length = paragraph->length;
    int marks = 0, anchors = 0;
    for (uint16_t at = PlainRunEnd(text, length, 0); at < length;
         at = PlainRunEnd(text, length, NextUnitOffset(text, length, at))) {
        uint8_t first = static_cast<uint8_t>(text[at]);
        size_t unit = InlineUnitLength(text + at, length - at);
        if (first == kCodeField && unit && FieldKind(text + at) == kFieldSpellingMark) ++marks;
        if (first == kCodeAnchor && unit) ++anchors;
        if (first == kCodeAttribute && unit && static_cast<uint8_t>(text[at + 1]) == kKindFont)
            KeepFont(document, GetU16LE(reinterpret_cast<const uint8_t*>(text + at + 2)));
    }
    out->bytes = static_cast<char*>(MemAlloc(uint32_t{length} + 1));
    out->marks = static_cast<RemovedMark*>(MemAlloc((marks + 1) * sizeof(RemovedMark)));
    out->blanked = static_cast<uint16_t*>(MemAlloc((anchors + 1) * sizeof(uint16_t)));
    if (!out->bytes || !out->marks || !out->blanked) return false;
    uint16_t stored = 0;
    for (uint16_t at = 0; at < length;) {
        const uint16_t plainEnd = PlainRunEnd(text, length, at);
        if (plainEnd > at) {
            std::memcpy(out->bytes + stored, text + at, plainEnd - at);
            stored = static_cast<uint16_t>(stored + (plainEnd - at));
            at = plainEnd;
            continue;
        }
        uint16_t next = NextUnitOffset(text, length, at);
        const char* unit = text + at;
        uint8_t first = static_cast<uint8_t>(unit[0]);
        // A broken code fails this test and is copied byte for byte, so that saving does not lose
        // it.
        bool whole = InlineUnitLength(unit, length - at) == static_cast<size_t>(next - at);
        if (first == kCodeField && whole && FieldKind(unit) == kFieldSpellingMark) {
            out->marks[out->markCount++] = {at, static_cast<uint16_t>(next - at)};
        } else if (first == kCodeAnchor && whole && file->compatibilityMode &&
                   BlankedInCompatibility(ReadObjectAnchor(document, unit, next - at))) {
            // Blanks of the code's own length keep the offsets of everything behind it, so only
            // left-out marks have to be allowed for in StoredOffset.
            std::memset(out->bytes + stored, ' ', kAnchorCodeLength);
            out->blanked[out->blankedCount++] = at;
            stored = static_cast<uint16_t>(stored + kAnchorCodeLength);
        } else {
            std::memcpy(out->bytes + stored, unit, next - at);
            stored = static_cast<uint16_t>(stored + (next - at));
        }
        at = next;
    }
    out->length = stored;
    return true;
}

// Takes off the lengths of the marks that begin before the offset: with one mark of 6 bytes at 10,
// offset 10 stays 10 and offset 20 becomes 14. The offset must not lie inside a mark, or the whole
// mark would be taken off.
uint16_t StoredOffset(const StoredText& text, uint16_t offset) {
    uint16_t removed = 0;
    for (int i = 0; i < text.markCount; ++i) {
        if (text.marks[i].offset < offset) removed = static_cast<uint16_t>(removed + text.marks[i].length);
    }
    return static_cast<uint16_t>(offset - removed);
}

bool LineHolds(const LineRecord& line, uint16_t offset) {
    return offset >= line.textOffset && (line.textLength == kLineOpen || offset < line.textOffset + line.textLength);
}

void PutLine(RecordWriter& out, const LineRecord& line) {
    out.U16(line.location);
    out.U16(static_cast<uint16_t>(line.x));
    out.U16(static_cast<uint16_t>(line.textTop));
    out.U16(line.ascent);
    out.U16(static_cast<uint16_t>(line.textHeight));
    out.U16(static_cast<uint16_t>(line.width));
    out.U16(static_cast<uint16_t>(line.segmentLeft));
    out.U16(static_cast<uint16_t>(line.segmentRight));
    out.U16(static_cast<uint16_t>(line.charFormat));
    out.U16(line.flags);
    out.U16(line.textOffset);
    out.U16(line.textLength);
    out.U16(static_cast<uint16_t>(line.rowTop));
    out.U16(static_cast<uint16_t>(line.rowAdvance));
}

void GetLine(RecordReader& in, LineRecord* line) {
    line->location = in.U16();
    line->x = in.I16();
    line->textTop = in.I16();
    line->ascent = in.U16();
    line->textHeight = in.I16();
    line->width = in.I16();
    line->segmentLeft = in.I16();
    line->segmentRight = in.I16();
    line->charFormat = in.I16();
    line->flags = in.U16();
    line->textOffset = in.U16();
    line->textLength = in.U16();
    line->rowTop = in.I16();
    line->rowAdvance = in.I16();
}

int WriteLines(NativeFileState* file, Document* document, const Paragraph* paragraph, const StoredText& text,
               FileStream* stream) {
    if (paragraph->lineCount == 0) return 1;
    const uint32_t size = uint32_t{paragraph->lineCount} * kLineRecordSize;
    auto* bytes = static_cast<uint8_t*>(MemAlloc(size));
    if (!bytes) return 0;
    for (int i = 0; i < paragraph->lineCount; ++i) {
        LineRecord line = paragraph->lines[i];
        // The end is mapped on its own and the length taken from it, since a mark inside the line
        // shortens it: a line at 20 of length 10 with a 6-byte mark at 22 ends at 24 in the file
        // and is 4 long.
        uint16_t end = line.textLength == kLineOpen ? 0 : static_cast<uint16_t>(line.textOffset + line.textLength);
        for (int b = 0; b < text.blankedCount; ++b) {
            if (LineHolds(paragraph->lines[i], text.blanked[b])) line.flags &= ~kLineObjectFlag;
        }
        line.textOffset = StoredOffset(text, line.textOffset);
        if (line.textLength != kLineOpen)
            line.textLength = static_cast<uint16_t>(StoredOffset(text, end) - line.textOffset);
        line.ascent &= ~kLineMarkContinues;
        // Marks the format as used; the character formats are written after the text and depend on
        // these marks.
        KeepCharFormat(document, line.charFormat);
        RecordWriter out(bytes + i * kLineRecordSize, kLineRecordSize);
        PutLine(out, line);
    }
    int written = WriteFileBytes(file, stream, bytes, static_cast<int32_t>(size));
    MemFree(bytes);
    return written;
}

// Enciphers in pieces with one running key: the four bytes of the tick count go first, then the
// text, so 450 bytes are written as 4, 200, 200 and 50. ReadText must take the prefix through the
// same key before the text, or the key would be out of step.
int WriteStoredText(NativeFileState* file, Document* document, const StoredText& text, FileStream* stream) {
    if (!TextEnciphered(file, document)) return WriteFileBytes(file, stream, text.bytes, text.length);
    uint16_t key = kCipherStartKey;
    uint8_t piece[kCipherPiece];
    uint32_t tick = GetTickCount();
    for (int i = 0; i < kCipherPrefix; ++i) piece[i] = EncipherByte(static_cast<uint8_t>(tick >> (8 * i)), &key);
    if (!WriteFileBytes(file, stream, piece, kCipherPrefix)) return 0;
    for (uint16_t at = 0; at < text.length;) {
        int n = text.length - at < kCipherPiece ? text.length - at : kCipherPiece;
        for (int i = 0; i < n; ++i) piece[i] = EncipherByte(static_cast<uint8_t>(text.bytes[at + i]), &key);
        if (!WriteFileBytes(file, stream, piece, n)) return 0;
        at = static_cast<uint16_t>(at + n);
    }
    return 1;
}

// Writes the parts in the order in which ReadParagraph takes them for the current version: record,
// text, objects, lines. Formats are marked on the way for the tables written later.
int WriteParagraph(NativeFileState* file, Document* document, Paragraph* paragraph, FileStream* stream) {
    KeepParaFormat(document, paragraph->paraFormat);
    const uint16_t flags = paragraph->flags & ~kUnstoredFlags;
    if (!IsCopySave(document)) paragraph->flags &= ~kClearedOnWrite;
    StoredText text;
    if (!BuildStoredText(file, document, paragraph, &text)) return 0;
    const uint32_t storedLength = text.length + (TextEnciphered(file, document) ? kCipherPrefix : 0);
    // The length including the prefix must stay below 0xFFFF: an enciphered text of 65530 bytes
    // gives 65534 and passes, one of 65531 gives 65535 and fails the save.
    if (storedLength >= kNoParagraph) return 0;
    uint8_t record[kParagraphRecordSize];
    RecordWriter out(record, sizeof record);
    out.U16(flags);
    out.U16(storedLength);
    out.U16(paragraph->lineCount);
    out.U16(paragraph->paraFormat);
    out.U16(paragraph->columnLayout);
    out.U16(paragraph->section);
    out.U16(paragraph->flags2);
    if (!WriteFileBytes(file, stream, record, sizeof record) || !WriteStoredText(file, document, text, stream))
        return 0;
    if ((flags & (kParaTable | kParaHasAnchors)) && !WriteAnchoredObjects(file, document, paragraph, stream)) return 0;
    return WriteLines(file, document, paragraph, text, stream);
}

// Finds the paragraph's place by walking on from the cursor, and once more from the start if that
// misses, so records out of order still work. A null pointer or a paragraph not in the flow gives
// 0xFFFF.
uint16_t OrdinalOf(Paragraph* first, const Paragraph* wanted, Paragraph** cursor, uint16_t* cursorOrdinal) {
    if (!wanted) return kNoParagraph;
    // Page records follow the text: the search goes on from the last hit.
    for (int pass = 0; pass < 2; ++pass) {
        for (Paragraph* p = *cursor; p; p = p->next, ++*cursorOrdinal) {
            if (p == wanted) {
                *cursor = p;
                return *cursorOrdinal;
            }
        }
        *cursor = first;
        *cursorOrdinal = 0;
    }
    return kNoParagraph;
}

// Page records hold pointers in memory and paragraph ordinals in the file; the cursor shared by
// the loop makes this one walk over the text for records in text order.
int WritePageRecords(NativeFileState* file, Document* document, TextFlow* flow, FileStream* stream) {
    if (flow->pageCount == 0) return 1;
    const uint32_t size = uint32_t{flow->pageCount} * kPageRecordSize;
    auto* bytes = static_cast<uint8_t*>(MemAlloc(size));
    if (!bytes) return 0;
    Paragraph* cursor = flow->firstParagraph;
    uint16_t cursorOrdinal = 0;
    for (int i = 0; i < flow->pageCount; ++i) {
        const PageRecord& page = flow->pageRecords[i];
        const TextPosition& at = page.firstPosition;
        KeepCharFormat(document, at.charFormat);
        RecordWriter out(bytes + i * kPageRecordSize, kPageRecordSize);
        out.U16(OrdinalOf(flow->firstParagraph, at.paragraph, &cursor, &cursorOrdinal));
        out.U16(at.offset);
        out.U16(static_cast<uint16_t>(at.charFormat));
        out.U16(at.lineIndex);
        out.U16(static_cast<uint16_t>(at.column));
        out.U16(static_cast<uint16_t>(page.pageIndex));
        for (int16_t word : page.rect) out.U16(static_cast<uint16_t>(word));
        for (int16_t word : page.insets) out.U16(static_cast<uint16_t>(word));
        out.U16(static_cast<uint16_t>(page.textWidth));
    }
    int written = WriteFileBytes(file, stream, bytes, static_cast<int32_t>(size));
    MemFree(bytes);
    return written;
}

// Positions of the paragraphs, kept in blocks of kOffsetsPerTableBlock.
struct PositionTable {
    // Blocks are allocated as they are needed and nothing frees them with the struct: they are
    // handed to the document or released with FreeTableBlocks.
    uint32_t* blocks[kOffsetBlockCount] = {};
    uint32_t count = 0;
};

void FreeTableBlocks(uint32_t** blocks) {
    for (int i = 0; i < kOffsetBlockCount; ++i) {
        if (blocks[i]) PoolFree(blocks[i]);
        blocks[i] = nullptr;
    }
}

// The index splits into block and slot: the position that follows a full block opens the next
// block at slot 0. A full table or a failed allocation gives false and adds nothing.
bool AddPosition(Document* document, PositionTable* table, uint32_t position) {
    uint32_t block = table->count / kOffsetsPerTableBlock;
    if (block >= kOffsetBlockCount) return false;
    if (!table->blocks[block]) {
        table->blocks[block] =
            static_cast<uint32_t*>(PoolAlloc(document->textPool, kOffsetsPerTableBlock * sizeof(uint32_t)));
        if (!table->blocks[block]) return false;
    }
    table->blocks[block][table->count % kOffsetsPerTableBlock] = position;
    ++table->count;
    return true;
}

uint32_t TablePosition(uint32_t* const* blocks, uint32_t index) {
    return blocks[index / kOffsetsPerTableBlock][index % kOffsetsPerTableBlock];
}

int WritePositionTable(NativeFileState* file, const PositionTable& table, FileStream* stream) {
    uint8_t bytes[4 * 256];
    for (uint32_t at = 0; at < table.count;) {
        uint32_t n = table.count - at < 256 ? table.count - at : 256;
        for (uint32_t i = 0; i < n; ++i) PutU32LE(bytes + 4 * i, TablePosition(table.blocks, at + i));
        if (!WriteFileBytes(file, stream, bytes, static_cast<int32_t>(4 * n))) return 0;
        at += n;
    }
    return 1;
}

// ---- Reading ----

int HeadSize(NativeFileState* file) { return file->major == 1 ? kFlowHeadOldSize : kFlowHeadSize; }

// An offset of 0 means that the block has no such part; both are absolute places in the file.
struct FlowHead {
    uint16_t paragraphs;
    uint16_t pages;
    uint16_t flags;
    uint32_t pageOffset;
    uint32_t tableOffset;
    uint16_t setting;
};

int ReadFlowHead(NativeFileState* file, FileStream* stream, FlowHead* head) {
    // The buffer starts as zeros, so the short head of version 1 yields no page records, no table
    // and setting 0.
    uint8_t bytes[kFlowHeadSize] = {};
    if (!ReadFileBytes(stream, bytes, HeadSize(file))) return 0;
    RecordReader in(bytes, sizeof bytes);
    head->paragraphs = in.U16();
    head->pages = in.U16();
    head->flags = in.U16();
    head->pageOffset = in.U32();
    head->tableOffset = in.U32();
    head->setting = in.U16();
    return 1;
}

// Loads the table into blocks laid out as AddPosition makes them. The count is checked against the
// table's limit and the bytes left before anything is allocated. On failure the blocks already
// made stay in the array for the caller to free.
int ReadTable(NativeFileState* file, Document* document, FileStream* stream, const FlowHead& head, uint32_t** blocks) {
    const uint32_t count = head.paragraphs;
    if (count > kMaxTableParagraphs || FileSeek(stream, static_cast<int32_t>(head.tableOffset), 0) != 0 ||
        count * 4 > static_cast<uint32_t>(FileBytesLeft(file, stream)))
        return 0;
    for (uint32_t done = 0, block = 0; done < count; ++block) {
        uint32_t n = count - done < kOffsetsPerTableBlock ? count - done : kOffsetsPerTableBlock;
        blocks[block] = static_cast<uint32_t*>(DocumentAlloc(document, kOffsetsPerTableBlock * sizeof(uint32_t)));
        if (!blocks[block]) {
            file->messageShown = 1;
            return 0;
        }
        auto* bytes = reinterpret_cast<uint8_t*>(blocks[block]);
        if (!ReadFileBytes(stream, bytes, static_cast<int32_t>(4 * n))) return 0;
        // In place, from the end: each offset is read before its slot is reused.
        for (uint32_t i = n; i-- > 0;) blocks[block][i] = GetU32LE(bytes + 4 * i);
        done += n;
    }
    return 1;
}

// Turns a stored ordinal back into a pointer by walking the flow. A paragraph not yet read leaves
// the pointer null but the ordinal kept, which is what BindPageRecords later goes by. 0xFFFF
// becomes ordinal 0 with no paragraph.
void GetPageRecord(NativeFileState* file, RecordReader& in, Paragraph* first, PageRecord* page) {
    *page = PageRecord{};
    uint16_t ordinal = in.U16();
    TextPosition& at = page->firstPosition;
    at.ordinal = ordinal == kNoParagraph ? 0 : ordinal;
    at.offset = in.U16();
    at.charFormat = in.I16();
    at.lineIndex = in.U16();
    at.column = in.I16();
    page->pageIndex = in.I16();
    for (int16_t& word : page->rect) word = in.I16();
    for (int16_t& word : page->insets) word = in.I16();
    if (file->major == 1)
        page->textWidth = static_cast<int16_t>(page->rect[2] - page->rect[0]);
    else
        page->textWidth = in.I16();
    if (ordinal == kNoParagraph) return;
    Paragraph* p = first;
    for (uint16_t i = 0; p && i < ordinal; ++i) p = p->next;
    at.paragraph = p;
    if (p) {
        page->columnLayout = static_cast<int16_t>(p->columnLayout);
        if (at.offset > p->length) at.offset = p->length;
        if (at.lineIndex >= p->lineCount) at.lineIndex = 0;
    }
}

// Replaces the flow's page records with those of the file and declares the flow formatted. The
// paragraphs must already be read as far as they will be, since the records are bound to them
// here. A block without page records is a success that changes nothing.
int ReadPageRecords(NativeFileState* file, Document* document, TextFlow* flow, FileStream* stream,
                    const FlowHead& head) {
    if (head.pageOffset == 0 || head.pages == 0) return 1;
    const int size = file->major == 1 ? kPageRecordOldSize : kPageRecordSize;
    // The main text keeps its page records on the heap, other flows in the
    // document's memory (as the layout makes them).
    const bool main = flow == document->mainFlow;
    const uint32_t recordsSize = uint32_t{head.pages} * sizeof(PageRecord);
    // The size is checked against the bytes left, and for flows other than the main text against
    // the largest pool block, before memory is taken.
    if (FileSeek(stream, static_cast<int32_t>(head.pageOffset), 0) != 0 ||
        uint32_t{head.pages} * size > static_cast<uint32_t>(FileBytesLeft(file, stream)) ||
        (!main && recordsSize > kMaxPoolBlock))
        return 0;
    auto* bytes = static_cast<uint8_t*>(MemAlloc(uint32_t{head.pages} * size));
    auto* pages = static_cast<PageRecord*>(main ? MemAlloc(recordsSize) : PoolAlloc(document->formatPool, recordsSize));
    if (!bytes || !pages || !ReadFileBytes(stream, bytes, head.pages * size)) {
        MemFree(bytes);
        if (pages && main) MemFree(pages);
        if (pages && !main) PoolFree(pages);
        return 0;
    }
    for (int i = 0; i < head.pages; ++i) {
        RecordReader in(bytes + i * size, size);
        GetPageRecord(file, in, flow->firstParagraph, &pages[i]);
    }
    MemFree(bytes);
    if (main)
        MemFree(flow->pageRecords);
    else if (flow->pageRecords)
        PoolFree(flow->pageRecords);
    flow->pageRecords = pages;
    flow->pageCount = head.pages;
    flow->formatState = kFlowFormatted;
    return 1;
}

// A flow read from a file starts as a new flow of its kind would.
void PrepareFlow(Document* document, TextFlow* flow, uint16_t kindFlags, void* owner) {
    if (flow->firstParagraph) FreeParagraphChain(document, flow->firstParagraph);
    flow->firstParagraph = nullptr;
    // Page records kept until the file's replace them point into the freed text.
    for (int i = 0; i < flow->pageCount && flow->pageRecords; ++i)
        flow->pageRecords[i].firstPosition.paragraph = nullptr;
    // Sets the kind bits alone; TakeHead adds the stored flags later, so this must come first.
    flow->flags = kindFlags;
    flow->owner = owner;
    flow->document = document;
    flow->restartPosition = TextPosition{};
    flow->restartPosition.ordinal = kRestartOrdinal;
}

void TakeHead(TextFlow* flow, const FlowHead& head) {
    // The kind is the caller's: a stored kind would make the main text a cell.
    flow->flags |= head.flags & ~kFlowKindMask;
    flow->layoutExtent = head.setting;
}

// Walks the codes of a text read from a file: whole, closed, no NUL, field
// data within its code. Anchor
// handles and the frame handles of note fields mean nothing in a file and are
// cleared before anything could look them up.
bool CheckStoredCodes(char* text, uint16_t length) {
    for (uint16_t at = 0; at < length;) {
        char* unit = text + at;
        // A length of 0 means a code that does not end within the text; accepting it would also
        // keep this loop from moving on.
        size_t step = InlineUnitLength(unit, length - at);
        uint8_t first = static_cast<uint8_t>(unit[0]);
        if (step == 0 || first == kCodeEnd) return false;
        if (first == kCodeAttribute && static_cast<uint8_t>(unit[1]) >= kAttributeKindCount) return false;
        if (first == kCodeAnchor) std::memset(unit + 5, 0, 4);
        if (first == kCodeField) CheckFieldData(unit);
        if (first == kCodeField && FieldKind(unit) == kFieldFootnote &&
            FieldDataLength(unit) >= kFootnoteFrameOffset + 4)
            std::memset(unit + 4 + kFootnoteFrameOffset, 0, 4);
        at = static_cast<uint16_t>(at + step);
    }
    return true;
}

// Removes the units for which drop() holds; returns the new length.
template <typename Drop>
uint16_t CutUnits(char* text, uint16_t length, Drop drop) {
    // The text is closed up in place: kept never passes at, so each unit is judged before anything
    // is moved over it. drop() is called once for each unit from left to right, which lets it
    // carry state between calls.
    uint16_t kept = 0;
    for (uint16_t at = 0; at < length;) {
        uint16_t next = NextUnitOffset(text, length, at);
        if (!drop(text + at)) {
            std::memmove(text + kept, text + at, next - at);
            kept = static_cast<uint16_t>(kept + (next - at));
        }
        at = next;
    }
    text[kept] = 0;
    return kept;
}

void MapDosText(char* text, uint16_t length) {
    for (uint16_t at = 0; at < length;) {
        uint16_t next = NextUnitOffset(text, length, at);
        uint8_t byte = static_cast<uint8_t>(text[at]);
        // Only single-byte units above 31 are characters; the bytes inside longer codes are binary
        // and must not be mapped.
        if (next == at + 1 && byte > 31) text[at] = static_cast<char>(OemToAnsiChar(byte));
        at = next;
    }
}

// A template's creation-date fields show the time of loading.
void RestampDateFields(Document* document, char* text, uint16_t length) {
    for (uint16_t at = 0; at < length; at = NextUnitOffset(text, length, at)) {
        char* unit = text + at;
        if (static_cast<uint8_t>(unit[0]) != kCodeField || FieldKind(unit) != kFieldDate) continue;
        uint16_t dataLength = FieldDataLength(unit);
        auto* data = reinterpret_cast<uint8_t*>(unit + 4);
        if (dataLength < kDateFieldKindByte + 1 || data[kDateFieldKindByte] >= 2) continue;
        PutU32LE(data + kDateFieldTime, document->created);
        // The first word of the data is an offset within it; a zero byte there empties the result
        // text stored from that place.
        uint16_t result = GetU16LE(data);
        if (result < dataLength) data[result] = 0;
    }
}

// Builds 300 to 304 wrote stray attribute codes at the start of table paragraphs.
uint16_t DropLeadingAttributes(char* text, uint16_t length) {
    // Anchors do not end the leading run but are kept: attribute, anchor, attribute, letter,
    // attribute becomes anchor, letter, attribute.
    bool leading = true;
    return CutUnits(text, length, [&leading](const char* unit) {
        uint8_t first = static_cast<uint8_t>(unit[0]);
        if (first != kCodeAttribute && first != kCodeAnchor) leading = false;
        return leading && first == kCodeAttribute;
    });
}

// Marks a bookmark code that names no bookmark while the codes are walked.
constexpr uint8_t kFieldUnboundBookmark = 0xFE;

// Must follow BindTexts, which puts the marker in the codes that name no bookmark. If nothing is
// cut, the lines and bindings stay as they are.
void CutUnboundBookmarks(Document* document, TextFlow* flow, Paragraph* paragraph) {
    const uint16_t before = paragraph->length;
    paragraph->length = CutUnits(paragraph->text, paragraph->length, [](const char* unit) {
        return static_cast<uint8_t>(unit[0]) == kCodeField && FieldKind(unit) == kFieldUnboundBookmark;
    });
    if (paragraph->length == before) return;
    document->flags |= kDocLayoutStale;
    // Lines no longer fit the text: they are made again by the formatter.
    paragraph->lineCount = 0;
    // The bookmarks behind a cut code learn their new places.
    char* text = paragraph->text;
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(text, paragraph->length, at)) {
        if (static_cast<uint8_t>(text[at]) == kCodeField && FieldKind(text + at) == kFieldBookmark)
            BindBookmarkField(flow, text + at, paragraph, nullptr, 0);
    }
}

void StoreAnchor(Document* document, char* code, DocObject* object) {
    WriteObjectAnchor(document, AnchorOrdinal(code), object, code);
}

void AnchorObject(DocObject* object, TextFlow* flow, Paragraph* paragraph) {
    object->anchorFlow = flow;
    object->anchorParagraph = paragraph;
    object->anchorLine = 0;
}

// The note list read with the notes chunk learns where each note stands.
void BindNoteEntry(Document* document, DocObject* frame, Paragraph* paragraph, uint16_t offset, uint16_t number) {
    // Numbers count from 1, so note 3 is records[2]; 0, a number beyond the list and an object
    // that is no text frame bind nothing. The note list has to be read before the text, or no note
    // is bound.
    if (number == 0 || number > document->notes.count || frame->kind != kObjectTextFrame) return;
    NoteEntry& entry = document->notes.records[number - 1];
    entry.frame = frame;
    entry.paragraph = paragraph;
    entry.ordinal = paragraph->ordinal;
    entry.offset = offset;
    static_cast<TextFrameObject*>(frame)->noteNumber = number;
}

// Walks the codes from left to right and reads an object record from the stream for each code that
// has one, so the order of codes in the text must be the order of records in the file. It also
// binds bookmarks and index entries to the flow. A missing object ends the reading with false;
// objects bound before stay with the paragraph and are freed by DropParagraph.
bool BindTexts(NativeFileState* file, Document* document, TextFlow* flow, Paragraph* paragraph, uint16_t flags,
               FileStream* stream, const char* path) {
    char* text = paragraph->text;
    const uint16_t length = paragraph->length;
    if (flags & kParaTable) {
        // A table paragraph has a single object record, and every anchor in its text is bound to
        // that one table.
        DocObject* table = ReadObjectRecord(file, document, stream, path);
        if (!table) return false;
        AnchorObject(table, flow, paragraph);
        for (uint16_t at = 0; at < length; at = NextUnitOffset(text, length, at)) {
            if (static_cast<uint8_t>(text[at]) == kCodeAnchor) StoreAnchor(document, text + at, table);
        }
        return true;
    }
    for (uint16_t at = 0; at < length; at = NextUnitOffset(text, length, at)) {
        char* unit = text + at;
        uint8_t first = static_cast<uint8_t>(unit[0]);
        if (first == kCodeAttribute && file->major == 1) {
            uint8_t kind = static_cast<uint8_t>(unit[1]);
            if (kind == kKindScale || kind == kKindWidth) {
                auto* value = reinterpret_cast<uint8_t*>(unit + 2);
                // Version 1 stored these values 50 higher: 150 in the file becomes 100.
                PutU16LE(value, GetU16LE(value) - 50);
            }
        } else if (first == kCodeAnchor) {
            DocObject* object = ReadObjectRecord(file, document, stream, path);
            if (!object) return false;
            AnchorObject(object, flow, paragraph);
            StoreAnchor(document, unit, object);
        } else if (first == kCodeField && FieldKind(unit) == kFieldBookmark) {
            // A bookmark code must name a bookmark in use; one that does not
            // is cut out below rather than kept pointing nowhere.
            if (FieldDataLength(unit) < kBookmarkCodeData || !BindBookmarkField(flow, unit, paragraph, nullptr, 0))
                unit[3] = static_cast<char>(kFieldUnboundBookmark);
        } else if (first == kCodeField && FieldKind(unit) == kFieldIndexEntry && FieldDataLength(unit) >= 6) {
            const auto* data = reinterpret_cast<const uint8_t*>(unit + 4);
            SetIndexOccurrenceFlow(flow, static_cast<int16_t>(GetU16LE(data + 2)),
                                   static_cast<int16_t>(GetU16LE(data + 4)));
        } else if (first == kCodeField && FieldKind(unit) == kFieldFootnote && FieldDataLength(unit) >= 6) {
            auto* data = reinterpret_cast<uint8_t*>(unit + 4);
            if (file->rescue & kRescueSkipNotes) data[0] = 0;
            // A first data byte of 0 means that no frame is read for the note.
            if (data[0] == 0) continue;
            DocObject* frame = ReadObjectRecord(file, document, stream, path);
            if (!frame) return false;
            PutU32LE(data + kFootnoteFrameOffset, ObjectHandleOf(document, frame));
            BindNoteEntry(document, frame, paragraph, at, GetU16LE(data + kFootnoteRegistrationOffset));
        }
    }
    return true;
}

// Fills the line records that AllocParagraph made room for, so count must be the number given
// there. All are read even when one does not fit, and then the paragraph is left with no lines.
bool ReadLines(NativeFileState* file, FileStream* stream, Paragraph* paragraph, uint16_t count) {
    if (count == 0) return true;
    const uint32_t size = uint32_t{count} * kLineRecordSize;
    if (size > static_cast<uint32_t>(FileBytesLeft(file, stream))) return false;
    // Most paragraphs have a few lines: their records are read on the stack.
    uint8_t local[8 * kLineRecordSize];
    auto* bytes = size <= sizeof local ? local : static_cast<uint8_t*>(MemAlloc(size));
    if (!bytes || !ReadFileBytes(stream, bytes, static_cast<int32_t>(size))) {
        if (bytes != local) MemFree(bytes);
        return false;
    }
    bool consistent = true;
    for (int i = 0; i < count; ++i) {
        RecordReader in(bytes + i * kLineRecordSize, kLineRecordSize);
        LineRecord& line = paragraph->lines[i];
        GetLine(in, &line);
        // Added in 32 bits, so that 65000 plus 1000 gives 66000 and fails the test instead of
        // wrapping to 464; an open line is judged by its offset alone.
        uint32_t end = line.textLength == kLineOpen ? line.textOffset : uint32_t{line.textOffset} + line.textLength;
        if (line.textOffset > paragraph->length || end > paragraph->length) consistent = false;
    }
    if (bytes != local) MemFree(bytes);
    // Lines that do not fit the text are layout to be made again, not data.
    paragraph->lineCount = consistent ? count : 0;
    if (!consistent) paragraph->flags |= kChangeMarksText;
    return true;
}

bool ReadParagraphLines(NativeFileState* file, Document* document, FileStream* stream, Paragraph* paragraph,
                        uint16_t flags, uint16_t count) {
    if (!(flags & kParaOffsetLines)) return ReadLines(file, stream, paragraph, count);
    uint8_t bytes[4];
    if (!ReadFileBytes(stream, bytes, 4)) return false;
    int32_t back = FileTell(stream);
    bool read =
        FileSeek(stream, static_cast<int32_t>(GetU32LE(bytes)), 0) == 0 && ReadLines(file, stream, paragraph, count);
    (void)document;
    return read && FileSeek(stream, back, 0) == 0;
}

// Frees a paragraph that was not read whole: it owns nothing outside its
// blocks but the objects already bound to its text.
void DropParagraph(Document* document, Paragraph* paragraph) {
    paragraph->flags &= kParaTable | kParaHasAnchors;
    paragraph->next = paragraph->previous = nullptr;
    FreeParagraph(document, paragraph, 0);
}

// The stored length includes the prefix: 104 enciphered bytes give 100 characters of text.
// ReadParagraph has made sure of at least 4 and allocated the text for the shorter length, which
// is why the terminator goes at that length.
bool ReadText(NativeFileState* file, Document* document, FileStream* stream, Paragraph* paragraph,
              uint16_t storedLength) {
    if (!TextEnciphered(file, document) || file->compatibilityMode) {
        if (!ReadFileBytes(stream, paragraph->text, storedLength)) return false;
        paragraph->text[storedLength] = 0;
        return true;
    }
    uint8_t prefix[kCipherPrefix];
    if (!ReadFileBytes(stream, prefix, kCipherPrefix)) return false;
    uint16_t key = kCipherStartKey;
    DecipherBytes(prefix, kCipherPrefix, &key);
    const uint16_t length = static_cast<uint16_t>(storedLength - kCipherPrefix);
    if (!ReadFileBytes(stream, paragraph->text, length)) return false;
    DecipherBytes(reinterpret_cast<uint8_t*>(paragraph->text), length, &key);
    paragraph->text[length] = 0;
    return true;
}

// Page records name paragraphs still in the file by ordinal only; each
// paragraph read on demand takes its place in them. Page records follow the
// text, so one pass over them serves the whole reading.
void BindPageRecords(TextFlow* flow, Paragraph* paragraph, uint32_t* nextPage) {
    // With records for paragraphs 0, 1, 4, 4 and 9, reading paragraph 2 passes the first two,
    // paragraph 4 then takes both of its records, and 9 stops the pass. Several pages can start in
    // one paragraph, hence the loop.
    while (*nextPage < flow->pageCount) {
        TextPosition& at = flow->pageRecords[*nextPage].firstPosition;
        if (at.ordinal > paragraph->ordinal) return;
        if (at.ordinal == paragraph->ordinal && !at.paragraph) {
            at.paragraph = paragraph;
            flow->pageRecords[*nextPage].columnLayout = static_cast<int16_t>(paragraph->columnLayout);
            if (at.offset > paragraph->length) at.offset = paragraph->length;
            if (at.lineIndex >= paragraph->lineCount) at.lineIndex = 0;
        }
        ++*nextPage;
    }
}

}  // namespace

// Reads one record with all that belongs to it and returns the paragraph linked after previous;
// the caller sets firstParagraph when there is none. Nothing is linked until all parts are read,
// so a failure drops just this paragraph and leaves the flow as it was. Indexes of formats,
// columns and sections are taken as stored and are left for CheckParagraphReferences to bound.
Paragraph* ReadParagraph(NativeFileState* file, TextFlow* flow, Paragraph* previous, uint16_t ordinal,
                         FileStream* stream, const char* path) {
    Document* document = flow->document;
    const bool old = file->major == 1;
    uint8_t record[kParagraphRecordSize] = {};
    if (!ReadFileBytes(stream, record, old ? kParagraphRecordOldSize : kParagraphRecordSize)) return nullptr;
    RecordReader in(record, sizeof record);
    const uint16_t flags = in.U16() & ~kUnstoredFlags;
    uint16_t storedLength = in.U16();
    const uint16_t lineCount = in.U16();
    if (storedLength == kNoParagraph) storedLength = 0;
    const bool enciphered = TextEnciphered(file, document);
    if (enciphered && storedLength < kCipherPrefix) return nullptr;
    // Checked before allocation, so a damaged length asks for no more memory than the file has
    // bytes.
    if (storedLength > FileBytesLeft(file, stream)) return nullptr;
    const uint16_t length = static_cast<uint16_t>(storedLength - (enciphered ? kCipherPrefix : 0));
    Paragraph* paragraph = AllocParagraph(document, length, lineCount);
    if (!paragraph) return nullptr;
    paragraph->flags = 0;
    paragraph->paraFormat = in.U16();
    paragraph->columnLayout = in.U16();
    paragraph->section = in.U16();
    paragraph->flags2 = old ? 0 : in.U16();
    paragraph->ordinal = paragraph->fileIndex = ordinal;

    bool ok = ReadText(file, document, stream, paragraph, storedLength);
    if (ok && !CheckStoredCodes(paragraph->text, paragraph->length)) {
        // Damaged codes: the rescue setting keeps the paragraph, emptied.
        ok = file->rescue != 0;
        paragraph->length = 0;
        paragraph->text[0] = 0;
    }
    if (ok && !(flags & kParaObjectFlags)) {
        // Anchors without their objects cannot be kept; the text around them is.
        uint16_t before = paragraph->length;
        paragraph->length = CutUnits(paragraph->text, paragraph->length,
                                     [](const char* unit) { return static_cast<uint8_t>(unit[0]) == kCodeAnchor; });
        if (paragraph->length != before) document->flags |= kDocLayoutStale;
    }
    if (ok && file->codePageKind == kCodePageDos) MapDosText(paragraph->text, paragraph->length);
    // Version 1 stores the lines before the objects, later versions after them, so the same step
    // stands on both sides of the binding.
    if (ok && old) ok = ReadParagraphLines(file, document, stream, paragraph, flags, lineCount);
    if (ok && ((flags & kParaBindFlags) || old)) {
        // Set before the binding, so that DropParagraph knows of objects if a later part fails.
        paragraph->flags = flags & (kParaTable | kParaHasAnchors);
        ok = BindTexts(file, document, flow, paragraph, flags, stream, path);
    }
    if (ok && !old) ok = ReadParagraphLines(file, document, stream, paragraph, flags, lineCount);
    // Waits until the lines are read, for cutting a code discards them.
    if (ok) CutUnboundBookmarks(document, flow, paragraph);
    if (!ok) {
        DropParagraph(document, paragraph);
        return nullptr;
    }
    if (file->copy) RestampDateFields(document, paragraph->text, paragraph->length);
    uint16_t build = static_cast<uint16_t>(file->writerVersion);
    if ((flags & kParaTable) && build >= kFirstRepairedBuild && build <= kLastRepairedBuild)
        paragraph->length = DropLeadingAttributes(paragraph->text, paragraph->length);
    if (file->rescue) RescueParagraphText(file, paragraph);
    paragraph->flags = static_cast<uint16_t>(flags | kParaLoaded);
    if (paragraph->section < document->sections.count)
        document->sections.records[paragraph->section].flags |= kSectionInUseFlag;
    if (previous) {
        previous->next = paragraph;
        paragraph->previous = previous;
    }
    return paragraph;
}

// Replaces the whole text of a flow from a block at the stream's position. The old text is gone
// once this starts, so after a failure the flow is left without paragraphs. Gives 1 only if there
// is at least one paragraph and the page records, if any, were read.
int ReadFlowBlock(NativeFileState* file, Document* document, TextFlow* flow, FileStream* stream, const char* path,
                  uint16_t kindFlags, void* owner) {
    PrepareFlow(document, flow, kindFlags, owner);
    FlowHead head;
    if (!ReadFlowHead(file, stream, &head)) return 0;
    uint32_t* table[kOffsetBlockCount] = {};
    // Reading the table moves the stream to another part of the file; this is the way back to the
    // first paragraph.
    const int32_t paragraphsAt = FileTell(stream);
    if (head.tableOffset && !ReadTable(file, document, stream, head, table)) {
        FreeTableBlocks(table);
        return 0;
    }
    if (FileSeek(stream, paragraphsAt, 0) != 0) return 0;
    TakeHead(flow, head);
    Paragraph* last = nullptr;
    bool ok = true;
    for (uint32_t i = 0; ok && i < head.paragraphs; ++i) {
        // A load that has begun to use the emergency reserve is broken off with a message, rather
        // than going on with the last memory.
        if (IsEmergencyReserveUsed()) {
            ShowLoadError(file, kTextNotEnoughMemory);
            ok = false;
            break;
        }
        if (table[0] && FileSeek(stream, static_cast<int32_t>(TablePosition(table, i)), 0) != 0) {
            ok = false;
            break;
        }
        Paragraph* paragraph = ReadParagraph(file, flow, last, static_cast<uint16_t>(i), stream, path);
        if (!paragraph) {
            ok = false;
            break;
        }
        if (!last) flow->firstParagraph = paragraph;
        last = paragraph;
    }
    // Version 1 does not store the empty paragraph that ends a flow, so it is made here: after
    // five paragraphs, 0 to 4, it gets ordinal 5.
    if (ok && file->major == 1) {
        Paragraph* end = AllocParagraph(document, 0, 1);
        ok = end != nullptr;
        if (end) {
            end->flags = kParaLoaded;
            end->ordinal = end->fileIndex = head.paragraphs;
            if (last) {
                last->next = end;
                end->previous = last;
            } else {
                flow->firstParagraph = end;
            }
        }
    }
    // Every flow ends with an empty paragraph: a block without any is damaged.
    ok = ok && flow->firstParagraph != nullptr;
    ok = ok && ReadPageRecords(file, document, flow, stream, head);
    FreeTableBlocks(table);
    if (!ok) {
        if (flow->firstParagraph) FreeParagraphChain(document, flow->firstParagraph);
        flow->firstParagraph = nullptr;
        return 0;
    }
    // How table rows break over the blocks of a flow (a chain of frames) is
    // not stored: a flow holding rows is laid out again from its start.
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next) {
        if (!(p->flags & kParaTable)) continue;
        InvalidateFlowLayout(flow, nullptr, 0);
        break;
    }
    return 1;
}

// Loads the main text on demand if it can: the block must have a position table and at least two
// paragraphs and be no version 1 block. Any other block, or a call without lazy, goes to
// ReadFlowBlock. On demand, paragraphs 0 and 1 are read now and the table stays in the document
// for the rest.
int ReadMainText(NativeFileState* file, Document* document, TextFlow* flow, FileStream* stream, const char* path,
                 int lazy) {
    const int32_t start = FileTell(stream);
    FlowHead head;
    if (file->major == 1 || !lazy || !ReadFlowHead(file, stream, &head) || head.tableOffset == 0 ||
        head.paragraphs < 2) {
        if (FileSeek(stream, start, 0) != 0) return 0;
        return ReadFlowBlock(file, document, flow, stream, path, kFlowMain, document);
    }
    PrepareFlow(document, flow, kFlowMain, document);
    uint32_t* table[kOffsetBlockCount] = {};
    bool ok = ReadTable(file, document, stream, head, table) != 0;
    TakeHead(flow, head);
    Paragraph* first = nullptr;
    if (ok)
        ok = FileSeek(stream, static_cast<int32_t>(TablePosition(table, 0)), 0) == 0 &&
             (first = ReadParagraph(file, flow, nullptr, 0, stream, path)) != nullptr;
    flow->firstParagraph = first;
    if (ok)
        ok = FileSeek(stream, static_cast<int32_t>(TablePosition(table, 1)), 0) == 0 &&
             ReadParagraph(file, flow, first, 1, stream, path) != nullptr;
    ok = ok && ReadPageRecords(file, document, flow, stream, head);
    if (!ok) {
        FreeTableBlocks(table);
        if (first) FreeParagraphChain(document, first);
        flow->firstParagraph = nullptr;
        return 0;
    }
    // The document takes over the blocks by the copy of their pointers; the local array must not
    // free them from here on. The old table is released first, or its blocks would be lost.
    FreePositionTable(document);
    std::memcpy(document->offsetBlocks, table, sizeof table);
    document->fileParagraphCount = head.paragraphs;
    document->stillReading = 1;
    document->fileSettings.nextPageToBind = 0;
    // The rows and pages read stand for the paragraphs in memory only: taken
    // as the whole layout, they would end the text there for the painter,
    // the printer and the writers. The flow is laid out from its start
    // instead, and the formatter reads the others as it reaches them.
    InvalidateFlowLayout(flow, nullptr, 0);
    return 1;
}

// Also ends the reading on demand: with the count at 0, ReadFileParagraph refuses every index.
void FreePositionTable(Document* document) {
    FreeTableBlocks(document->offsetBlocks);
    document->fileParagraphCount = 0;
    document->stillReading = 0;
}

// Indexes outside their tables become 0: section 7 in a document of three sections turns into
// section 0. The tables must be loaded first, since their counts are the bounds.
void CheckParagraphReferences(Document* document, TextFlow* flow, Paragraph* p) {
    if (p->paraFormat >= document->paraFormats.count) p->paraFormat = 0;
    if (p->columnLayout >= document->columnLayouts.count) p->columnLayout = 0;
    if (p->section >= document->sections.count) p->section = 0;
    for (int i = 0; i < p->lineCount; ++i) {
        LineRecord& line = p->lines[i];
        if (line.charFormat < 0 || line.charFormat >= document->charFormats.count) line.charFormat = 0;
        if ((line.location & kLinePageIndexMask) >= flow->pageCount) line.location &= ~kLinePageIndexMask;
    }
}

namespace {

// The text is read while it is laid out or painted, where a message box
// would run its loop inside that work: the main frame shows the error at its
// next idle turn. Only the first such error waits.
void ReportAfterLayout(uint32_t textNumber) {
    ProgramFacts* program = TheProgramFacts();
    MessageLoopFlags* loop = TheMessageLoopFlags();
    if (!program->frameWindow) {
        ReportError(nullptr, textNumber);
        return;
    }
    if (loop->pendingErrorText == 0) loop->pendingErrorText = static_cast<int32_t>(textNumber);
    SetIdleTargetWindow(program->frameWindow);
}

}  // namespace

// Fetches the next paragraph of a text that is read on demand; the stream must already stand at
// its record. It works only at the end of the chain and for an index the table knows. The reading
// state ends both after the last paragraph and after a failure, but a failure also sets
// fetchFailed, which makes ReadRemainingParagraphs give 0.
Paragraph* ReadFileParagraph(TextFlow* flow, Paragraph* previous, uint32_t fileIndex) {
    Document* document = flow->document;
    DocumentFileSettings& settings = document->fileSettings;
    Paragraph* next = nullptr;
    if (document->openFile && previous && !previous->next && fileIndex < document->fileParagraphCount) {
        // The record of the load is gone, so a new one is made from what the settings kept. Its
        // rescue setting is 0: a paragraph with damaged codes fails here instead of being emptied.
        NativeFileState file = {};
        file.fileSize = settings.openFileSize;
        file.major = settings.openFileMajor;
        file.minor = settings.openFileMinor;
        file.writerVersion = settings.openFileWriter;
        next = ReadParagraph(&file, flow, previous, static_cast<uint16_t>(previous->ordinal + 1), document->openFile,
                             document->path);
    }
    if (!next) {
        // The rest of the text is lost to this session: say so, and never let a
        // save put the shortened text over the file that still holds it.
        FreePositionTable(document);
        settings.fetchFailed = 1;
        ReportAfterLayout(kTextTextNotReadBack);
        return nullptr;
    }
    // References are bounded before the page records are bound, because binding copies the column
    // layout.
    CheckParagraphReferences(document, flow, next);
    // ReadParagraph set this to the ordinal, which follows the previous paragraph and differs from
    // the place in the file once paragraphs were added or removed before it: place 10 may have
    // ordinal 12.
    next->fileIndex = static_cast<uint16_t>(fileIndex);
    BindPageRecords(flow, next, &settings.nextPageToBind);
    if (fileIndex + 1 >= document->fileParagraphCount) FreePositionTable(document);
    return next;
}

// Brings the rest of the text into memory, as a save needs before it writes the chain of
// paragraphs. Gives 0 after any failed fetch, including one long before this call, as fetchFailed
// is not reset here.
int ReadRemainingParagraphs(Document* document) {
    TextFlow* flow = document->mainFlow;
    Paragraph* last = flow->firstParagraph;
    while (last && last->next) last = last->next;
    while (last && document->stillReading) last = FetchNextParagraph(flow, last);
    // However the reading ended, what was not read is not read now.
    FreePositionTable(document);
    return document->fileSettings.fetchFailed ? 0 : 1;
}

// Writes only paragraphs that are in memory, so a text read on demand must be completed first. The
// order is head, paragraphs, page records, table, then the head again with the counts and offsets
// now known. The stream ends up behind the block, ready for the next chunk.
int WriteFlowBlock(NativeFileState* file, TextFlow* flow, FileStream* stream, int withPositionTable) {
    Document* document = flow->document;
    const bool copy = IsCopySave(document);
    const int32_t headAt = FileTell(stream);
    uint8_t head[kFlowHeadSize] = {};
    if (headAt < 0 || !WriteFileBytes(file, stream, head, sizeof head)) return 0;
    uint32_t count = 0;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) ++count;
    if (count > 0xFFFF) return 0;
    // Beyond what the position table holds, the text is written to be read whole.
    const bool table = withPositionTable && count <= kMaxTableParagraphs;
    PositionTable positions;
    bool ok = true;
    uint16_t index = 0;
    for (Paragraph* p = flow->firstParagraph; ok && p; p = p->next, ++index) {
        // Each position is taken before its paragraph is written, so it names the start of the
        // record.
        if (table && !AddPosition(document, &positions, static_cast<uint32_t>(FileTell(stream)))) ok = false;
        if (!copy) p->fileIndex = index;
        ok = ok && WriteParagraph(file, document, p, stream);
    }
    const int32_t pagesAt = FileTell(stream);
    ok = ok && WritePageRecords(file, document, flow, stream);
    const int32_t tableAt = FileTell(stream);
    ok = ok && (!table || WritePositionTable(file, positions, stream));
    // The document takes over the new table of its main text after a save of its own; tables of
    // copies and other flows are freed.
    if (ok && table && flow == document->mainFlow && !copy) {
        FreePositionTable(document);
        std::memcpy(document->offsetBlocks, positions.blocks, sizeof positions.blocks);
        document->fileParagraphCount = positions.count;
    } else {
        FreeTableBlocks(positions.blocks);
    }
    if (!ok) return 0;
    RecordWriter out(head, sizeof head);
    out.U16(count);
    out.U16(flow->pageCount);
    out.U16(flow->flags);
    // 0 tells the reader that there are no page records; without pages, pagesAt would point at
    // something else.
    out.U32(flow->pageCount ? static_cast<uint32_t>(pagesAt) : 0);
    out.U32(table ? static_cast<uint32_t>(tableAt) : 0);
    out.U16(flow->layoutExtent);
    const int32_t end = FileTell(stream);
    return FileSeek(stream, headAt, 0) == 0 && WriteFileBytes(file, stream, head, sizeof head) &&
           FileSeek(stream, end, 0) == 0;
}

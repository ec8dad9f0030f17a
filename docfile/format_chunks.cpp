/*
 * Moves the formatting pools of a document (fonts, formats, styles, numberings, borders, tabs,
 * column layouts) between memory and the chunks of a native file. On reading, raw bytes are parsed
 * by the layout that the file's version calls for, and a finished array replaces the old pool;
 * once all pools are in, CheckPoolReferences makes the indexes between them point at existing
 * records. On saving, MarkPoolsForSave first marks the records free, then writers and Keep
 * functions clear the mark on whatever is still referred to. A pool therefore has to be written
 * after the pools that refer to it: paragraph styles before paragraph formats, those before
 * numberings, tabs, borders and drop initials, then character formats, and fonts last.
 */
#include "docfile/format_chunks.h"

#include <cstring>
#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "docfile/border_records.h"
#include "docfile/file_io.h"
#include "docfile/record_bytes.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/format_index.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

namespace {

// Sizes of the records as stored, independent of sizeof the structures in memory. Each has to
// equal the sum of the fields its parser takes, because it is also the step from one record to the
// next. A full character format has seven words up to the attributes (14 bytes), a word for mixed
// and seven single bytes: 23.
constexpr int kFontRecordSize = 32;
constexpr int kCharFormatSize = 23;
constexpr int kCharFormatCompatSize = 21;
constexpr int kCharFormatMinor0Size = 17;
constexpr int kCharFormatOldSize = 16;
constexpr int kParaFormatSize = 28;
constexpr int kCharStyleSize = 38;
constexpr int kParaStyleSize = 42;
constexpr int kNumberingSize = 58;
constexpr int kNumberingMinor1Size = 30;
constexpr int kNumberingOldSize = 14;
constexpr int kBorderSetSize = 70;
constexpr int kBorderSetMajor2Size = 56;
constexpr int kBorderSetMajor1Size = 54;
constexpr int kColumnLayoutSize = 24;
constexpr int kColumnLayoutOldSize = 22;
constexpr int kCellBordersSize = 50;
constexpr int kCellBordersMajor2Size = 38;
constexpr int kParaBaseSize = 12;
constexpr int kTabSetHeadSize = 4;
constexpr int kTabStopSize = 4;

// The top bit of a 16-bit count, so a free tab set has a negative count in memory.
constexpr uint16_t kTabSetFreeCount = 0x8000;
constexpr uint16_t kNoFormat = 0x8000;  // an unset bullet or number format
// Read as language 0 by ParseCharFormat, so this value does not survive loading.
constexpr uint8_t kLanguageUnset = 0xFF;
// The limit applied to style links when the name beside them was not terminated; higher links are
// reset to 0.
constexpr int16_t kNoStyleLimit = 256;
constexpr uint16_t kCodePageDos = 1;

bool Major(NativeFileState* file, int major) { return file->major == major; }

// The new array replaces the pool's; the old array and its index go.
template <typename Record>
void InstallPool(DocumentPool<Record>* pool, Record* records, int32_t count) {
    // The index describes the records about to be released, so it cannot outlive them.
    FormatIndexFree(&pool->index);
    if (pool->records) PoolFree(pool->records);
    pool->records = records;
    pool->count = count;
}

// The records of a chunk as one block: its size is checked against what is
// left of the file before anything is allocated.
uint8_t* ReadChunkBytes(NativeFileState* file, FileStream* stream, uint32_t size) {
    // A count taken from a damaged file can ask for far more than the file holds; refusing it here
    // avoids a huge allocation. No message is shown from this branch.
    if (size > static_cast<uint32_t>(FileBytesLeft(file, stream))) return nullptr;
    // An empty request still gets one byte, so that NULL means failure and nothing else. The
    // caller owns the block and releases it with MemFree.
    auto* bytes = static_cast<uint8_t*>(MemAlloc(size ? size : 1));
    if (!bytes) {
        ShowLoadError(file, kTextNotEnoughMemory);
        return nullptr;
    }
    if (!ReadFileBytes(stream, bytes, static_cast<int32_t>(size))) {
        MemFree(bytes);
        return nullptr;
    }
    return bytes;
}

// Reads count records of fileSize bytes and parses them one by one into a new array. The
// document's pool is replaced as the very last step, so any failure returns 0 with the old pool
// intact. The parser receives a reader limited to its own record, and a parser that takes fewer
// bytes does not shift the records after it.
template <typename Record, typename Parse>
int ReadFixedRecords(NativeFileState* file, Document* document, DocumentPool<Record>* pool, uint16_t count,
                     FileStream* stream, int fileSize, Parse parse) {
    // An empty chunk is refused because entry 0 of a pool serves as the fallback for bad indexes.
    // The limit concerns the array in memory, whose records can be larger than the stored ones.
    if (count == 0 || count * sizeof(Record) > kMaxPoolBlock) return 0;
    // This product cannot overflow: 65535 records of 70 bytes, the largest size used here, make
    // 4587450 bytes.
    uint8_t* bytes = ReadChunkBytes(file, stream, static_cast<uint32_t>(count) * fileSize);
    if (!bytes) return 0;
    auto* records = static_cast<Record*>(PoolAlloc(document->formatPool, count * sizeof(Record)));
    if (!records) {
        MemFree(bytes);
        ShowLoadError(file, kTextNotEnoughMemory);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        RecordReader in(bytes + i * fileSize, fileSize);
        parse(file, in, &records[i]);
    }
    MemFree(bytes);
    InstallPool(pool, records, count);
    return 1;
}

// Lays the whole pool out in one buffer and writes it with a single call. The result is the number
// of records written, and 0 stands both for an empty pool and for a failure.
template <typename Record, typename Put>
int32_t WriteFixedRecords(NativeFileState* file, FileStream* stream, const DocumentPool<Record>& pool, int fileSize,
                          Put put) {
    if (pool.count < 1) return 0;
    const uint32_t size = static_cast<uint32_t>(pool.count) * fileSize;
    auto* bytes = static_cast<uint8_t*>(MemAlloc(size));
    if (!bytes) return 0;
    // Free records are written too: other records refer to these by position, so leaving one out
    // would shift every index behind it.
    for (int i = 0; i < pool.count; ++i) {
        RecordWriter out(bytes + i * fileSize, fileSize);
        put(out, pool.records[i]);
    }
    int written = WriteFileBytes(file, stream, bytes, static_cast<int32_t>(size));
    MemFree(bytes);
    return written ? pool.count : 0;
}

// Names of styles: terminated at 23 characters; a name that filled all 24
// bytes was not written by a well-formed writer, so its links are not trusted.
bool TakeStyleName(NativeFileState* file, RecordReader& in, char* name) {
    in.Bytes(name, kStyleNameSize);
    // This test has to come before the last byte is forced to zero, after which every name would
    // look terminated.
    bool terminated = std::memchr(name, 0, kStyleNameSize) != nullptr;
    name[kStyleNameSize - 1] = 0;
    // The conversion works in place and needs a terminated string, hence its position after the
    // line above.
    if (file->codePageKind == kCodePageDos) OemToAnsiText(name, name);
    return terminated;
}

// The last byte of the name is overwritten with zero, so a name that fills its field loses one
// character but can be handed to FindSystemFont as a string.
void ParseFont(NativeFileState*, RecordReader& in, FontEntry* font) {
    in.Bytes(font->name, kFontNameSize);
    font->name[kFontNameSize - 1] = 0;
    font->reserved = in.U8();
    font->family = in.U8();
    font->charset = in.U8();
}

void PutFont(RecordWriter& out, const FontEntry& font) {
    out.Bytes(font.name, kFontNameSize);
    out.U8(font.reserved);
    out.U8(font.family);
    out.U8(font.charset);
}

// Chooses the layout by record size, not by version, so it agrees with the step ReadFixedRecords
// uses. Fields the older layouts lack, such as background, hyperlink and language, keep the
// defaults set by the reset at the top.
void ParseCharFormat(NativeFileState* file, RecordReader& in, CharFormat* format, int recordSize) {
    *format = CharFormat{};
    format->style = in.I16();
    format->font = in.I16();
    format->size = in.I16();
    // The 16-byte record puts the attributes straight after the size and holds the colour in a
    // single byte further on; the later layouts have a word for the colour before the attributes.
    if (recordSize == kCharFormatOldSize) {
        format->attributes = in.U16();
        format->mixed = in.U8();
        format->smallCaps = in.U8();
        format->colour = in.U8();
        format->scale = in.U8();
        format->width = in.U8();
        format->raisedSize = in.U8();
        format->offset = static_cast<int8_t>(in.U8());
        format->fontSlot = in.U8();
        // Major 1 stored scale and width with 50 added: a stored 60 becomes 10. The subtraction is
        // cut to eight bits, so a stored 40 wraps to 246. The raised size 0xFF is replaced by 80
        // for this version alone.
        if (Major(file, 1)) {
            format->scale = static_cast<uint8_t>(format->scale - 50);
            format->width = static_cast<uint8_t>(format->width - 50);
            if (format->raisedSize == 0xFF) format->raisedSize = 80;
        }
        return;
    }
    format->colour = in.I16();
    // The 17-byte record goes from colour directly to attributes. The two words in between came
    // with the 21-byte record, and the wider mixed field and the language with the 23-byte one.
    if (recordSize == kCharFormatMinor0Size) {
        format->attributes = in.U16();
    } else {
        format->background = in.I16();
        format->hyperlink = in.I16();
        format->attributes = in.U16();
    }
    if (recordSize == kCharFormatSize) {
        format->mixed = in.U16();
    } else {
        format->mixed = in.U8();
    }
    format->smallCaps = in.U8();
    format->scale = in.U8();
    format->width = in.U8();
    format->raisedSize = in.U8();
    if (recordSize == kCharFormatSize) format->language = in.U8();
    format->offset = static_cast<int8_t>(in.U8());
    format->fontSlot = in.U8();
    if (format->language == kLanguageUnset) format->language = 0;
}

// Mirrors the two newest layouts of ParseCharFormat, so a change in field order must be made in
// both. The compatible form drops the high byte of mixed and the language, giving 21 bytes instead
// of 23: a mixed value of 0x0102 is stored as 0x02.
void PutCharFormat(RecordWriter& out, const CharFormat& format, bool compatible) {
    out.U16(static_cast<uint16_t>(format.style));
    out.U16(static_cast<uint16_t>(format.font));
    out.U16(static_cast<uint16_t>(format.size));
    out.U16(static_cast<uint16_t>(format.colour));
    out.U16(static_cast<uint16_t>(format.background));
    out.U16(static_cast<uint16_t>(format.hyperlink));
    out.U16(format.attributes);
    if (compatible)
        out.U8(format.mixed);
    else
        out.U16(format.mixed);
    out.U8(format.smallCaps);
    out.U8(format.scale);
    out.U8(format.width);
    out.U8(format.raisedSize);
    if (!compatible) out.U8(format.language);
    out.U8(static_cast<uint8_t>(format.offset));
    out.U8(format.fontSlot);
}

// Both forms take four bytes before the twelve words, which is why one record size of 28 serves
// all versions.
void ParseParaFormat(NativeFileState* file, RecordReader& in, ParaFormat* format) {
    if (Major(file, 1)) {
        format->flags = in.U8();
        format->mixed = in.U8();
        format->outlineLevel = in.U8();
        // Major 1 kept the free mark in a byte of its own; it is folded into the flags, where the
        // rest of the code looks for it.
        if (in.U8()) format->flags |= kParaFormatFree;
    } else {
        format->flags = in.U16();
        format->mixed = in.U8();
        format->outlineLevel = in.U8();
    }
    format->leftIndent = in.I16();
    format->rightIndent = in.I16();
    format->firstIndent = in.I16();
    format->spaceBefore = in.I16();
    format->spaceAfter = in.I16();
    format->lineSpacing = in.U16();
    format->paraStyle = in.I16();
    format->charFormat = in.I16();
    format->tabSet = in.I16();
    format->numbering = in.I16();
    format->dropInitial = in.I16();
    format->borders = in.I16();
}

// The twelve words follow the order in which ParseParaFormat reads them. Line spacing is unsigned
// and is cast only to fit the list; casting back restores the same 16 bits.
void PutParaFormat(RecordWriter& out, const ParaFormat& format) {
    out.U16(format.flags);
    out.U8(format.mixed);
    out.U8(format.outlineLevel);
    for (int16_t word : {format.leftIndent, format.rightIndent, format.firstIndent, format.spaceBefore,
                         format.spaceAfter, static_cast<int16_t>(format.lineSpacing), format.paraStyle,
                         format.charFormat, format.tabSet, format.numbering, format.dropInitial, format.borders})
        out.U16(static_cast<uint16_t>(word));
}

void ParseCharStyle(NativeFileState* file, RecordReader& in, CharStyle* style) {
    *style = CharStyle{};
    bool terminated = TakeStyleName(file, in, style->name);
    style->basedOn = in.I16();
    style->shortcut = in.U16();
    style->flags = in.U16();
    style->charFormat = in.I16();
    style->sizePercent = in.U16();
    style->differences = in.U32();
    // With an unterminated name, a link of 300 becomes 0 while 12 is kept. What passes here is
    // still checked against the real number of styles in CheckPoolReferences.
    if (!terminated && style->basedOn > kNoStyleLimit) style->basedOn = 0;
}

void PutCharStyle(RecordWriter& out, const CharStyle& style) {
    out.Bytes(style.name, kStyleNameSize);
    out.U16(static_cast<uint16_t>(style.basedOn));
    out.U16(style.shortcut);
    out.U16(style.flags);
    out.U16(static_cast<uint16_t>(style.charFormat));
    out.U16(style.sizePercent);
    out.U32(style.differences);
}

// Works like ParseCharStyle, with the same distrust of links after an unterminated name, here
// applied to the following style as well as to the base.
void ParseParaStyle(NativeFileState* file, RecordReader& in, ParaStyle* style) {
    *style = ParaStyle{};
    bool terminated = TakeStyleName(file, in, style->name);
    style->basedOn = in.I16();
    style->nextStyle = in.I16();
    style->shortcut = in.U16();
    style->flags = in.U16();
    style->paraFormat = in.I16();
    style->differences = in.U32();
    style->charDifferences = in.U32();
    if (!terminated) {
        if (style->basedOn > kNoStyleLimit) style->basedOn = 0;
        if (style->nextStyle > kNoStyleLimit) style->nextStyle = 0;
    }
}

void PutParaStyle(RecordWriter& out, const ParaStyle& style) {
    out.Bytes(style.name, kStyleNameSize);
    out.U16(static_cast<uint16_t>(style.basedOn));
    out.U16(static_cast<uint16_t>(style.nextStyle));
    out.U16(style.shortcut);
    out.U16(style.flags);
    out.U16(static_cast<uint16_t>(style.paraFormat));
    out.U32(style.differences);
    out.U32(style.charDifferences);
}

// Reads the layout that already holds separate bullet and number formats; the older records go
// through ConvertOldNumbering instead. Both affixes are forced to end in zero, so text filling the
// whole field loses its last byte.
void ParseNumbering(NativeFileState*, RecordReader& in, NumberingFormat* format) {
    *format = NumberingFormat{};
    format->kind = in.U16();
    format->indent = in.I16();
    format->offset = in.I16();
    format->bulletFormat = in.I16();
    format->bullet = in.I16();
    format->numberFormat = in.I16();
    format->start = in.I16();
    format->numberStyle = in.I16();
    in.Bytes(format->prefix, kNumberingAffixSize);
    in.Bytes(format->suffix, kNumberingAffixSize);
    format->prefix[kNumberingAffixSize - 1] = 0;
    format->suffix[kNumberingAffixSize - 1] = 0;
}

void PutNumbering(RecordWriter& out, const NumberingFormat& format) {
    out.U16(format.kind);
    for (int16_t word : {format.indent, format.offset, format.bulletFormat, format.bullet, format.numberFormat,
                         format.start, format.numberStyle})
        out.U16(static_cast<uint16_t>(word));
    out.Bytes(format.prefix, kNumberingAffixSize);
    out.Bytes(format.suffix, kNumberingAffixSize);
}

// All versions share one order: the border between paragraphs, the four sides, a word, the
// distances, the shading and two closing bytes. What differs is the packing of borders and
// shading, and the sizes in ReadBorderSetChunk have to match the branch taken here.
void ParseBorderSet(NativeFileState* file, RecordReader& in, BorderSet* set) {
    *set = BorderSet{};
    if (Major(file, 3)) {
        for (Border* border : {&set->between, &set->top, &set->bottom, &set->left, &set->right}) GetBorder(in, border);
        set->spare = in.I16();
        for (int16_t& distance : set->distances) distance = in.I16();
        GetShading(in, &set->shading);
    } else {
        uint16_t flags = 0;
        GetOldBorder(in, &set->between);
        // The address of top stands for four borders in a row, so top and the three other sides
        // have to stay adjacent in BorderSet. The word read along with them is kept in flags
        // because its use depends on the version.
        GetOldFourBorders(in, &set->top, &flags);
        set->spare = static_cast<int16_t>(flags);
        for (int16_t& distance : set->distances) distance = in.I16();
        if (Major(file, 1)) {
            GetOldShading2(in, &set->shading);
            // The colour of every border is the low byte of the block's word.
            for (Border* border : {&set->between, &set->top, &set->bottom, &set->left, &set->right})
                border->colour = static_cast<int16_t>(flags & 0xFF);
            // In major 1 the word has just been used up as the border colour, for example 0x0104
            // giving colour 4, so it must not remain as the spare word too.
            set->spare = 0;
        } else {
            GetOldShading3(in, &set->shading);
        }
    }
    set->boxWidth = in.U8();
    set->options = in.U8();
}

void PutBorderSet(RecordWriter& out, const BorderSet& set) {
    for (const Border* border : {&set.between, &set.top, &set.bottom, &set.left, &set.right}) PutBorder(out, *border);
    out.U16(static_cast<uint16_t>(set.spare));
    for (int16_t distance : set.distances) out.U16(static_cast<uint16_t>(distance));
    PutShading(out, set.shading);
    out.U8(set.boxWidth);
    out.U8(set.options);
}

// The seven words take 14 bytes in all versions. That leaves 10 bytes of the record for the
// separator in major 3 and 8 before it.
void ParseColumnLayout(NativeFileState* file, RecordReader& in, ColumnLayout* layout) {
    layout->flags = in.U16();
    layout->regionNumber = in.U16();
    layout->columnCount = in.U16();
    layout->spacing = in.U16();
    layout->height = in.U16();
    layout->regionTop = in.U16();
    layout->spare = in.U16();
    if (Major(file, 3))
        GetBorder(in, &layout->separator);
    else
        GetOldBorder(in, &layout->separator);
}

void PutColumnLayout(RecordWriter& out, const ColumnLayout& layout) {
    for (uint16_t word : {layout.flags, layout.regionNumber, layout.columnCount, layout.spacing, layout.height,
                          layout.regionTop, layout.spare})
        out.U16(word);
    PutBorder(out, layout.separator);
}

// The test for major 2 is the same one ReadCellBordersChunk uses to pick the record size; the two
// have to be changed together.
void ParseCellBorders(NativeFileState* file, RecordReader& in, CellBorders* cell) {
    *cell = CellBorders{};
    if (Major(file, 2)) {
        GetOldFourBorders(in, cell->sides, &cell->free);
        GetOldShading3(in, &cell->shading);
        return;
    }
    GetFourBorders(in, cell->sides, &cell->free);
    GetShading(in, &cell->shading);
}

void PutCellBorders(RecordWriter& out, const CellBorders& cell) {
    PutFourBorders(out, cell.sides, cell.free);
    PutShading(out, cell.shading);
}

// Two bytes and five words make the 12 bytes of the record, the same in all versions.
void ParseParaBase(NativeFileState*, RecordReader& in, ParagraphBaseFormat* base) {
    base->flags = in.U8();
    base->zero = in.U8();
    base->before = in.I16();
    base->offset = in.I16();
    base->after = in.I16();
    base->depth = in.I16();
    base->charFormat = in.I16();
}

void PutParaBase(RecordWriter& out, const ParagraphBaseFormat& base) {
    out.U8(base.flags);
    out.U8(base.zero);
    for (int16_t word : {base.before, base.offset, base.after, base.depth, base.charFormat})
        out.U16(static_cast<uint16_t>(word));
}

// Major versions below 3 use 16 bytes. From 3 on the minor version decides: 0 to 2 give 17 bytes,
// 3 to 6 give 21, and 7 or more give 23.
int CharFormatRecordSize(NativeFileState* file) {
    if (file->major < 3) return kCharFormatOldSize;
    if (file->minor <= 2) return kCharFormatMinor0Size;
    if (file->minor <= 6) return kCharFormatCompatSize;
    return kCharFormatSize;
}

// Older numbering records name a character format whose copy, with the
// bullet's colour and size, becomes the bullet (or number) format.
void ConvertOldNumbering(Document* document, RecordReader& in, NumberingFormat* format, bool withTexts) {
    *format = NumberingFormat{};
    // The field order differs from the newer record: the size comes before the indent, and a
    // colour and a base format stand where the two format indexes are now. That is seven words or
    // 14 bytes; the texts add two words and twelve bytes, making 30.
    format->kind = in.U16();
    int16_t size = in.I16();
    format->indent = in.I16();
    format->offset = in.I16();
    int16_t colour = in.I16();
    format->bullet = in.I16();
    int16_t base = in.I16();
    // Both start unset; exactly one of them receives the new format at the end.
    format->bulletFormat = format->numberFormat = static_cast<int16_t>(kNoFormat);
    if (withTexts) {
        format->start = in.I16();
        format->numberStyle = in.I16();
        in.Bytes(format->prefix, 6);
        in.Bytes(format->suffix, 6);
        format->prefix[5] = format->suffix[5] = 0;
    }
    // The character formats must already be loaded: entry 0 is read here without a further check.
    // Reading them later would also replace the pool into which the new format is entered below.
    if (base < 0 || base >= document->charFormats.count) base = 0;
    // A copy by value, so the changes below leave the base format, which text may share, as it
    // was.
    CharFormat copy = document->charFormats.records[base];
    // A negative size marks a free format. The copy is going into use, so it takes the positive
    // size.
    if (copy.size < 1) copy.size = static_cast<int16_t>(-copy.size);
    copy.colour = colour;
    // A bullet character keeps the size of its base format; the other kinds take the size stored
    // in the record.
    if (format->kind != kNumberingBulletChar) {
        // Sizes were stored on another scale: round them through whole points.
        int32_t points = MulDivRound(withTexts ? size : 3 * size, 72, 1200);
        copy.size = static_cast<int16_t>(MulDivRound(points, 1200, 72));
    }
    // A size of zero or less would make the format count as free, so 1 is the smallest allowed.
    if (copy.size < 1) copy.size = 1;
    // The lookup may extend the character format pool, which is possible here because the
    // numbering pool is the one being read. When it fails, format 0 is used and loading goes on.
    int index = InternCharFormat(document, &copy, -1);
    if (index < 0) index = 0;
    // Kinds 10 and 11 put the format on the number, all others on the bullet. Records without
    // texts always go to the bullet.
    if (withTexts && (format->kind == 10 || format->kind == 11))
        format->numberFormat = static_cast<int16_t>(index);
    else
        format->bulletFormat = static_cast<int16_t>(index);
}

// The mark is one bit of the family byte; the other bits are preserved.
void SetFontFree(FontEntry& font, bool free) {
    font.family = free ? font.family | kFontFree : font.family & ~kFontFree;
}

template <typename Record>
bool InRange(const DocumentPool<Record>& pool, int index) {
    return index >= 0 && index < pool.count;
}

// An index outside the pool becomes 0, which relies on the pool having at least one record.
template <typename Record>
void Clamp(const DocumentPool<Record>& pool, int16_t& index) {
    if (!InRange(pool, index)) index = 0;
}

// An unset bullet or number format stays unset.
template <typename Record>
void ClampOptional(const DocumentPool<Record>& pool, int16_t& index) {
    // The comparison is made unsigned because the index is signed: 0x8000 is held as -32768, would
    // not equal the constant directly and would be reset to 0 as out of range.
    if (static_cast<uint16_t>(index) != kNoFormat && !InRange(pool, index)) index = 0;
}

}  // namespace

// After loading, looks for fonts in use that the system does not have. One missing font is enough
// to mark the layout stale, so the search stops there; fonts marked free do not count.
int ReadFontChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    if (!ReadFixedRecords(file, document, &document->fonts, count, stream, kFontRecordSize, ParseFont)) return 0;
    for (int i = 0; i < document->fonts.count; ++i) {
        const FontEntry& font = document->fonts.records[i];
        if (font.family & kFontFree) continue;
        if (!FindSystemFont(font.name)) {
            document->flags |= kDocLayoutStale;
            break;
        }
    }
    return 1;
}

// The size is captured by the parser because ReadFixedRecords does not pass it on, and
// ParseCharFormat needs it to recognise the layout.
int ReadCharFormatChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    const int size = CharFormatRecordSize(file);
    return ReadFixedRecords(file, document, &document->charFormats, count, stream, size,
                            [size](NativeFileState* file, RecordReader& in, CharFormat* format) {
                                ParseCharFormat(file, in, format, size);
                            });
}

int ReadParaFormatChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    return ReadFixedRecords(file, document, &document->paraFormats, count, stream, kParaFormatSize, ParseParaFormat);
}

int ReadCharStyleChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    return ReadFixedRecords(file, document, &document->charStyles, count, stream, kCharStyleSize, ParseCharStyle);
}

int ReadParaStyleChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    return ReadFixedRecords(file, document, &document->paraStyles, count, stream, kParaStyleSize, ParseParaStyle);
}

// From 3.2 on records are read as they are. Version 3.1 has the 30-byte record with texts and
// everything older the 14-byte one; both are converted and may add character formats, so the
// character format chunk has to be read first.
int ReadNumberingChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    if (Major(file, 3) && file->minor >= 2)
        return ReadFixedRecords(file, document, &document->numberings, count, stream, kNumberingSize, ParseNumbering);
    const bool withTexts = Major(file, 3) && file->minor == 1;
    const int size = withTexts ? kNumberingMinor1Size : kNumberingOldSize;
    return ReadFixedRecords(file, document, &document->numberings, count, stream, size,
                            [document, withTexts](NativeFileState*, RecordReader& in, NumberingFormat* format) {
                                ConvertOldNumbering(document, in, format, withTexts);
                            });
}

int ReadBorderSetChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    const int size = Major(file, 3) ? kBorderSetSize : Major(file, 2) ? kBorderSetMajor2Size : kBorderSetMajor1Size;
    return ReadFixedRecords(file, document, &document->borderSets, count, stream, size, ParseBorderSet);
}

int ReadColumnLayoutChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    const int size = Major(file, 3) ? kColumnLayoutSize : kColumnLayoutOldSize;
    return ReadFixedRecords(file, document, &document->columnLayouts, count, stream, size, ParseColumnLayout);
}

int ReadCellBordersChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    const int size = Major(file, 2) ? kCellBordersMajor2Size : kCellBordersSize;
    return ReadFixedRecords(file, document, &document->cellBorders, count, stream, size, ParseCellBorders);
}

int ReadParaBaseChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    return ReadFixedRecords(file, document, &document->dropCaps, count, stream, kParaBaseSize, ParseParaBase);
}

// Tab sets vary in length, a 4-byte head followed by 4 bytes for each stop, so they cannot go
// through ReadFixedRecords. The new sets are gathered in an array of their own and handed to the
// document only when all have been read.
int ReadTabSetChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream) {
    if (count == 0) return 0;
    auto* sets = static_cast<TabStopSet*>(MemAlloc(count * sizeof(TabStopSet)));
    if (!sets) {
        ShowLoadError(file, kTextNotEnoughMemory);
        return 0;
    }
    int32_t read = 0;
    bool ok = true;
    for (; ok && read < count; ++read) {
        uint8_t head[kTabSetHeadSize];
        if (!ReadFileBytes(stream, head, sizeof head)) {
            ok = false;
            break;
        }
        TabStopSet& set = sets[read];
        set.count = static_cast<int16_t>(GetU16LE(head));
        set.defaultDistance = static_cast<int16_t>(GetU16LE(head + 2));
        // A negative count is a free set with no stops behind it in the file. It is brought to the
        // plain mark, so the next head is expected right after this one.
        if (set.count < 0) {
            set.count = static_cast<int16_t>(kTabSetFreeCount);
            continue;
        }
        if (set.count == 0) continue;
        // The size is checked against the rest of the file for each set. A count is at most 32767
        // here, so a set takes no more than 131068 bytes.
        uint8_t* bytes = ReadChunkBytes(file, stream, static_cast<uint32_t>(set.count) * kTabStopSize);
        set.stops =
            bytes ? static_cast<TabStop*>(PoolAlloc(document->formatPool, set.count * sizeof(TabStop))) : nullptr;
        if (!set.stops) {
            MemFree(bytes);
            set.count = 0;
            ok = false;
            break;
        }
        for (int i = 0; i < set.count; ++i) {
            RecordReader in(bytes + i * kTabStopSize, kTabStopSize);
            set.stops[i].kind = in.U8();
            set.stops[i].leader = in.U8();
            set.stops[i].position = in.I16();
        }
        MemFree(bytes);
    }
    // The document still has its old tab sets at this point, so a failure changes nothing in it.
    if (!ok) {
        for (int32_t i = 0; i < read; ++i) PoolFree(sets[i].stops);
        MemFree(sets);
        return 0;
    }
    // InstallPool does not fit here: each old set owns a separate block of stops that must go
    // first, and the array itself comes from MemAlloc and not from the format pool.
    DocumentPool<TabStopSet>* pool = &document->tabSets;
    for (int32_t i = 0; i < pool->count; ++i) PoolFree(pool->records[i].stops);
    FormatIndexFree(&pool->index);
    MemFree(pool->records);
    pool->records = sets;
    pool->count = count;
    return 1;
}

int32_t WriteFontChunk(NativeFileState* file, Document* document, FileStream* stream) {
    return WriteFixedRecords(file, stream, document->fonts, kFontRecordSize, PutFont);
}

// Formats still marked free (size below 1) do not hold on to their fonts. The others clear the
// mark on theirs, which is why the font chunk has to be written later than this one.
int32_t WriteCharFormatChunk(NativeFileState* file, Document* document, FileStream* stream) {
    const bool compatible = file->compatibilityMode != 0;
    DocumentPool<CharFormat>& pool = document->charFormats;
    for (int i = 0; i < pool.count; ++i) {
        CharFormat& format = pool.records[i];
        if (format.size < 1) continue;
        // The correction is made in the pool itself, so the document in memory changes along with
        // the file.
        if (format.font < 0 || format.font >= document->fonts.count) format.font = 0;
        KeepFont(document, format.font);
    }
    return WriteFixedRecords(
        file, stream, pool, compatible ? kCharFormatCompatSize : kCharFormatSize,
        [compatible](RecordWriter& out, const CharFormat& format) { PutCharFormat(out, format, compatible); });
}

// A paragraph format in use carries its references along: character format, numbering, borders,
// tab set and drop initial all lose their free mark. Formats that are free themselves are passed
// over, or they would keep records alive that nothing uses.
int32_t WriteParaFormatChunk(NativeFileState* file, Document* document, FileStream* stream) {
    DocumentPool<ParaFormat>& pool = document->paraFormats;
    for (int i = 0; i < pool.count; ++i) {
        const ParaFormat& format = pool.records[i];
        if (format.flags & kParaFormatFree) continue;
        KeepCharFormat(document, format.charFormat);
        if (InRange(document->numberings, format.numbering))
            document->numberings.records[format.numbering].kind &= ~kNumberingFree;
        if (InRange(document->borderSets, format.borders))
            document->borderSets.records[format.borders].options &= ~kBorderSetFree;
        if (InRange(document->tabSets, format.tabSet)) {
            TabStopSet& set = document->tabSets.records[format.tabSet];
            // A marked set still holds its number of stops in the lower 15 bits, so clearing the
            // top bit restores it: 0x8003 becomes 3.
            if (set.count < 0 && set.count != static_cast<int16_t>(kTabSetFreeCount)) set.count &= 0x7FFF;
        }
        if (InRange(document->dropCaps, format.dropInitial))
            document->dropCaps.records[format.dropInitial].flags &= ~kDropInitialFree;
    }
    return WriteFixedRecords(file, stream, pool, kParaFormatSize, PutParaFormat);
}

// A deleted style is still written, to keep the numbering of styles, but it does not hold on to
// its character format.
int32_t WriteCharStyleChunk(NativeFileState* file, Document* document, FileStream* stream) {
    for (int i = 0; i < document->charStyles.count; ++i) {
        const CharStyle& style = document->charStyles.records[i];
        if (!(style.flags & kStyleDeleted)) KeepCharFormat(document, style.charFormat);
    }
    return WriteFixedRecords(file, stream, document->charStyles, kCharStyleSize, PutCharStyle);
}

// Every paragraph style keeps its format, whatever its flags. This has to happen before
// WriteParaFormatChunk, which skips free formats and would then leave the tabs, borders and
// numberings they name marked free.
int32_t WriteParaStyleChunk(NativeFileState* file, Document* document, FileStream* stream) {
    for (int i = 0; i < document->paraStyles.count; ++i)
        KeepParaFormat(document, document->paraStyles.records[i].paraFormat);
    return WriteFixedRecords(file, stream, document->paraStyles, kParaStyleSize, PutParaStyle);
}

// Numberings in use keep up to two character formats. Paragraph formats must have been written
// before, since they decide which numberings are in use, and character formats must follow.
int32_t WriteNumberingChunk(NativeFileState* file, Document* document, FileStream* stream) {
    for (int i = 0; i < document->numberings.count; ++i) {
        const NumberingFormat& format = document->numberings.records[i];
        if (format.kind & kNumberingFree) continue;
        if (static_cast<uint16_t>(format.bulletFormat) != kNoFormat) KeepCharFormat(document, format.bulletFormat);
        if (static_cast<uint16_t>(format.numberFormat) != kNoFormat) KeepCharFormat(document, format.numberFormat);
    }
    return WriteFixedRecords(file, stream, document->numberings, kNumberingSize, PutNumbering);
}

int32_t WriteBorderSetChunk(NativeFileState* file, Document* document, FileStream* stream) {
    return WriteFixedRecords(file, stream, document->borderSets, kBorderSetSize, PutBorderSet);
}

int32_t WriteColumnLayoutChunk(NativeFileState* file, Document* document, FileStream* stream) {
    return WriteFixedRecords(file, stream, document->columnLayouts, kColumnLayoutSize, PutColumnLayout);
}

int32_t WriteCellBordersChunk(NativeFileState* file, Document* document, FileStream* stream) {
    return WriteFixedRecords(file, stream, document->cellBorders, kCellBordersSize, PutCellBorders);
}

// Differs from the other writers in its result: -1 when nothing was written, whether the pool was
// empty or the write failed. The character formats are kept after the records go out, which is
// early enough as long as their own chunk comes later.
int32_t WriteParaBaseChunk(NativeFileState* file, Document* document, FileStream* stream) {
    int32_t written = WriteFixedRecords(file, stream, document->dropCaps, kParaBaseSize, PutParaBase);
    if (written == 0) return -1;
    for (int i = 0; i < document->dropCaps.count; ++i)
        KeepCharFormat(document, document->dropCaps.records[i].charFormat);
    return written;
}

// Writes set by set, so a failure can leave part of the chunk in the stream; the result is then 0.
// A set with three stops takes 4 + 12 = 16 bytes.
int32_t WriteTabSetChunk(NativeFileState* file, Document* document, FileStream* stream) {
    DocumentPool<TabStopSet>& pool = document->tabSets;
    if (pool.count < 1) return 0;
    for (int i = 0; i < pool.count; ++i) {
        const TabStopSet& set = pool.records[i];
        const int stops = set.count > 0 ? set.count : 0;
        uint8_t head[kTabSetHeadSize];
        RecordWriter out(head, sizeof head);
        // A free set is reduced to the bare mark without its stops, which is what ReadTabSetChunk
        // expects after a negative count.
        out.U16(set.count < 0 ? kTabSetFreeCount : static_cast<uint16_t>(set.count));
        out.U16(static_cast<uint16_t>(set.defaultDistance));
        if (!WriteFileBytes(file, stream, head, sizeof head)) return 0;
        for (int s = 0; s < stops; ++s) {
            uint8_t bytes[kTabStopSize];
            RecordWriter stop(bytes, sizeof bytes);
            stop.U8(set.stops[s].kind);
            stop.U8(set.stops[s].leader);
            stop.U16(static_cast<uint16_t>(set.stops[s].position));
            if (!WriteFileBytes(file, stream, bytes, sizeof bytes)) return 0;
        }
    }
    return pool.count;
}

// Character formats have no flag for being free; the sign of the size serves instead. Turning it
// positive brings back the original size, and a repeated call changes nothing.
void KeepCharFormat(Document* document, int index) {
    if (!InRange(document->charFormats, index)) return;
    CharFormat& format = document->charFormats.records[index];
    if (format.size < 0) format.size = static_cast<int16_t>(-format.size);
}

void KeepParaFormat(Document* document, int index) {
    if (InRange(document->paraFormats, index)) document->paraFormats.records[index].flags &= ~kParaFormatFree;
}

void KeepCellBorders(Document* document, int index) {
    if (InRange(document->cellBorders, index)) document->cellBorders.records[index].free = 0;
}

void KeepFont(Document* document, int index) {
    if (InRange(document->fonts, index)) SetFontFree(document->fonts.records[index], false);
}

// First step of a save: everything is assumed unused until something refers to it. Entry 0 is left
// out because it is the fallback for bad indexes, except for fonts, where the first one also has
// to be kept by a character format.
void MarkPoolsForSave(Document* d) {
    for (int i = 0; i < d->fonts.count; ++i) SetFontFree(d->fonts.records[i], true);
    for (int i = 1; i < d->charFormats.count; ++i) {
        CharFormat& format = d->charFormats.records[i];
        // The size is negated, not cleared, so that it can be recovered: 200 becomes -200 and
        // KeepCharFormat makes it 200 again.
        if (format.size > 0) format.size = static_cast<int16_t>(-format.size);
    }
    for (int i = 1; i < d->paraFormats.count; ++i) d->paraFormats.records[i].flags |= kParaFormatFree;
    for (int i = 1; i < d->numberings.count; ++i) d->numberings.records[i].kind |= kNumberingFree;
    for (int i = 1; i < d->borderSets.count; ++i) d->borderSets.records[i].options |= kBorderSetFree;
    for (int i = 1; i < d->tabSets.count; ++i) {
        TabStopSet& set = d->tabSets.records[i];
        // The number of stops survives below the mark: 3 becomes 0x8003. Sets already negative are
        // left as they are.
        if (set.count >= 0) set.count = static_cast<int16_t>(set.count | kTabSetFreeCount);
    }
    for (int i = 1; i < d->cellBorders.count; ++i) d->cellBorders.records[i].free = 1;
    for (int i = 1; i < d->dropCaps.count; ++i) d->dropCaps.records[i].flags |= kDropInitialFree;
    // The marks change the records the lookup indexes were built from.
    FormatIndexFree(&d->charFormats.index);
    FormatIndexFree(&d->paraFormats.index);
    FormatIndexFree(&d->numberings.index);
    FormatIndexFree(&d->borderSets.index);
    FormatIndexFree(&d->tabSets.index);
    FormatIndexFree(&d->cellBorders.index);
    FormatIndexFree(&d->dropCaps.index);
    FormatIndexFree(&d->fonts.index);
}

// Takes back the marks of MarkPoolsForSave when the save did not succeed, so that the document can
// be used further. It cannot tell which records were free before, so all of them come out as in
// use.
void UnmarkPoolsAfterFailure(Document* d) {
    for (int i = 0; i < d->fonts.count; ++i) SetFontFree(d->fonts.records[i], false);
    for (int i = 1; i < d->charFormats.count; ++i) KeepCharFormat(d, i);
    for (int i = 1; i < d->paraFormats.count; ++i) KeepParaFormat(d, i);
    for (int i = 1; i < d->numberings.count; ++i) d->numberings.records[i].kind &= ~kNumberingFree;
    for (int i = 1; i < d->borderSets.count; ++i) d->borderSets.records[i].options &= ~kBorderSetFree;
    for (int i = 1; i < d->tabSets.count; ++i) {
        TabStopSet& set = d->tabSets.records[i];
        // A set of 0x8003 gets its three stops back, and the bare mark 0x8000 becomes an empty
        // set.
        if (set.count < 0) set.count = static_cast<int16_t>(set.count & 0x7FFF);
    }
    for (int i = 1; i < d->cellBorders.count; ++i) KeepCellBorders(d, i);
    for (int i = 1; i < d->dropCaps.count; ++i) d->dropCaps.records[i].flags &= ~kDropInitialFree;
    // The records have changed once more, so indexes built since the marking no longer describe
    // them.
    FormatIndexFree(&d->charFormats.index);
    FormatIndexFree(&d->paraFormats.index);
    FormatIndexFree(&d->numberings.index);
    FormatIndexFree(&d->borderSets.index);
    FormatIndexFree(&d->tabSets.index);
    FormatIndexFree(&d->cellBorders.index);
    FormatIndexFree(&d->dropCaps.index);
    FormatIndexFree(&d->fonts.index);
}

// Makes the loaded pools consistent, so that later code can follow an index without testing it. It
// must run after all chunks are in, since a record may name one in a pool read later. The result
// is 0 if any of the twelve required pools is empty, because index 0 would then name nothing;
// hyperlinks are not among them.
int CheckPoolReferences(Document* d) {
    if (d->fonts.count < 1 || d->charFormats.count < 1 || d->paraFormats.count < 1 || d->charStyles.count < 1 ||
        d->paraStyles.count < 1 || d->sections.count < 1 || d->columnLayouts.count < 1 || d->tabSets.count < 1 ||
        d->numberings.count < 1 || d->borderSets.count < 1 || d->cellBorders.count < 1 || d->dropCaps.count < 1)
        return 0;
    // Entry 0 of every pool is what everything falls back to: it stays in use.
    KeepCharFormat(d, 0);
    // KeepCharFormat has already turned a negative size positive, so just zero is left to handle.
    // It would count as free, and the fallback needs a usable size.
    if (d->charFormats.records[0].size == 0) d->charFormats.records[0].size = kTenPointSize;
    KeepParaFormat(d, 0);
    d->numberings.records[0].kind &= ~kNumberingFree;
    d->borderSets.records[0].options &= ~kBorderSetFree;
    // A free entry 0 becomes an empty set and does not get a stop count back from the lower bits.
    if (d->tabSets.records[0].count < 0) d->tabSets.records[0].count = 0;
    KeepCellBorders(d, 0);
    d->dropCaps.records[0].flags &= ~kDropInitialFree;
    d->columnLayouts.records[0].flags &= ~kColumnLayoutFree;

    for (int i = 0; i < d->charFormats.count; ++i) {
        CharFormat& format = d->charFormats.records[i];
        Clamp(d->fonts, format.font);
        Clamp(d->charStyles, format.style);
        // Zero is accepted without looking at the pool, so a document with no hyperlinks passes.
        if (format.hyperlink != 0 && !InRange(d->hyperlinks, format.hyperlink)) format.hyperlink = 0;
    }
    for (int i = 0; i < d->paraFormats.count; ++i) {
        ParaFormat& format = d->paraFormats.records[i];
        Clamp(d->paraStyles, format.paraStyle);
        Clamp(d->charFormats, format.charFormat);
        Clamp(d->tabSets, format.tabSet);
        Clamp(d->numberings, format.numbering);
        Clamp(d->dropCaps, format.dropInitial);
        Clamp(d->borderSets, format.borders);
    }
    for (int i = 0; i < d->charStyles.count; ++i) {
        CharStyle& style = d->charStyles.records[i];
        Clamp(d->charFormats, style.charFormat);
        Clamp(d->charStyles, style.basedOn);
    }
    for (int i = 0; i < d->paraStyles.count; ++i) {
        ParaStyle& style = d->paraStyles.records[i];
        Clamp(d->paraFormats, style.paraFormat);
        Clamp(d->paraStyles, style.basedOn);
        Clamp(d->paraStyles, style.nextStyle);
    }
    for (int i = 0; i < d->numberings.count; ++i) {
        NumberingFormat& format = d->numberings.records[i];
        // These two may be unset, and resetting them to 0 would give the numbering a format it
        // never had.
        ClampOptional(d->charFormats, format.bulletFormat);
        ClampOptional(d->charFormats, format.numberFormat);
    }
    for (int i = 0; i < d->dropCaps.count; ++i) Clamp(d->charFormats, d->dropCaps.records[i].charFormat);
    return 1;
}

/*
 * Reads and writes the records of document objects: a flag byte, a header, a fixed part that
 * depends on the kind, then data of varying length such as a frame's text, a group's members or a
 * list's entries. WriteObjectRecord builds the first three in one buffer and lets WriteKindData
 * follow, while tables, pictures and OLE objects go to writers of their own. ReadObjectRecord goes
 * through ReadHeader and ReadKind, then enters the object in the document. The version in
 * NativeFileState chooses the record sizes on reading, and its compatibility mode chooses the
 * short header on writing. Links between frames are kept as page and ordinal, and reading only
 * raises a flag that they need resolving.
 */
#include "docfile/object_records.h"

#include <cstring>
#include <initializer_list>

#include "base/files/file_stream.h"
#include "base/memory/pool.h"
#include "docfile/border_records.h"
#include "docfile/file_io.h"
#include "docfile/flow_blocks.h"
#include "docfile/format_chunks.h"
#include "docfile/object_record_parts.h"
#include "docfile/record_bytes.h"
#include "document/model/document.h"
#include "document/model/flow_page_records.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"

namespace {

// HeaderSize picks among these header sizes by file version; the 78 bytes are extra ones that
// follow the 16-byte header in version 3.4 files and are passed over.
constexpr int kHeaderSize = 54;
constexpr int kHeader35Size = 18;
constexpr int kHeaderShortSize = 16;
constexpr int kHeader1Size = 14;
constexpr int kHeader34Skip = 78;
constexpr int kFrameSize = 102;
constexpr int kFrame2Size = 90;
constexpr int kFrame1Size = 52;
constexpr int kLineSize = 6;
constexpr int kLineOldSize = 4;
constexpr int kRectangleSize = 34;
constexpr int kEllipseSize = 30;
constexpr int kGroupSize = 20;
constexpr int kRuleSize = 20;
constexpr int kCheckBoxSize = 16;
constexpr int kDropDownSize = 18;
// Sizes the buffers of ReadFrameRecord and WriteObjectRecord, so a kind whose fixed part is longer
// than a frame's 102 bytes has to raise it.
constexpr int kLargestKindRecord = kFrameSize;
// Upper bound for the page word of a stored link: LinkOf refuses a page whose number counted from
// 1 would reach it, so the top bit of a written page word stays clear.
constexpr uint16_t kPendingLinkPage = 0x8000;
constexpr uint32_t kClearedFlags = 0x80;
constexpr uint32_t kClearedFlagsOld = 0x30;
constexpr int16_t kCompatibilityMargin = 120;
constexpr uint16_t kPlacementTop = 1;
constexpr uint16_t kPlacementBottom = 3;
constexpr uint32_t kOldAnchored = 0x800;
constexpr uint32_t kOldAnchoredBottom = 0x400;
constexpr uint32_t kOldTurnsMask = 0x180;
constexpr int kQuarterTurn = 9000;

// ---- Writing ----

void PutHeader(RecordWriter& out, const ObjectHeader& header, bool compatible) {
    // The field order here is the one ReadHeader expects. The compatible form ends after the
    // eighth word, which gives 8 * 2 = 16 bytes, and so drops the state, the number and the name.
    out.U16(header.kind);
    out.U16(header.flags);
    for (int16_t word : {header.x, header.y, header.width, header.height, header.page})
        out.U16(static_cast<uint16_t>(word));
    out.U16(header.word14);
    if (compatible) return;
    out.U16(header.state);
    out.U16(static_cast<uint16_t>(header.number));
    out.Bytes(header.name, kObjectNameSize);
}

// Narrows the object's fields to the 16-bit words of the file, so flag bits above the low 16 are
// not stored. The name is cut to end in a NUL even if the object's own array is full.
ObjectHeader HeaderOf(const DocObject* object) {
    ObjectHeader header{};
    header.kind = object->kind;
    header.flags = static_cast<uint16_t>(object->flags);
    header.x = static_cast<int16_t>(object->x);
    header.y = static_cast<int16_t>(object->y);
    header.width = static_cast<int16_t>(object->width);
    header.height = static_cast<int16_t>(object->height);
    header.page = static_cast<int16_t>(object->page);
    header.word14 = object->listPosition;
    header.state = object->displayFlags;
    header.number = static_cast<int16_t>(object->orderNumber);
    std::memcpy(header.name, object->name, kObjectNameSize);
    header.name[kObjectNameSize - 1] = 0;
    return header;
}

// The ordinal of an object among a chain's objects, groups left out and their
// members counted; -1 when it is not there.
int OrdinalInChain(const DocObject* chain, const DocObject* wanted, int* counted) {
    // The counter is shared by the recursive calls, so numbering runs on through groups. For a
    // chain A, group (B, C), D the ordinals are A 0, B 1, C 2 and D 3, and the group itself has
    // none. The caller must start the counter at 0.
    for (const DocObject* object = chain; object; object = object->next) {
        if (object->kind == kObjectGroup) {
            int found = OrdinalInChain(static_cast<const GroupObject*>(object)->firstMember, wanted, counted);
            if (found >= 0) return found;
            continue;
        }
        if (object == wanted) return *counted;
        ++*counted;
    }
    return -1;
}

bool LinkOf(Document* document, const TextFrameObject* link, StoredFrameLink* out) {
    *out = StoredFrameLink{};
    // A missing or pending link is stored as page 0 and counts as success. Real pages are
    // therefore stored from 1 up: a link to a frame on page 4 is written as 5.
    if (!link || IsChainLinkPending(link)) return true;
    if (link->page < 0 || link->page >= document->mainFlow->pageCount || !document->pages ||
        link->page + 1 >= kPendingLinkPage)
        return false;
    // The frame must be found in the object chain of the page it names. If it is not, or its
    // ordinal does not fit 16 bits, the link cannot be expressed and PutFrame fails with it.
    int counted = 0;
    int ordinal = OrdinalInChain(document->pages[link->page].objects, link, &counted);
    if (ordinal < 0 || ordinal > 0xFFFF) return false;
    out->page = static_cast<uint16_t>(link->page + 1);
    out->ordinal = static_cast<uint16_t>(ordinal);
    return true;
}

bool PutFrame(Document* document, RecordWriter& out, const TextFrameObject* frame) {
    // Both links are worked out before any field is put, and a failure makes WriteObjectRecord
    // return before it has written a byte of this record.
    StoredFrameLink next, previous;
    if (!LinkOf(document, frame->nextFrame, &next) || !LinkOf(document, frame->previousFrame, &previous)) return false;
    PutMargins(out, frame->margins);
    PutMargins(out, frame->distances);
    PutFourBorders(out, frame->borders, frame->borderFlags);
    PutShading(out, frame->shading);
    out.U16(frame->fitModes);
    out.U16(static_cast<uint16_t>(frame->maximumTextHeight));
    out.U16(static_cast<uint16_t>(frame->minimumTextHeight));
    out.U16(static_cast<uint16_t>(frame->baselineOffset));
    out.U16(static_cast<uint16_t>(frame->rotation));
    out.U16(static_cast<uint16_t>(frame->textOrigin[0]));
    out.U16(static_cast<uint16_t>(frame->textOrigin[1]));
    out.U16(static_cast<uint16_t>(frame->textArea[0]));
    out.U16(static_cast<uint16_t>(frame->textArea[1]));
    out.U16(static_cast<uint16_t>(frame->frameSetting));
    out.U16(static_cast<uint16_t>(frame->minimumTextWidth));
    out.U16(static_cast<uint16_t>(frame->maximumTextWidth));
    // ReadFrameRecord reads the links and the gap back in this order. The gap belongs to the flow,
    // not the frame, and comes back through flowSetting to ReadOwnedFlow; a frame without a flow
    // stores 0.
    out.U16(next.page);
    out.U16(next.ordinal);
    out.U16(previous.page);
    out.U16(previous.ordinal);
    out.U32(frame->flow ? static_cast<uint32_t>(frame->flow->paragraphGap) : 0);
    return true;
}

// An ellipse has no corner words, which accounts for the 4 bytes between kRectangleSize (34) and
// kEllipseSize (30).
void PutShape(RecordWriter& out, const ShapeObject* shape, bool rectangle) {
    PutMargins(out, shape->margins);
    out.U16(shape->reserved);
    PutShading(out, shape->fill);
    PutBorder(out, shape->outline);
    if (rectangle) {
        out.U16(static_cast<uint16_t>(shape->cornerWidth));
        out.U16(static_cast<uint16_t>(shape->cornerHeight));
    }
    out.U16(static_cast<uint16_t>(shape->setting));
}

// Older readers know no form fields: they get a plain rectangle in their place.
void PutFormFieldAsRectangle(RecordWriter& out) {
    // A temporary shape that is never entered in the document. Its kind can stay unset because
    // PutShape does not look at it; WriteObjectRecord changes the kind in the header to match.
    ShapeObject shape{};
    for (int16_t& margin : shape.margins) margin = kCompatibilityMargin;
    InitShading(&shape.fill);
    InitBorders(&shape.outline, 1);
    shape.outline.kind = kBorderSingle;
    PutShape(out, &shape, true);
}

int WriteRecord(NativeFileState* file, FileStream* stream, const uint8_t* bytes, size_t n) {
    return WriteFileBytes(file, stream, bytes, static_cast<int32_t>(n));
}

// The stored length of a drop-down list's entries: up to the terminator of
// entry count - 1.
uint16_t DropDownListLength(const FormFieldObject* list) {
    // The length includes the terminators: "Yes" and "No" with an entry count of 2 give 4 + 3 = 7.
    // The walk is capped at 0xFFFF because the length is stored in 16 bits, and text that runs to
    // the cap without a terminator is stored up to there.
    if (!list->entries || list->entryCount <= 0 || list->entriesSize <= 0) return 0;
    const int32_t size = list->entriesSize < 0xFFFF ? list->entriesSize : 0xFFFF;
    int32_t at = 0;
    for (int32_t entry = 0; entry < list->entryCount; ++entry) {
        while (at < size && list->entries[at]) ++at;
        if (at >= size) return static_cast<uint16_t>(size);
        ++at;
    }
    return static_cast<uint16_t>(at);
}

// A check box keeps its caption where a list keeps its entries.
const char* CheckBoxCaption(const FormFieldObject* box) {
    // Text without a terminator inside its size counts as empty, so the strlen calls on the result
    // stay within the block. The length word and the caption bytes must both come from here, or
    // the reader would lose its place in the stream.
    if (!box->entries || box->entriesSize <= 0 || !std::memchr(box->entries, 0, box->entriesSize)) return "";
    return box->entries;
}

int WriteKindData(NativeFileState* file, Document* document, DocObject* object, FileStream* stream) {
    switch (object->kind) {
        case kObjectTextFrame: {
            auto* frame = static_cast<TextFrameObject*>(object);
            // A frame that continues another writes no text, since the flow is stored with the
            // frame that has no previous one. The test must agree with LinkOf: a pending previous
            // link is stored as page 0, and ReadFrame then expects a flow block.
            if (frame->previousFrame && !IsChainLinkPending(frame->previousFrame)) return 1;
            return frame->flow && WriteFlowBlock(file, frame->flow, stream, 0);
        }
        case kObjectGroup:
            // The members follow their group as complete records, each with its own flag byte and
            // header, and groups among them recurse.
            return WriteObjectChain(file, document, static_cast<GroupObject*>(object)->firstMember, stream);
        case kObjectCheckBox: {
            // In compatibility mode the field was written as a rectangle, and ReadShape takes
            // nothing after the fixed part, so no caption may follow. The same holds for the lists
            // below.
            if (file->compatibilityMode) return 1;
            const char* caption = CheckBoxCaption(static_cast<FormFieldObject*>(object));
            return WriteFileBytes(file, stream, caption, static_cast<int32_t>(std::strlen(caption) + 1));
        }
        case kObjectDropDown:
        case kObjectFormField3: {
            auto* list = static_cast<FormFieldObject*>(object);
            if (file->compatibilityMode) return 1;
            // This is the same length that WriteObjectRecord put in the record, and ReadFormField
            // relies on it to find the end of the entries.
            return WriteFileBytes(file, stream, list->entries, DropDownListLength(list));
        }
        default:
            return 1;
    }
}

// ---- Reading ----

int HeaderSize(NativeFileState* file) {
    // Major version 1 has 14 bytes, version 3.5 has 18 and versions from 3.6 on have 54; the rest,
    // from 2.x to 3.4, have 16. Version 3.3, the compatibility minor version, falls into the last
    // case and so matches the short header PutHeader writes.
    const int version = ObjectFileVersion(file);
    if (IsVersion1(file)) return kHeader1Size;
    if (version >= 306) return kHeaderSize;
    if (version == 305) return kHeader35Size;
    return kHeaderShortSize;
}

bool ReadHeader(NativeFileState* file, FileStream* stream, ObjectHeader* header) {
    uint8_t bytes[kHeaderSize] = {};
    const int size = HeaderSize(file);
    // Exactly the version's header size is read, so that the stream stands at the kind record
    // afterwards; for version 3.4 that takes the skip as well.
    if (!ReadFileBytes(stream, bytes, size)) return false;
    if (ObjectFileVersion(file) == 304 && !SkipFileBytes(file, stream, kHeader34Skip)) return false;
    RecordReader in(bytes, size);
    *header = ObjectHeader{};
    header->kind = in.U16();
    header->flags = in.U16();
    header->x = in.I16();
    header->y = in.I16();
    header->width = in.I16();
    header->height = in.I16();
    header->page = in.I16();
    header->word14 = in.U16();
    // Stands for an object without a number when the header is too short to hold one; the state
    // stays 0 and the name empty in that case.
    header->number = -1;
    if (size >= kHeader35Size) {
        header->state = in.U16();
        header->number = in.I16();
    }
    if (size >= kHeaderSize) {
        in.Bytes(header->name, kObjectNameSize);
        // The name comes from the file and may fill its field, so the last byte is made a NUL
        // before anything treats it as a string.
        header->name[kObjectNameSize - 1] = 0;
    }
    // These bits are not taken over from the file. Flags of 0xB1 become 0x31, and in a version 1
    // file 0x01.
    header->flags &= ~kClearedFlags;
    if (IsVersion1(file)) header->flags &= ~kClearedFlagsOld;
    return true;
}

// Runs after the kind's reader, because that reader may still change the header: ReadFrameRecord
// takes the old layout bits out of its flags. Values set here replace what the kind's reader put
// in the same fields.
void FillCommonPart(DocObject* object, const ObjectHeader& header) {
    object->kind = static_cast<uint8_t>(header.kind);
    object->flags = header.flags;
    object->x = header.x;
    object->y = header.y;
    object->width = header.width;
    object->height = header.height;
    object->page = header.page;
    object->listPosition = header.word14;
    object->displayFlags = header.state;
    object->orderNumber = header.number;
    std::memcpy(object->name, header.name, kObjectNameSize);
}

// Frees an object that is not (yet) in the object list or any chain.
void DropObject(Document* document, DocObject* object) {
    // What the object owns goes first, as the last call frees the record through which it is
    // reached.
    if (object->kind == kObjectTextFrame) FreeFrameText(object);
    ReleaseShapeObjectParts(document, object);
    PoolFree(object);
}

void DeriveOldTurns(TextFrameObject* frame, uint16_t headerFlags, int16_t width, int16_t height) {
    // The two mask bits give the number of quarter turns, and w and h are the box without its
    // margins. For a value of 2, a box of 1000 by 600 and margins of 100 all round, rotation
    // becomes 18000 and both the origin and the area become 800 by 400.
    const int turns = (headerFlags & kOldTurnsMask) >> 7;
    const int16_t w = static_cast<int16_t>(width - frame->margins[0] - frame->margins[2]);
    const int16_t h = static_cast<int16_t>(height - frame->margins[1] - frame->margins[3]);
    const bool across = turns == 1 || turns == 3;
    frame->rotation = static_cast<uint16_t>(turns * kQuarterTurn);
    frame->textOrigin[0] = turns == 1 || turns == 2 ? w : 0;
    frame->textOrigin[1] = turns == 2 || turns == 3 ? h : 0;
    frame->textArea[0] = across ? h : w;
    frame->textArea[1] = across ? w : h;
}

bool ReadFrameRecord(NativeFileState* file, FileStream* stream, TextFrameObject* frame, ObjectHeader* header,
                     uint32_t* flowSetting) {
    // The three layouts share the margins and distances at the start and part after that. Reading
    // the full size of the version's record keeps the stream in step even though some words are
    // skipped below.
    const int size = IsVersion1(file) ? kFrame1Size : IsVersion2(file) ? kFrame2Size : kFrameSize;
    uint8_t bytes[kLargestKindRecord] = {};
    if (!ReadFileBytes(stream, bytes, size)) return false;
    RecordReader in(bytes, size);
    GetMargins(in, frame->margins);
    GetMargins(in, frame->distances);
    if (IsVersion1(file) || IsVersion2(file)) {
        GetOldFourBorders(in, frame->borders, &frame->borderFlags);
        if (IsVersion1(file)) {
            GetOldShading2(in, &frame->shading);
            // In version 1 the low byte of this word is one colour for all four borders. It has to
            // be copied before the word is cleared, since later code would take it for border
            // flags.
            for (Border& border : frame->borders) border.colour = static_cast<int16_t>(frame->borderFlags & 0xFF);
            frame->borderFlags = 0;
            // The vertical placement goes into the high byte of fitModes: anchored alone gives
            // 0x100, anchored with the bottom bit 0x300, and neither gives 0.
            uint16_t vertical = 0;
            if (header->flags & kOldAnchored)
                vertical = header->flags & kOldAnchoredBottom ? kPlacementBottom : kPlacementTop;
            frame->fitModes = static_cast<uint16_t>(vertical << 8);
            // The turns must be derived before the next statement removes their bits. The bits are
            // removed because FillCommonPart copies the header's flags into the object, where they
            // should not survive as part of the old layout.
            DeriveOldTurns(frame, header->flags, header->width, header->height);
            header->flags &= ~(kOldAnchored | kOldAnchoredBottom | kOldTurnsMask);
            *flowSetting = 0;
            return true;
        }
        GetOldShading3(in, &frame->shading);
        frame->fitModes = in.U16();
        in.Skip(6);
        frame->rotation = in.U16();
        frame->textOrigin[0] = in.I16();
        frame->textOrigin[1] = in.I16();
        frame->textArea[0] = in.I16();
        frame->textArea[1] = in.I16();
        frame->frameSetting = in.I16();
        in.Skip(4);
    } else {
        GetFourBorders(in, frame->borders, &frame->borderFlags);
        GetShading(in, &frame->shading);
        frame->fitModes = in.U16();
        const bool early = ObjectFileVersion(file) <= 302;
        // Braces fix the order of the three reads from left to right. Files up to version 3.2 have
        // these words too, so they are read to keep the offsets right, but their values are not
        // used.
        int16_t words[3] = {in.I16(), in.I16(), in.I16()};
        if (!early) {
            frame->maximumTextHeight = words[0];
            frame->minimumTextHeight = words[1];
            frame->baselineOffset = words[2];
        }
        frame->rotation = in.U16();
        frame->textOrigin[0] = in.I16();
        frame->textOrigin[1] = in.I16();
        frame->textArea[0] = in.I16();
        frame->textArea[1] = in.I16();
        frame->frameSetting = in.I16();
        // Treated like the three words above: read in each 3.x version, kept from 3.3 on.
        int16_t more1 = in.I16(), more2 = in.I16();
        if (!early) {
            frame->minimumTextWidth = more1;
            frame->maximumTextWidth = more2;
        }
    }
    // The links stay as page and ordinal here, with page 0 for none; nothing in this function
    // turns them into pointers.
    frame->storedNext.page = in.U16();
    frame->storedNext.ordinal = in.U16();
    frame->storedPrevious.page = in.U16();
    frame->storedPrevious.ordinal = in.U16();
    *flowSetting = in.U32();
    return true;
}

DocObject* ReadFrame(NativeFileState* file, Document* document, FileStream* stream, ObjectHeader* header,
                     const char* path) {
    auto* frame = static_cast<TextFrameObject*>(AllocObjectRecord(file, document, sizeof(TextFrameObject)));
    if (!frame) return nullptr;
    uint32_t setting = 0;
    if (!ReadFrameRecord(file, stream, frame, header, &setting)) {
        PoolFree(frame);
        return nullptr;
    }
    // The kind is set now because the frame is handed to ReadOwnedFlow as the owner of the text,
    // and FillCommonPart sets it only after that.
    frame->kind = kObjectTextFrame;
    // The frames named by the links may not have been read yet, so the file state only notes that
    // there is something to resolve.
    if (frame->storedNext.page || frame->storedPrevious.page) file->linksToResolve = 1;
    // A continuing frame has no flow block in the file. Reading one here would consume the next
    // record.
    if (frame->storedPrevious.page != 0) return frame;
    frame->flow = ReadOwnedFlow(file, document, stream, path, kFlowFrame, frame, setting);
    if (!frame->flow) {
        PoolFree(frame);
        return nullptr;
    }
    return frame;
}

DocObject* ReadLine(NativeFileState* file, Document* document, FileStream* stream) {
    // The record has 6 bytes from version 3.3 on and 4 before. It is read before the object is
    // allocated, so a short file leaves nothing to free.
    const int size = ObjectFileVersion(file) >= 303 ? kLineSize : kLineOldSize;
    uint8_t bytes[kLineSize] = {};
    if (!ReadFileBytes(stream, bytes, size)) return nullptr;
    auto* line = static_cast<LineObject*>(AllocObjectRecord(file, document, sizeof(LineObject)));
    if (!line) return nullptr;
    RecordReader in(bytes, size);
    if (IsVersion1(file) || IsVersion2(file)) {
        // Versions 1 and 2 keep the colour in one byte followed by an unused one, where later
        // files have a 16-bit colour.
        line->colour = in.U8();
        in.Skip(1);
        line->lineWidth = in.I16();
    } else {
        line->colour = in.U16();
        line->lineWidth = in.I16();
        line->setting = in.I16();
    }
    return line;
}

// One reader serves both shapes, as their records differ only in the two corner words. The size
// must be exact for each version because the next record starts right behind it.
DocObject* ReadShape(NativeFileState* file, Document* document, FileStream* stream, bool rectangle) {
    int size;
    if (IsVersion1(file))
        size = rectangle ? 24 : 20;
    else if (IsVersion2(file))
        size = rectangle ? 26 : 22;
    else if (ObjectFileVersion(file) <= 302)
        size = rectangle ? kRectangleSize - 2 : kEllipseSize - 2;
    else
        size = rectangle ? kRectangleSize : kEllipseSize;
    uint8_t bytes[kRectangleSize] = {};
    if (!ReadFileBytes(stream, bytes, size)) return nullptr;
    auto* shape = static_cast<ShapeObject*>(AllocObjectRecord(file, document, sizeof(ShapeObject)));
    if (!shape) return nullptr;
    RecordReader in(bytes, size);
    GetMargins(in, shape->margins);
    if (IsVersion1(file)) {
        // Version 1 keeps the outline's colour ahead of the shading and the border, so it is held
        // back and assigned once GetOldBorder has filled the outline.
        uint8_t colour = in.U8();
        in.Skip(1);
        GetOldShading2(in, &shape->fill);
        GetOldBorder(in, &shape->outline);
        shape->outline.colour = colour;
    } else if (IsVersion2(file)) {
        in.Skip(2);
        GetOldShading3(in, &shape->fill);
        GetOldBorder(in, &shape->outline);
    } else {
        shape->reserved = in.U16();
        GetShading(in, &shape->fill);
        GetBorder(in, &shape->outline);
    }
    if (rectangle) {
        shape->cornerWidth = in.I16();
        shape->cornerHeight = in.I16();
    }
    // The setting is the last word and is missing from some older records. A version 3.2 rectangle
    // has 32 bytes, which end with the corners, so the setting becomes 0; with 34 bytes there are
    // two left and it is read.
    shape->setting = in.At() + 2 <= static_cast<size_t>(size) ? in.I16() : 0;
    return shape;
}

DocObject* ReadGroup(NativeFileState* file, Document* document, FileStream* stream, const ObjectHeader& header,
                     const char* path) {
    uint8_t bytes[kGroupSize];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return nullptr;
    // Only the margins and the member count are used; the remaining 10 of the 20 bytes are
    // ignored, and the writer leaves them zero.
    RecordReader in(bytes, sizeof bytes);
    int16_t margins[4];
    GetMargins(in, margins);
    int16_t count = in.I16();
    // Every member takes at least a header: a count the file cannot hold is damage.
    if (count < 0 || count > FileBytesLeft(file, stream) / kHeader1Size) return nullptr;
    auto* group = static_cast<GroupObject*>(AllocObjectRecord(file, document, sizeof(GroupObject)));
    if (!group) return nullptr;
    group->kind = kObjectGroup;
    std::memcpy(group->margins, margins, sizeof margins);
    // The reference point is the group's position moved by its left and top margins: x 500 with a
    // margin of 20 gives 520.
    group->referenceX = header.x + margins[0];
    group->referenceY = header.y + margins[1];
    DocObject* last = nullptr;
    for (int16_t i = 0; i < count; ++i) {
        // Members are read with the full record reader, so they count towards the nesting depth
        // and are entered in the document like other objects.
        DocObject* member = ReadObjectRecord(file, document, stream, path);
        if (!member) {
            if (file->rescue & kRescueSkipObjects) continue;
            ReleaseShapeObjectParts(document, group);
            PoolFree(group);
            return nullptr;
        }
        // In a group the previous pointer of each member leads to the group, not to the member
        // before it. Code that walks backwards must not expect a sibling there.
        member->previous = group;
        if (last)
            last->next = member;
        else
            group->firstMember = member;
        last = member;
        // Counts the members actually read, which in rescue mode may be fewer than the record
        // announces.
        ++group->memberCount;
    }
    return group;
}

DocObject* ReadRule(NativeFileState* file, Document* document, FileStream* stream) {
    uint8_t bytes[kRuleSize];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return nullptr;
    auto* rule = static_cast<RuleObject*>(AllocObjectRecord(file, document, sizeof(RuleObject)));
    if (!rule) return nullptr;
    RecordReader in(bytes, sizeof bytes);
    // The field order matches the rule case of WriteObjectRecord: 1 + 1 + 2 + 8 + 2 + 2 + 2 + 2 =
    // 20 bytes.
    rule->ruleFlags = in.U8();
    rule->alignment = in.U8();
    rule->ruleWidth = in.I16();
    GetMargins(in, rule->margins);
    rule->colours[0] = in.U16();
    rule->colours[1] = in.U16();
    rule->thickness = in.I16();
    rule->setting = in.I16();
    return rule;
}

// A text block of the record's kind data, NUL-terminated in memory.
char* ReadTextBlock(NativeFileState* file, Document* document, FileStream* stream, uint16_t length) {
    // The length is checked against the rest of the file before memory is taken. The block gets
    // one byte more than the length for the terminator, so NULL always means failure and never an
    // empty text.
    if (length > FileBytesLeft(file, stream)) return nullptr;
    auto* text = static_cast<char*>(DocumentAlloc(document, uint32_t{length} + 1));
    if (!text) return nullptr;
    if (!ReadFileBytes(stream, text, length)) {
        PoolFree(text);
        return nullptr;
    }
    text[length] = 0;
    return text;
}

// Check boxes and drop-down lists share one record: margins, setting, format,
// value and their text block; a drop-down also counts the entries in the block.
DocObject* ReadFormField(NativeFileState* file, Document* document, FileStream* stream, bool dropDown) {
    uint8_t bytes[kDropDownSize];
    const int size = dropDown ? kDropDownSize : kCheckBoxSize;
    if (!ReadFileBytes(stream, bytes, size)) return nullptr;
    RecordReader in(bytes, size);
    auto* field = static_cast<FormFieldObject*>(AllocObjectRecord(file, document, sizeof(FormFieldObject)));
    if (!field) return nullptr;
    GetMargins(in, field->margins);
    field->formSetting = in.I16();
    field->charFormat = in.U16();
    field->value = in.U16();
    // A list has its entry count between the value and the length; a check box has no such word,
    // which is the 2-byte difference between the two record sizes.
    const uint16_t count = dropDown ? in.U16() : 0;
    const uint16_t length = in.U16();
    field->entries = ReadTextBlock(file, document, stream, length);
    if (!field->entries) {
        PoolFree(field);
        return nullptr;
    }
    field->entriesSize = length;
    if (!dropDown) return field;
    // Entries must lie within the list; a count beyond them is cut to what is there.
    uint16_t found = 0;
    // Counts terminators within the stored length, up to the announced count. With "Yes" and "No"
    // in 7 bytes and a count of 5, found ends at 2.
    for (uint16_t at = 0; at < length && found < count; ++at) {
        if (field->entries[at] == 0) ++found;
    }
    field->entryCount = found;
    // The value of a list is an index into its entries, so one beyond the entries found falls back
    // to 0, as it does for an empty list.
    if (field->value >= found) field->value = 0;
    return field;
}

DocObject* ReadKind(NativeFileState* file, Document* document, FileStream* stream, ObjectHeader* header,
                    const char* path) {
    // The frame, picture and OLE readers get the header by pointer and can amend it before
    // FillCommonPart copies it. The kinds handled here must stay the same as those in
    // IsStoredObjectKind.
    switch (header->kind) {
        case kObjectTextFrame:
            return ReadFrame(file, document, stream, header, path);
        case kObjectLine:
            return ReadLine(file, document, stream);
        case kObjectRectangle:
            return ReadShape(file, document, stream, true);
        case kObjectEllipse:
            return ReadShape(file, document, stream, false);
        case kObjectGroup:
            return ReadGroup(file, document, stream, *header, path);
        case kObjectRule:
            return ReadRule(file, document, stream);
        case kObjectCheckBox:
            return ReadFormField(file, document, stream, false);
        case kObjectDropDown:
        case kObjectFormField3:
            return ReadFormField(file, document, stream, true);
        case kObjectTable:
            return ReadTableObject(file, document, stream, *header, path);
        case kObjectPicture:
            return ReadPictureObject(file, document, stream, header, path);
        case kObjectOle:
            return ReadOleObject(file, document, stream, header);
        default:
            return nullptr;
    }
}

DocObject* ReadRecordAt(NativeFileState* file, Document* document, FileStream* stream, const char* path) {
    ObjectHeader header;
    if (!ReadHeader(file, stream, &header)) return nullptr;
    // An unknown kind ends the read here, since without its layout the end of its record cannot be
    // found.
    if (!IsStoredObjectKind(header.kind)) return nullptr;
    DocObject* object = ReadKind(file, document, stream, &header, path);
    if (!object) return nullptr;
    FillCommonPart(object, header);
    // Lines were once kept with a negative width or height for their
    // direction; the box is normalised and the direction goes to the flags.
    if (object->kind == kObjectLine && (object->width < 0 || object->height < 0)) {
        auto* line = static_cast<LineObject*>(object);
        int32_t points[4];
        // The endpoints are taken while the signs of the width and height still tell the
        // direction; normalising works from these points.
        LineObjectEndpoints(line, points);
        NormaliseLineObject(line, points);
    }
    // Until this succeeds the object belongs to nobody else, so a failure has to free it here,
    // with its parts. Pictures are linked only after the object has been added.
    if (!AddObject(document, object, kAddObjectBulk)) {
        DropObject(document, object);
        return nullptr;
    }
    if (object->kind == kObjectPicture) LinkPictureObject(document, static_cast<PictureObject*>(object));
    return object;
}

}  // namespace

DocObject* AllocObjectRecord(NativeFileState* file, Document* document, uint32_t size) {
    auto* object = static_cast<DocObject*>(DocumentAlloc(document, size));
    if (!object) file->messageShown = 1;
    return object;
}

TextFlow* ReadOwnedFlow(NativeFileState* file, Document* document, FileStream* stream, const char* path, uint16_t kind,
                        void* owner, uint32_t setting) {
    auto* flow = static_cast<TextFlow*>(DocumentAllocRecord(document, sizeof(TextFlow)));
    if (!flow) return nullptr;
    // The document and the gap are set before the text is read into the flow.
    flow->document = document;
    flow->paragraphGap = static_cast<int32_t>(setting);
    // A flow that comes back without pages is given page records here, and failing to get them
    // counts as a failed read. On failure the paragraphs read so far are freed before the flow
    // that points to them.
    if (!ReadFlowBlock(file, document, flow, stream, path, kind, owner) ||
        (flow->pageCount == 0 && !AllocFlowPageRecords(flow))) {
        if (flow->firstParagraph) FreeParagraphChain(document, flow->firstParagraph);
        PoolFree(flow);
        return nullptr;
    }
    return flow;
}

void PutRecordStart(NativeFileState* file, RecordWriter& out, const ObjectHeader& header) {
    // A zero flag byte says that the record follows in place. ReadObjectRecord takes any other
    // value as the start of a 4-byte file position instead.
    out.U8(0);
    PutHeader(out, header, file->compatibilityMode != 0);
}

// Guards both directions: WriteObjectRecord refuses other kinds and ReadRecordAt rejects them. A
// kind added here also needs a case in ReadKind and in the writers.
bool IsStoredObjectKind(int kind) {
    switch (kind) {
        case kObjectTextFrame:
        case kObjectTable:
        case kObjectPicture:
        case kObjectOle:
        case kObjectLine:
        case kObjectRectangle:
        case kObjectEllipse:
        case kObjectGroup:
        case kObjectRule:
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectFormField3:
            return true;
        default:
            return false;
    }
}

DocObject* ReadObjectRecord(NativeFileState* file, Document* document, FileStream* stream, const char* path) {
    // Groups, frame texts and reference records nest records in records: a
    // damaged file could nest them without end.
    if (file->objectDepth >= kMaxObjectDepth) return nullptr;
    // There must be no return between this line and the decrement below, or the depth would stay
    // raised and later records would be refused.
    ++file->objectDepth;
    DocObject* object = nullptr;
    int32_t resume = -1;
    bool ok = true;
    // Version 1 records start directly with the header and cannot be references.
    if (!IsVersion1(file)) {
        uint8_t flag = 0;
        ok = ReadFileBytes(stream, &flag, 1) != 0;
        // A reference is the flag and a little-endian absolute position, which must lie inside the
        // file. With the flag at byte 1000 the position takes 1001 to 1004, and reading resumes at
        // 1005 after the record elsewhere has been read.
        if (ok && flag != 0) {
            uint8_t position[4];
            ok = ReadFileBytes(stream, position, 4) && (resume = FileTell(stream)) >= 0 &&
                 GetU32LE(position) < static_cast<uint32_t>(file->fileSize) &&
                 FileSeek(stream, static_cast<int32_t>(GetU32LE(position)), 0) == 0;
        }
    }
    if (ok) object = ReadRecordAt(file, document, stream, path);
    // For a reference the stream goes back behind its 5 bytes, where the next record starts; a
    // record read in place leaves resume at -1 and needs no seek.
    if (object && resume >= 0 && FileSeek(stream, resume, 0) != 0) object = nullptr;
    --file->objectDepth;
    return object;
}

DocObject* ReadListObject(NativeFileState* file, Document* document, PageObjectList* list, FileStream* stream,
                          const char* path) {
    DocObject* object = ReadObjectRecord(file, document, stream, path);
    // Without a list the object is returned unchained, and the caller has to place it.
    if (!object || !list) return object;
    // New objects go to the end, so the chain keeps the order of the file. The ordinals in stored
    // frame links count in chain order and would name other frames if it changed.
    DocObject* last = list->objects;
    while (last && last->next) last = last->next;
    if (last) {
        last->next = object;
        object->previous = last;
    } else {
        list->objects = object;
    }
    return object;
}

int WriteObjectRecord(NativeFileState* file, Document* document, DocObject* object, FileStream* stream) {
    if (!IsStoredObjectKind(object->kind)) return 0;
    const bool compatible = file->compatibilityMode != 0;
    const bool formField = IsFormFieldKind(object->kind);
    ObjectHeader header = HeaderOf(object);
    // The kinds with data of their own write their whole record themselves.
    switch (object->kind) {
        case kObjectTable:
            return WriteTableObject(file, document, object, stream, header);
        case kObjectPicture:
            return WritePictureObject(file, document, object, stream, header);
        case kObjectOle:
            return WriteOleObject(file, document, object, stream, header);
        default:
            break;
    }
    // The kind in the header must agree with the rectangle body written below, as the reader
    // chooses the layout by it. The object itself keeps its kind.
    if (compatible && formField) header.kind = kObjectRectangle;
    // Large enough for the longest case, a frame with the full header: 1 + 54 + 102 = 157 bytes.
    // Only the part filled is written out.
    uint8_t bytes[1 + kHeaderSize + kLargestKindRecord] = {};
    RecordWriter out(bytes, sizeof bytes);
    PutRecordStart(file, out, header);
    if (compatible && formField) {
        PutFormFieldAsRectangle(out);
    } else {
        switch (object->kind) {
            case kObjectTextFrame:
                if (!PutFrame(document, out, static_cast<TextFrameObject*>(object))) return 0;
                break;
            case kObjectLine: {
                auto* line = static_cast<LineObject*>(object);
                out.U16(line->colour);
                out.U16(static_cast<uint16_t>(line->lineWidth));
                out.U16(static_cast<uint16_t>(line->setting));
                break;
            }
            case kObjectRectangle:
            case kObjectEllipse:
                PutShape(out, static_cast<ShapeObject*>(object), object->kind == kObjectRectangle);
                break;
            case kObjectGroup: {
                auto* group = static_cast<GroupObject*>(object);
                int16_t count = 0;
                // Members are counted from the chain, because exactly these are written after the
                // record and the reader takes as many as this number says.
                for (DocObject* m = group->firstMember; m; m = m->next) ++count;
                PutMargins(out, group->margins);
                out.U16(static_cast<uint16_t>(count));
                // The unused tail brings the record to 8 + 2 + 10 = 20 bytes, the size ReadGroup
                // reads.
                out.Skip(10);
                break;
            }
            case kObjectRule: {
                auto* rule = static_cast<RuleObject*>(object);
                out.U8(rule->ruleFlags);
                out.U8(rule->alignment);
                out.U16(static_cast<uint16_t>(rule->ruleWidth));
                PutMargins(out, rule->margins);
                out.U16(rule->colours[0]);
                out.U16(rule->colours[1]);
                out.U16(static_cast<uint16_t>(rule->thickness));
                out.U16(static_cast<uint16_t>(rule->setting));
                break;
            }
            case kObjectCheckBox: {
                auto* box = static_cast<FormFieldObject*>(object);
                // A save first marks pool entries as free, so the field has to claim its character
                // format or the entry would be written as a free slot. The rectangle of
                // compatibility mode refers to no format and claims none.
                KeepCharFormat(document, box->charFormat);
                PutMargins(out, box->margins);
                out.U16(static_cast<uint16_t>(box->formSetting));
                out.U16(box->charFormat);
                out.U16(static_cast<uint16_t>(box->value));
                // Counts the terminator too, so an empty caption has length 1.
                out.U16(static_cast<uint16_t>(std::strlen(CheckBoxCaption(box)) + 1));
                break;
            }
            case kObjectDropDown:
            case kObjectFormField3: {
                auto* list = static_cast<FormFieldObject*>(object);
                KeepCharFormat(document, list->charFormat);
                PutMargins(out, list->margins);
                out.U16(static_cast<uint16_t>(list->formSetting));
                out.U16(list->charFormat);
                out.U16(static_cast<uint16_t>(list->value));
                out.U16(static_cast<uint16_t>(list->entryCount));
                out.U16(DropDownListLength(list));
                break;
            }
        }
    }
    // The fixed part has to reach the stream first, as WriteKindData appends directly behind it.
    return WriteRecord(file, stream, bytes, out.At()) && WriteKindData(file, document, object, stream);
}

// Writes the objects in chain order and stops at the first failure, leaving the records before it
// in the stream.
int WriteObjectChain(NativeFileState* file, Document* document, DocObject* first, FileStream* stream) {
    for (DocObject* object = first; object; object = object->next) {
        if (!WriteObjectRecord(file, document, object, stream)) return 0;
    }
    return 1;
}

int WriteAnchoredObjects(NativeFileState* file, Document* document, Paragraph* paragraph, FileStream* stream) {
    char* text = paragraph->text;
    const uint16_t length = paragraph->length;
    for (uint16_t at = 0; at < length;) {
        // Moves by whole units of the text, so a byte inside a longer code is not mistaken for the
        // start of another. The records therefore come out in the order of their codes in the
        // paragraph.
        uint16_t next = NextUnitOffset(text, length, at);
        char* unit = text + at;
        uint8_t first = static_cast<uint8_t>(unit[0]);
        DocObject* object = nullptr;
        bool wanted = false;
        // In compatibility mode anchored frames and form fields are passed over without a record,
        // so form fields become rectangles only on other routes, such as members of a group.
        if (first == kCodeAnchor && next - at == kAnchorCodeLength) {
            object = ReadObjectAnchor(document, unit, kAnchorCodeLength);
            wanted = !(file->compatibilityMode && object &&
                       (object->kind == kObjectTextFrame || IsFormFieldKind(object->kind)));
        } else if (first == kCodeField && next - at >= 4 + 6 && FieldKind(unit) == kFieldFootnote && unit[4] != 0) {
            // The handle takes bytes 6 to 9 of the field, which is why the unit must be at least 4
            // + 6 = 10 bytes long.
            object = ObjectFromHandle(document, GetU32LE(reinterpret_cast<uint8_t*>(unit + 6)));
            wanted = true;
        }
        // A code whose object cannot be found fails just like one whose record cannot be written.
        // In rescue mode the anchor is overwritten with as many spaces, so the text keeps its
        // length and offsets, but the call still returns 0; a later pass over the paragraph no
        // longer meets that anchor.
        if (wanted && (!object || !WriteObjectRecord(file, document, object, stream))) {
            // Rescue: an object that cannot be written gives up its anchor.
            if (file->rescue && first == kCodeAnchor) std::memset(unit, ' ', kAnchorCodeLength);
            return 0;
        }
        // A table paragraph anchors one table on every row.
        if (paragraph->flags & kParaTable && object) return 1;
        at = next;
    }
    return 1;
}

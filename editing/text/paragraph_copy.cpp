/*
 * Copies a paragraph by taking its raw text first and then replacing each reference in it by one
 * that is valid in the target. Section and column records come first, then the objects, notes,
 * bookmarks and index entries that the codes name, and last, between two documents only, the
 * format indexes. A failure at any stage clears what still names the source before the half-made
 * copy is freed, so the source keeps its records. Range copies chain such single copies, and one
 * shared state decides whether embedded objects are skipped and whether copied objects join the
 * object list.
 */
#include "editing/text/paragraph_copy.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/palette.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "editing/editing.h"
#include "editing/formatting/format_copy.h"
#include "fields/fields.h"
#include "layout/layout.h"
#include "resources/resource_ids.h"

namespace {

// One state serves all copies, so a caller that changes it must put it back. The code here raises
// the skipped count and sets formatsImported but resets neither.
ParagraphCopyState copyState;

// Both offsets count from the field's data, which starts 4 bytes into the unit; two 16-bit numbers
// at 2 and 4 need at least 6 bytes of data.
constexpr int kIndexEntryNumberOffset = 2;
constexpr int kIndexSubEntryOffset = 4;

// Anchors and note references that were not re-pointed must not name the
// source's objects from the copy: freeing the copy would release them.
void ClearOwnedReferences(Paragraph* copy, uint16_t from) {
    // Codes before the given offset are left alone: they already name the copy's own records,
    // which must go when the copy is freed.
    for (uint16_t at = from; at < copy->length; at = NextUnitOffset(copy->text, copy->length, at)) {
        char* unit = copy->text + at;
        const size_t step = InlineUnitLength(unit, copy->length - at);
        if (step == kAnchorCodeLength && static_cast<uint8_t>(unit[0]) == kCodeAnchor) PutU32LE(unit + 5, 0);
        // Freeing the copy would otherwise free the source's entries in the target's table.
        if (step > 0 && static_cast<uint8_t>(unit[0]) == kCodeField && FieldKind(unit) == kFieldBookmark &&
            FieldDataLength(unit) >= kBookmarkCodeData)
            PutU16LE(unit + 4, kNoBookmark);
        // The length test keeps the four zero bytes inside the field when its data is too short to
        // hold a frame reference.
        if (step > 0 && static_cast<uint8_t>(unit[0]) == kCodeField && FieldKind(unit) == kFieldFootnote &&
            FieldDataLength(unit) >= kFootnoteFrameOffset + 4)
            PutU32LE(unit + 4 + kFootnoteFrameOffset, 0);
    }
}

// The extra byte is the closing zero: with length 10, removing 4 at 3 moves 10 - 3 - 4 + 1 = 4
// bytes and leaves length 6.
void RemoveUnit(Paragraph* paragraph, uint16_t at, uint16_t count) {
    std::memmove(paragraph->text + at, paragraph->text + at + count,
                 static_cast<size_t>(paragraph->length - at - count) + 1);
    SetParagraphTextLength(paragraph, static_cast<uint16_t>(paragraph->length - count));
}

// Re-creates the objects and the owned records the copy's codes name; 0
// when one of them could not be copied (its reference is cleared then).
int CopyInlineObjectsAndFields(Document* target, Document* source, Paragraph* copy, int flags) {
    int ok = 1;
    // Only the latest table is remembered, which is enough for the repeated anchors of one table
    // paragraph.
    const DocObject* copiedTable = nullptr;
    uint32_t copiedTableHandle = 0;
    uint16_t at = 0;
    while (at < copy->length) {
        char* unit = copy->text + at;
        const size_t step = InlineUnitLength(unit, copy->length - at);
        const auto first = static_cast<uint8_t>(unit[0]);
        if (ok && first == kCodeAnchor && step == kAnchorCodeLength) {
            DocObject* object = ReadObjectAnchor(source, unit, step);
            // A nonzero count switches skipping on, so it starts at 1 or more: from 1, two
            // embedded objects left out make it 3. The offset does not advance, since the next
            // unit has moved to it.
            if (object && copyState.skippedEmbedded && object->kind == kObjectOle) {
                RemoveUnit(copy, at, kAnchorCodeLength);
                ++copyState.skippedEmbedded;
                continue;
            }
            if (object && object == copiedTable) {
                // A table paragraph names its table once per row: one copy serves them all.
                PutU32LE(unit + 5, copiedTableHandle);
            } else if (object) {
                DocObject* duplicate = CopyObjectBetweenDocuments(target, source, object, 0);
                // A duplicate that cannot join the object list counts as not copied; handle 0 is
                // then written, and the paragraph's copy fails.
                if (duplicate && copyState.addObjects && !AddObject(target, duplicate, kAddObjectRenumber))
                    duplicate = nullptr;
                const uint32_t handle = duplicate ? ObjectHandleOf(target, duplicate) : 0;
                PutU32LE(unit + 5, handle);
                if (!handle) ok = 0;
                if (handle && object->kind == kObjectTable) {
                    copiedTable = object;
                    copiedTableHandle = handle;
                    duplicate->anchorParagraph = copy;
                    // The flow is carried over only within one document; the source's flow means
                    // nothing in another one.
                    if (target == source) duplicate->anchorFlow = object->anchorFlow;
                }
            } else {
                ok = 0;  // an anchor that names nothing cannot be carried over
            }
        } else if (ok && first == kCodeField && step > 0) {
            char* data = unit + 4;
            switch (FieldKind(unit)) {
                case kFieldIndexEntry:
                    // Keeping the codes as they are is meaningful only while the entry numbers
                    // still refer to the same index.
                    if (!(flags & kCopyKeepIndexEntries) && FieldDataLength(unit) >= kIndexSubEntryOffset + 2) {
                        int subEntry = -1;
                        const int entry = CopyIndexEntryBetweenDocuments(
                            source, target, 0, GetU16LE(data + kIndexEntryNumberOffset), &subEntry);
                        // On failure both numbers become -1, so the code no longer names an entry
                        // of the source that the target's index could mistake for its own.
                        PutU16LE(data + kIndexEntryNumberOffset, static_cast<uint32_t>(entry));
                        PutU16LE(data + kIndexSubEntryOffset, static_cast<uint32_t>(entry < 0 ? -1 : subEntry));
                        if (entry < 0) ok = 0;
                    }
                    break;
                case kFieldFootnote:
                    // A copied reference brings a note of its own: two references never share a frame.
                    if (FieldDataLength(unit) < kFootnoteCodeLength - kFieldOverhead ||
                        !CopyNoteOfField(target, source, data, copyState.addObjects))
                        ok = 0;
                    break;
                case kFieldBookmark:
                    if (FieldDataLength(unit) >= kBookmarkCodeData && !CopyBookmarkOfField(source, target, data))
                        ok = 0;
                    break;
                default:
                    break;
            }
        }
        // Clearing starts at the code that failed: those before it own copies in the target, while
        // those from here on still name the source's records.
        if (!ok) {
            ClearOwnedReferences(copy, at);
            break;
        }
        at = NextUnitOffset(copy->text, copy->length, at);
    }
    return ok;
}

int CopyColourValue(Document* source, Document* target, int kind, int value) {
    // Background values are palette indexes plus one, and 0 or less passes through unchanged:
    // value 5 means colour 4, and if that maps to 7, the result is 8.
    if (kind == kKindBackground) return value > 0 ? MapColorIndex(source, target, value - 1) + 1 : value;
    return MapColorIndex(source, target, value);
}

}  // namespace

ParagraphCopyState* TheParagraphCopyState() { return &copyState; }

int ReinternParagraphFormats(Document* source, Document* target, Paragraph* paragraph) {
    // A return of 0 may come after some codes were already changed, so the paragraph is then fit
    // only for freeing; CopyParagraph does that.
    const int paraFormat = CopyParaFormatBetweenDocuments(source, target, paragraph->paraFormat);
    if (paraFormat < 0) return 0;
    paragraph->paraFormat = static_cast<uint16_t>(paraFormat);
    const uint16_t length = paragraph->length;
    // PlainRunEnd jumps over ordinary text to the next code, and each step resumes behind the code
    // just handled, so that its value bytes are not read as text.
    for (uint16_t at = PlainRunEnd(paragraph->text, length, 0); at < length;
         at = PlainRunEnd(paragraph->text, length, NextUnitOffset(paragraph->text, length, at))) {
        char* code = paragraph->text + at;
        if (static_cast<uint8_t>(code[0]) != kCodeAttribute ||
            InlineUnitLength(code, paragraph->length - at) != kAttributeCodeLength)
            continue;
        const int value = GetU16LE(code + 2);
        // This value is a marker, not an index into a table of the source, so it must not be
        // mapped.
        if (value == kValueToBase) continue;
        int mapped = value;
        switch (static_cast<uint8_t>(code[1])) {
            case kKindStyle:
                mapped = CopyCharFormatBetweenDocuments(source, target, value);
                break;
            case kKindFont:
                mapped = CopyFontBetweenDocuments(source, target, value);
                break;
            case kKindColour:
            case kKindBackground:
                mapped = CopyColourValue(source, target, static_cast<uint8_t>(code[1]), value);
                break;
            case kKindHyperlink:
                mapped = CopyHyperlinkBetweenDocuments(source, target, value);
                break;
            default:
                break;
        }
        if (mapped < 0) return 0;
        PutU16LE(code + 2, static_cast<uint32_t>(mapped));
        PutU16LE(code + 4, 0);  // the cached format was the source's
    }
    return 1;
}

Paragraph* CopyParagraph(Document* target, Document* source, Paragraph* paragraph, int flags) {
    const bool between = target != source;
    // Line records are copied only within one document; a copy for another one starts with none
    // and has to be laid out there.
    const int lines = between ? 1 : paragraph->lineCount;
    Paragraph* copy = AllocParagraph(target, paragraph->length, lines);
    if (!copy) return nullptr;
    std::memcpy(copy->text, paragraph->text, static_cast<size_t>(paragraph->length) + 1);
    if (!between && paragraph->lineCount) {
        std::memcpy(copy->lines, paragraph->lines, sizeof(LineRecord) * paragraph->lineCount);
        copy->lineCount = paragraph->lineCount;
    }
    copy->ordinal = paragraph->ordinal;
    copy->flags2 = paragraph->flags2;
    copy->paraFormat = paragraph->paraFormat;
    // Section and column records are owned: the flags that say so are set
    // only once the copy holds records of its own.
    const uint16_t owning = kParaSectionStart | kParaColumnRegion;
    copy->flags = static_cast<uint16_t>(paragraph->flags & ~owning);
    const bool copySection = !(flags & kCopyDropSectionStarts) && (paragraph->flags & kParaSectionStart);
    // The layout index is checked against the source's table before it is used; with an index out
    // of range the copy gets layout 0 and no region start.
    const bool copyColumns = !(flags & kCopyDropColumnStarts) && (paragraph->flags & owning) &&
                             paragraph->columnLayout < source->columnLayouts.count;
    const int section = copySection ? CopySectionBetweenDocuments(source, target, paragraph->section) : 0;
    const int layout = copyColumns && section >= 0
                           ? AddColumnLayout(target, &source->columnLayouts.records[paragraph->columnLayout])
                           : 0;
    bool ok = section >= 0 && layout >= 0;
    if (ok) {
        copy->section = static_cast<uint16_t>(section);
        copy->columnLayout = static_cast<uint16_t>(layout);
        if (copySection) copy->flags |= kParaSectionStart;
        if (copyColumns && (paragraph->flags & kParaColumnRegion)) copy->flags |= kParaColumnRegion;
    } else if (copySection && section >= 0) {
        // The section was copied but its layout failed. The copy's flags do not claim the section
        // yet, so freeing the copy would not release it.
        ReleaseSection(target, section);
    }

    // Until its codes are re-pointed, the copy's text names the source's objects.
    bool referencesCopied = false;
    // The flags spare ordinary paragraphs the walk over their codes, so a paragraph whose text
    // holds such codes must carry one of them.
    if (ok && (paragraph->flags & (kParaTable | kParaHasAnchors | kParaHeadingNumbers | kParaHasMarks))) {
        ok = CopyInlineObjectsAndFields(target, source, copy, flags) != 0;
        referencesCopied = true;
    }
    // Within one document the indexes are valid as they stand.
    if (ok && between) {
        ok = ReinternParagraphFormats(source, target, copy) != 0;
        if (ok) copyState.formatsImported = 1;
    }
    if (!ok) {
        // With its references copied, a table paragraph's first anchor names
        // the table's copy (or nothing), which goes with it.
        if (!referencesCopied) {
            // The failure came before the codes were walked, so the whole text still names the
            // source's objects, its table included.
            ClearOwnedReferences(copy, 0);
            copy->flags &= ~kParaTable;
        }
        FreeParagraph(target, copy, 0);
        return nullptr;
    }
    return copy;
}

Paragraph* CopyParagraphRange(Document* target, Document* source, Paragraph* first, Paragraph* last,
                              Paragraph** lastCopy, int flags) {
    Paragraph* head = nullptr;
    Paragraph* tail = nullptr;
    for (Paragraph* p = first; p; p = p->next) {
        // Tested before each copy, so that a long range stops as soon as memory runs low instead
        // of using up the reserve.
        if (IsEmergencyReserveUsed()) {
            ReportError(nullptr, kTextNotEnoughMemory);
            if (head) FreeParagraphChain(target, head);
            return nullptr;
        }
        // Only the end of the source chain counts as the empty last paragraph; an empty one at the
        // end of a range that stops earlier is copied.
        const bool emptyLast = (flags & kCopyDropEmptyLast) && p->length == 0 && !p->next;
        const bool table = (flags & kCopySkipTables) && (p->flags & kParaTable);
        if (!emptyLast && !table) {
            Paragraph* copy = CopyParagraph(target, source, p, flags);
            if (!copy) {
                if (head) FreeParagraphChain(target, head);
                return nullptr;
            }
            copy->previous = tail;
            copy->next = nullptr;
            if (tail)
                tail->next = copy;
            else
                head = copy;
            tail = copy;
        }
        // Compared after copying, so the last paragraph is included; a NULL last matches nothing
        // and the loop runs to the chain's end.
        if (p == last) break;
    }
    // Written only on success. If the flags left every paragraph out, both this and the result are
    // NULL.
    if (lastCopy) *lastCopy = tail;
    return head;
}

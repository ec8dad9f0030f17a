/*
 * Allocates, resizes, walks and frees paragraphs, whose record, text and line records are separate
 * pool blocks. AllocParagraph leaves the links to its caller. FreeParagraph releases what the
 * flags say the paragraph owns, and has ReleaseOwnedCodes walk the text for embedded codes while
 * that text still exists. It does not touch the neighbours' links, so a paragraph taken out of a
 * living chain has to be unlinked separately. SetParagraphTextLength may move the text block,
 * which leaves earlier pointers into it stale.
 */
#include "document/model/paragraph.h"

#include "base/memory/pool.h"
#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/objects/doc_object.h"

namespace {

// Slack taken when a text grows, so that typing does not resize every time.
constexpr uint32_t kGrowthSlack = 16;
// A footnote reference's data holds the note frame's handle and its mark; a
// shorter one is damaged and names no note.
constexpr uint16_t kFootnoteDataLength = 40;

// Walks the text unit by unit, up to its length or the first NUL, and releases what anchors and
// fields refer to; the text itself is not edited. With kFreeKeepIndexEntries set, index entries
// are passed over while footnotes and bookmarks are still released.
void ReleaseOwnedCodes(Document* document, Paragraph* paragraph, int mode) {
    const DocumentFieldHooks& fields = TheDocumentFieldHooks();
    char* text = paragraph->text;
    uint16_t offset = 0;
    while (offset < paragraph->length && text[offset] != 0) {
        char* code = text + offset;
        const uint8_t first = static_cast<uint8_t>(code[0]);
        if (first == kCodeAnchor) {
            DocObject* object = ReadObjectAnchor(document, code, paragraph->length - offset);
            // Tables are left alone here because FreeParagraph destroys a table through its
            // kParaTable paragraph.
            if (object && object->kind != kObjectTable) DestroyDocumentObject(document, object);
        } else if (first == kCodeField && InlineUnitLength(code, paragraph->length - offset) != 0) {
            const uint8_t kind = FieldKind(code);
            if (kind == kFieldIndexEntry && !(mode & kFreeKeepIndexEntries)) {
                if (fields.releaseIndexEntry) fields.releaseIndexEntry(document, FieldData(code), 0);
            } else if (kind == kFieldFootnote && FieldDataLength(code) >= kFootnoteDataLength) {
                if (fields.destroyNote) fields.destroyNote(document, FieldData(code));
            } else if (kind == kFieldBookmark) {
                if (fields.releaseBookmark) fields.releaseBookmark(document, FieldData(code));
            }
        }
        offset = NextUnitOffset(text, paragraph->length, offset);
    }
}

}  // namespace

// Returns null for an oversized text or line array, or when one of the three allocations fails,
// after giving back the earlier ones. A line capacity below 1 counts as 1.
Paragraph* AllocParagraph(Document* document, uint16_t textLength, int lineCapacity) {
    if (lineCapacity < 1) lineCapacity = 1;
    const uint32_t linesSize = static_cast<uint32_t>(lineCapacity) * sizeof(LineRecord);
    if (textLength > kMaxParagraphLength || linesSize > kMaxPoolBlock) return nullptr;
    auto* paragraph = static_cast<Paragraph*>(PoolAlloc(document->textPool, sizeof(Paragraph)));
    if (!paragraph) return nullptr;
    paragraph->text = static_cast<char*>(PoolAlloc(document->textPool, uint32_t{textLength} + 1));
    paragraph->lines = paragraph->text ? static_cast<LineRecord*>(PoolAlloc(document->textPool, linesSize)) : nullptr;
    // The line pointer is also null when the text block failed, so this one test covers both.
    if (!paragraph->lines) {
        if (paragraph->text) PoolFree(paragraph->text);
        PoolFree(paragraph);
        return nullptr;
    }
    paragraph->length = textLength;
    paragraph->lineCount = 0;
    paragraph->flags = kChangeMarksText;
    return paragraph;
}

void FreeParagraph(Document* document, Paragraph* paragraph, int mode) {
    // Either flag means the paragraph owns its column layout, but only a section start owns the
    // section as well.
    if (paragraph->flags & (kParaColumnRegion | kParaSectionStart)) {
        ReleaseColumnLayout(document, paragraph->columnLayout);
        if (paragraph->flags & kParaSectionStart) ReleaseSection(document, paragraph->section);
    }
    PoolFree(paragraph->lines);
    if (paragraph->flags & kParaTable) {
        // A table paragraph anchors its table's object once for each row.
        if (DocObject* table = ReadObjectAnchor(document, paragraph->text, paragraph->length))
            DestroyDocumentObject(document, table);
    } else if (paragraph->flags & (kParaHasAnchors | kParaHasMarks)) {
        ReleaseOwnedCodes(document, paragraph, mode);
    }
    PoolFree(paragraph->text);
    PoolFree(paragraph);
}

// Reads each next link before freeing the paragraph that holds it. Mode 0 releases index entries
// too.
void FreeParagraphChain(Document* document, Paragraph* first) {
    while (first) {
        Paragraph* next = first->next;
        FreeParagraph(document, first, 0);
        first = next;
    }
}

// When growth fails it returns 0 with text and length as they were, though the change marks are
// already set. Passing the current length trims leftover slack, since that takes the shrinking
// branch.
int SetParagraphTextLength(Paragraph* paragraph, uint16_t newLength) {
    paragraph->flags |= kChangeMarksText;
    const uint32_t need = uint32_t{newLength} + 1;
    const uint32_t have = PoolBlockSize(paragraph->text);
    if (need > uint32_t{paragraph->length} + 1) {
        if (have < need) {
            // The slack must fit the largest pool block too: past that the
            // text cannot grow, even though the bare text would still fit.
            const uint32_t wanted = uint32_t{newLength} + 1 + kGrowthSlack;
            // Going from 10 to 20 characters in an 11-byte block asks for 37 bytes, so lengths up
            // to 36 then fit without another resize.
            if (wanted > kMaxPoolBlock) return 0;
            char* grown = static_cast<char*>(PoolRealloc(paragraph->text, wanted));
            if (!grown) return 0;
            paragraph->text = grown;
        } else if (have > need) {
            for (uint32_t i = need; i < have; ++i) paragraph->text[i] = 0;
        }
    } else if (have > need) {
        char* shrunk = static_cast<char*>(PoolRealloc(paragraph->text, need));
        // If shrinking fails, the larger block stays in use and the call still succeeds.
        if (shrunk) paragraph->text = shrunk;
    }
    paragraph->length = newLength;
    return 1;
}

int GetNextParagraphLink(Paragraph* paragraph, Paragraph** out) {
    *out = paragraph->next;
    return 1;
}

int GetPreviousParagraphLink(Paragraph* paragraph, Paragraph** out) {
    *out = paragraph->previous;
    return 1;
}

Paragraph* FollowingParagraph(Paragraph* paragraph) { return paragraph->next; }

Paragraph* GetLastParagraph(Paragraph* paragraph) {
    while (paragraph->next) paragraph = paragraph->next;
    return paragraph;
}

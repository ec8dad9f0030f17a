/*
 * Exercises a paragraph's storage and the object anchors in its text. ParagraphWithAnchors writes
 * anchor codes into a new paragraph, ReadObjectAnchor turns a code back into its object, and
 * FreeParagraph follows the codes to destroy what the paragraph owns. Objects are listed in their
 * document when made, so the tests read from objectCount which of them a call destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "pictures/picture_ref.h"
#include "tables/model/table.h"
#include "tests/support/test_document.h"

namespace {

DocObject* NewBareObject(Document* document, uint8_t kind) {
    // A table object carries its table (none here), a picture its picture; the other kinds only their head.
    const uint32_t size = kind == kObjectTable     ? sizeof(TableObject)
                          : kind == kObjectPicture ? sizeof(PictureObject)
                                                   : sizeof(DocObject);
    auto* object = static_cast<DocObject*>(PoolAlloc(document->textPool, size));
    object->kind = kind;
    object->page = -1;
    object->orderNumber = -1;
    AddObject(document, object, kAddObjectNormal);
    return object;
}

// Builds a paragraph whose text is exactly its anchor codes, back to back: WriteObjectAnchor
// returns the place where the next code goes. In a table paragraph the codes are numbered by row,
// so three anchors get 0, 1 and 2; elsewhere the number stays 0. The given flags are added to
// those a new paragraph already has.
Paragraph* ParagraphWithAnchors(Document* document, std::initializer_list<DocObject*> objects, uint16_t flags) {
    Paragraph* p = AllocParagraph(document, static_cast<uint16_t>(objects.size() * kAnchorCodeLength), 1);
    char* out = p->text;
    uint16_t row = 0;
    for (DocObject* o : objects) out = WriteObjectAnchor(document, flags & kParaTable ? row++ : 0, o, out);
    p->flags |= flags;
    return p;
}

}  // namespace

// Even an empty paragraph has a terminated text and a block for one line record, although its line
// count is 0.
TEST(ParagraphChain, NewParagraphIsEmptyWithOneLineOfRoom) {
    TestDocument doc;
    Paragraph* p = AllocParagraph(doc.get(), 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->length, 0);
    EXPECT_EQ(p->text[0], 0);
    EXPECT_EQ(p->lineCount, 0);
    EXPECT_GE(PoolBlockSize(p->lines), sizeof(LineRecord));
    EXPECT_EQ(p->flags, kChangeMarksText);
    FreeParagraph(doc.get(), p, 0);
}

TEST(ParagraphChain, TextLengthGrowsWithSlackAndRefusesPastTheLargestBlock) {
    TestDocument doc;
    Paragraph* p = AllocParagraph(doc.get(), 10, 1);  // 12 usable bytes
    ASSERT_EQ(PoolBlockSize(p->text), 12);
    char* before = p->text;
    // Cleared so that the check below sees the marks set by the length change and not those from
    // allocation.
    p->flags = 0;
    EXPECT_EQ(SetParagraphTextLength(p, 11), 1);
    EXPECT_EQ(p->text, before);
    EXPECT_EQ(p->flags, kChangeMarksText);
    // Eleven characters and a terminator filled the 12 bytes exactly. Twelve need a new block,
    // which is asked to have at least 17 bytes more than the length.
    EXPECT_EQ(SetParagraphTextLength(p, 12), 1);
    EXPECT_GE(PoolBlockSize(p->text), 29);
    EXPECT_EQ(p->length, 12);
    // Growing to a length whose slack would not fit the largest block fails
    // and leaves the text as it was.
    std::memcpy(p->text, "hello world!", 12);
    EXPECT_EQ(SetParagraphTextLength(p, 65264), 0);
    EXPECT_EQ(p->length, 12);
    EXPECT_EQ(std::memcmp(p->text, "hello world!", 12), 0);
    EXPECT_EQ(SetParagraphTextLength(p, 65263), 1);
    // Shrinking gives memory back: the block must end up under 16 bytes, not stay at its largest
    // size.
    EXPECT_EQ(SetParagraphTextLength(p, 3), 1);
    EXPECT_LT(PoolBlockSize(p->text), 16);
    FreeParagraph(doc.get(), p, 0);
}

TEST(ParagraphChain, FreeingReleasesOwnedObjectsButNotTables) {
    TestDocument doc;
    DocObject* frame = NewBareObject(doc.get(), kObjectPicture);
    DocObject* table = NewBareObject(doc.get(), kObjectTable);
    ASSERT_EQ(doc->objectCount, 2);
    // The ordinary paragraph takes its picture with it, but the table it also anchors stays
    // listed.
    FreeParagraph(doc.get(), ParagraphWithAnchors(doc.get(), {frame, table}, kParaHasAnchors), 0);
    EXPECT_EQ(doc->objectCount, 1);
    EXPECT_EQ(doc->objectList[0], table);
    // A table paragraph releases its table through the table code alone.
    FreeParagraph(doc.get(), ParagraphWithAnchors(doc.get(), {table, table, table}, kParaTable), 0);
    EXPECT_EQ(doc->objectCount, 0);
}

// An anchor whose handle was released, or that names another document's
// object, is refused rather than followed.
TEST(ParagraphChain, StaleOrForeignAnchorsAreNotFollowed) {
    TestDocument doc, other;
    DocObject* gone = NewBareObject(doc.get(), kObjectPicture);
    DocObject* foreign = NewBareObject(other.get(), kObjectPicture);
    Paragraph* p = ParagraphWithAnchors(doc.get(), {gone}, kParaHasAnchors);
    // Only the handle goes; the object itself stays listed, which is why the count is still 1
    // after the paragraph is freed.
    ReleaseObjectHandle(gone);
    EXPECT_EQ(ReadObjectAnchor(doc.get(), p->text, p->length), nullptr);
    EXPECT_EQ(CheckParagraphText(doc.get(), p->text, p->length), 0);
    Paragraph* q = ParagraphWithAnchors(other.get(), {foreign}, kParaHasAnchors);
    EXPECT_EQ(ReadObjectAnchor(doc.get(), q->text, q->length), nullptr);
    // The same bytes resolve in the document that owns the object, so the refusal above comes from
    // the document asked and not from a bad code.
    EXPECT_EQ(ReadObjectAnchor(other.get(), q->text, q->length), foreign);
    EXPECT_EQ(CheckParagraphText(other.get(), q->text, q->length), 1);
    FreeParagraph(doc.get(), p, 0);
    EXPECT_EQ(doc->objectCount, 1);  // the stale anchor destroyed nothing
    FreeParagraph(other.get(), q, 0);
    EXPECT_EQ(other->objectCount, 0);
}

// A text cut short inside an anchor holds no anchor: freeing it must not
// read the handle from bytes past the text and destroy that object.
TEST(ParagraphChain, CutOffAnchorIsNotFollowed) {
    TestDocument doc;
    DocObject* picture = NewBareObject(doc.get(), kObjectPicture);
    // Both flags are tried because freeing a table paragraph releases its objects in another way
    // than freeing an ordinary one.
    for (uint16_t flags : {kParaHasAnchors, kParaTable}) {
        Paragraph* p = ParagraphWithAnchors(doc.get(), {picture}, flags);
        // The length is set directly, so the complete code, handle included, still lies in the
        // block. Only the length tells that the anchor is cut off.
        p->length = kAnchorCodeLength - 1;
        EXPECT_EQ(ReadObjectAnchor(doc.get(), p->text, p->length), nullptr);
        FreeParagraph(doc.get(), p, 0);
        EXPECT_EQ(doc->objectCount, 1) << flags;
    }
}

TEST(ParagraphChain, ChainHelpers) {
    TestDocument doc;
    Paragraph* a = AllocParagraph(doc.get(), 0, 1);
    Paragraph* b = AllocParagraph(doc.get(), 0, 1);
    Paragraph* c = AllocParagraph(doc.get(), 0, 1);
    // Allocation does not link paragraphs, so the chain is joined by hand in both directions. It
    // is freed at the end from its head, a.
    a->next = b, b->previous = a, b->next = c, c->previous = b;
    Paragraph* out = nullptr;
    EXPECT_EQ(GetNextParagraphLink(a, &out), 1);
    EXPECT_EQ(out, b);
    EXPECT_EQ(GetPreviousParagraphLink(c, &out), 1);
    EXPECT_EQ(out, b);
    EXPECT_EQ(FollowingParagraph(b), c);
    EXPECT_EQ(GetLastParagraph(a), c);
    FreeParagraphChain(doc.get(), a);
}

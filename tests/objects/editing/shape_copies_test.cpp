// Copies of lines, shapes, groups, rules and embedded objects for another
// document: colours keep their look in the target's palette, groups come
// whole or not at all, and embedded data is duplicated.
#include "objects/editing/shape_copies.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "editing/text/object_copies.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_document.h"

namespace {

// The bytes of the document's object heap that are handed out.
uint32_t BytesInUse(const Document* document) {
    uint32_t used = 0;
    // A chunk with a size counts as that size less its free bytes, so 4096 with 1000 free adds
    // 3096. One whose size is zero adds its pointerBytes instead.
    for (const PoolChunk* chunk = document->textPool->firstChunk; chunk; chunk = chunk->next)
        used += chunk->size ? chunk->size - chunk->freeBytes : chunk->pointerBytes;
    return used;
}

// Gives each test two separate documents. Records are built straight in the source's heap, without
// entering its object list, and handed to the copiers. The palette in use is global state: the
// colour helpers switch it and leave it switched.
class ShapeCopies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
    }
    void TearDown() override {
        // Runs before the two documents, which are members, are destroyed. Deselecting the palette
        // keeps the global selection from pointing into a document that is gone.
        FreeDocumentColours(source.get());
        FreeDocumentColours(target.get());
        SelectDocumentPalette(nullptr);
        FreeBuiltinPalette();
    }
    // A user colour of the document, by its palette index.
    static uint16_t UserColour(Document* document, const char* name, uint8_t red) {
        // AddPaletteColor takes no document and adds to the selected palette, so the selection has
        // to come first.
        SelectDocumentPalette(document);
        char buffer[kPaletteNameSize] = {};
        std::strcpy(buffer, name);
        const uint8_t rgb[4] = {red, 0, 0, 0};
        // Records store an index one higher than the number AddPaletteColor returns.
        return static_cast<uint16_t>(AddPaletteColor(kColourModelRgb, rgb, buffer) + 1);
    }
    // Compares colours by look: the same index can mean different colours in two documents, so
    // tests compare the value returned here.
    static COLORREF ColourIn(Document* document, int index) {
        SelectDocumentPalette(document);
        return GetPaletteColor(nullptr, index);
    }
    template <typename Record>
    Record* Make(ObjectKind kind) {
        // The page and width set here are what the tests look for in a copy: page 3 must become
        // -1, width 200 must stay.
        auto* object = static_cast<Record*>(DocumentAlloc(source.get(), sizeof(Record)));
        object->kind = kind;
        object->page = 3;
        object->x = 100;
        object->width = 200;
        return object;
    }
    TestDocument source, target;
};

TEST_F(ShapeCopies, ColoursKeepTheirLookInTheTargetPalette) {
    const uint16_t sky = UserColour(source.get(), "Sky", 200);
    UserColour(target.get(), "Grass", 10);  // the target's first own colour is another one
    // Read before copying as the reference. An index carried over untranslated would land on
    // Grass, with red 10 instead of 200.
    const COLORREF skyColour = ColourIn(source.get(), sky);

    auto* line = Make<LineObject>(kObjectLine);
    line->colour = sky;
    auto* box = Make<ShapeObject>(kObjectRectangle);
    box->outline.kind = kBorderSingle;
    box->outline.colour = static_cast<int16_t>(sky);
    box->fill.pattern = 1;
    box->fill.foreground = static_cast<int16_t>(sky);
    auto* rule = Make<RuleObject>(kObjectRule);
    rule->colours[0] = sky;
    rule->colours[1] = 14;

    // The shape and rule copiers take the source document first; CopyGroupObject and
    // CopyObjectBetweenDocuments take the target first. Both are the same type, so a swap compiles
    // without complaint.
    auto* lineCopy = static_cast<LineObject*>(CopyShapeObject(source.get(), target.get(), line, sizeof(LineObject)));
    auto* boxCopy = static_cast<ShapeObject*>(CopyShapeObject(source.get(), target.get(), box, sizeof(ShapeObject)));
    auto* ruleCopy = static_cast<RuleObject*>(CopyRuleObject(source.get(), target.get(), rule));
    ASSERT_TRUE(lineCopy && boxCopy && ruleCopy);
    EXPECT_EQ(ColourIn(target.get(), lineCopy->colour), skyColour);
    EXPECT_EQ(ColourIn(target.get(), boxCopy->outline.colour), skyColour);
    EXPECT_EQ(ColourIn(target.get(), boxCopy->fill.foreground), skyColour);
    EXPECT_EQ(ColourIn(target.get(), ruleCopy->colours[0]), skyColour);
    EXPECT_EQ(ruleCopy->colours[1], 14) << "a built-in colour stays";
    for (const DocObject* copy :
         {static_cast<DocObject*>(lineCopy), static_cast<DocObject*>(boxCopy), static_cast<DocObject*>(ruleCopy)}) {
        // A copy belongs to no page yet, hence -1 instead of the original's 3.
        EXPECT_EQ(copy->page, -1);
        EXPECT_EQ(copy->width, 200);
    }

    // Within one document a rule keeps its indexes as they are.
    auto* sameCopy = static_cast<RuleObject*>(CopyRuleObject(source.get(), source.get(), rule));
    ASSERT_NE(sameCopy, nullptr);
    EXPECT_EQ(sameCopy->colours[0], sky);
}

TEST_F(ShapeCopies, AGroupIsCopiedWithItsMembersInOrder) {
    // A group without members is a valid original: its copy is a group with a null member list,
    // not a failure.
    auto* empty = Make<GroupObject>(kObjectGroup);
    auto* emptyCopy = static_cast<GroupObject*>(CopyGroupObject(target.get(), source.get(), empty, 1));
    ASSERT_NE(emptyCopy, nullptr);
    EXPECT_EQ(emptyCopy->firstMember, nullptr);

    auto* group = Make<GroupObject>(kObjectGroup);
    auto* first = Make<LineObject>(kObjectLine);
    auto* second = Make<ShapeObject>(kObjectEllipse);
    group->firstMember = first;
    first->next = second;
    // Members are chained through next only; previous of each member points at the group, not at
    // the member before it. The copy is checked for the same shape.
    first->previous = second->previous = group;
    group->memberCount = 2;
    auto* copy = static_cast<GroupObject*>(CopyGroupObject(target.get(), source.get(), group, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->page, -1);
    DocObject* a = copy->firstMember;
    ASSERT_TRUE(a && a->next);
    EXPECT_NE(a, first);
    EXPECT_EQ(a->kind, kObjectLine);
    EXPECT_EQ(a->next->kind, kObjectEllipse);
    EXPECT_EQ(a->next->next, nullptr);
    EXPECT_EQ(a->previous, copy);
    // The second member must point at the new group; a link copied as it was would still lead into
    // the source document.
    EXPECT_EQ(a->next->previous, copy);
    EXPECT_EQ(DestroyObject(target.get(), copy), 1);
}

TEST_F(ShapeCopies, AGroupWhoseMemberCannotBeCopiedLeavesNothingInTheTarget) {
    auto* group = Make<GroupObject>(kObjectGroup);
    auto* first = Make<ShapeObject>(kObjectRectangle);
    auto* refused = Make<ShapeObject>(kObjectRectangle);
    // Only the kind is changed, after the record was made as a rectangle, so it is the kind that
    // makes the copy fail.
    refused->kind = kObjectFormField3;  // a kind no copier takes
    // The member that can be copied comes first, so a copy of it already exists when the second is
    // refused.
    group->firstMember = first;
    first->next = refused;
    first->previous = refused->previous = group;
    group->memberCount = 2;

    // Measured once the group is complete. The group lives in the source's heap, so anything added
    // to the target's comes from the copier.
    const uint32_t before = BytesInUse(target.get());
    EXPECT_EQ(CopyGroupObject(target.get(), source.get(), group, 1), nullptr);
    EXPECT_EQ(BytesInUse(target.get()), before) << "the member copied before the failure is freed again";
}

TEST_F(ShapeCopies, AnEmbeddedObjectGetsADataBlockOfItsOwn) {
    auto* ole = Make<OleObject>(kObjectOle);
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    // The data block comes from the general allocator, not from the document's heap, and the
    // object holds just a pointer and a size. Copying the record alone would leave both objects
    // with one block.
    ole->data = static_cast<uint8_t*>(MemAlloc(sizeof bytes));
    std::memcpy(ole->data, bytes, sizeof bytes);
    ole->dataSize = sizeof bytes;

    auto* copy = static_cast<OleObject*>(CopyObjectBetweenDocuments(target.get(), source.get(), ole, 1));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->data, ole->data);
    EXPECT_EQ(copy->dataSize, sizeof bytes);
    EXPECT_EQ(std::memcmp(copy->data, bytes, sizeof bytes), 0);
    EXPECT_EQ(copy->page, -1);
    // Each object is destroyed with the document whose heap it was allocated from.
    EXPECT_EQ(DestroyObject(target.get(), copy), 1);
    EXPECT_EQ(DestroyObject(source.get(), ole), 1);
}

}  // namespace

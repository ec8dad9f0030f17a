/*
 * Builds text flows directly in small test documents and checks the paragraphs, page records and
 * owner links they get, then what copying, freeing and attaching a view do to them. Frames come
 * from the document's text pool and are tied to a flow by hand where the frame has to know its
 * text. Flow and frame point at each other, so a test that looks up owners or moves a page object
 * has to set both sides. Each flow is released while its document still exists, either directly or
 * through the first frame of its chain.
 */
#include <gtest/gtest.h>

#include "base/memory/pool.h"
#include "document/formats/column_layout.h"
#include "document/formats/format_table.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_copies.h"
#include "editing/text/flow_cursor.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

// Words 0 and 2 are the left and right edges, which gives the text width of 2100 - 100 = 2000
// checked below. The last four words are the insets, and they are not taken off that width.
const int16_t kGeometry[kFlowGeometryWords] = {100, 200, 2100, 1200, 10, 20, 30, 40};

// The memory belongs to the document's pool, so the tests do not free frames one by one. Fields
// not set here, such as the links to other frames, are expected to start as null.
TextFrameObject* NewFrame(Document* document) {
    auto* frame = static_cast<TextFrameObject*>(PoolAlloc(document->textPool, sizeof(TextFrameObject)));
    frame->kind = kObjectTextFrame;
    frame->page = -1;
    return frame;
}

}  // namespace

TEST(TextFlow, NewFrameFlowHoldsFormattedFirstAndEmptyFinalParagraph) {
    TestDocument doc;
    TextFrameObject* frame = NewFrame(doc.get());
    TextFlow* flow = CreateTextFlow(doc.get(), 3, kGeometry, kFlowFrame, frame, 0);
    ASSERT_NE(flow, nullptr);
    Paragraph* first = flow->firstParagraph;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->next, nullptr);
    EXPECT_EQ(first->next->length, 0);
    EXPECT_GE(flow->formatState, kFlowQueued);  // queued, or positioned at once
    // A new flow goes on the document's list of pending flows. Freeing it has to take it off
    // again, or the list would keep a pointer to freed memory; as this is the only flow, the list
    // ends up empty.
    EXPECT_EQ(doc->pendingFlows, flow);
    ASSERT_EQ(flow->pageCount, 1);
    const PageRecord& block = flow->pageRecords[0];
    EXPECT_EQ(block.pageIndex, 3);
    EXPECT_EQ(block.textWidth, 2000);
    EXPECT_EQ(block.insets[3], 40);
    FreeTextFlow(flow);
    EXPECT_EQ(doc->pendingFlows, nullptr);
}

// The indents need 80 + 40 = 120. A width of 100 is refused, while 120 is accepted although it
// leaves no room between the indents. A width of 0 is accepted too, so it does not count as too
// narrow.
TEST(TextFlow, FrameNarrowerThanIndentsIsRefused) {
    TestDocument doc;
    doc->paraFormats.records[0].leftIndent = 80;
    doc->paraFormats.records[0].rightIndent = 40;
    struct Case {
        int16_t width;
        bool accepted;
    };
    for (const Case c : {Case{100, false}, Case{120, true}, Case{0, true}}) {
        const int16_t geometry[kFlowGeometryWords] = {0, 0, c.width, 500, 0, 0, 0, 0};
        TextFlow* flow = CreateTextFlow(doc.get(), 0, geometry, kFlowFrame, nullptr, 0);
        EXPECT_EQ(flow != nullptr, c.accepted) << c.width;
        if (flow) FreeTextFlow(flow);
    }
}

// All three frames share one flow, and blockIndex says which of its blocks each one shows. The
// lookup begins at the frame that owns the flow and follows nextFrame; block 3 lies past the end
// of the chain and gives null.
TEST(TextFlow, OwnerObjectsAlongAFrameChain) {
    TestDocument doc;
    TextFrameObject* frames[3] = {NewFrame(doc.get()), NewFrame(doc.get()), NewFrame(doc.get())};
    TextFlow* flow = CreateTextFlow(doc.get(), 0, kGeometry, kFlowFrame, frames[0], 0);
    for (int i = 0; i < 3; ++i) {
        frames[i]->flow = flow;
        frames[i]->blockIndex = i;
        if (i < 2) frames[i]->nextFrame = frames[i + 1];
        if (i > 0) frames[i]->previousFrame = frames[i - 1];
    }
    EXPECT_EQ(GetFlowOwnerObject(flow, 0), frames[0]);
    EXPECT_EQ(GetFlowOwnerObject(flow, 2), frames[2]);
    EXPECT_EQ(GetFlowOwnerObject(flow, 3), nullptr);
    // The value 1 is a marker and no address, so code that follows the chain must stop at it and
    // never read through it. Block 2 can then no longer be reached, although frames[2] still
    // exists.
    frames[1]->nextFrame = reinterpret_cast<TextFrameObject*>(1);  // successor being chosen
    EXPECT_EQ(GetFlowOwnerObject(flow, 2), nullptr);

    FreeFrameText(frames[1]);  // a continuation frame never frees the text
    EXPECT_EQ(frames[1]->flow, flow);
    EXPECT_NE(flow->firstParagraph, nullptr);
    // The first frame owns the text, so this call releases the flow and clears the frame's
    // pointer. The flow must not be used after it.
    FreeFrameText(frames[0]);
    EXPECT_EQ(frames[0]->flow, nullptr);
}

// The copy goes into another document and is made as a cell text: the kind flag passed in replaces
// the frame flag, while kFlowPageObjectText is carried over from the source.
TEST(TextFlow, DuplicateWithoutTextCopiesOneBlock) {
    TestDocument doc, target;
    TextFlow* source = CreateTextFlow(doc.get(), 0, kGeometry, kFlowFrame | kFlowPageObjectText, nullptr, 0);
    // The block is given by its corner and size, but the record keeps edges: 10 + 300 = 310 on the
    // right and 20 + 400 = 420 at the bottom.
    SetPageRecordGeometry(source, 0, 7, 10, 20, 300, 400, 280, nullptr);
    TextFlow* copy = DuplicateTextFlow(target.get(), kFlowCell, nullptr, doc.get(), source, 0, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->document, target.get());
    EXPECT_EQ(copy->flags, kFlowCell | kFlowPageObjectText);
    ASSERT_EQ(copy->pageCount, 1);
    EXPECT_EQ(copy->pageRecords[0].pageIndex, 7);
    EXPECT_EQ(copy->pageRecords[0].rect[2], 310);
    EXPECT_EQ(copy->pageRecords[0].rect[3], 420);
    // The position has to name the copy's own paragraph. One taken over from the source would
    // point into another document's text and outlive it.
    EXPECT_EQ(copy->pageRecords[0].firstPosition.paragraph, copy->firstParagraph);
    ASSERT_NE(copy->firstParagraph->next, nullptr);
    EXPECT_EQ(copy->firstParagraph->next->next, nullptr);
    FreeTextFlow(copy);
    FreeTextFlow(source);
}

// The first paragraph owns its records without a break flag; later ones own
// theirs only with the region or section flag; record 0 is never released.
TEST(TextFlow, ClearingReleasesTheRecordsItsParagraphsOwn) {
    TestDocument doc;
    Document* d = doc.get();
    TextFlow* flow = CreateTextFlow(d, 0, kGeometry, kFlowFrame, nullptr, 0);
    ASSERT_NE(flow, nullptr);
    // Both helpers add a copy of record 0 and return the index of the new record, so each call
    // gives a paragraph a record of its own.
    auto addLayout = [&] { return AddColumnLayout(d, &d->columnLayouts.records[0]); };
    auto addSection = [&] { return AddSection(d, &d->sections.records[0]); };
    Paragraph* first = flow->firstParagraph;
    Paragraph* last = first->next;
    first->columnLayout = static_cast<uint16_t>(addLayout());
    first->section = static_cast<uint16_t>(addSection());
    last->flags |= kParaSectionStart;
    last->columnLayout = static_cast<uint16_t>(addLayout());
    last->section = static_cast<uint16_t>(addSection());
    Paragraph* plain = AllocParagraph(d, 0, 1);  // repeats a region's index only
    const int kept = addLayout();
    plain->columnLayout = static_cast<uint16_t>(kept);
    // The links are set in both directions, putting the new paragraph between the other two. It
    // has neither break flag, so its layout record must survive the clearing.
    first->next = plain, plain->previous = first, plain->next = last, last->previous = plain;
    // The indexes are noted down now because the paragraphs that hold them are gone once the flow
    // is freed.
    const int layouts[] = {first->columnLayout, last->columnLayout};
    const int sections[] = {first->section, last->section};
    // An index of 0 would mean the shared record that is never released, and the checks below
    // would then fail for the wrong reason.
    ASSERT_GT(layouts[0], 0);
    ASSERT_GT(sections[0], 0);

    FreeTextFlow(flow);
    for (int i : layouts) EXPECT_TRUE(d->columnLayouts.records[i].flags & kColumnLayoutFree) << i;
    for (int i : sections) EXPECT_TRUE(d->sections.records[i].flags & kSectionFree) << i;
    EXPECT_FALSE(d->columnLayouts.records[kept].flags & kColumnLayoutFree);
    EXPECT_FALSE(d->columnLayouts.records[0].flags & kColumnLayoutFree);
}

// Mode 0 puts the caret at the start, 1 and 3 at the end, and 5 and 6 select the whole text. The
// end is offset 4 of the second paragraph, after the four letters of "last".
TEST(TextFlowViews, PlaceCursorModes) {
    TestDocument doc;
    TextFlow* flow = MakeTextFlow(doc.get(), kFlowFrame, {"first", "last"});
    Paragraph* lastText = NthParagraph(flow, 1);
    struct Case {
        int32_t mode;
        int32_t kind;
        Paragraph* anchor;
        uint16_t anchorOffset;
        Paragraph* cursor;
        uint16_t cursorOffset;
    };
    const Case cases[] = {
        {0, kSelectionCaret, flow->firstParagraph, 0, flow->firstParagraph, 0},
        {1, kSelectionCaret, lastText, 4, lastText, 4},
        {3, kSelectionCaret, lastText, 4, lastText, 4},
        {5, kSelectionText, flow->firstParagraph, 0, lastText, 4},
        {6, kSelectionText, flow->firstParagraph, 0, lastText, 4},
    };
    for (const Case& c : cases) {
        // Each case gets a zeroed view, so no selection is carried over from the mode before.
        DocumentView view{};
        view.document = doc.get();
        view.tool = 1;
        EXPECT_EQ(PlaceCursorInFlow(flow, &view, c.mode), 1);
        EXPECT_EQ(view.currentFlow, flow) << c.mode;
        EXPECT_EQ(view.selectionKind, c.kind) << c.mode;
        EXPECT_EQ(view.anchor.position.paragraph, c.anchor) << c.mode;
        EXPECT_EQ(view.anchor.position.offset, c.anchorOffset) << c.mode;
        EXPECT_EQ(view.cursor.position.paragraph, c.cursor) << c.mode;
        EXPECT_EQ(view.cursor.position.offset, c.cursorOffset) << c.mode;
    }
    FreeTextFlow(flow);
}

// The view starts with a text selection and offset 3, so that the reset to a caret at offset 0 can
// be seen. The flow is marked as page object text although its frame lacks kObjectPageObject, and
// attaching drops that mark.
TEST(TextFlowViews, AttachingResetsTheCursorAndSelectsTheOwner) {
    TestDocument doc;
    TextFrameObject* frame = NewFrame(doc.get());
    TextFlow* flow = MakeTextFlow(doc.get(), kFlowFrame | kFlowPageObjectText, {"text"}, frame);
    frame->flow = flow;
    DocumentView view{};
    view.document = doc.get();
    view.selectionKind = kSelectionText;
    view.cursor.position.offset = 3;
    ASSERT_EQ(AttachViewToFlow(flow, &view), 1);
    EXPECT_EQ(view.selectionKind, kSelectionCaret);
    EXPECT_EQ(view.cursor.position.paragraph, flow->firstParagraph);
    EXPECT_EQ(view.cursor.position.offset, 0);
    EXPECT_EQ(view.cursor.spare, 0x7FFF);
    EXPECT_EQ(view.currentFlow, flow);
    EXPECT_EQ(view.currentObject, frame);
    EXPECT_FALSE(flow->flags & kFlowPageObjectText);  // not a page object
    EXPECT_EQ(view.charFormatStale, 1);
    EXPECT_EQ(view.paraFormatStale, 1);

    EXPECT_EQ(ResetViewToFlow(flow, &view, false), 1);
    // The reset puts the cursor at the end, after the four letters of "text"; mode 0 in the next
    // call brings it back to the start.
    EXPECT_EQ(view.cursor.position.offset, 4);
    EXPECT_EQ(view.cursor.state, 2);
    EXPECT_EQ(PlaceCursorInFrameText(&view, frame, 0), 1);
    EXPECT_EQ(view.cursor.position.offset, 0);
    FreeTextFlow(flow);
}

// A page object on a page of another section moves, with its blocks, to the
// first page of its flow's section.
TEST(TextFlowViews, PageObjectFollowsItsSection) {
    TestDocument doc;
    Section second{};
    second.firstPageIndex = 2;
    Section* added = GrowPool(doc.get(), &doc->sections, 10);
    *added = second;
    TextFlow* main = MakeTextFlow(doc.get(), kFlowMain, {"main"}, doc.get());
    doc->mainFlow = main;
    main->pageCount = 3;  // pages 0 and 1 in section 0, page 2 in section 1
    PageObjectList pages[3] = {};
    pages[2].section = 1;
    doc->pages = pages;

    TextFrameObject* frame = NewFrame(doc.get());
    frame->flags = kObjectPageObject;
    frame->page = 1;
    TextFlow* flow = MakeTextFlow(doc.get(), kFlowFrame, {"header"}, frame);
    // The flow belongs to section 1, but its frame stands on page 1, which is in section 0.
    // Attaching the view settles this by moving both the frame and the flow's block to page 2,
    // where section 1 begins.
    flow->section = 1;
    frame->flow = flow;
    DocumentView view = MakeView(doc.get(), main);
    AttachViewToFlow(flow, &view);
    EXPECT_EQ(frame->page, 2);
    EXPECT_EQ(flow->pageRecords[0].pageIndex, 2);
    EXPECT_TRUE(flow->flags & kFlowPageObjectText);
    FreeTextFlow(flow);
    // The page count was raised by hand and the page list is a local array. Both are put back
    // before the main flow is freed and the document goes, so that neither works with pages it
    // does not own.
    main->pageCount = 1;
    doc->pages = nullptr;
    FreeTextFlow(main);
}

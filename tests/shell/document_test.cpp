/*
 * Follows a document through creation, release, refilling and destruction, and checks the
 * structures that hang on it: formats, palette, key table, object handles, views and the page
 * object lists of its sections. CreateDocument fills a document from the global new-document
 * defaults; ReleaseDocumentContents empties it but leaves the Document and its main flow in place,
 * and InitDocument fills it again. Defaults, hooks and the active key table are program-wide, so a
 * test that changes them puts them back. DocumentPtr owns the documents made here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/memory/pool.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/keys/key_table.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/flow_page_records.h"
#include "document/model/hyperlink_table.h"
#include "document/model/new_document_defaults.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "tests/support/document_ptr.h"
#include "tests/support/program_resources.h"

namespace {

class DocumentTest : public ::testing::Test {
protected:
    // The resources are opened before a test creates its first document.
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
};

TEST_F(DocumentTest, ANewDocumentStartsWithTheDefaultFormats) {
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);

    ASSERT_EQ(doc->sections.count, 1);
    const Section& section = doc->sections.records[0];
    // Left, top, right and bottom are compared as one block of four 16-bit values, 8 bytes each
    // for page and margins.
    const int16_t pageRect[4] = {0, 0, 10200, 13200}, margins[4] = {945, 945, 945, 945};
    EXPECT_EQ(std::memcmp(section.pageRect, pageRect, sizeof pageRect), 0);
    EXPECT_EQ(std::memcmp(section.margins, margins, sizeof margins), 0);
    EXPECT_EQ(section.firstPageNumber, 1);
    EXPECT_EQ(section.sectionNumber, 1);
    EXPECT_EQ(section.flags, 2u);

    EXPECT_STREQ(doc->fonts.records[0].name, "Times New Roman");
    const CharFormat& chars = doc->charFormats.records[0];
    EXPECT_EQ(chars.size, 167);
    EXPECT_EQ(chars.attributes, kAttrWeightNormal);
    EXPECT_EQ(chars.scale, 50);
    EXPECT_EQ(chars.width, 50);
    EXPECT_STREQ(doc->charStyles.records[0].name, "Normal");
    EXPECT_EQ(doc->paraFormats.records[0].lineSpacing, 100);
    EXPECT_EQ(doc->paraFormats.records[0].flags, kParaHyphenLevel1);

    ASSERT_EQ(doc->paraStyles.count, 4);
    const char* styles[] = {"Normal", "Heading 1", "Heading 2", "Heading 3"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(doc->paraStyles.records[i].name, styles[i]);
    EXPECT_EQ(doc->paraStyles.records[0].shortcut, 0x430);
    EXPECT_EQ(doc->paraStyles.records[0].flags, 3);

    EXPECT_EQ(doc->columnLayouts.count, 1);
    EXPECT_EQ(doc->columnLayouts.records[0].columnCount, 1);
    EXPECT_EQ(doc->columnLayouts.records[0].spacing, 283);
    EXPECT_EQ(doc->tabSets.count, 1);
    EXPECT_EQ(doc->tabSets.records[0].count, 0);
    EXPECT_EQ(doc->numberings.records[0].kind, kNumberingNone);
    EXPECT_EQ(doc->numberings.records[0].indent, 236);
    EXPECT_EQ(doc->numberings.records[0].bullet, 43);
    EXPECT_EQ(doc->borderSets.records[0].boxWidth, 2);
    EXPECT_EQ(doc->borderSets.records[0].distances[3], 50);
    EXPECT_EQ(doc->cellBorders.count, 1);
    EXPECT_EQ(doc->dropCaps.count, 1);
    // A new document already has one hyperlink record, with an empty address, so a count of 1 does
    // not mean that it holds a link.
    ASSERT_EQ(doc->hyperlinks.count, 1);
    EXPECT_EQ(doc->hyperlinks.records[0].address[0], 0);

    ASSERT_NE(doc->mainFlow, nullptr);
    ASSERT_NE(doc->mainFlow->firstParagraph, nullptr);
    EXPECT_EQ(doc->mainFlow->document, doc.get());

    EXPECT_EQ(doc->kind, kDocumentPageLayout);
    EXPECT_EQ(doc->pageGap, 60);
    EXPECT_EQ(doc->flags, 2);
    EXPECT_EQ(doc->decimalChar, ',');
    EXPECT_EQ(doc->fileWords[2], -1);
    EXPECT_EQ(doc->modified, 0);
    EXPECT_EQ(doc->rulerTabSet, -1);
    EXPECT_EQ(doc->outlineIndentStep, 300);
    EXPECT_EQ(doc->noteSeparatorDistance, 60);
    EXPECT_EQ(doc->noteSeparator.kind, kBorderSingle);
    EXPECT_EQ(doc->noteSeparator.width, 17);
    const uint16_t colours[] = {doc->backgroundColour, doc->markedTextColour, doc->hyperlinkColour, doc->linkColour2,
                                doc->linkColour3};
    // The expected values follow the order of the fields gathered above, so 0 is the background
    // and 7 the marked text.
    const uint16_t expectedColours[] = {0, 7, 2, 6, 12};
    EXPECT_EQ(std::memcmp(colours, expectedColours, sizeof colours), 0);
    EXPECT_NE(doc->created, 0u);

    ASSERT_GT(doc->fieldNames.count, 0);
    EXPECT_STREQ(doc->fieldNames.records[0], "Title");
}

TEST_F(DocumentTest, PageSetupAndContinuousModeAreTakenAtCreation) {
    NewDocumentDefaults* defaults = TheNewDocumentDefaults();
    // The first four values are the page rectangle, the last four the margins. The 8 in the
    // comparisons below is a byte count, four values of two bytes.
    const int16_t setup[8] = {0, 0, 9920, 14030, 1000, 800, 1100, 900};
    defaults->newDocumentsContinuous = 1;
    defaults->firstPageTop = 240;
    DocumentPtr doc(CreateDocument(setup, 0));
    // The defaults are program-wide and read during creation. Resetting the flag before the
    // assertion keeps continuous mode from leaking into later tests when creation fails.
    defaults->newDocumentsContinuous = 0;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::memcmp(doc->sections.records[0].pageRect, setup, 8), 0);
    EXPECT_EQ(std::memcmp(doc->sections.records[0].margins, setup + 4, 8), 0);
    EXPECT_EQ(doc->kind, kDocumentContinuous);
    EXPECT_EQ(doc->secondMode, 1);
    EXPECT_EQ(doc->pageGap, 0);
    // The default of 240 is still set here, but continuous mode does not take it; the paged
    // document below does.
    EXPECT_EQ(doc->firstPageTop, 0);

    DocumentPtr paged(CreateDocument(setup, 0));
    EXPECT_EQ(paged->kind, kDocumentPageLayout);
    EXPECT_EQ(paged->secondMode, 0);
    EXPECT_EQ(paged->firstPageTop, 240);
    defaults->firstPageTop = 0;
}

TEST_F(DocumentTest, ReleasedContentsCanBeFilledAgain) {
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // Kept so that the address can be compared after the contents have been released and filled
    // again.
    TextFlow* flow = doc->mainFlow;
    // AddPaletteColor takes no document, so the one that is to receive the colour has to be
    // selected first.
    SelectDocumentPalette(doc.get());
    const uint8_t rgb[4] = {1, 2, 3, 0};
    ASSERT_GE(AddPaletteColor(kColourModelRgb, rgb, nullptr), 511);
    // Set so that the final check shows InitDocument clearing it.
    doc->modified = 1;

    ReleaseDocumentContents(doc.get());
    EXPECT_EQ(doc->formatPool, nullptr);
    EXPECT_EQ(doc->textPool, nullptr);
    EXPECT_EQ(doc->charFormats.records, nullptr);
    EXPECT_EQ(doc->paraStyles.count, 0);
    EXPECT_EQ(doc->hyperlinks.count, 0);
    EXPECT_EQ(doc->fieldNames.records, nullptr);
    EXPECT_EQ(doc->userColours, nullptr);
    EXPECT_EQ(doc->userColourCount, 0);
    // The flow is still read after the release: only its paragraphs are gone, not the TextFlow
    // itself.
    EXPECT_EQ(flow->firstParagraph, nullptr);
    EXPECT_EQ(doc->pendingFlows, nullptr);

    ASSERT_EQ(InitDocument(doc.get(), nullptr), 1);
    EXPECT_EQ(doc->mainFlow, flow) << "views keep the main flow's address";
    EXPECT_NE(flow->firstParagraph, nullptr);
    EXPECT_EQ(doc->paraStyles.count, 4);
    EXPECT_EQ(doc->modified, 0);
}

// The release hooks as the program registers them, and what each step saw:
// "+" while the document's pools were still there.
DocumentReleaseHooks programRelease;
// The replacement hooks are lambdas without captures, so the saved hooks and the step log have to
// live at namespace scope.
DocumentObjectHooks programObjects;
std::string releaseSteps;

void NoteReleaseStep(const char* step, const Document* document) {
    releaseSteps += step;
    // The text pool alone stands for all pools here. A step seen with it still present is logged
    // as, say, "undo+ ", and one that comes later with a minus.
    releaseSteps += document->textPool ? "+ " : "- ";
}

TEST_F(DocumentTest, TheLayersAboveLetGoOfADocumentWhileItsPoolsAreThere) {
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // The registered hooks are saved before they are replaced, because each replacement notes its
    // step and then passes the call on to the saved one.
    programRelease = TheDocumentReleaseHooks();
    releaseSteps.clear();
    // The members are filled by position: clipboard, undo, find, queue, fonts. A new hook in the
    // middle of the structure would shift the ones after it.
    SetDocumentReleaseHooks({[](Document* d) {
                                 NoteReleaseStep("clipboard", d);
                                 programRelease.releaseClipboardSource(d);
                             },
                             [](Document* d) {
                                 NoteReleaseStep("undo", d);
                                 return programRelease.clearUndo(d);
                             },
                             [](const Document* d) {
                                 NoteReleaseStep("find", d);
                                 programRelease.forgetFind(d);
                             },
                             [](Document* d) {
                                 NoteReleaseStep("queue", d);
                                 return programRelease.dequeueFormatting(d);
                             },
                             [](Document* d) {
                                 NoteReleaseStep("fonts", d);
                                 programRelease.freeScreenFonts(d);
                             }});
    programObjects = TheDocumentObjectHooks();
    // A copy with one member exchanged, so the other object hooks keep working during the release.
    DocumentObjectHooks objects = programObjects;
    objects.releaseHeapData = [](Document* d) {
        NoteReleaseStep("objects", d);
        programObjects.releaseHeapData(d);
    };
    SetDocumentObjectHooks(objects);
    ReleaseDocumentContents(doc.get());
    // Both sets go back before doc leaves its scope, so its destruction runs through the program's
    // own hooks and adds nothing to the log.
    SetDocumentReleaseHooks(programRelease);
    SetDocumentObjectHooks(programObjects);
    // The first five steps may still use the document's pools. The fonts hook runs after the text
    // pool is gone and must not reach into it.
    EXPECT_EQ(releaseSteps, "clipboard+ undo+ find+ queue+ objects+ fonts- ");
}

TEST_F(DocumentTest, ObjectAnchorsDoNotOutliveTheContents) {
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    auto* object = static_cast<DocObject*>(DocumentAlloc(doc.get(), sizeof(DocObject)));
    ASSERT_NE(object, nullptr);
    uint32_t handle = ObjectHandleOf(doc.get(), object);
    // A handle of 0 means that none was given.
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(ObjectFromHandle(doc.get(), handle), object);

    ReleaseDocumentContents(doc.get());
    EXPECT_EQ(ObjectFromHandle(doc.get(), handle), nullptr);
    ASSERT_EQ(InitDocument(doc.get(), nullptr), 1);
    // The Document has the same address as before, so comparing that address alone would not
    // expose an old handle. Handles from before the release have to stay dead after the refill.
    EXPECT_EQ(ObjectFromHandle(doc.get(), handle), nullptr) << "a reload at the same address";
}

TEST_F(DocumentTest, EachDocumentOwnsACopyOfTheDefaultKeyTable) {
    NewDocumentDefaults* theNewDocumentDefaults = TheNewDocumentDefaults();
    CommandBarRecord* bars = TheCommandBarRecord();
    // The binding call returns the table to go on with, so its result is kept rather than the one
    // passed in.
    KeyTable* defaults = SetKeyBinding(AllocKeyTable(4), 'B' | kKeyCtrl, 1234);
    ASSERT_NE(defaults, nullptr);
    // The default table has to be in place before CreateDocument, which makes the document's copy
    // from it.
    theNewDocumentDefaults->defaultKeyTable = defaults;
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->keyTable, nullptr);
    EXPECT_NE(doc->keyTable, defaults);
    EXPECT_EQ(LookUpKey(doc->keyTable, 'B' | kKeyCtrl), 1234);

    // The active table falls back to the defaults when its document goes.
    bars->activeKeyTable = doc->keyTable;
    // Destroying the document frees its key table while activeKeyTable still points at it, so the
    // pointer has to be moved to the defaults.
    doc.reset();
    EXPECT_EQ(bars->activeKeyTable, defaults);
    // Both global pointers are cleared before the table is freed, so neither is left pointing at
    // released memory.
    bars->activeKeyTable = nullptr;
    theNewDocumentDefaults->defaultKeyTable = nullptr;
    FreeKeyTable(defaults);
}

TEST_F(DocumentTest, UnlinkedViewsLeaveTheListWhereverTheyStand) {
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // The list is program-wide, so the test compares with the head found here instead of expecting
    // an empty list.
    DocumentView* before = ViewListHead();
    DocumentView* oldest = CreateView(nullptr, doc.get());
    DocumentView* middle = CreateView(nullptr, doc.get());
    DocumentView* newest = CreateView(nullptr, doc.get());
    ASSERT_TRUE(oldest && middle && newest);
    // New views go to the head of both lists. The program list now runs newest, middle, oldest,
    // then before; the document's own list holds just the three.
    EXPECT_EQ(ViewListHead(), newest);
    EXPECT_EQ(doc->firstView, newest);
    EXPECT_EQ(newest->noWindow, 1);

    // The order of removal covers three positions: inside the list, at its head, and last view of
    // the document. Both chains have to be mended each time, nextView and nextOfDocument.
    EXPECT_EQ(UnlinkView(middle), 1);
    EXPECT_EQ(ViewListHead(), newest);
    EXPECT_EQ(newest->nextView, oldest) << "taken out from inside the list";
    EXPECT_EQ(doc->firstView, newest) << "the document keeps its other views";
    EXPECT_EQ(newest->nextOfDocument, oldest);
    EXPECT_EQ(UnlinkView(newest), 1);
    EXPECT_EQ(ViewListHead(), oldest) << "taken off the head";
    EXPECT_EQ(doc->firstView, oldest);
    EXPECT_EQ(UnlinkView(oldest), 1);
    EXPECT_EQ(ViewListHead(), before);
    EXPECT_EQ(doc->firstView, nullptr) << "the last view leaves none";
}

// Pages 0-3 of the main text, all in section 0.
class SectionPageListsTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc.reset(CreateDocument(nullptr, 0));
        ASSERT_NE(doc, nullptr);
        // Four records make page 3 the last valid page; page 4 serves below as one that does not
        // exist.
        ASSERT_EQ(EnsurePageRecords(doc->mainFlow, 4), 1);
    }
    // Section and lists are looked up anew on each call, so they stay right if adding a section
    // moves the records. The section stores a handle for its lists, not a pointer.
    Section& section() { return doc->sections.records[0]; }
    PageObjectList* lists() { return SectionPageObjectLists(doc.get(), &section()); }
    DocumentPtr doc;
};

TEST_F(SectionPageListsTest, OddAndEvenPagesHaveListsOfTheirOwn) {
    section().flags |= kSectionOddEvenLists;
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 3, 0), nullptr) << "not made without create";
    // Creating for one page makes both lists at once, which is why the count is 2. The odd page 3
    // takes index 1 and the even page 2 index 0.
    PageObjectList* list = GetSectionPageObjectList(doc.get(), 3, 1);
    ASSERT_EQ(section().listCount, 2);
    EXPECT_EQ(list, &lists()[1]);
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 2, 0), &lists()[0]);
    // Page 3 with -1 is treated as page 4, which is even and gives index 0, although page 4 has no
    // record.
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 3, -1), &lists()[0]) << "a negative create looks at the next page";
    EXPECT_EQ(list->section, 0);
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 4, 1), nullptr) << "no such page";
}

TEST_F(SectionPageListsTest, OneListServesEveryPageWithoutOddAndEven) {
    // The second argument is a page, not a section: page 3 lies in section 0, the only one here.
    EXPECT_EQ(EnsureSectionPageObjectLists(doc.get(), 3), 1);
    ASSERT_EQ(section().listCount, 1);
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 3, 0), &lists()[0]);
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 0, 0), &lists()[0]);

    // Two lists made before the flag was cleared: the index beyond the count falls back to 0.
    section().flags |= kSectionOddEvenLists;
    // With the flag set, page 1 asks for index 1, but only one list was made, so list 0 answers.
    EXPECT_EQ(GetSectionPageObjectList(doc.get(), 1, 0), &lists()[0]);
}

TEST_F(SectionPageListsTest, SectionsAreAddedReleasedAndCopiedWithTheirLists) {
    Section extra = section();
    // The structure copy would carry over any list handle of section 0. Handle and count are
    // cleared together so that the new section starts without lists.
    extra.pageObjectLists = 0;
    extra.listCount = 0;
    extra.firstPageNumber = 7;
    int added = AddSection(doc.get(), &extra);
    ASSERT_EQ(added, 1);
    // Page 0 belongs to section 0, so this gives section 0 the list that is copied to the other
    // document below.
    ASSERT_EQ(EnsureSectionPageObjectLists(doc.get(), 0), 1);

    // Releasing marks the slot as free without removing it, so other sections keep their indices.
    // The next AddSection takes slot 1 again and the count stays at 2.
    ReleaseSection(doc.get(), added);
    EXPECT_TRUE(doc->sections.records[added].flags & kSectionFree);
    EXPECT_EQ(AddSection(doc.get(), &extra), added) << "the released slot is reused";
    EXPECT_EQ(doc->sections.count, 2);

    DocumentPtr target(CreateDocument(nullptr, 0));
    ASSERT_NE(target, nullptr);
    int copied = CopySectionBetweenDocuments(doc.get(), target.get(), 0);
    // The target was created with a section 0 of its own, so the copy becomes section 1.
    ASSERT_EQ(copied, 1);
    const Section& copy = target->sections.records[copied];
    PageObjectList* copiedLists = SectionPageObjectLists(target.get(), &copy);
    ASSERT_NE(copiedLists, nullptr);
    EXPECT_NE(copiedLists, lists());
    EXPECT_EQ(SectionPageObjectLists(doc.get(), &copy), nullptr) << "a handle answers only its own document";
    EXPECT_EQ(copy.listCount, 1);
    // The source list names section 0. The copy has to be renumbered to 1, or it would point at
    // the target's own first section.
    EXPECT_EQ(copiedLists[0].section, copied) << "the copied lists name their new section";

    // Handle and count are cleared along with the lists, so a later lookup through the record
    // finds nothing instead of freed lists.
    ReleaseSection(doc.get(), 0);
    EXPECT_EQ(section().pageObjectLists, 0u);
    EXPECT_EQ(lists(), nullptr);
    EXPECT_EQ(section().listCount, 0);
}

}  // namespace

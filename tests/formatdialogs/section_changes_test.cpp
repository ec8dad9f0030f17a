// Section changes: the merged section of the selection's pages, a change
// written into each of its sections, the second list of different odd and
// even pages, and undo and redo of the change.
#include <cstring>
#include <string>
#include <vector>

#include "base/numbers/regional_settings.h"
#include "dialogs/message_boxes.h"
#include "document/formats/sections.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "formatdialogs/page_size_dialog.h"
#include "formatdialogs/section_changes.h"
#include "formatdialogs/section_dialog.h"
#include "layout/formatter/format_queue.h"
#include "tests/support/dialog_host.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"

namespace {

// Three sections on four pages (A, B, A'): the first and last alike, the
// middle one narrower; the first holds a header.
const char kThreeSections[] =
    "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1134\\margr1134\\margt1134\\margb1134"
    "\\sectd{\\header Head\\par}One\\par\\page Two\\par"
    "\\sect\\sectd\\pgwsxn10080\\pghsxn15840 Three\\par"
    "\\sect\\sectd\\pgwsxn12240\\pghsxn15840 Four\\par}";

// Opens the three-section RTF in a real frame window for each test. A test selects pages with
// Select, hands a change record or keystrokes to the code under test, then reads the section
// records back through At.
class SectionChanges : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        folder.write("three.rtf", kThreeSections);
        HWND frame = OpenDocumentFrame(folder.text("three.rtf").c_str(), -1, 0);
        ASSERT_NE(frame, nullptr);
        view = ViewOfFrame(frame);
        document = view->document;
        // Layout has to be complete before a test starts, because At and Select work with page
        // numbers and the page table is what leads from a page to its section.
        ASSERT_NE(FormatFlowCompletely(document->mainFlow, nullptr), 0);
        // Cleared after loading and layout, so a later value of 1 comes from the change under
        // test.
        document->modified = 0;
        // The regional settings are shared by the whole program, so they are copied here before
        // the two edits below and put back in TearDown.
        saved = *TheRegionalSettings();
        TheRegionalSettings()->decimalSeparator[0] = ',';
        TheRegionalSettings()->measureUnit = kMeasureUnitCentimetre;
    }
    void TearDown() override {
        *TheRegionalSettings() = saved;
        DocumentFrames::TearDown();
    }
    // Widens byte by byte, which is right for plain ASCII only: a byte above 0x7F would be
    // sign-extended where char is signed. The tests call this before they open the dialog, so the
    // text waits as input until the dialog reads it.
    static void Text(const char* text) {
        std::u16string wide(text, text + std::strlen(text));
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }

    // The selection from the first to the last page given.
    void Select(int32_t first, int32_t last) {
        // Only the page records of cursor and anchor are set, no text position. The first page
        // goes to the cursor and the last to the anchor, so Select(1, 0) gives a selection whose
        // ends are in reverse order.
        view->currentFlow = document->mainFlow;
        view->cursor.pageRecord = first;
        view->anchor.pageRecord = last;
        view->selectionKind = first == last ? kSelectionCaret : kSelectionText;
    }
    // Goes from page to section index to record. Pages 0 and 1 both lead to section 0, so At(0)
    // and At(1) are the same record.
    const Section& At(int page) const { return document->sections.records[document->pages[page].section]; }
    // The rectangle is left, top, right, bottom. The result means nothing for a record whose edges
    // are unset, as a merged one may be.
    static int Width(const Section& s) { return s.pageRect[2] - s.pageRect[0]; }
    static int Height(const Section& s) { return s.pageRect[3] - s.pageRect[1]; }
    // A change that sets nothing.
    static Section NothingSet() {
        // Zero is a real value for these fields, so clearing the record is not enough: each one
        // has to carry its own unset mark, or the change would write zeros into the sections.
        Section change = {};
        for (int16_t& v : change.pageRect) v = kSectionValueUnset;
        for (int16_t& v : change.margins) v = kSectionValueUnset;
        change.gutter = change.headerlessPages = change.firstPageNumber = change.sectionNumber = kSectionValueUnset;
        change.orientation = kSectionOrientationUnset;
        // Each flag has a companion unset bit. To switch a flag, a test clears the unset bit and
        // then sets or clears the flag itself; while the unset bit stands, the section keeps its
        // own setting.
        change.flags =
            kSectionStartUnset | kSectionOwnNumberUnset | kSectionOwnFirstPageNumberUnset | kSectionOddEvenListsUnset;
        return change;
    }

    RegionalSettings saved = {};
    HostFolder folder;
    DocumentView* view = nullptr;
    Document* document = nullptr;
};

// Checks the layout that the other tests build on. The page break inside the first section gives
// it pages 0 and 1. RTF measures in 1440ths of an inch and the records in 1200ths, so 12240
// becomes 12240 * 5 / 6 = 10200 and 10080 becomes 8400.
TEST_F(SectionChanges, TheDocumentHasThreeSectionsOnFourPages) {
    ASSERT_EQ(document->mainFlow->pageCount, 4);
    std::vector<int> sections;
    for (int page = 0; page < 4; ++page) sections.push_back(document->pages[page].section);
    EXPECT_EQ(sections, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(Width(At(0)), 10200);
    EXPECT_EQ(Width(At(2)), 8400);
    EXPECT_NE(SectionPageObjectLists(document, &At(0)), nullptr) << "the header is a page object of section 0";
}

// A field in the merged record holds a value where the selected sections agree and the unset mark
// where they differ. Over pages 0 to 3 the widths are 10200, 8400 and 10200: once unset, the field
// must not get its value back from the last section. The margin is 1134 * 5 / 6 = 945 throughout.
TEST_F(SectionChanges, TheMergedRecordKeepsWhatTheSelectedSectionsShare) {
    struct Case {
        int first, last;
        int width;  // kSectionValueUnset where they differ
        int margin;
    };
    const Case cases[] = {
        {0, 1, 10200, 945},
        {1, 0, 10200, 945},
        {2, 2, 8400, 945},
        {1, 2, kSectionValueUnset, 945},
        // A, B, A: the first section comes in twice.
        {0, 3, kSectionValueUnset, 945},
    };
    for (const Case& c : cases) {
        Select(c.first, c.last);
        Section merged = {};
        ASSERT_EQ(GetSelectionSectionFormat(view, &merged), 1);
        // Compares the right edge itself instead of Width, since the edge is where the unset mark
        // appears.
        EXPECT_EQ(merged.pageRect[2], c.width) << c.first << "-" << c.last;
        EXPECT_EQ(merged.margins[1], c.margin) << c.first << "-" << c.last;
        // The three sections share their orientation, so it counts as set even where the sizes
        // differ.
        EXPECT_EQ(merged.orientation & kSectionOrientationUnset, 0);
    }
}

// Follows the way of a dialog: the merged record is fetched, one field is edited and the whole
// record is applied. Pages 1 and 2 lie in sections of different width, so the width arrives unset
// and both sections keep theirs.
TEST_F(SectionChanges, AMarginTypedForTwoSectionsChangesOnlyThatMarginOfBoth) {
    Select(1, 2);
    Section change = {};
    GetSelectionSectionFormat(view, &change);
    change.margins[1] = 2000;
    ASSERT_EQ(ApplySectionChange(view, &change, kUndoTypeSectionDialog), 1);
    EXPECT_EQ(At(0).margins[1], 2000);
    EXPECT_EQ(At(2).margins[1], 2000);
    EXPECT_EQ(Width(At(0)), 10200) << "a size not set stays each section's own";
    EXPECT_EQ(Width(At(2)), 8400);
    EXPECT_EQ(At(3).margins[1], 945) << "a section outside the selection";
    // The page record made by layout must follow as well, not just the section record.
    EXPECT_EQ(document->mainFlow->pageRecords[0].insets[1], 2000) << "the first page takes section 0's page";
    EXPECT_EQ(document->modified, 1);
}

TEST_F(SectionChanges, TurningThePageWithoutASizeTurnsOnlySectionsWhoseOrientationChanges) {
    // Marks the middle section as landscape but leaves its size at 8400 by 13200. If the change
    // turned it again, its width would come out as 13200.
    document->sections.records[document->pages[2].section].orientation = kSectionLandscape;
    Select(0, 3);
    Section change = NothingSet();
    // No size is given, so the size has to come from each section: the first goes from 10200 by
    // 13200 to 13200 by 10200.
    change.orientation = kSectionLandscape;
    ASSERT_EQ(ApplySectionChange(view, &change, kUndoTypePageSetup), 1);
    EXPECT_EQ(Width(At(0)), 13200);
    EXPECT_EQ(Height(At(0)), 10200);
    EXPECT_EQ(Width(At(2)), 8400) << "already landscape: left alone";
    EXPECT_EQ(At(0).orientation, kSectionLandscape);
}

// With both own-number flags cleared, the stored 7 and 4 do not count, and applying even an empty
// change brings them back to 1.
TEST_F(SectionChanges, TheFirstSectionCountsItsPagesAndItselfFromOneUnlessItRestarts) {
    // A reference into the section array, read again after the change, so the test relies on the
    // records staying where they are.
    Section& first = document->sections.records[0];
    first.firstPageNumber = 7;
    first.sectionNumber = 4;
    first.flags &= ~(kSectionOwnFirstPageNumber | kSectionOwnNumber);
    Select(0, 0);
    Section change = NothingSet();
    ASSERT_EQ(ApplySectionChange(view, &change, 0), 1);
    EXPECT_EQ(first.firstPageNumber, 1);
    EXPECT_EQ(first.sectionNumber, 1);
    EXPECT_EQ(LastUndoEntry(document), nullptr) << "undo type 0 records nothing";
}

TEST_F(SectionChanges, DifferentOddAndEvenPagesCopyTheHeadersIntoASecondList) {
    Select(0, 0);
    Section change = NothingSet();
    // Clears the unset bit and sets the flag, which makes this an explicit request for two lists.
    change.flags = (change.flags & ~kSectionOddEvenListsUnset) | kSectionOddEvenLists;
    ASSERT_EQ(ApplySectionChange(view, &change, kUndoTypeSectionDialog), 1);
    const Section& s = At(0);
    ASSERT_EQ(s.listCount, 2);
    PageObjectList* lists = SectionPageObjectLists(document, &s);
    ASSERT_NE(lists[0].objects, nullptr);
    ASSERT_NE(lists[1].objects, nullptr);
    // The second list must hold its own copy of the header: with a shared object, an edit to the
    // odd pages would show on the even ones.
    EXPECT_NE(lists[1].objects, lists[0].objects);
    EXPECT_TRUE(lists[1].objects->flags & kObjectHeaderFrame);
    // Unticking keeps both lists.
    change.flags &= ~kSectionOddEvenLists;
    // The unset bit is still clear from before, so this asks for the flag to be off and does not
    // mean "leave it alone".
    ASSERT_EQ(ApplySectionChange(view, &change, kUndoTypeSectionDialog), 1);
    EXPECT_EQ(At(0).listCount, 2);
}

TEST_F(SectionChanges, UndoRestoresTheSectionsAndTheHeaderAndRedoBringsTheChangeBack) {
    // The pointer is kept through change, undo and redo, so the test expects this same header
    // object to be resized in place and not replaced.
    const DocObject* header = SectionPageObjectLists(document, &At(0))->objects;
    ASSERT_NE(header, nullptr);
    const int headerWidth = header->width;
    Select(0, 0);
    Section change = NothingSet();
    change.pageRect[2] = 8000;
    change.margins[0] = 1500;
    ASSERT_EQ(ApplySectionChange(view, &change, kUndoTypePageSetup), 1);
    EXPECT_EQ(Width(At(0)), 8000);
    // Kept so that redo can be held to this exact width, not merely to a smaller one.
    const int changedWidth = header->width;
    EXPECT_LT(changedWidth, headerWidth) << "the header spans the narrower text area";

    // An argument of 1 undoes and 0 redoes.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(Width(At(0)), 10200);
    EXPECT_EQ(At(0).margins[0], 945);
    EXPECT_EQ(header->width, headerWidth);
    // The page record must return to the old size too, or the page would still be laid out at
    // 8000.
    EXPECT_EQ(document->mainFlow->pageRecords[0].rect[2], 10200);

    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_EQ(Width(At(0)), 8000);
    EXPECT_EQ(At(0).margins[0], 1500);
    EXPECT_EQ(header->width, changedWidth);
}

// All keys are queued before the dialog opens, and Return at the end confirms it. One centimetre
// is 1200 / 2.54 = 472 units.
TEST_F(SectionChanges, TheSectionDialogSetsNumberingOddAndEvenPagesAndTheFirstPageWithHeaders) {
    Select(0, 0);
    QwkTestKey('I', QWK_MOD_ALT);  // different odd and even pages enable the gutter
    QwkTestKey('G', QWK_MOD_ALT);
    Text("1 cm");
    QwkTestKey('R', QWK_MOD_ALT);  // page numbers start at 1
    QwkTestKey('H', QWK_MOD_ALT);
    // The field names the first page that has headers, while the record counts the pages without
    // them: 3 is stored as 2.
    Text("3");
    QwkTestKey(VK_RETURN, 0);
    // Counted beforehand, so that an error box raised by one of the entries shows up as a
    // difference.
    const int boxes = LastMessageBox()->count;
    ASSERT_GT(RunSectionFormatDialog(view), 0) << LastMessageBox()->text;
    EXPECT_EQ(LastMessageBox()->count, boxes);
    const Section& s = At(0);
    EXPECT_TRUE(s.flags & kSectionOddEvenLists);
    EXPECT_EQ(s.gutter, 472);
    EXPECT_TRUE(s.flags & kSectionOwnFirstPageNumber);
    EXPECT_EQ(s.firstPageNumber, 1);
    EXPECT_FALSE(s.flags & kSectionOwnNumber);
    EXPECT_EQ(s.headerlessPages, 2);
    EXPECT_EQ(Width(s), 10200) << "the page size as it was";
    EXPECT_EQ(s.margins[0], 945);
    EXPECT_EQ(Width(At(2)), 8400) << "another section";
}

TEST_F(SectionChanges, CancellingTheSectionDialogAppliesNotEvenAPageSizeChosenInIt) {
    Select(0, 0);
    // The page size button turns the page in the nested dialog, then the section dialog ends with endKey.
    auto run = [&](int endKey) {
        // Starts at -1, so a dialog that never ran cannot pass for a cancelled one, which returns
        // 0.
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                // These two keys are for the nested dialog and must be queued first: SendMessageW
                // returns only when the command has been handled, and the nested dialog runs and
                // ends within that time. The end key is queued after it and so reaches the section
                // dialog.
                QwkTestKey('L', QWK_MOD_ALT);
                QwkTestKey(VK_RETURN, 0);
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(23, 2), 0);
                QwkTestKey(endKey, 0);
            },
            [&] { result = RunSectionFormatDialog(view); });
        return result;
    };
    // The nested dialog was confirmed, yet its choice must stay inside the section dialog until
    // that one is confirmed as well. The document is left as it was, so the second run starts from
    // the same state.
    EXPECT_EQ(run(VK_ESCAPE), 0);
    EXPECT_EQ(Width(At(0)), 10200);
    EXPECT_EQ(document->modified, 0);
    EXPECT_EQ(LastUndoEntry(document), nullptr);

    // Confirmed, the orientation chosen there reaches the section with its size turned.
    EXPECT_GT(run(VK_RETURN), 0);
    EXPECT_EQ(Width(At(0)), 13200);
    EXPECT_EQ(At(0).orientation, kSectionLandscape);
    EXPECT_EQ(At(0).margins[0], 945) << "a margin not touched keeps its value";
}

// The two sections differ in width, so the dialog starts with no common size and must not write
// one back. Three centimetres are 3 * 1200 / 2.54 = 1417 units.
TEST_F(SectionChanges, PageSetupOverSectionsOfDifferentSizesChangesOnlyTheTypedMargin) {
    Select(1, 2);
    QwkTestKey('T', QWK_MOD_ALT);
    Text("3 cm");
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(RunPageSetupCommand(document, view), 1);
    EXPECT_EQ(At(0).margins[1], 1417);
    EXPECT_EQ(At(2).margins[1], 1417);
    EXPECT_EQ(Width(At(0)), 10200);
    EXPECT_EQ(Width(At(2)), 8400);
    EXPECT_EQ(At(2).margins[0], 945);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    // Checks the second of the changed sections, since one undo has to restore them both.
    EXPECT_EQ(At(2).margins[1], 945);
}

}  // namespace

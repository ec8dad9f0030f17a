// Building the index: its entries sorted with the pages of their places after
// the index itself is laid out, letter groups, automatic entries, and
// replacing an index as one undo step without ever losing the old one.
#include "fields/index_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "fields/field_results.h"
#include "fields/index_commands.h"
#include "fields/index_deletions.h"
#include "fields/index_entries.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "tests/fields/index_frame_test.h"

namespace {

class IndexBuilder : public IndexFrameTest {
protected:
    void MarkAt(int paragraph, const char* text) {
        PutCaret(paragraph, 2);
        ASSERT_EQ(AddIndexPlaceAtCursor(view, text, 0, BeginIndexEdit(view)), 1) << text;
    }
    // The texts of the generated index paragraphs, in order.
    std::vector<std::string> Index() {
        std::vector<std::string> out;
        for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next)
            if (p->flags & kParaIndexResult) out.emplace_back(p->text, p->length);
        return out;
    }
    // The printed page of the code of the entry's place in the paragraph, as laid out now.
    int PageOfCode(const Paragraph* p) {
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            if (static_cast<uint8_t>(p->text[at]) != kCodeField || FieldKind(p->text + at) != kFieldIndexEntry)
                continue;
            int record = -1;
            for (uint16_t i = 0; i < p->lineCount; ++i)
                if (p->lines[i].textOffset <= at) record = LinePage(p->lines[i]);
            return GetPrintedPageNumber(document, record, 0);
        }
        return -1;
    }
};

TEST_F(IndexBuilder, EntriesWithPlacesAreListedSortedWithThePagesTheyStandOnOnceTheIndexIsLaidOut) {
    MarkAt(3, "Zebra");
    MarkAt(50, "apple");
    MarkAt(4, "APPLE");
    MarkAt(20, "Mango");
    int subEntry = -1;
    ASSERT_GE(AddIndexReference(document, kFreeSubEntry, 0, "unplaced", &subEntry), 0);
    PutCaret(0, 0);
    ASSERT_EQ(BuildIndexAt(view, 1), 1);
    const std::vector<std::string> index = Index();
    ASSERT_EQ(index.size(), 3u);
    // The index stands before the cursor's paragraph and moves the text behind it down.
    ASSERT_TRUE(document->mainFlow->firstParagraph->flags & kParaIndexResult);
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    const int apple4 = PageOfCode(At(3 + 4)), apple50 = PageOfCode(At(3 + 50));
    const int mango = PageOfCode(At(3 + 20)), zebra = PageOfCode(At(3 + 3));
    ASSERT_LT(apple4, apple50);
    EXPECT_EQ(index[0], "apple, " + std::to_string(apple4) + ", " + std::to_string(apple50));
    EXPECT_EQ(index[1], "Mango, " + std::to_string(mango));
    EXPECT_EQ(index[2], "Zebra, " + std::to_string(zebra));
}

TEST_F(IndexBuilder, AutomaticEntriesFindWholeWordsInAnyCaseButNotTheStartOfLongerWords) {
    IndexTableCopy saved{};
    ASSERT_EQ(RegisterAutomaticIndexEntry(document, "MARGIN", &saved), 1);  // "... at the margin, and ..."
    ASSERT_EQ(RegisterAutomaticIndexEntry(document, "marg", &saved), 1);
    FreeIndexTableCopy(&saved);
    PutCaret(0, 0);
    ASSERT_EQ(BuildIndexAt(view, 1), 1);
    const std::vector<std::string> index = Index();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].rfind("MARGIN, 1, 2, ", 0), 0u) << index[0];
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    EXPECT_EQ(index[0].substr(index[0].rfind(' ') + 1), std::to_string(document->mainFlow->pageCount))
        << "every page holds the word";
}

TEST_F(IndexBuilder, LetterGroupsFoldAccentsAndGetAHeadingOrAnEmptyParagraph) {
    // Entries sort by their bytes in capitals: an accented letter sorts after Z, and is grouped with its letter.
    MarkAt(1, "\xC4pfel");  // Äpfel
    MarkAt(2, "Apfel");
    MarkAt(3, "1x");
    for (uint8_t grouping : {1, 2}) {
        document->indexOptions = grouping;
        PutCaret(0, 0);
        ASSERT_EQ(BuildIndexAt(view, 0), 1);
        std::vector<std::string> index = Index();
        ASSERT_EQ(index.size(), 5u) << int{grouping};
        for (std::string& line : index) line = line.substr(0, line.find(','));
        const std::string one = grouping == 1 ? "" : "1", a = grouping == 1 ? "" : "A";
        EXPECT_EQ(index, (std::vector<std::string>{one, "1x", a, "Apfel", "\xC4pfel"})) << int{grouping};
    }
    struct Case {
        const char* text;
        int key;
    };
    for (const Case c : {Case{"\xE4x", 'A'}, Case{"\xDF", 'S'}, Case{"\xF1", 'N'}, Case{"\xFF", 'Y'}, Case{"\x9C", 'O'},
                         Case{"\xD8", 0xD8}, Case{"1a", '1'}})
        EXPECT_EQ(IndexLetterKey(c.text), c.key) << c.text;
}

// A build replaces the index in one undo step; a build that finds no entry
// with a place removes the old index as one undo step that brings it back.
TEST_F(IndexBuilder, RebuildingReplacesTheIndexAndUndoNeverLosesTheOldOne) {
    MarkAt(10, "kiwi");
    MarkAt(12, "lime");
    PutCaret(5, 0);
    ASSERT_EQ(BuildIndexAt(view, 1), 1);
    const std::vector<std::string> first = Index();
    ASSERT_EQ(first.size(), 2u);
    // Replacing from elsewhere keeps one index, where the old one stood.
    PutCaret(40, 0);
    ASSERT_EQ(BuildIndexAt(view, 0), 1);
    EXPECT_EQ(Index(), first);
    EXPECT_TRUE(At(5)->flags & kParaIndexResult);

    // All entries deleted: the next build takes the old index away, undo puts it back.
    std::vector<uint8_t> deleted(static_cast<size_t>(document->indexEntries.count), 1);
    IndexTableCopy saved{};
    ASSERT_EQ(DeleteIndexEntries(document, view, deleted.data(), &saved), 1);
    FreeIndexTableCopy(&saved);
    PutCaret(40, 0);
    ASSERT_EQ(BuildIndexAt(view, 0), 1);
    EXPECT_TRUE(Index().empty());
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(Index(), first);
    // Nothing to list and no index: nothing happens.
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_EQ(BuildIndexAt(view, 1), 0);
    EXPECT_TRUE(Index().empty());
}

}  // namespace

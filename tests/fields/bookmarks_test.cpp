// Bookmarks: the table, codes set at the cursor and kept through layout and
// editing, finding them by name and in order, and their files.
#include "fields/bookmarks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/flow_blocks.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "fields/bookmark_places.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "views/cursor/selection.h"

namespace {

class Bookmarks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        first = d.Add("First paragraph");
        second = d.Add("Second paragraph");
        ASSERT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
    }
    void TearDown() override {
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    Document* doc() const { return d.doc(); }
    void PutCaret(Paragraph* p, uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        ASSERT_EQ(SetSelection(doc()->mainFlow, view, &at, &at), 1);
    }
    // The byte offset of the text's first match in the n-th paragraph (from 1); the end for "".
    uint16_t Before(int n, const char* text) const {
        const Paragraph* p = Nth(n);
        if (!*text) return p->length;
        const size_t at = std::string(p->text, p->length).find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return at == std::string::npos ? 0 : static_cast<uint16_t>(at);
    }
    // Sets a bookmark before the text in the n-th paragraph and lays the text out.
    void SetAt(int n, const char* before, const char* name) {
        PutCaret(Nth(n), Before(n, before));
        ASSERT_EQ(SetBookmark(view, name), 1);
        ASSERT_EQ(d.Layout(), 1);
    }
    Paragraph* Nth(int n) const {
        Paragraph* p = doc()->mainFlow->firstParagraph;
        while (--n > 0) p = p->next;
        return p;
    }
    void Relayout() {
        InvalidateFlowLayout(doc()->mainFlow, nullptr, kInvalidateNoReuse);
        ASSERT_EQ(d.Layout(), 1);
    }
    // The paragraph's text with each bookmark code written as [index|visible text].
    static std::string Shown(const Paragraph* p) {
        std::string out;
        for (uint16_t at = 0; at < p->length;) {
            const char* unit = p->text + at;
            const size_t step = InlineUnitLength(unit, p->length - at);
            if (static_cast<uint8_t>(*unit) == kCodeField && FieldKind(unit) == kFieldBookmark) {
                const uint16_t index = GetU16LE(FieldData(unit));
                out += "[" + (index == kNoBookmark ? std::string("-") : std::to_string(index)) + "|" +
                       std::string(FieldData(unit) + 2, FieldDataLength(unit) - 2).c_str() + "]";
            } else if (static_cast<uint8_t>(*unit) >= 32) {
                out += *unit;
            }
            at = static_cast<uint16_t>(at + (step ? step : 1));
        }
        return out;
    }
    LayoutDocument d;
    DocumentView* view = nullptr;
    Paragraph* first = nullptr;
    Paragraph* second = nullptr;
};

TEST_F(Bookmarks, TheTableReusesFreeEntriesAndStopsAtItsBlockWithoutWrapping) {
    EXPECT_EQ(AddBookmark(doc(), "A name far longer than nineteen"), 0);
    EXPECT_STREQ(doc()->bookmarks.records[0].name, "A name far longer t");
    EXPECT_EQ(doc()->bookmarks.records[0].state, kBookmarkInUse);
    EXPECT_EQ(doc()->bookmarks.records[0].flow, nullptr);
    // A second entry of the same name is a new one: setting supersedes, adding never merges.
    EXPECT_EQ(AddBookmark(doc(), "A name far longer than nineteen"), 1);
    // The table grows one entry at a time until the block is full; a size
    // taken as 16 bits would wrap to a tiny block long before that.
    int index = 0;
    int last = 1;
    for (int i = 2; (index = AddBookmark(doc(), ("m" + std::to_string(i)).c_str())) >= 0; ++i) {
        ASSERT_EQ(index, i);
        last = index;
    }
    ASSERT_GT(last, 1000);
    EXPECT_EQ(doc()->bookmarks.count, last + 1);
    EXPECT_LE(static_cast<uint32_t>(doc()->bookmarks.count) * sizeof(Bookmark), kMaxPoolBlock);
    for (int i = 2; i <= last; ++i) ASSERT_EQ("m" + std::to_string(i), doc()->bookmarks.records[i].name);
    // A freed entry is taken again although the table is full.
    doc()->bookmarks.records[700].state = kBookmarkFree;
    EXPECT_EQ(AddBookmark(doc(), "again"), 700);
    EXPECT_STREQ(doc()->bookmarks.records[700].name, "again");
}

TEST_F(Bookmarks, ASetBookmarkIsPlacedByLayoutAndASecondOfItsNameSupersedesIt) {
    SetAt(1, "paragraph", "Intro");
    const Bookmark& one = doc()->bookmarks.records[0];
    EXPECT_EQ(one.flow, doc()->mainFlow);
    EXPECT_EQ(one.paragraph, Nth(1));
    EXPECT_EQ(FieldKind(Nth(1)->text + one.offset), kFieldBookmark);
    EXPECT_LT(one.offset, Before(1, "paragraph"));
    EXPECT_EQ(Shown(Nth(1)), "First [0|]paragraph");
    SetAt(2, "Second", "intro");
    // The first entry gave way when the second was set, and was freed when its code was met again.
    EXPECT_EQ(doc()->bookmarks.records[0].state, kBookmarkFree);
    EXPECT_EQ(Shown(Nth(1)), "First [-|]paragraph");
    TextPosition found{};
    EXPECT_EQ(FindBookmarkByName(view, "INTRO", &found), doc()->mainFlow);
    EXPECT_EQ(found.paragraph, Nth(2));
    EXPECT_EQ(FieldKind(Nth(2)->text + found.offset), kFieldBookmark);
    EXPECT_EQ(FindBookmarkByName(view, "missing", &found), nullptr);
    int count = 0;
    char** names = CollectBookmarkNames(doc(), &count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "intro");
    MemFree(names);
}

TEST_F(Bookmarks, ShownNamesGrowAndShrinkTheCodeAndCursorsBehindItFollow) {
    SetAt(1, " paragraph", "A long bookmark name");
    EXPECT_EQ(Shown(Nth(1)), "First[0|] paragraph");
    // The cursor stands behind the code, before "para".
    Paragraph* p = Nth(1);
    PutCaret(p, Before(1, "para"));
    doc()->options |= kDocShowBookmarks;
    Relayout();
    p = Nth(1);
    EXPECT_EQ(Shown(p), "First[0|<A long bookmark nam>] paragraph");
    ASSERT_EQ(view->cursor.position.paragraph, p);
    EXPECT_EQ(std::string(p->text + view->cursor.position.offset, 4), "para");
    doc()->options &= ~kDocShowBookmarks;
    Relayout();
    p = Nth(1);
    EXPECT_EQ(Shown(p), "First[0|] paragraph");
    EXPECT_EQ(std::string(p->text + view->cursor.position.offset, 4), "para");
    EXPECT_EQ(FieldDataLength(p->text + doc()->bookmarks.records[0].offset), kBookmarkCodeData);
}

TEST_F(Bookmarks, CopiedParagraphsCopyTheirEntriesAndFreedOnesReleaseThem) {
    SetAt(1, "First", "Top");
    Paragraph* copy = CopyParagraph(doc(), doc(), Nth(1), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shown(copy), "[1|]First paragraph");
    EXPECT_STREQ(doc()->bookmarks.records[1].name, "Top");
    // A copy within the document waits for the formatter to meet its code.
    EXPECT_EQ(doc()->bookmarks.records[1].state, kBookmarkKeptByUndo);
    TextPosition at{};
    EXPECT_EQ(FindBookmarkByName(view, "top", &at), doc()->mainFlow);
    EXPECT_EQ(doc()->bookmarks.records[1].state, kBookmarkKeptByUndo) << "a search leaves it";
    FreeParagraph(doc(), copy, 0);
    EXPECT_EQ(doc()->bookmarks.records[1].state, kBookmarkFree);
    EXPECT_EQ(doc()->bookmarks.records[0].state, kBookmarkInUse);
    // A code that names a free entry is copied inert.
    doc()->bookmarks.records[0].state = kBookmarkFree;
    copy = CopyParagraph(doc(), doc(), Nth(1), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shown(copy), "[-|]First paragraph");
    FreeParagraph(doc(), copy, 0);
}

TEST_F(Bookmarks, DeletingTheCodeReleasesItsBookmark) {
    SetAt(1, "paragraph", "Gone");
    const auto placedAt = static_cast<uint16_t>(doc()->bookmarks.records[0].offset);
    PutCaret(Nth(1), placedAt);
    ASSERT_EQ(DeleteCommand(doc(), view, doc()->mainFlow), 1);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(Nth(1)).find('['), std::string::npos);
    EXPECT_EQ(doc()->bookmarks.records[0].state, kBookmarkFree);
    TextPosition at{};
    EXPECT_EQ(FindBookmarkByName(view, "gone", &at), nullptr);

    // Undoing the deletion brings the bookmark back with its code; redoing it goes again.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(FindBookmarkByName(view, "gone", &at), doc()->mainFlow);
    EXPECT_EQ(at.paragraph, Nth(1));
    EXPECT_EQ(at.offset, placedAt);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(FindBookmarkByName(view, "gone", &at), nullptr);
}

TEST_F(Bookmarks, AdjacentBookmarksFollowTheTextOrder) {
    SetAt(2, "paragraph", "b");
    SetAt(1, "paragraph", "a");
    SetAt(2, "Second", "c");
    // The cursor stands before the text; a bookmark's code stands right
    // before each "paragraph" and before "Second".
    struct Case {
        int paragraph;
        const char* before;
        int forward;
        const char* expected;  // NULL: none
    } cases[] = {
        {1, "First", 1, "a"}, {1, "paragraph", 1, "c"}, {2, "Second", 1, "b"},    {2, "", 1, nullptr},
        {2, "", 0, "b"},      {2, "Second", 0, "c"},    {1, "First", 0, nullptr}, {1, "aragraph", 0, "a"},
    };
    for (const Case& c : cases) {
        TextPosition cursor{};
        cursor.paragraph = Nth(c.paragraph);
        cursor.offset = Before(c.paragraph, c.before);
        TextPosition out{};
        view->currentFlow = doc()->mainFlow;
        TextFlow* flow = FindAdjacentBookmark(view, &cursor, c.forward, &out);
        if (!c.expected) {
            EXPECT_EQ(flow, nullptr) << c.paragraph << ":" << c.before;
            continue;
        }
        ASSERT_EQ(flow, doc()->mainFlow) << c.paragraph << ":" << c.before;
        const char* code = out.paragraph->text + out.offset;
        EXPECT_STREQ(doc()->bookmarks.records[GetU16LE(FieldData(code))].name, c.expected);
    }
}

TEST_F(Bookmarks, BookmarksSurviveNativeAndRtfFiles) {
    SetAt(1, "paragraph", "Middle");
    SetAt(2, "Second", "Start");
    SetAt(2, "Second", "start");  // supersedes the one before
    HostFolder folder;
    for (const char* name : {"marks.qwd", "marks.rtf"}) {
        const std::string path = folder.text(name);
        const bool rtf = std::strstr(name, ".rtf") != nullptr;
        ASSERT_EQ(rtf ? WriteRtfDocument(doc(), path.c_str(), 0) : SaveDocument(doc(), path.c_str()), 1) << name;
        DocumentPtr back = MakeEmptyDocument();
        ASSERT_NE(LoadDocument(back.get(), path.c_str(), rtf ? kLoadRtf : kLoadNative, 0), 0) << name;
        ASSERT_EQ(ReadRemainingParagraphs(back.get()), 1);
        // RTF brings its bookmarks unplaced: the layout places them.
        back->fontContext = LayoutDevice();
        InvalidateFlowLayout(back->mainFlow, nullptr, kInvalidateNoReuse);
        ASSERT_EQ(FormatFlowCompletely(back->mainFlow, nullptr), 1);
        int count = 0;
        char** names = CollectBookmarkNames(back.get(), &count);
        std::vector<std::string> listed(names, names + count);
        MemFree(names);
        EXPECT_EQ(listed, (std::vector<std::string>{"Middle", "start"})) << name;
        // Each names the place its code stands.
        const Paragraph* p = back->mainFlow->firstParagraph;
        while (p && std::strncmp(p->text, "First", 5) != 0) p = p->next;
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(Shown(p), "First [0|]paragraph") << name;
    }
}

}  // namespace

#include "language/background_spelling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/system/program_folders.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "language/language_table.h"
#include "language/marked_words.h"
#include "language/spell_checker.h"
#include "language/spelling_requests.h"
#include "layout/formatter/formatter_state.h"
#include "tests/support/file_images.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "wince/api/user.h"

namespace {

constexpr int kEnglishUsIndex = 7;
const std::string kMark1 = std::string("\x03\x01\x00\x12\x01\xFF\x01\x00\x03", 9);

// English (US) is the default language of the text.
class BackgroundSpelling : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        std::strcpy(saved_, TheProgramFolders()->programFolder);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(QWK_PROGRAM_DIR).c_str());
        ASSERT_EQ(LoadLanguageTable(), 1);
        SetDefaultLanguage(kEnglishUsIndex);
    }
    void TearDown() override {
        CloseAllSpellCheckers();
        FreeLanguageTable();
        std::strcpy(TheProgramFolders()->programFolder, saved_);
    }
    // The paragraph's text after a check, with marks shown as "[1]".
    std::string Checked(Paragraph* p, DocumentView* view = nullptr) {
        p->flags = static_cast<uint16_t>((p->flags | kParaSpellingPending) & ~kParaRelayout);
        const std::string before(p->text, p->length);
        CheckParagraphSpelling(d_.doc()->mainFlow, view, p);
        EXPECT_FALSE(p->flags & kParaSpellingPending);
        std::string text(p->text, p->length);
        // A text the check changed is laid out anew (its old rows would draw the marks as characters).
        EXPECT_EQ((p->flags & kParaRelayout) != 0, text != before) << before;
        for (size_t at; (at = text.find(kMark1)) != std::string::npos;) text.replace(at, kMark1.size(), "[1]");
        return text;
    }
    char saved_[sizeof TheProgramFolders()->programFolder];
    LayoutDocument d_;
};

TEST_F(BackgroundSpelling, WordsThatAreNotAcceptableGetAMarkAndLoseItWhenTheyAre) {
    const std::string longWord(70, 'q');
    const struct {
        std::string text;
        std::string checked;
    } cases[] = {
        {"This is a wrnog word.", "This is a [1]wrnog word."},
        {"Ends in a mispeled", "Ends in a [1]mispeled"},  // the end of the text ends the word
        {"well-known (QUITE) don't 42 x", "well-known (QUITE) don't 42 x"},
        {"a " + longWord + " b", "a [1]" + longWord + " b"},
        // An existing mark stays on a wrong word and goes from a right one.
        {"[1]wrnog [1]word", "[1]wrnog word"},
        // Marks inside a word or doubled are misplaced.
        {"wo[1]rd [1][1]wrnog", "word [1]wrnog"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        for (size_t at; (at = text.find("[1]")) != std::string::npos;) text.replace(at, 3, kMark1);
        Paragraph* p = d_.Add(text);
        EXPECT_EQ(Checked(p), c.checked) << c.text;
    }
}

TEST_F(BackgroundSpelling, TheWordAtTheCursorWaitsUntilTheCursorLeavesIt) {
    Paragraph* p = d_.Add("Typing wrnog");
    DocumentView view = MakeView(d_.doc(), d_.doc()->mainFlow);
    view.cursor.position = PositionIn(p, 12);
    EXPECT_EQ(Checked(p, &view), "Typing wrnog");
    // The next character flags the paragraph again; then the word is judged.
    NoteViewInput(&view, WM_CHAR);
    EXPECT_TRUE(p->flags & kParaSpellingPending);
    view.cursor.position = PositionIn(p, 0);
    EXPECT_EQ(Checked(p, &view), "Typing [1]wrnog");
    // The cursor behind the word moves with the mark.
    EXPECT_EQ(view.cursor.position.offset, 0);
}

// The pages the view shows are checked first: a flagged paragraph there is
// found before those of earlier pages; nothing flagged there leaves the rest
// to the walk from the start.
TEST_F(BackgroundSpelling, TheShownPagesAreCheckedFirst) {
    std::vector<Paragraph*> paragraphs;
    for (int i = 0; i < 400; ++i) paragraphs.push_back(d_.Add("Some words of a paragraph that fills a row or two."));
    ASSERT_EQ(d_.Layout(), 1);
    Document* document = d_.doc();
    ASSERT_GT(document->mainFlow->pageCount, 5);
    DocumentView view = MakeView(document, document->mainFlow);
    const auto onPage = [&](int page) {
        Paragraph* p = document->mainFlow->pageRecords[page].firstPosition.paragraph;
        return p->next;  // a paragraph that lies wholly on the page
    };
    for (Paragraph* p : paragraphs) p->flags &= ~kParaSpellingPending;
    onPage(0)->flags |= kParaSpellingPending;
    onPage(4)->flags |= kParaSpellingPending;
    Paragraph* found = nullptr;
    view.scrollY = document->pages[4].pageTop;
    EXPECT_EQ(FindUncheckedInView(&view, &found), document->mainFlow);
    EXPECT_EQ(found, onPage(4));
    view.scrollY = document->pages[2].pageTop;
    EXPECT_EQ(FindUncheckedInView(&view, &found), nullptr);
    EXPECT_EQ(FindUncheckedFlow(document, &found), document->mainFlow);
    EXPECT_EQ(found, onPage(0));
}

// The word under the pen that carries a mark becomes the selection, exactly
// as the check took it: from after its mark over its hyphen to its end,
// without the apostrophe or the blank that follows it.
TEST_F(BackgroundSpelling, TheMarkedWordUnderThePenIsSelected) {
    const struct {
        uint16_t offset;  // of the cursor, in "a [1]wrnog-wrod' word"
        int mark;
        uint16_t start, end;
    } cases[] = {{12, 1, 11, 21}, {18, 1, 11, 21}, {23, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        LayoutDocument d;
        Paragraph* p = d.Add("a " + kMark1 + "wrnog-wrod' word");
        ASSERT_EQ(d.Layout(), 1);
        DocumentView view = MakeView(d.doc(), d.doc()->mainFlow);
        view.cursor.position = PositionIn(p, c.offset);
        view.anchor = view.cursor;
        EXPECT_EQ(SelectMarkedWord(&view, 0, 0), c.mark) << c.offset;
        if (!c.mark) continue;
        EXPECT_EQ(view.anchor.position.offset, c.start) << c.offset;
        EXPECT_EQ(view.cursor.position.offset, c.end) << c.offset;
    }
}

TEST_F(BackgroundSpelling, TextThatIsNotProofedGetsNoMarks) {
    SetDefaultLanguage(kEnglishUsIndex);
    Paragraph* p = d_.Add("qqqzx wrnog");
    d_.doc()->charFormats.records[0].language = kNoProofingLanguage;
    EXPECT_EQ(Checked(p), "qqqzx wrnog");
}

}  // namespace

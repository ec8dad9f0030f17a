// The find and replace dialog driven as a user drives it: texts typed into
// its pages, its buttons pressed, the step bar and what the dialog leaves in
// the document and in the remembered find state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/search/find_state.h"
#include "editing/text/option_values.h"
#include "editing/text/text_positions.h"
#include "editing/text/text_units.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/file_images.h"
#include "tests/support/layout_document.h"
#include "views/cursor/selection.h"
#include "views/find/find_dialog.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

std::vector<std::string> TextsOf(TextFlow* flow) {
    std::vector<std::string> texts;
    for (Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) texts.emplace_back(p->text, p->length);
    return texts;
}

class FindDialog : public ::testing::Test {
protected:
    void SetUp() override { Open(0); }
    void Open(int german) {
        PrepareDialogTests();
        FlushResourceCaches();
        ASSERT_EQ(
            OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", german ? 0 : 2, "335", kTextVersion),
            1);
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        // No main frame: the dialogs are owned by nobody and placed on the screen.
        TheProgramFacts()->frameWindow = nullptr;
        FindState* state = TheFindState();
        state->lastSearchKind = kNoSearch;
        state->findText[0] = state->replacementText[0] = 0;
        state->wholeWords = state->backwards = state->allFlows = 0;
        state->ignoreCase = 1;
        ResetFindState();
        TheOptionValues()->findFlag = 0;
    }
    void TearDown() override {
        if (view_) UnlinkView(view_);
        if (d_) ClearDocumentUndo(d_->doc());
        d_.reset();
        PumpProgramLoop();
        // The suites after this one read English texts.
        FlushResourceCaches();
        OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion);
    }
    void Build(const std::vector<std::string>& texts) {
        d_ = std::make_unique<LayoutDocument>();
        for (const std::string& text : texts) d_->Add(text);
        ASSERT_EQ(d_->Layout(), 1);
        view_ = CreateView(nullptr, d_->doc());
        view_->tool = 1;
        TextPosition at{};
        at.paragraph = d_->doc()->mainFlow->firstParagraph;
        at.ordinal = at.paragraph->ordinal;
        SetSelection(d_->doc()->mainFlow, view_, &at, &at);
    }
    static void Type(const char16_t* text) { QwkTestText(reinterpret_cast<LPCWSTR>(text)); }
    // A tap on an item of the page that has the focus (pen input leaves no
    // characters behind for a message box that the tap brings up).
    static void TapItem(int id) {
        HWND page = GetFocus();
        RECT r = {};
        GetItemRect(page, id, &r);
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(page, &p);
        QwkTestTap(p.x, p.y);
    }
    static std::string LastBox() { return LastMessageBox()->text; }
    static int Boxes() { return LastMessageBox()->count; }

    std::unique_ptr<LayoutDocument> d_;
    DocumentView* view_ = nullptr;
};

}  // namespace

TEST_F(FindDialog, ReplaceAllFromTheReplacePageReportsTheCountAndIsOneUndoStep) {
    Build({"a cat, a cat", "no cat here? one cat"});
    WhileDialogShows(
        [](HWND) {
            Type(u"cat");
            QwkTestKey(VK_TAB, 0);
            Type(u"dog");
            QwkTestKey('A', QWK_MOD_ALT);
            QwkTestKey(VK_ESCAPE, 0);  // the count's message
        },
        [&] { FindReplaceCommand(view_, 1); }, false);
    EXPECT_EQ(TextsOf(d_->doc()->mainFlow), (std::vector<std::string>{"a dog, a dog", "no dog here? one dog"}));
    EXPECT_NE(LastBox().find("4 replacements"), std::string::npos) << LastBox();
    char caption[64] = "";
    LoadResString(nullptr, kTextMessageCaption, caption, sizeof caption);
    EXPECT_STREQ(LastMessageBox()->caption, caption);
    // The texts are remembered, and Find Again now reopens the Replace page.
    EXPECT_STREQ(TheFindState()->findText, "cat");
    EXPECT_STREQ(TheFindState()->replacementText, "dog");
    EXPECT_EQ(TheFindState()->lastSearchKind, kSearchFromReplacePage);
    EXPECT_EQ(CanFindAgain(), 1);
    ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d_->doc()), view_), 1);
    EXPECT_EQ(TextsOf(d_->doc()->mainFlow), (std::vector<std::string>{"a cat, a cat", "no cat here? one cat"}));
}

TEST_F(FindDialog, FindSelectsTheHitAndFindAgainRepeatsWithoutADialog) {
    Build({"alpha beta", "beta gamma"});
    EXPECT_EQ(CanFindAgain(), 0);
    // Find opens the step bar on a hit; its Close ends the dialog too.
    WhileDialogShows(
        [](HWND) {
            Type(u"beta");
            QwkTestKey(VK_RETURN, 0);      // Find, the page's default button
            QwkTestKey('C', QWK_MOD_ALT);  // the bar's Close
        },
        [&] { FindReplaceCommand(view_, 0); }, false);
    EXPECT_EQ(view_->selectionKind, kSelectionText);
    EXPECT_EQ(view_->anchor.position.offset, 6);
    EXPECT_EQ(TheFindState()->lastSearchKind, kSearchFromFindPage);
    ASSERT_EQ(CanFindAgain(), 1);
    FindAgainCommand(view_);
    EXPECT_EQ(view_->anchor.position.paragraph, d_->doc()->mainFlow->firstParagraph->next);
    EXPECT_EQ(view_->anchor.position.offset, 0);
    // Nothing more: the selection stays and the user is told.
    const int boxes = Boxes();
    QwkTestKey(VK_RETURN, 0);
    FindAgainCommand(view_);
    EXPECT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(view_->anchor.position.paragraph, d_->doc()->mainFlow->firstParagraph->next);
}

TEST_F(FindDialog, AParagraphStyleChosenFromTheFormatMenuIsFound) {
    Build({"plain words", "a heading", "more words"});
    Document* document = d_->doc();
    ASSERT_GT(document->paraStyles.count, 1);
    Paragraph* heading = document->mainFlow->firstParagraph->next;
    heading->paraFormat = static_cast<uint16_t>(d_->ParaFormatWith([](ParaFormat& f) { f.paraStyle = 1; }));
    ASSERT_EQ(d_->Layout(), 1);
    WhileDialogShows(
        [](HWND) {
            TapItem(16);        // the format menu of the wide form
            QwkTestChar(u'y');  // its paragraph styles
            // The style list: from its first entry one down, to the second style.
            QwkTestKey(VK_HOME, 0);
            QwkTestKey(VK_DOWN, 0);
            QwkTestKey(VK_RETURN, 0);
            QwkTestKey(VK_RETURN, 0);      // Find
            QwkTestKey('C', QWK_MOD_ALT);  // the bar's Close
        },
        [&] { FindReplaceCommand(view_, 0); }, false);
    EXPECT_EQ(view_->selectionKind, kSelectionText);
    EXPECT_EQ(view_->anchor.position.paragraph, heading);
    EXPECT_EQ(TheFindState()->findParaFormat.paraStyle, 1);
}

TEST_F(FindDialog, NothingToFindIsRefusedAndSpacesTakeWholeWordsAway) {
    Build({"one two"});
    const int boxes = Boxes();
    WhileDialogShows(
        [](HWND) {
            TapItem(15);  // Find with an empty text
            QwkTestKey(VK_ESCAPE, 0);
        },
        [&] { FindReplaceCommand(view_, 0); });
    EXPECT_GT(Boxes(), boxes);
    EXPECT_EQ(LastBox(), "Enter the text or choose the formats to find.");
    EXPECT_EQ(view_->selectionKind, kSelectionCaret);
    EXPECT_EQ(TheFindState()->lastSearchKind, kNoSearch);
    WhileDialogShows(
        [](HWND) {
            TapItem(12);  // whole words on
            TapItem(13);
            Type(u"one two");  // a space: whole words goes off and is disabled
        },
        [&] { FindReplaceCommand(view_, 0); });
    EXPECT_EQ(TheFindState()->wholeWords, 0);
    EXPECT_STREQ(TheFindState()->findText, "one two");
}

// Screenshots of both pages in both forms, in English and German.
TEST_F(FindDialog, PagesInBothFormsAndLanguages) {
    for (int german = 0; german < 2; ++german) {
        Open(german);
        if (view_) UnlinkView(view_);
        Build({"Some text to search"});
        const std::string language = german ? "de" : "en";
        for (int page = 0; page < 2; ++page) {
            for (int expanded = 0; expanded < 2; ++expanded) {
                TheOptionValues()->findFlag = !expanded;
                RECT sheet = {};
                WhileDialogShows(
                    [&](HWND dialog) {
                        GetWindowRect(dialog, &sheet);
                        SaveScreenShot("find_" + language + (page ? "_replace" : "_find") +
                                       (expanded ? "_wide" : "_compact"));
                    },
                    [&] { FindReplaceCommand(view_, page); });
                EXPECT_GT(sheet.right - sheet.left, 100);
                if (expanded) {
                    EXPECT_GT(sheet.right - sheet.left, page ? 480 : 400);
                }
            }
        }
    }
}

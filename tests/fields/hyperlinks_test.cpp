// The hyperlink table, link paths, and following links with the desktop
// programs and the question replaced.
#include "fields/hyperlinks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/message_boxes.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/undo/undo_commands.h"
#include "fields/bookmark_places.h"
#include "fields/hyperlink_following.h"
#include "tests/support/document_ptr.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "views/cursor/selection.h"

namespace {

// Checks how links enter a document's table, how the table survives saving and loading, how a link
// address becomes a path, and what following a link does. The table tests build entries with Link
// and hand them to AddHyperlink, where index 0 stands for the blank link a new document already
// has. The FollowingLinks fixture swaps the question and the program start for hooks that write
// into the global followed, so a test reads there what was asked and launched. Because the hooks
// and followed outlive a fixture object, SetUp resets them and TearDown puts the default hooks
// back.
HyperlinkEntry Link(const char* address, const char* anchor = "") {
    // Zeroes the remaining fields too, so the link type stays 0 until AddHyperlink sets it.
    HyperlinkEntry entry{};
    std::strcpy(entry.address, address);
    std::strcpy(entry.anchor, anchor);
    return entry;
}

// The steps build on one table: links take indexes 1 and 2, slot 1 is emptied and refilled, and
// the rest is then filled to the limit. A step moved elsewhere changes the indexes expected after
// it.
TEST(HyperlinkTable, EqualLinksShareAnEntryAndBlankOnesGiveTheBlankLink) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // The one record of a new document is the blank link at index 0, so the first real link gets
    // index 1.
    ASSERT_EQ(doc->hyperlinks.count, 1);
    EXPECT_EQ(doc->hyperlinks.records[0].extra[0], kHyperlinkTypeAddress);
    const HyperlinkEntry web = Link("http://example.org/A", "Part");
    const int first = AddHyperlink(doc.get(), &web);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(doc->hyperlinks.records[first].extra[0], kHyperlinkTypeAddress);
    // Both the address and the anchor differ from the first link in case alone, which still counts
    // as equal.
    const HyperlinkEntry shouted = Link("HTTP://EXAMPLE.ORG/a", "part");
    EXPECT_EQ(AddHyperlink(doc.get(), &shouted), first);
    const HyperlinkEntry blank{};
    EXPECT_EQ(AddHyperlink(doc.get(), &blank), 0);
    const HyperlinkEntry other = Link("", "Intro");
    EXPECT_EQ(AddHyperlink(doc.get(), &other), 2);
    // A free slot (kind 0, no texts) is filled before the table grows.
    doc->hyperlinks.records[1] = HyperlinkEntry{};
    // Takes the emptied slot 1, so the count stays 3: the blank link, this one and the "Intro"
    // link.
    const HyperlinkEntry third = Link("letter.qwd");
    EXPECT_EQ(AddHyperlink(doc.get(), &third), 1);
    EXPECT_EQ(doc->hyperlinks.count, 3);
    // A full table gives the blank link, never an index beyond it.
    int last = 0;
    // The numbered addresses keep the links distinct, so none shares an entry. The bound of 20000
    // just ends the loop if the table never reports that it is full.
    for (int i = 0; i < 20000 && last >= 0; ++i) {
        const HyperlinkEntry many = Link(("http://example.org/" + std::to_string(i)).c_str());
        last = AddHyperlink(doc.get(), &many);
        // The address is not blank, so 0 can only mean a full table. The loop has to end before
        // the next check, which expects a newly appended index.
        if (last == 0) break;
        // With no free slot left, a link must go to the end: the first pass gives index 3 and a
        // count of 4.
        ASSERT_EQ(last, doc->hyperlinks.count - 1);
    }
    EXPECT_EQ(last, 0);
    // The limit does not count the blank link, hence one record more.
    EXPECT_EQ(doc->hyperlinks.count, kMaxHyperlinks + 1);
}

// Far more links than one 64 KB block holds are saved and read back whole.
TEST(HyperlinkTable, ManyLinksGoThroughTheNativeFile) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // Counting from 1 puts page N into record N, since record 0 is the blank link; the checks
    // after loading rely on that.
    for (int i = 1; i <= 500; ++i) {
        const HyperlinkEntry link = Link(("page" + std::to_string(i) + ".qwd").c_str(), "Top");
        ASSERT_EQ(AddHyperlink(doc.get(), &link), i);
    }
    HostFolder folder;
    ASSERT_EQ(SaveDocument(doc.get(), folder.text("links.qwd").c_str()), 1);
    DocumentPtr loaded = MakeEmptyDocument();
    loaded->fileSettings.sourceFormat = 0;
    ASSERT_EQ(LoadDocument(loaded.get(), folder.text("links.qwd").c_str(), kLoadNative, 0), 1);
    // 500 links and the blank one, so the last index is 500.
    ASSERT_EQ(loaded->hyperlinks.count, 501);
    EXPECT_STREQ(loaded->hyperlinks.records[500].address, "page500.qwd");
    EXPECT_STREQ(loaded->hyperlinks.records[500].anchor, "Top");
    // The table read goes on growing.
    const HyperlinkEntry more = Link("page501.qwd");
    EXPECT_EQ(AddHyperlink(loaded.get(), &more), 501);
}

TEST(HyperlinkPaths, RelativeAddressesJoinTheDocumentsFolder) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // The folder part "\My Documents\" has 14 characters, so joining it to these 250 would need
    // 264 and a terminator.
    const std::string longName(250, 'n');
    struct Case {
        const char* documentPath;
        std::string address;
        std::string expected;
    } cases[] = {
        {"\\My Documents\\letter.qwd", "report.qwd", "\\My Documents\\report.qwd"},
        {"\\My Documents\\letter.qwd", "\\tmp\\a.qwd", "\\tmp\\a.qwd"},
        {"\\My Documents\\letter.qwd", "c:notes.qwd", "c:notes.qwd"},
        {"", "report.qwd", "report.qwd"},
        // Too long once joined: no path at all, which opens nothing.
        {"\\My Documents\\letter.qwd", longName, ""},
    };
    for (const Case& c : cases) {
        std::strcpy(doc->path, c.documentPath);
        char out[kDocumentPathSize];
        // The result is 1 even when the joined path is too long; a caller has to look for the
        // empty string to notice that case.
        EXPECT_EQ(ResolveLinkPath(doc.get(), c.address.c_str(), out), 1);
        EXPECT_EQ(std::string(out), c.expected) << c.address;
    }
    // A server share counts as absolute, while a backslash further inside a path does not make it
    // so.
    EXPECT_TRUE(IsAbsolutePath("\\\\server\\share"));
    EXPECT_FALSE(IsAbsolutePath("folder\\file"));
}

// Record of what the hooks saw: the addresses put to the user, and the program and address of each
// start. The answer is what the question hook returns, 1 to agree and 0 to decline.
struct Followed {
    std::vector<std::string> asked;
    std::vector<std::pair<int, std::string>> launched;
    int answer = 1;
};
// Global because the hook lambdas capture nothing and need a fixed place to write to.
Followed followed;

class FollowingLinks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        followed = Followed{};
        SetLinkFollowHooks({[](HWND, const char* address) {
                                followed.asked.push_back(address);
                                return followed.answer;
                            },
                            [](int program, const char* address) {
                                followed.launched.emplace_back(program, address);
                                return 1;
                            }});
        // Two paragraphs, so that a jump shows as the caret changing from one to the other.
        first = d.Add("Start of the text");
        target = d.Add("Target paragraph");
        ASSERT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
    }
    // Runs before the member d is destroyed, so the undo steps and the view are let go while their
    // document still exists.
    void TearDown() override {
        SetLinkFollowHooks(DefaultLinkFollowHooks());
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    int Follow(const char* address, const char* anchor = "") {
        const HyperlinkEntry entry = Link(address, anchor);
        return FollowHyperlink(d.doc(), view, &entry);
    }
    // The bookmark "Goal" at the start of the target paragraph, the caret in the first one.
    void MarkGoalAtTargetAndStartAtFirst() {
        TextPosition at{};
        at.paragraph = target;
        at.ordinal = target->ordinal;
        // The same position for both ends gives an empty selection, so the bookmark marks a point.
        ASSERT_EQ(SetSelection(d.doc()->mainFlow, view, &at, &at), 1);
        ASSERT_EQ(SetBookmark(view, "Goal"), 1);
        ASSERT_EQ(d.Layout(), 1);
        // Without moving the caret back, a jump to the target could not be told from no jump at
        // all.
        at.paragraph = first;
        at.ordinal = first->ordinal;
        ASSERT_EQ(SetSelection(d.doc()->mainFlow, view, &at, &at), 1);
    }
    LayoutDocument d;
    DocumentView* view = nullptr;
    Paragraph* first = nullptr;
    Paragraph* target = nullptr;
};

TEST_F(FollowingLinks, WebAndMailAddressesReachTheDesktopWholeAfterTheUserAgreed) {
    // Blanks, quotes, a semicolon and text that looks like a command must arrive as one unchanged
    // address, not split or cut.
    const std::string tricky = "https://example.org/a b?x=\"1\";rm -rf ~";
    EXPECT_EQ(Follow(tricky.c_str()), 1);
    // The prefix is recognised in capitals as well, and the address is passed on in the spelling
    // given.
    EXPECT_EQ(Follow("MAILTO:someone@example.org?subject=Hi there"), 1);
    ASSERT_EQ(followed.launched.size(), 2u);
    EXPECT_EQ(followed.launched[0], std::make_pair(kLinkToBrowser, tricky));
    EXPECT_EQ(followed.launched[1],
              std::make_pair(kLinkToMail, std::string("MAILTO:someone@example.org?subject=Hi there")));
    EXPECT_EQ(followed.asked, (std::vector<std::string>{tricky, "MAILTO:someone@example.org?subject=Hi there"}));
    // Declined, nothing starts.
    followed.answer = 0;
    // Declining still returns 1, so the return value does not tell whether a program was started;
    // the launch count staying at 2 does.
    EXPECT_EQ(Follow("http://example.org"), 1);
    EXPECT_EQ(followed.launched.size(), 2u);
}

TEST_F(FollowingLinks, OtherAddressesStartNothingAndLeaveTheDocumentInPlace) {
    Document* before = view->document;
    // The count runs on across tests, so the check compares with its value here and not with zero.
    const int boxes = LastMessageBox()->count;
    // Schemes other than web and mail, a prefix with nothing after it (a
    // file name then), a file that is not there.
    for (const char* address : {"ftp://example.org/x", "file:///etc/passwd", "http://", "mailto:", "missing.qwd"}) {
        EXPECT_EQ(Follow(address), 1) << address;
    }
    EXPECT_TRUE(followed.launched.empty());
    // One box for each of the five addresses.
    EXPECT_EQ(LastMessageBox()->count, boxes + 5);
    EXPECT_EQ(view->document, before);
    EXPECT_EQ(view->document->mainFlow->firstParagraph, first);
}

// The anchor belongs to the document that was not found: the caret stays
// where it was even though this document has a bookmark of that name.
TEST_F(FollowingLinks, AMissingDocumentSaysItCannotBeOpenedAndItsAnchorIsNotSoughtHere) {
    MarkGoalAtTargetAndStartAtFirst();
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(Follow("missing-report.qwd", "Goal"), 1);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("cannot be opened"), std::string::npos)
        << LastMessageBox()->text;
    // The message has to name the file as well as the failure.
    EXPECT_NE(std::string(LastMessageBox()->text).find("missing-report.qwd"), std::string::npos);
    EXPECT_EQ(view->cursor.position.paragraph, first);
}

TEST_F(FollowingLinks, AnAnchorAloneJumpsWithinTheDocumentWithoutAsking) {
    MarkGoalAtTargetAndStartAtFirst();
    // The anchor "goal" finds the bookmark "Goal", so bookmark names are matched without regard to
    // case.
    EXPECT_EQ(Follow("", "goal"), 1);
    EXPECT_EQ(view->cursor.position.paragraph, target);
    EXPECT_TRUE(followed.asked.empty());
}

}  // namespace

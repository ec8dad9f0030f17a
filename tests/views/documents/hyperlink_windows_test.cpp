// Following a link to another document: in a window of its own when the
// option gives documents their own windows, else in the link's own view.
#include <cstring>
#include <string>

#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/hyperlink_following.h"
#include "fields/hyperlinks.h"
#include "layout/painter/display_options.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/window/document_frame.h"

namespace {

// Follows two links from the same view, first with the option for own windows set and then with it
// cleared, and tells the outcomes apart by the number of frames and the first paragraph of the
// link's view. The edit options and the link hooks are shared by the whole program, so the fixture
// changes them in SetUp and puts them back in TearDown.
std::string FirstText(const DocumentView* view) {
    const Paragraph* first = view->document->mainFlow->firstParagraph;
    return first && first->text ? std::string(first->text, first->length) : "";
}

class LinkWindows : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        // Both hooks only answer 1, so nothing the default ones do happens here.
        SetLinkFollowHooks({[](HWND, const char*) { return 1; }, [](int, const char*) { return 1; }});
        savedOptions = TheDisplayOptions()->editOptions;
    }
    void TearDown() override {
        TheDisplayOptions()->editOptions = savedOptions;
        SetLinkFollowHooks(DefaultLinkFollowHooks());
        DocumentFrames::TearDown();
    }
    uint32_t savedOptions = 0;
};

TEST_F(LinkWindows, TheOptionForOwnWindowsDecidesWhereTheLinkedDocumentOpens) {
    folder.write("from.txt", "From here\r\n");
    folder.write("first.txt", "First target\r\n");
    folder.write("second.txt", "Second target\r\n");
    HWND frame = OpenDocumentFrame(folder.text("from.txt").c_str(), 0, 0);
    ASSERT_NE(frame, nullptr);
    DocumentView* view = ViewOfFrame(frame);
    const int frames = DocumentFrameCount();
    HyperlinkEntry link{};

    TheDisplayOptions()->editOptions |= kGeneralNewDocumentWindow;
    std::strcpy(link.address, "first.txt");
    EXPECT_EQ(FollowHyperlink(view->document, view, &link), 1);
    EXPECT_EQ(DocumentFrameCount(), frames + 1);
    // The link's own view still shows its text.
    EXPECT_EQ(FirstText(view), "From here");
    EXPECT_EQ(Shown().front(), "first.txt");

    TheDisplayOptions()->editOptions &= ~kGeneralNewDocumentWindow;
    std::strcpy(link.address, "second.txt");
    EXPECT_EQ(FollowHyperlink(view->document, view, &link), 1);
    // The count still includes the frame from the first link; the second adds none.
    EXPECT_EQ(DocumentFrameCount(), frames + 1);
    EXPECT_EQ(FirstText(view), "Second target");
}

}  // namespace

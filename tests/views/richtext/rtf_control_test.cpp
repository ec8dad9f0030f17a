// The rich-text control driven through its window messages on the headless
// device, as a dialog drives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "views/richtext/rtf_control.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/display_options.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "tests/support/program_resources.h"
#include "views/window/display_margin.h"
#include "views/window/document_frame.h"
#include "views/window/status_fields.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// The main frame hands idle steps (layout) to the window that holds the last view.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The test of LastViewWindow() keeps GetParent from being asked about no window. While there
    // is no last view, an idle message falls through to DefWindowProcW.
    if (message == kIdleMessage && LastViewWindow())
        return SendMessageW(GetParent(LastViewWindow()), message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

class RtfControl : public ::testing::Test {
protected:
    // Runs once, before the first test. The host's class and the control's classes are registered
    // here because SetUp creates a window of each for every test.
    static void SetUpTestSuite() {
        OpenProgramResources();
        ReserveEmergencyMemory(0);
        QwkTestUseManualClock(TRUE);
        WindowClassRecord r = {0, HostProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "RtfControlHost"};
        RegisterAppWindowClass(&r);
        ASSERT_EQ(RegisterDocumentWindowClasses(), 1);
        ASSERT_NE(RegisterRtfControlClass(TheProgramFacts()->instance), 0);
    }

    void SetUp() override {
        ASSERT_EQ(InitScreenMetrics(), 1);
        // TearDown leaves the layout device in place, so a later test finds it and skips this.
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        host = CreateAppWindow("RtfControlHost", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                               GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = host;  // idle steps (layout) go to the main frame
        // Has to come before the control is created. The control masks these options while it
        // exists and puts the old value back when it goes, so a value set afterwards would
        // overwrite the masked one.
        TheDisplayOptions()->editOptions = kOptionsBefore;
        control = CreateAppWindow(kRtfControlClass, "", WS_CHILD | WS_VISIBLE, 20, 20, 400, 160, host, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(control, nullptr);
        view = reinterpret_cast<DocumentView*>(SendMessageW(control, RTM_GETVIEW, 0, 0));
        ASSERT_NE(view, nullptr);
        Drain();
    }

    void TearDown() override {
        // The control goes before its host, which would otherwise destroy it as a child window.
        // The test that destroys the control itself leaves null here.
        DestroyWindow(control);
        DestroyWindow(host);
        TheProgramFacts()->frameWindow = nullptr;
        // The frame window, the last view and the idle target are global. Left set, they would
        // point the next test's idle steps at destroyed windows.
        LastViewWindow() = nullptr;
        SetIdleTargetWindow(nullptr);
        Drain();
    }

    // Runs the message loop until no message waits and the format queue is empty, so that a test
    // sees finished layout. The limit of 2000 passes ends the loop even if work keeps arriving.
    void Drain() {
        for (int i = 0; i < 2000; ++i) {
            // Set again on each pass, since the loop has to go on with layout when no message is
            // there to wake it.
            TheMessageLoopFlags()->waitAllowed = 0;
            MSG msg;
            // PM_NOREMOVE leaves the message in the queue for ProcessOneMessage to take.
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && !FormatQueueHead()) break;
            ProcessOneMessage(host, nullptr);
        }
    }

    void Set(const char* text, int withFormats = 0) {
        SendMessageW(control, RTM_SETTEXT, withFormats, reinterpret_cast<LPARAM>(text));
        Drain();
    }
    // Asks twice: with a null buffer for the size, which counts the terminator, then with a buffer
    // of that size. The '?' filling shows up in the check of the last byte if the terminator was
    // not written there.
    std::string Get(int withFormats = 0) {
        const LRESULT size = SendMessageW(control, RTM_GETTEXT, withFormats, 0);
        std::string text(static_cast<size_t>(size), '?');
        EXPECT_EQ(SendMessageW(control, RTM_GETTEXT, withFormats, reinterpret_cast<LPARAM>(text.data())), size);
        EXPECT_EQ(text.back(), '\0');
        text.pop_back();
        return text;
    }
    // Counts pixels whose low byte, the red part of a COLORREF, is below 0x80. The right and
    // bottom edges of the rectangle are excluded, and the coordinates are those of the view's
    // window, not the host's.
    int DarkPixels(const RECT& r) const {
        HDC dc = GetDC(view->window);
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((GetPixel(dc, x, y) & 0xFF) < 0x80) ++dark;
        ReleaseDC(view->window, dc);
        return dark;
    }
    std::string Paragraph(int index) const {
        const ::Paragraph* p = view->document->mainFlow->firstParagraph;
        while (p && index--) p = p->next;
        return p ? std::string(p->text, p->length) : "<none>";
    }

    // Together 0x110C. While the control exists 0x0100 alone is left of it, so the first test can
    // see both the masking and the return of the other three bits.
    static constexpr uint32_t kOptionsBefore = 0x1000 | 0x0008 | 0x0004 | 0x0100;
    HWND host = nullptr;
    HWND control = nullptr;
    DocumentView* view = nullptr;
};

TEST_F(RtfControl, ItsViewIsKnownAndTheOptionsThatActOnTypingWaitUntilItIsGone) {
    EXPECT_EQ(RtfControlView(), view);
    EXPECT_EQ(TheDisplayOptions()->editOptions, 0x0100u) << "typing aids, module expansion and spelling are off";
    EXPECT_EQ(ViewDisplayMargin(), 0);
    EXPECT_EQ(view->document->kind, kDocumentContinuous);
    EXPECT_EQ(view->document->controlDocument, 1);
    EXPECT_EQ(view->document->formatDialog, nullptr);
    EXPECT_EQ(view->document->hostDialog, nullptr);
    EXPECT_EQ(view->zoom, kZoomActualSize);
    DestroyWindow(control);
    // Cleared so that TearDown does not destroy the same handle a second time.
    control = nullptr;
    EXPECT_EQ(RtfControlView(), nullptr);
    EXPECT_EQ(TheDisplayOptions()->editOptions, kOptionsBefore);
    EXPECT_EQ(ViewDisplayMargin(), kPageModeDisplayMargin);
}

TEST_F(RtfControl, TextSetAndReadBackKeepsParagraphsTabsLinesAndTheCharactersOfRtf) {
    const struct {
        const char* set;
        const char* paragraphs[3];
        const char* read;
    } cases[] = {
        {"ab\\par c", {"ab", "c", nullptr}, "ab\\par c"},
        {"one\r\ntwo\\ntri", {"one", "two", "tri"}, "one\\par two\\par tri"},
        {"a\\tab b\\line c", {"a\tb\nc", nullptr, nullptr}, "a\\tab b\\line c"},
        // Braces are text in the subset; a backslash of the text is doubled.
        {"{x} \\\\ \"y\"", {"{x} \\ \"y\"", nullptr, nullptr}, "{x} \\\\ \"y\""},
        {"\\q stays", {"\\q stays", nullptr, nullptr}, "\\\\q stays"},
    };
    // The space after a word belongs to the word, so "ab\par c" gives "c" without a leading space.
    // The three ways to break a paragraph, \par, \n and a CR LF pair, all come back as \par. An
    // unknown word such as \q stays as text, and its backslash is doubled when read back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Set(c.set);
        for (int i = 0; i < 3 && c.paragraphs[i]; ++i) EXPECT_EQ(Paragraph(i), c.paragraphs[i]);
        EXPECT_EQ(Get(), c.read);
        // Setting text is not an edit: the document stays unmodified and the cursor stands at the
        // start.
        EXPECT_EQ(view->document->modified, 0);
        EXPECT_EQ(view->cursor.position.paragraph, view->document->mainFlow->firstParagraph);
        EXPECT_EQ(view->cursor.position.offset, 0);
        // What was read back sets the same text again.
        const std::string read = Get();
        Set(read.c_str());
        EXPECT_EQ(Get(), read);
    }
}

TEST_F(RtfControl, FormatsComeBackThroughTheSubset) {
    // A word's argument ends at the space after it.
    const char* text = "plain \\b7 bold\\b-  \\ul32 under\\ul-  \\i1 it";
    // Of the two spaces after "\b-" the first ends the word and the second is text. That is why
    // the plain reading below has one space between "bold" and "under".
    Set(text, 1);
    const std::string formatted = Get(1);
    // The text follows the paragraph's own format, written first.
    EXPECT_EQ(formatted.substr(0, 4), "\\fn\"") << formatted;
    // Compares the tail alone, as long as the text that was set, because the words for the
    // paragraph's own format come before it and depend on the defaults.
    EXPECT_EQ(formatted.substr(formatted.size() - std::strlen(text)), text) << formatted;
    EXPECT_EQ(Get(0), "plain bold under it");
    Set(formatted.c_str(), 1);
    EXPECT_EQ(Get(1), formatted);
    // Without formats the words are read and dropped.
    Set("\\b7 x", 0);
    EXPECT_EQ(Paragraph(0), "x");
}

TEST_F(RtfControl, SettingNothingEmptiesAndLeavesNoUndo) {
    Set("some text\\par more");
    Set(nullptr);
    EXPECT_EQ(Get(), "");
    // The size of an empty text is 1, the terminator alone.
    EXPECT_EQ(SendMessageW(control, RTM_GETTEXT, 0, 0), 1);
    EXPECT_EQ(view->document->modified, 0);
}

TEST_F(RtfControl, InsertTextGoesInAtTheCursorAndSelectAllSelectsAndEnds) {
    Set("ab");
    // Set left the cursor at the start, so "xy" and its paragraph break land before "ab".
    SendMessageW(control, RTM_INSERTTEXT, 0, reinterpret_cast<LPARAM>("xy\\par "));
    Drain();
    EXPECT_EQ(Get(), "xy\\par ab");
    SendMessageW(control, RTM_SELECTALL, 1, 0);
    EXPECT_EQ(view->selectionKind, kSelectionText);
    // A wParam of 0 drops the selection and leaves a caret at the start of the text, not at its
    // end.
    SendMessageW(control, RTM_SELECTALL, 0, 0);
    EXPECT_EQ(view->selectionKind, kSelectionCaret);
    EXPECT_EQ(view->cursor.position.paragraph, view->document->mainFlow->firstParagraph);
    EXPECT_EQ(view->cursor.position.offset, 0);
    SendMessageW(control, RTM_SELECTALL, 1, 0);
    SendMessageW(control, RTM_INSERTTEXT, 0, reinterpret_cast<LPARAM>("new"));
    Drain();
    EXPECT_EQ(Get(), "new") << "the first insertion replaces the selection";
}

TEST_F(RtfControl, TheStatusLineKeepsThePageOfTheDocumentNotOfTheControlsText) {
    SetStatusText(kStatusPage, "Page 4/9", 0);
    std::string many;
    for (int i = 0; i < 40; ++i) many += "line\\page ";
    Set(many.c_str());
    RefreshStatusFields(view, 1);
    // Reports page 2 of 40 for the control's own document. The field has to keep "Page 4/9", while
    // the same call for another document below changes it.
    ShowPageStatus(view->document, 2, 40, 0);
    ASSERT_NE(CurrentStatusText(kStatusPage), nullptr);
    EXPECT_STREQ(CurrentStatusText(kStatusPage), "Page 4/9");
    // Another document's pages are shown while the control exists.
    Document* other = CreateDocument(nullptr, 0);
    ASSERT_NE(other, nullptr);
    ShowPageStatus(other, 2, 3, 0);
    EXPECT_STREQ(CurrentStatusText(kStatusPage), "Page 2/3");
    DestroyDocument(other);
}

TEST_F(RtfControl, TypedKeysGoToItsViewAndItIsDrawnAsADocument) {
    Set("Formatted \\b7 text\\b-  in a dialog\\par Second line", 1);
    SetFocus(control);
    Drain();
    SendMessageW(control, RTM_SELECTALL, 0, 0);
    // The characters are sent to no particular window. They reach the text through the focus set
    // above, and unlike RTM_SETTEXT they mark the document as modified.
    for (const char* c = "Hello "; *c; ++c) QwkTestChar(static_cast<WCHAR>(*c));
    Drain();
    EXPECT_EQ(Get(), "Hello Formatted text in a dialog\\par Second line");
    EXPECT_EQ(view->document->modified, 1);
    // Painting has to happen before the pixels are read, since Drain alone is not relied on to
    // draw.
    PaintPendingWindows(host, 0);
    // The text is laid out and drawn: dark pixels on its first row, none below its second.
    EXPECT_GT(DarkPixels(RECT{0, 0, 200, 16}), 20);
    // Covers the control from y 40 down to its full height of 160, across its whole width of 400.
    EXPECT_EQ(DarkPixels(RECT{0, 40, 400, 160}), 0);
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    const std::string folder = output ? output : testing::TempDir();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(QwkTestSaveScreen((folder + "/rich_text_control.png").c_str()));
}

}  // namespace

/*
 * Builds a real window tree around a generated document and drives it by hand through the message
 * loop. SetUpSuite registers the window classes, SetUp creates the main window, fills and formats
 * the document and then opens the frame on it, and Drain runs messages and pending formatting
 * until nothing is left. Much of the state is global to the program, such as display options,
 * frame window and last view, so TearDown puts it back for the next test.
 */
#include "tests/support/document_frame_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/display_options.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

const char kWords[] =
    "Quillwerk keeps every word you write in rows that wrap at the margin, and the cursor walks "
    "through them by letters, words, rows and paragraphs. ";

// The main frame hands idle steps to the document frame, as the shell's does.
LRESULT CALLBACK MainFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a last view window, as before a view exists or after TearDown, idle messages fall
    // through to the default handling.
    if (message == kIdleMessage && LastViewWindow())
        return SendMessageW(GetParent(LastViewWindow()), message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void DocumentFrameTest::SetUpSuite() {
    ReserveEmergencyMemory(0);
    QwkTestUseManualClock(TRUE);
    WindowClassRecord r = {0, MainFrameProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "TestMainFrame"};
    // Classes stay registered for the whole program: once for all suites.
    static const int registered = RegisterAppWindowClass(&r) && RegisterDocumentWindowClasses();
    ASSERT_EQ(registered, 1);
}

void DocumentFrameTest::SetUp() {
    TheDisplayFacts()->scrollBarOptions = 3;
    // The options are shared by the whole program; TearDown restores this value after the rulers
    // were switched on.
    savedViewOptions = TheDisplayOptions()->viewOptions;
    if (withRulers) TheDisplayOptions()->viewOptions |= kViewHorizontalRuler | kViewVerticalRuler;
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
    main = CreateAppWindow("TestMainFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                           nullptr);
    TheProgramFacts()->frameWindow = main;
    ASSERT_EQ(InitScreenMetrics(), 1);
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    document = CreateDocument(nullptr, 0);
    ASSERT_NE(document, nullptr);
    document->fontContext = LayoutDevice();
    TextFlow* flow = document->mainFlow;
    // New paragraphs go in before this one, so it stays last: the chain becomes 0, 1, 2 up to 59,
    // then this. It relies on a new document starting with at least two paragraphs.
    Paragraph* last = flow->firstParagraph->next;
    for (int i = 0; i < 60; ++i) {
        Paragraph* p = i == 0 ? flow->firstParagraph : AllocParagraph(document, 0, 1);
        ASSERT_NE(p, nullptr);
        if (i != 0) {
            p->previous = last->previous;
            p->next = last;
            // Must precede the next line, which overwrites last->previous.
            last->previous->next = p;
            last->previous = p;
        }
        const std::string body = std::to_string(i) + ". " + kWords + kWords;
        // Setting the length comes first so that the text has room for the copy; the copy adds no
        // terminating zero.
        ASSERT_TRUE(SetParagraphTextLength(p, static_cast<uint16_t>(body.size())));
        body.copy(p->text, body.size());
    }
    InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse);
    ASSERT_NE(FormatFlowCompletely(flow, nullptr), 0);
    // Makes sure the tests have at least three pages to work with.
    ASSERT_GT(flow->pageCount, 2);
    frame = CreateAppWindow(kDocumentFrameClass, "Document Frame", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                            0, width, height, main, nullptr, nullptr, document);
    ASSERT_NE(frame, nullptr);
    viewWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow));
    ruler = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameRuler));
    verticalRuler = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameVerticalRuler));
    view = ViewOfWindow(viewWindow);
    ASSERT_NE(view, nullptr);
    view->underConstruction = 0;
    // The frame lays its children out; the view takes its size from that.
    SendMessageW(withRulers ? frame : viewWindow, WM_SIZE, 0, 0);
    SetFocus(viewWindow);
    Drain();
}

void DocumentFrameTest::TearDown() {
    // Done first, while the frame and the document are still there.
    ClearDocumentUndo(document);
    DestroyWindow(frame);
    DestroyWindow(main);
    TheProgramFacts()->frameWindow = nullptr;
    LastViewWindow() = nullptr;
    SetIdleTargetWindow(nullptr);
    TheDisplayOptions()->viewOptions = savedViewOptions;
    Drain();
}

// Stops when no message waits and the format queue is empty. The limit of 5000 passes keeps a
// window that goes on posting messages from hanging the test.
void DocumentFrameTest::Drain() {
    for (int i = 0; i < 5000; ++i) {
        // Set again on each pass so that handling a message does not wait for the next one.
        TheMessageLoopFlags()->waitAllowed = 0;
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && !FormatQueueHead()) break;
        ProcessOneMessage(main, nullptr);
    }
    PaintPendingWindows(main, 0);
}

// Writes to the folder in QWK_TEST_OUTPUT, or else to the test's temporary folder: with "out", the
// name "page" gives "out/page.png".
std::string DocumentFrameTest::Shot(const std::string& name) {
    const char* output = getenv("QWK_TEST_OUTPUT");
    std::string folder = output ? output : testing::TempDir();
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name + ".png";
    QwkTestSaveScreen(path.c_str());
    return path;
}

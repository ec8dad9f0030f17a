/*
 * Brings the document frame to a state where both rulers are filled, and drives pen drags on them,
 * running the program's pending work after every pen step so that each one is handled before the
 * next.
 */
#include "tests/support/ruler_frame.h"

#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "views/rulers/ruler_drag.h"
#include "wince/api/gdi.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

void RulerFrame::SetUp() {
    DocumentFrameTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it must be checked here.
    if (HasFatalFailure()) return;
    ASSERT_NE(ruler, nullptr);
    ASSERT_NE(verticalRuler, nullptr);
    // Home finds the cursor's geometry; the idle step then fills the ruler.
    QwkTestKeyDown(VK_HOME);
    QwkTestKeyUp(VK_HOME);
    Drain();
}

void RulerFrame::TearDown() {
    ResetRulerDrag();
    DocumentFrameTest::TearDown();
}

void RulerFrame::DragOnRuler(HWND window, POINT from, POINT to) {
    POINT a = from, b = to;
    // The callers give client pixels of the window, while the pen is placed in screen pixels.
    ClientToScreen(window, &a);
    ClientToScreen(window, &b);
    QwkTestAdvanceTime(1000);  // never a double click
    QwkTestPenDown(a.x, a.y);
    Drain();
    QwkTestPenMove((a.x + b.x) / 2, (a.y + b.y) / 2);
    Drain();
    QwkTestPenMove(b.x, b.y);
    Drain();
    QwkTestPenUp(b.x, b.y);
    Drain();
}

const ParaFormat& RulerFrame::FormatOf(const Paragraph* p) const {
    return document->paraFormats.records[p->paraFormat];
}

uint32_t RulerFrame::Pixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const uint32_t c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

// The document frame of the shared fixture with both rulers shown.
#pragma once
#include "tests/support/document_frame_fixture.h"

struct Paragraph;
struct ParaFormat;

class RulerFrame : public DocumentFrameTest {
protected:
    RulerFrame() { withRulers = true; }
    void SetUp() override;
    void TearDown() override;

    // The pen at ruler pixels, as a person drags it.
    void DragOnRuler(HWND ruler, POINT from, POINT to);
    const ParaFormat& FormatOf(const Paragraph* p) const;
    uint32_t Pixel(HWND window, int x, int y);
};

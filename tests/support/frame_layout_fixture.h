// Text frames laid out on their own, for the tests of the layout of their
// text: frames made from the records (the editing layer, which makes them for
// the user, stands above the layout), filled with paragraphs and measured.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/layout_document.h"

struct PageRecord;
struct TextFrameObject;

class FrameLayoutTest : public ::testing::Test {
protected:
    LayoutDocument d;
    int font = 0;

    FrameLayoutTest();

    // A frame whose text area is the rectangle (left, top, right, bottom),
    // inside inner margins of `margin`, with the width and height fit modes;
    // its flow laid out and the frame in the object list, and on the page's
    // object list when page >= 0. NULL when out of memory.
    TextFrameObject* Frame(const int16_t area[4], int32_t page, uint32_t flags, int16_t margin, int widthFit,
                           int heightFit);
    // Replaces the frame's text by one paragraph per string and lays it out.
    void SetText(TextFrameObject* frame, const std::vector<std::string>& paragraphs);
    int32_t TextWidth(const std::string& text);
    // The bottom of the last row of the frame's text.
    static int32_t TextBottom(const TextFrameObject* frame);
    // The block of the frame's flow that the frame shows.
    static const PageRecord& Block(const TextFrameObject* frame);
};

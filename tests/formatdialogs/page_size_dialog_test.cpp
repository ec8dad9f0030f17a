// The page size dialog: margins that come back as they went in, sizes and an
// orientation the sections do not share, typed margins, the range checks
// and Cancel; and the conversion between a section and its request.
#include <gtest/gtest.h>

#include "dialogs/message_boxes.h"
#include "document/formats/sections.h"
#include "formatdialogs/page_size_dialog.h"
#include "tests/formatdialogs/format_dialog_fixture.h"

namespace {

// Lengths are in 1/1200 inch: 10200 by 13200 is 8.5 by 11 inches, and a margin of 945 is about 2
// cm.
PageSizeRequest Letter() { return {kRequestPortrait, 0, 10200, 13200, 945, 945, 945, 945}; }

// Compares the orientation and the six lengths; the value that Letter sets to 0 after the
// orientation takes no part.
bool operator==(const PageSizeRequest& a, const PageSizeRequest& b) {
    return a.orientation == b.orientation && a.width == b.width && a.height == b.height && a.left == b.left &&
           a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PageSizeRequests, ASectionAndItsRequestCarryTheSameValues) {
    Section section = {};
    // Elements 2 and 3 of the rectangle carry width and height, and element 1 of the margins the
    // top. One value of each pair is set and one unset, so both paths of the conversion are taken.
    section.pageRect[2] = 13200;
    section.pageRect[3] = kSectionValueUnset;
    section.margins[0] = 945;
    section.margins[1] = kSectionValueUnset;
    section.orientation = kSectionLandscape;
    PageSizeRequest request = {};
    SectionToPageSizeRequest(&section, &request);
    EXPECT_EQ(request.orientation, kRequestLandscape);
    EXPECT_EQ(request.width, 13200);
    EXPECT_EQ(request.height, kRequestLengthUnset);
    EXPECT_EQ(request.top, kRequestLengthUnset);

    // The landscape bit is still set here; the unset bit must win over it.
    section.orientation |= kSectionOrientationUnset;
    SectionToPageSizeRequest(&section, &request);
    EXPECT_EQ(request.orientation, kRequestOrientationUnset);

    Section back = {};
    request.orientation = kRequestPortrait;
    // Starts with both orientation bits set, so the 0 expected below shows that portrait clears
    // them instead of merely adding nothing.
    back.orientation = kSectionLandscape | kSectionOrientationUnset;
    PageSizeRequestToSection(&back, &request);
    EXPECT_EQ(back.orientation, 0);
    EXPECT_EQ(back.pageRect[2], 13200);
    EXPECT_EQ(back.pageRect[3], kSectionValueUnset);
    EXPECT_EQ(back.margins[0], 945);
    EXPECT_EQ(back.margins[1], kSectionValueUnset);
}

TEST_F(FormatDialogs, PageSizeConfirmedUnchangedGivesBackWhatItWasGiven) {
    struct Case {
        const char* name;
        PageSizeRequest request;
    };
    // The odd lengths, such as 1 and 567, would show a value that was rewritten from its rounded
    // text. A4 on its side is 297 by 210 mm, which makes 14031 by 9921 units.
    const Case cases[] = {
        // 945 shows as 800 in the dialog's unit, which reads back as 944.
        {"default margins", Letter()},
        {"sizes and orientation not shared",
         {kRequestOrientationUnset, 0, kRequestLengthUnset, kRequestLengthUnset, 945, 1200, 0, 1}},
        {"landscape A4", {kRequestLandscape, 0, 14031, 9921, 567, 567, 945, 1417}},
    };
    for (const Case& c : cases) {
        PageSizeRequest request = c.request;
        // Input is queued before the call, because the call returns only when the dialog has
        // closed.
        QwkTestKey(VK_RETURN, 0);
        EXPECT_EQ(RunPageSizeDialog(frame_, &request), 1) << c.name;
        EXPECT_TRUE(request == c.request) << c.name << ": left " << request.left << " top " << request.top << " width "
                                          << request.width << " orientation " << request.orientation;
    }
}

TEST_F(FormatDialogs, PageSizeTypedMarginIsTakenAndTheOthersKept) {
    PageSizeRequest request = Letter();
    // Alt with the letter moves the focus to the field, here the top margin, and the text that
    // follows goes there.
    QwkTestKey('T', QWK_MOD_ALT);
    Text("3 cm");
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(RunPageSizeDialog(frame_, &request), 1);
    // 3 / 2.54 * 1200 is 1417.3, stored as 1417.
    EXPECT_EQ(request.top, 1417);
    EXPECT_EQ(request.left, 945);
    EXPECT_EQ(request.bottom, 945);
    EXPECT_EQ(request.width, 10200);

    // The second run starts from the request the first one filled in.
    QwkTestKey('W', QWK_MOD_ALT);
    Text("20 cm");
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(RunPageSizeDialog(frame_, &request), 1);
    // 20 cm is 9448.8 units, so one unit of rounding either way is allowed.
    EXPECT_NEAR(request.width, 9449, 1);
    EXPECT_EQ(request.height, 13200);
}

TEST_F(FormatDialogs, PageSizeRefusesMarginsBeyondThePageAndCancelKeepsTheRequest) {
    struct Case {
        const char* name;
        char key;
        const char* typed;
    };
    // In units, against Letter's 10200 by 13200: 30 cm is 14173, more than the width. 19 cm is
    // 8976, and with the right margin of 945 leaves 279 for the text, where an inch is 1200. 25 cm
    // from the top is 11811, and with the bottom margin leaves 444.
    const Case cases[] = {
        {"left margin wider than the page", 'F', "30 cm"},
        // 20 cm of a 21.6 cm page leaves less than an inch of text.
        {"text narrower than an inch", 'F', "19 cm"},
        {"text lower than an inch", 'T', "25 cm"},
    };
    for (const Case& c : cases) {
        // The count runs on from case to case, so only its growth is compared.
        const int boxes = LastMessageBox()->count;
        PageSizeRequest request = Letter();
        QwkTestKey(c.key, QWK_MOD_ALT);
        Text(c.typed);
        QwkTestKey(VK_RETURN, 0);
        QwkTestKey(VK_ESCAPE, 0);  // answers the message
        // The refused dialog is still open once its message is answered; this key cancels it,
        // hence the result 0 below.
        QwkTestKey(VK_ESCAPE, 0);
        EXPECT_EQ(RunPageSizeDialog(frame_, &request), 0) << c.name;
        EXPECT_EQ(LastMessageBox()->count, boxes + 1) << c.name;
        EXPECT_TRUE(request == Letter()) << c.name;
    }
}

}  // namespace

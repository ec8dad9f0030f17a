/*
 * Checks that SetStatusText writes to the fields of shown strips and leaves hidden ones as they
 * were. The fixture docks one strip with a message field and a page field; the test writes by
 * field number and reads the text back from the strip with WM_GETTEXT.
 */
#include "commandbars/strips/status_strips.h"

#include <gtest/gtest.h>

#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_item_messages.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"
#include "tests/commandbars/strip_fixture.h"

namespace {

constexpr int kPageField = 7773;

class StatusStrip : public StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        ASSERT_EQ(OpenProgramResources(), 1);
        strip_ = MakeStrip({Def(kStatusMessageField, kKindTextField, 300, 18), Def(kPageField, kKindTextField, 60, 18)},
                           kDockBottom, 640, 22, 0, 22, 2011);
        // A fatal failure in SetUp keeps the test body from running with a null strip.
        ASSERT_NE(strip_, nullptr);
    }

    std::string Field(int field) {
        char text[200] = "";
        SendStripItemMessage(strip_, field, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }

    HWND strip_ = nullptr;
};

TEST_F(StatusStrip, TextsReachTheFieldsOfTheShownStrips) {
    SetStatusText(kPageField, "Page 2/7", 1);
    SetStatusText(kStatusMessageField, "Saved", 0);
    EXPECT_EQ(Field(kPageField), "Page 2/7");
    EXPECT_EQ(Field(kStatusMessageField), "Saved");

    // A text number is loaded; NULL clears the field.
    SetStatusText(kStatusMessageField, reinterpret_cast<const char*>(static_cast<uintptr_t>(kTextDocumentsRead)), 0);
    // With position 0, rfind can match only at the start, so this tests the prefix and accepts
    // whatever follows it.
    EXPECT_EQ(Field(kStatusMessageField).rfind("Reading documents", 0), 0u) << Field(kStatusMessageField);
    SetStatusText(kStatusMessageField, nullptr, 0);
    EXPECT_EQ(Field(kStatusMessageField), "");

    // A hidden strip is left alone.
    TheCommandBarRecord()->stripShown[0] = 0;
    SetStatusText(kPageField, "Page 3/7", 0);
    EXPECT_EQ(Field(kPageField), "Page 2/7");
}

}  // namespace

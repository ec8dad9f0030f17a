/*
 * Checks how a path is shortened to a given width, first by dropping its front behind "..." and,
 * when that is not enough, by cutting the file name. The fixture creates one font for each test,
 * and both the measuring helper and the fitting call use it. Expected widths are measured rather
 * than written as numbers, so the tests do not depend on the exact font the device supplies.
 */
#include "platform/drawing/fit_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_output.h"

namespace {

class PathDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingContext* context = BeginDrawing(nullptr);
        ASSERT_NE(context, nullptr);
        FontSpec spec{};
        spec.height = 12;
        spec.attributes = 4;
        spec.spacing = 50;
        spec.width = 50;
        strcpy(spec.faceName, "Arial");
        font = CreateFontRecord(context, &spec);
        EndDrawing(nullptr, context);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { FreeFontRecord(font); }

    int32_t width(const std::string& text) const {
        DrawingContext* context = BeginDrawing(nullptr);
        FontRecord* previous = SetCurrentFont(context, font);
        int32_t w = 0, h = 0;
        MeasureText(context, text.c_str(), static_cast<int>(text.size()), &w, &h);
        // A null previous font means there was none to put back.
        if (previous) SetCurrentFont(context, previous);
        EndDrawing(nullptr, context);
        return w;
    }
    std::string fit(const std::string& path, int32_t available, int32_t* result = nullptr) const {
        char buffer[300];
        // The path is shortened in place, so it is copied into a buffer first. Paths given here
        // must stay below 300 characters.
        strcpy(buffer, path.c_str());
        int32_t w = FitPathToWidth(nullptr, font, buffer, available, 0);
        if (result) *result = w;
        return buffer;
    }
    FontRecord* font = nullptr;
};

const std::string kLongPath = "\\My Documents\\Letters\\2002\\letter.qwd";

TEST_F(PathDisplay, APathThatFitsStaysAsItIs) {
    int32_t result = 0;
    EXPECT_EQ(fit(kLongPath, width(kLongPath) + 1, &result), kLongPath);
    EXPECT_EQ(result, width(kLongPath));
}

TEST_F(PathDisplay, ALongPathKeepsTheLongestTailThatFits) {
    // One pixel more than the wanted text leaves room for exactly that result, whichever way an
    // equal width is treated.
    int32_t available = width("...2002\\letter.qwd") + 1;
    int32_t result = 0;
    std::string shown = fit(kLongPath, available, &result);
    EXPECT_EQ(shown, "...2002\\letter.qwd");
    // The returned width must be that of the shortened text, not of the original path.
    EXPECT_LE(result, available);
    EXPECT_EQ(result, width(shown));
    EXPECT_GT(width("...s\\2002\\letter.qwd"), available) << "one more character would not fit";
}

TEST_F(PathDisplay, ANarrowWidthCutsTheFileName) {
    int32_t available = width("lett...") + 1;
    std::string shown = fit(kLongPath, available);
    EXPECT_EQ(shown, "lett...");
    // Where not even one letter fits beside "...", no "..." is shown.
    shown = fit(kLongPath, width("l") + 1);
    EXPECT_EQ(shown.find("..."), std::string::npos);
    // Even without the dots the result has to respect the width.
    EXPECT_LE(width(shown), width("l") + 1);
}

}  // namespace

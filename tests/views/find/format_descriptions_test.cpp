// The one-line wording of search formats: items in order, joined by the
// separator, cut with " ..." when they do not fit, and the bits that tell
// which formats take part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/text/resource_format.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/find/format_descriptions.h"

namespace {

// Sets single fields of a character and a paragraph format and compares the line DescribeFormats
// makes of them, together with the bits it returns. Both formats start with every field unset, so
// a test sees wording only for what it sets itself. Describe passes "," as the separator and can
// add the paragraph dialog's details. Two plain tests check the helpers alone: the match of a
// format string with its arguments, and the joining of items in a small buffer.
class FormatDescriptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        InitCharFormatUnset(&chars_);
        InitParaFormatChange(&paras_);
    }
    std::string Describe(int* bits = nullptr, const ParagraphDialogState* details = nullptr) {
        // Not initialised, so DescribeFormats has to end the string itself, even when there is
        // nothing to describe.
        char line[kFormatDescriptionSize];
        const int described = DescribeFormats(d_.doc(), &chars_, &paras_, details, line, sizeof line, ",");
        if (bits) *bits = described;
        EXPECT_LT(std::strlen(line), static_cast<size_t>(kFormatDescriptionSize));
        return line;
    }

    LayoutDocument d_;
    CharFormat chars_;
    ParaFormat paras_;
};

}  // namespace

// Each letter of kinds stands for one argument, and count and type must both match. "%%" takes no
// argument, so "%d%% of %d" fits "dd". Too few arguments, too many, or one for a text without
// conversions are all refused.
TEST(ResourceFormats, ConversionsMustBeExactlyTheOnesPassed) {
    const struct {
        const char* format;
        const char* kinds;
        int takes;
    } cases[] = {
        {"Level %d", "d", 1},  {"%d%% of %d", "dd", 1}, {"100%%", "", 1}, {"Style %s", "d", 0},
        {"%d and %d", "d", 0}, {"%d", "dd", 0},         {"%n", "d", 0},   {"plain", "s", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTakes(c.format, c.kinds), c.takes) << c.format;
}

TEST_F(FormatDescriptions, NothingSetDescribesNothingAndTakesNoPart) {
    // Starts at a value the call must overwrite, so a result of 0 cannot be left over.
    int bits = -1;
    EXPECT_EQ(Describe(&bits), "");
    EXPECT_EQ(bits, 0);
}

TEST_F(FormatDescriptions, ItemsJoinInOrderWithOneSeparator) {
    chars_.size = 200;  // 12 points
    chars_.attributes = kAttrWeightBold;
    // A set bit in mixed keeps its attribute out of the description. 0xFFFE clears only bit 0,
    // which lets Bold through; with 0xFFFF further down Bold vanishes, although attributes still
    // holds it.
    chars_.mixed = static_cast<uint16_t>(~1u);
    chars_.background = 0;
    paras_.paraStyle = 0;
    int bits = 0;
    const std::string style = std::string("Style ") + d_.doc()->paraStyles.records[0].name;
    EXPECT_EQ(Describe(&bits), "12 pt,No highlight,Bold," + style);
    EXPECT_EQ(bits, kDescribedChar | kDescribedPara);

    // Both sizes follow points = size * 0.06: 200 gives 12 and 175 gives 10.5, so the half point
    // must survive the wording.
    chars_.size = 175;  // 10.5 points
    InitParaFormatChange(&paras_);
    chars_.mixed = 0xFFFF;
    chars_.background = kUnsetWord;
    EXPECT_EQ(Describe(&bits), "10.5 pt");
    EXPECT_EQ(bits, kDescribedChar);

    InitCharFormatUnset(&chars_);
    paras_.flags = 2;  // centred
    paras_.mixed = static_cast<uint8_t>(~kParaMixedAlign);
    paras_.lineSpacing = 150;
    ParagraphDialogState details{};
    TabStopSet tabs{};
    // An empty tab set is enough for "Tabs": the pointer being set counts, not the number of
    // stops.
    details.tabSet = &tabs;
    EXPECT_EQ(Describe(&bits, &details), "Line spacing 150%,Centred,Tabs");
    EXPECT_EQ(bits, kDescribedPara);
}

TEST_F(FormatDescriptions, LanguagesAreNamedAsTheLanguageListsNameThem) {
    const struct {
        uint8_t language;
        const char* words;
    } cases[] = {{1, "Language German"}, {9, "Language French"}, {6, "Language Italian"}, {18, "No proofing"}};
    for (const auto& c : cases) {
        chars_.language = c.language;
        int bits = 0;
        EXPECT_EQ(Describe(&bits), c.words) << int(c.language);
        EXPECT_EQ(bits, kDescribedChar);
    }
    chars_.language = 40;  // beyond the list: not worded
    EXPECT_EQ(Describe(), "");
}

TEST_F(FormatDescriptions, ALongCharacterPartIsCutAndHidesTheParagraphPart) {
    chars_.size = 200;
    chars_.background = 0;
    chars_.smallCaps = 0;
    // Scale and width are worded 50 above the stored value: 30 reads as 80% and 20 as 70%.
    chars_.scale = 30;
    chars_.width = 20;
    chars_.offset = 33;
    chars_.raisedSize = 58;
    chars_.attributes = kAttrWeightBold | kAttrItalic;
    chars_.mixed = 0;
    paras_.flags = 3;
    paras_.mixed = static_cast<uint8_t>(~kParaMixedAlign);
    int bits = 0;
    const std::string line = Describe(&bits);
    // On a shorter line, size() - 4 would wrap round and substr would throw.
    ASSERT_GE(line.size(), 4u);
    EXPECT_EQ(line.substr(line.size() - 4), " ...");
    EXPECT_EQ(line.find("Justified"), std::string::npos);
    EXPECT_EQ(line.rfind("12 pt,No highlight,No small caps,Scale 80%,Width 70%", 0), 0u) << line;
    // The paragraph bit is set although the cut left none of its words in the line: the bits tell
    // what takes part, not what was shown.
    EXPECT_EQ(bits, kDescribedChar | kDescribedPara);
}

TEST(FormatDescriptionJoin, AnItemThatDoesNotFitIsNotAppended) {
    char out[12] = "abc";
    EXPECT_EQ(AppendWithSeparator(out, "def", sizeof out, ","), 1);
    EXPECT_STREQ(out, "abc,def");
    // "abc,def" plus ",ghij" and the ending zero needs 13 bytes, and out has 12. The item is
    // refused whole, but the separator is already in place and stays at the end.
    EXPECT_EQ(AppendWithSeparator(out, "ghij", sizeof out, ","), 0);
    EXPECT_STREQ(out, "abc,def,");
}

/*
 * Checks how heading, body text and built-in styles are made from style 0 of a document, also when
 * its indexes are damaged or the name pattern is changed. GetHeadingStyle looks for a level's
 * style and adds it if there is none, returning its index. From there the tests follow the indexes
 * from style to paragraph format to character format to font. The program resources must be open
 * first, because style names come from them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/numbering/heading_styles.h"
#include "resources/resource_ids.h"
#include "tests/support/document_fixture.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"

namespace {

// Font 0, character format 0, paragraph format 0 and the style "Normal".
class HeadingStylesTest : public ::testing::Test {
protected:
    // Each record names the ones before it by index 0, left so by the zeroed structures, so they
    // are added in this order: font, character format, paragraph format, style.
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        InternFontName(doc.get(), "Times New Roman");
        CharFormat chars = {};
        chars.size = kTenPointSize;
        chars.attributes = kAttrWeightNormal;
        ASSERT_EQ(InternCharFormat(doc.get(), &chars, 0), 0);
        ParaFormat para = {};
        para.lineSpacing = 100;
        ASSERT_EQ(InternParagraphFormat(doc.get(), &para, 0), 0);
        ParaStyle normal = {};
        std::strcpy(normal.name, "Normal");
        normal.flags = kNormalStyleFlags;
        normal.shortcut = kNormalStyleShortcut;
        ASSERT_EQ(AddParaStyle(doc.get(), &normal), 0);
    }
    // These helpers look the record up anew at each call. Do not keep a returned reference while
    // styles are being added, as a growing pool can move its records.
    const ParaStyle& Style(int i) { return doc->paraStyles.records[i]; }
    const ParaFormat& FormatOf(int style) { return doc->paraFormats.records[Style(style).paraFormat]; }
    const CharFormat& CharsOf(int style) { return doc->charFormats.records[FormatOf(style).charFormat]; }
    FormatPoolDocument doc;
};

TEST_F(HeadingStylesTest, DefaultHeadingsAreMadeOncePerLevelAndChainedToTheLevelAbove) {
    EXPECT_EQ(CreateDefaultHeadingStyles(doc.get()), 3);
    ASSERT_EQ(doc->paraStyles.count, 4);
    const struct {
        const char* name;
        int16_t size;
        int16_t basedOn;
        uint16_t shortcut;
    } expected[] = {{"Heading 1", 333, 0, 0x431}, {"Heading 2", 267, 1, 0x432}, {"Heading 3", 233, 2, 0x433}};
    // Level and style index agree here because "Normal" was the only style before and the headings
    // are added in order.
    for (int level = 1; level <= 3; ++level) {
        const auto& e = expected[level - 1];
        EXPECT_STREQ(Style(level).name, e.name);
        EXPECT_EQ(Style(level).basedOn, e.basedOn) << e.name;
        EXPECT_EQ(Style(level).shortcut, e.shortcut) << e.name;
        EXPECT_EQ(FormatOf(level).outlineLevel, level);
        EXPECT_EQ(FormatOf(level).paraStyle, level) << "the format names its own style";
        EXPECT_EQ(FormatOf(level).spaceAfter, 100);
        EXPECT_TRUE(FormatOf(level).flags & kParaKeepTogether);
        EXPECT_EQ(CharsOf(level).size, e.size);
        EXPECT_EQ(CharsOf(level).attributes, kAttrWeightBold);
        EXPECT_STREQ(doc->fonts.records[CharsOf(level).font].name, "Arial");
    }
    // Asking again finds the styles instead of adding more.
    EXPECT_EQ(GetHeadingStyle(doc.get(), 2), 2);
    EXPECT_EQ(CreateDefaultHeadingStyles(doc.get()), 3);
    EXPECT_EQ(doc->paraStyles.count, 4);
}

TEST_F(HeadingStylesTest, BodyTextAndDeepLevels) {
    // Level 0 stands for body text, which is no heading and so has outline level 0 and no
    // shortcut.
    int body = GetHeadingStyle(doc.get(), 0);
    ASSERT_GE(body, 1);
    EXPECT_STREQ(Style(body).name, "Body Text");
    EXPECT_EQ(Style(body).shortcut, 0);
    EXPECT_EQ(FormatOf(body).outlineLevel, 0);
    EXPECT_EQ(FormatOf(body).charFormat, 0) << "body text keeps the normal characters";

    int deep = GetHeadingStyle(doc.get(), 7);
    ASSERT_GE(deep, 0);
    EXPECT_STREQ(Style(deep).name, "Heading 7");
    EXPECT_EQ(CharsOf(deep).size, 167);
    // Level 1 has 0x431, so level 5 has 0x435; without the limit level 7 would get 0x437.
    EXPECT_EQ(Style(deep).shortcut, 0x435) << "levels past 5 share the shortcut of level 5";
    EXPECT_EQ(Style(deep).basedOn, 0) << "no Heading 6 to be based on";
}

// Style 0 read from a damaged file may name formats that do not exist.
TEST_F(HeadingStylesTest, DamagedNormalStyleMakesNoHeading) {
    // The count is the first index past the pool. No heading can be made from such a format, and
    // none may be left half added.
    doc->paraStyles.records[0].paraFormat = static_cast<int16_t>(doc->paraFormats.count);
    EXPECT_EQ(GetHeadingStyle(doc.get(), 1), -1);
    // Repaired first, so that the next failure comes from the character format alone.
    doc->paraStyles.records[0].paraFormat = 0;
    doc->paraFormats.records[0].charFormat = static_cast<int16_t>(doc->charFormats.count + 5);
    EXPECT_EQ(GetHeadingStyle(doc.get(), 2), -1);
    EXPECT_EQ(doc->paraStyles.count, 1);
}

TEST_F(HeadingStylesTest, BuiltinStyleFormatsAreMadeFromNormalOnce) {
    // The result is the index of a paragraph format, not of a style, so the style has to be found
    // by its name.
    int format = GetBuiltinStyleFormat(doc.get(), kTextBodyTextName);
    ASSERT_GE(format, 0);
    int style = FindParaStyle(doc.get(), "Body Text");
    ASSERT_GE(style, 1);
    EXPECT_EQ(Style(style).paraFormat, format);
    EXPECT_EQ(doc->paraFormats.records[format].paraStyle, style);
    // Here the shortcut comes from style 0, unlike the body text style that GetHeadingStyle makes,
    // which has 0.
    EXPECT_EQ(Style(style).shortcut, kNormalStyleShortcut) << "keeps style 0's fields";
    int styles = doc->paraStyles.count;
    EXPECT_EQ(GetBuiltinStyleFormat(doc.get(), kTextBodyTextName), format);
    EXPECT_EQ(doc->paraStyles.count, styles);
    EXPECT_EQ(GetBuiltinStyleFormat(doc.get(), 2), -1) << "a text that does not exist";
    EXPECT_EQ(doc->paraStyles.count, styles);
}

// The level's number need not end the name: a pattern "%d Heading" names the
// parent of "2 Heading" "1 Heading", not "2 Headinf".
TEST_F(HeadingStylesTest, TheParentHeadingIsFoundWhereverTheNumberStands) {
    std::ifstream in(std::string(QWK_PROGRAM_DIR) + "/qwk32.uwr", std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), {});
    const size_t at = image.find("Heading %d");
    ASSERT_NE(at, std::string::npos);
    // Both patterns are 10 bytes long, so nothing behind them in the file image moves.
    image.replace(at, 10, "%d Heading");
    HostFolder folder;
    folder.write("qwk32.uwr", image);
    // Texts already read would otherwise still come from the earlier file.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(folder.path()).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    // Levels are asked for from the top down, so that a parent exists when its child looks for it.
    const int first = GetHeadingStyle(doc.get(), 1);
    const int second = GetHeadingStyle(doc.get(), 2);
    const int third = GetHeadingStyle(doc.get(), 3);
    // The program's own file is opened again before the results are checked, so a failed check
    // does not leave the changed pattern to later tests.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    ASSERT_GE(third, 0);
    EXPECT_STREQ(Style(second).name, "2 Heading");
    EXPECT_EQ(Style(second).basedOn, first);
    EXPECT_EQ(Style(third).basedOn, second);
}

}  // namespace

/*
 * Exercises the way from a numbering format to the fields of a dialog and back, and the range
 * check on those fields. A test fills the fields from a format, changes some as a user would, and
 * writes them into a copy of that format, which shows both what is changed and what is left alone.
 * Both directions work with a document, whose tables hold the character formats and fonts that a
 * numbering format refers to by index. They also depend on the program-wide bullet slots, which
 * the fixture fills with known symbols before a test and restores after it.
 */
#include "document/numbering/numbering_fields.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/numbering/number_text.h"
#include "tests/support/test_document.h"

namespace {

class NumberingFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slots outlive the test, so they are saved before they are overwritten; without this
        // and TearDown the symbols set here would leak into later tests of the same run.
        saved_ = *reinterpret_cast<Slots*>(TheBulletSymbols());
        for (int i = 0; i < kBulletSlotCount; ++i) {
            // Consecutive characters tell the slots apart: the slot at index 2 holds 167, which a
            // test below looks for.
            TheBulletSymbols()[i].character = 165 + i;
            std::strcpy(TheBulletSymbols()[i].font, "Symbol");
        }
        // Font 0 exists in every document; 0 stands for a font that could not be named.
        if (doc->fonts.count == 0) InternFontName(doc.get(), "Tahoma");
        selection_ = doc->charFormats.records[0];
        // A character format counts in a finer unit than the fields: 167 * 0.6 is 100.2, shown as
        // 100 tenths of a point.
        selection_.size = 167;
        selection_.colour = 4;
    }
    void TearDown() override { *reinterpret_cast<Slots*>(TheBulletSymbols()) = saved_; }

    NumberingFormat Format(uint16_t kind) {
        NumberingFormat format{};
        format.kind = kind;
        format.indent = 360;
        format.start = 1;
        return format;
    }
    // Starts from record 0, so that whatever is not set here keeps that record's value, and
    // returns the index that numberFormat and bulletFormat store.
    int FormatWithFont(const char* face, int16_t size, int16_t colour) {
        CharFormat format = doc->charFormats.records[0];
        format.font = static_cast<int16_t>(InternFontName(doc.get(), face));
        format.size = size;
        format.colour = colour;
        return InternCharFormat(doc.get(), &format, 0);
    }
    const char* FontOf(int charFormat) { return doc->fonts.records[doc->charFormats.records[charFormat].font].name; }

    // A plain array cannot be assigned, so this wrapper lets all slots be copied in one statement.
    // The casts rely on the slots lying one after another, with nothing else in the struct.
    struct Slots {
        BulletSymbol slots[kBulletSlotCount];
    };
    Slots saved_;
    TestDocument doc;
    CharFormat selection_;
    NumberingFields fields_{};
};

TEST_F(NumberingFieldsTest, NoBulletsOpenWithTheFirstShapeReadyAndOneAsStart) {
    const NumberingFormat none = Format(kNumberingNone);
    // A format without bullets names no character format of its own here, so size and colour are
    // expected from the selection.
    NumberingFieldsFromFormat(doc.get(), &selection_, &none, &fields_);
    EXPECT_EQ(fields_.type, kNumberingTypeNone);
    EXPECT_EQ(fields_.item, kFirstShapeItem);
    EXPECT_EQ(fields_.size, 100);  // 10 points
    EXPECT_EQ(fields_.colour, 4);
    EXPECT_EQ(fields_.indent, 360);
    EXPECT_STREQ(fields_.start, "1.");
    NumberingFormat back = none;
    ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
    EXPECT_EQ(back.kind, kNumberingNone);
}

TEST_F(NumberingFieldsTest, NumberingKeepsItsTextsAndItsStartInEachStyle) {
    // Kinds 11 and 10 are both numbering and differ in the repeat field: 11 sets it to 1, and
    // clearing it below turns the kind into 10.
    NumberingFormat numbers = Format(11);
    numbers.numberStyle = kNumberStyleUpperRoman;
    numbers.start = 12;
    numbers.numberFormat = static_cast<int16_t>(FormatWithFont("Arial", 200, 9));
    std::strcpy(numbers.prefix, "Step ");
    std::strcpy(numbers.suffix, ":");
    NumberingFieldsFromFormat(doc.get(), &selection_, &numbers, &fields_);
    EXPECT_EQ(fields_.type, kNumberingTypeNumbers);
    EXPECT_EQ(fields_.repeat, 1);
    EXPECT_EQ(fields_.colour, 9);
    EXPECT_EQ(fields_.bullet.colour, 9);
    EXPECT_STREQ(fields_.start, "XII");
    EXPECT_STREQ(fields_.before, "Step ");
    RestyleStartValue(&fields_, kNumberStyleUpperRoman, kNumberStyleUpperLetters);
    EXPECT_STREQ(fields_.start, "L");
    // The start text is read in the style the fields name, so the two must change together: L is
    // 12 as a letter but would be 50 as a roman numeral.
    fields_.style = kNumberStyleUpperLetters;
    fields_.repeat = 0;
    NumberingFormat back = numbers;
    ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
    EXPECT_EQ(back.kind, 10);
    EXPECT_EQ(back.start, 12);
    EXPECT_EQ(back.numberStyle, kNumberStyleUpperLetters);
    EXPECT_STREQ(back.prefix, "Step ");
    EXPECT_STREQ(back.suffix, ":");
    // Size 200 is shown as 120 and comes back as 200, so with font and colour unchanged the same
    // record is found again.
    EXPECT_EQ(back.numberFormat, numbers.numberFormat);
}

TEST_F(NumberingFieldsTest, ShapesMapToTheirItemsAndBack) {
    // The array is in the order of the items, not of the kind numbers: kind 5 belongs to the
    // second shape item and kind 3 to the third.
    const uint16_t kinds[] = {2, 5, 3, 6, 7, 8};
    for (int i = 0; i < 6; ++i) {
        NumberingFormat shape = Format(kinds[i]);
        shape.bulletFormat = static_cast<int16_t>(FormatWithFont("Arial", 200, 3));
        NumberingFieldsFromFormat(doc.get(), &selection_, &shape, &fields_);
        EXPECT_EQ(fields_.item, kFirstShapeItem + i);
        EXPECT_EQ(fields_.size, 120);
        NumberingFormat back = shape;
        ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
        EXPECT_EQ(back.kind, kinds[i]);
        EXPECT_EQ(doc->charFormats.records[back.bulletFormat].size, 200);
    }
}

// A symbol of the selection that no slot holds is shown in slot 1 and kept
// in the format, but the user's own slot 1 is not lost on OK.
TEST_F(NumberingFieldsTest, AnUnmatchedSymbolBulletIsKeptWithoutTakingTheUsersSlot) {
    NumberingFormat symbol = Format(kNumberingBulletChar);
    symbol.bullet = 0x6C;
    symbol.bulletFormat = static_cast<int16_t>(FormatWithFont("Wingdings", 240, 2));
    // The slots hold characters from 165 upwards in the font Symbol, so this character in
    // Wingdings matches none of them.
    NumberingFieldsFromFormat(doc.get(), &selection_, &symbol, &fields_);
    EXPECT_EQ(fields_.type, kNumberingTypeBullets);
    EXPECT_EQ(fields_.item, kFirstBulletSlotItem);
    NumberingFormat back = symbol;
    ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
    EXPECT_EQ(back.kind, kNumberingBulletChar);
    EXPECT_EQ(back.bullet, 0x6C);
    EXPECT_STREQ(FontOf(back.bulletFormat), "Wingdings");
    EXPECT_EQ(doc->charFormats.records[back.bulletFormat].size, 240);
    EXPECT_EQ(TheBulletSymbols()[0].character, 165u);
    EXPECT_STREQ(TheBulletSymbols()[0].font, "Symbol");

    // Another slot chosen gives its symbol and font.
    NumberingFieldsFromFormat(doc.get(), &selection_, &symbol, &fields_);
    fields_.item = kFirstBulletSlotItem + 2;
    ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
    EXPECT_EQ(back.bullet, 167);
    EXPECT_STREQ(FontOf(back.bulletFormat), "Symbol");
}

TEST_F(NumberingFieldsTest, AMixedSelectionLeavesKindsAndUndefinedFieldsAlone) {
    NumberingFormat mixed{};
    mixed.kind = kNumberingUnsetKind;
    // 0x8000, which is -32768 in sixteen bits, marks a number on which the selection does not
    // agree; texts carry their mark in the first character.
    mixed.indent = mixed.offset = mixed.start = mixed.numberStyle = static_cast<int16_t>(0x8000);
    mixed.prefix[0] = mixed.suffix[0] = kUnsetText;
    NumberingFieldsFromFormat(doc.get(), &selection_, &mixed, &fields_);
    EXPECT_EQ(fields_.type, kFieldUnset);
    EXPECT_EQ(fields_.item, kNoBulletItem);
    EXPECT_EQ(fields_.indent, kFieldUnset);
    EXPECT_EQ(fields_.start[0], kUnsetText);
    NumberingFormat back = mixed;
    ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
    EXPECT_EQ(back.kind, kNumberingUnsetKind);
    EXPECT_EQ(back.indent, static_cast<int16_t>(0x8000));
    // Bullets chosen without an item change no kind either.
    fields_.type = kNumberingTypeBullets;
    ASSERT_EQ(NumberingFormatFromFields(doc.get(), &fields_, &back), 1);
    EXPECT_EQ(back.kind, kNumberingUnsetKind);
}

TEST_F(NumberingFieldsTest, BulletSizesAndOffsetsOutsideTheirRangeAreFaults) {
    // The fault is the control to complain about, or 0. Sizes are checked for bullets, with 30 and
    // 1279 still accepted, and an unset size passes. Numbers ignore the size but not the offset,
    // where -333 passes and 334 does not; with no numbering at all neither counts.
    struct Case {
        int32_t type, size, offset, fault;
    } cases[] = {
        {kNumberingTypeBullets, 25, 0, kBulletSizeControl},
        {kNumberingTypeBullets, 30, 0, 0},
        {kNumberingTypeBullets, 1279, 0, 0},
        {kNumberingTypeBullets, 1280, 0, kBulletSizeControl},
        {kNumberingTypeNumbers, 25, 0, 0},
        {kNumberingTypeBullets, kFieldUnset, 0, 0},
        {kNumberingTypeNumbers, 100, 334, kLabelOffsetControl},
        {kNumberingTypeNumbers, 100, -333, 0},
        {kNumberingTypeNone, 25, 999, 0},
    };
    for (const Case& c : cases) {
        fields_.type = c.type;
        fields_.size = c.size;
        fields_.offset = c.offset;
        EXPECT_EQ(NumberingFieldsFault(&fields_), c.fault) << c.type << " " << c.size << " " << c.offset;
    }
}

}  // namespace

/*
 * Checks the conversion between stored 16-bit numbers and the texts a field shows, in both
 * directions, for scaled numbers and for lengths with units. The results depend on two pieces of
 * shared state, the regional settings and the loaded unit names. The fixture therefore sets a
 * decimal comma and centimetres before each test, and afterwards restores the settings and
 * releases the names. Small static helpers supply the output buffers and the 1200 units per inch
 * used throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/numbers/regional_settings.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "tests/support/program_resources.h"

namespace {

class FieldNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        // Another test may have left another language's file open.
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        saved_ = *TheRegionalSettings();
        Regional(',', kMeasureUnitCentimetre);
    }
    void TearDown() override {
        *TheRegionalSettings() = saved_;
        // A null argument releases the cached unit names, so the next test loads them from the
        // resource file it has opened.
        GetUnitNames(nullptr);
    }
    static void Regional(char separator, uint16_t unit) {
        TheRegionalSettings()->decimalSeparator[0] = separator;
        // The separator is kept as a string, so it needs its terminator behind the one character.
        TheRegionalSettings()->decimalSeparator[1] = 0;
        TheRegionalSettings()->measureUnit = unit;
    }
    static std::string Scaled(int32_t value, int32_t divisor, int decimals) {
        char out[kFieldNumberTextSize];
        FormatScaledNumber(value, divisor, decimals, out);
        return out;
    }
    static std::string Length(int32_t value, uint16_t options, int decimals = 2) {
        char out[kFieldNumberTextSize];
        FormatMeasurement(value, 1200, decimals, options, out);
        return out;
    }
    // Hands the parser a writable copy of the text. The result is the unit that was used, or 0
    // when the text is refused.
    static int Parse(const char* typed, uint16_t options, int16_t* value, int32_t unitsPerInch = 1200) {
        char text[64];
        snprintf(text, sizeof text, "%s", typed);
        return ParseMeasurement(text, unitsPerInch, options, value);
    }

    RegionalSettings saved_ = {};
};

TEST_F(FieldNumbers, ScaledNumbersRoundCarryAndDropTrailingZeros) {
    const struct {
        int32_t value, divisor;
        int decimals;
        const char* text;
    } cases[] = {
        {1234, 100, 2, "12,34"}, {1200, 100, 2, "12"}, {1250, 100, 1, "12,5"},
        {-5, 10, 1, "-0,5"},     {1999, 1000, 2, "2"}, {999, 1000, 2, "1"},
        {-1, 1000, 2, "-0"},     {15, 10, 0, "2"},     {7, 0, 0, "7"},  // a table's divisor of 0 counts as 1
    };
    // Rounding comes before zeros are dropped: 1999 / 1000 is 1,999, rounds to 2,00 and shows as
    // "2". For -1 / 1000 the digits round to zero but the sign stays.
    for (const auto& c : cases) EXPECT_EQ(Scaled(c.value, c.divisor, c.decimals), c.text) << c.value;
}

TEST_F(FieldNumbers, LengthsAreShownInTheFieldsUnitOrTheRegionalOne) {
    EXPECT_EQ(Length(1200, kFieldUnitInch), "1 in");
    EXPECT_EQ(Length(1200, kFieldUnitCentimetre), "2,54 cm");
    EXPECT_EQ(Length(1200, kFieldUnitPoint), "72 pt");
    EXPECT_EQ(Length(1200, kFieldUnitPica), "6 pica");
    EXPECT_EQ(Length(1200, kFieldUnitMillimetre), "25,4 mm");
    // With no unit in the options the regional unit decides, so the same call would give inches
    // after the change below.
    EXPECT_EQ(Length(1200, 0), "2,54 cm");
    Regional('.', kMeasureUnitInch);
    EXPECT_EQ(Length(1800, 0), "1.5 in");
}

TEST_F(FieldNumbers, ScaledTextsParseBack) {
    const struct {
        const char* text;
        int32_t scale;
        int ok;
        int16_t value;
    } cases[] = {
        {"12,34", 100, 1, 1234}, {"-", 100, 1, 0},          {",5", 10, 1, 5},      {"3a", 10, 0, 0},
        {"", 10, 0, 0},          {"327,67", 100, 1, 32767}, {"327,68", 100, 0, 0}, {"99999999999999", 1, 0, 0},
        {"1,005", 100, 1, 101},
    };
    // The limit applies after scaling: 327,67 times 100 is 32767, the largest 16-bit value, and
    // 327,68 is refused. 1,005 gives 100,5 and rounds up to 101. A lone minus sign counts as 0,
    // but an empty text is an error.
    for (const auto& c : cases) {
        int16_t value = 0;
        EXPECT_EQ(ParseScaledNumber(c.text, c.scale, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(FieldNumbers, TypedLengthsAreReadInTheTypedUnitOrTheFieldsUnit) {
    const struct {
        const char* text;
        uint16_t options;
        int unit;
        int16_t value;
    } cases[] = {
        {"2,54 cm", kFieldUnitInch, kFieldUnitCentimetre, 1200},
        {"72pt", kFieldUnitCentimetre, kFieldUnitPoint, 1200},
        {"72 PT", 0, kFieldUnitPoint, 1200},  // names are found in any case
        {"1", 0, kFieldUnitCentimetre, 472},  // metric default, truncated
        {"1,5 in", kFieldUnitPoint, kFieldUnitInch, 1800},
        {"6 pica", 0, kFieldUnitPica, 1200},
        {"25,4mm", 0, kFieldUnitMillimetre, 1200},
        {"-0,5", kFieldUnitInch, kFieldUnitInch, -600},
        {"1,5x", kFieldUnitInch, 0, 0},
        {"1234567", kFieldUnitPoint, 0, 0},  // seven digits at 1200 units
        {"123456", kFieldUnitPoint, 0, 0},   // beyond 32767 after scaling
        {"cm", 0, 0, 0},
    };
    // A typed unit wins over the field's own, and the regional unit comes last. 1 cm is 472,44
    // units and gives 472. A text with an unknown unit or without a number is refused, and its
    // value is then not compared.
    for (const auto& c : cases) {
        int16_t value = 0;
        EXPECT_EQ(Parse(c.text, c.options, &value), c.unit) << c.text;
        if (c.unit) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    Regional('.', kMeasureUnitInch);
    int16_t value = 0;
    EXPECT_EQ(Parse("1.25", 0, &value), kFieldUnitInch);
    // 1.25 inches times 1200 gives 1500, now with a point as separator and the inch as regional
    // unit.
    EXPECT_EQ(value, 1500);
}

// German shows the inch as a noun, "Zoll", and reads it back in any case.
TEST_F(FieldNumbers, GermanLengthsNameTheInchZollAndReadItInAnyCase) {
    // The names loaded from the earlier file have to go before the other one is opened, or "in"
    // would still be shown instead of "Zoll".
    GetUnitNames(nullptr);
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 0, "335", kTextVersion), 1);
    EXPECT_EQ(Length(1800, kFieldUnitInch), "1,5 Zoll");
    for (const char* typed : {"1,5 Zoll", "1,5zoll", "1,5 ZOLL"}) {
        int16_t value = 0;
        EXPECT_EQ(Parse(typed, kFieldUnitCentimetre, &value), kFieldUnitInch) << typed;
        EXPECT_EQ(value, 1800) << typed;
    }
    // Leaves no German names or cached texts behind for the next test.
    GetUnitNames(nullptr);
    FlushResourceCaches();
}

TEST_F(FieldNumbers, UnitNamesLoadOnceAndAreReleased) {
    int32_t count = 0;
    char** names = GetUnitNames(&count);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(count, 5);
    EXPECT_STREQ(names[1], "cm");
    // The same pointer shows that the second call used the cached array instead of loading
    // another.
    EXPECT_EQ(GetUnitNames(&count), names);
    // This call releases the array, so names must not be used after it.
    EXPECT_EQ(GetUnitNames(nullptr), nullptr);
    EXPECT_EQ(PowerOfTen(3), 1000);
}

}  // namespace

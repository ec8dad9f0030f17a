// Field codes read from files: a kind's fixed part, offsets and capacities
// must lie within the code and texts end within their areas, or the code is
// kept as a kind nothing evaluates.
#include "fields/kinds/field_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/inline_codes.h"
#include "fields/kinds/field_kinds.h"
#include "tests/support/inline_code_text.h"

namespace {

// Puts the low byte first, the order in which the codes hold their words: 300, or 0x012C, becomes
// 2C 01.
std::string U16(uint16_t value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

// Lays out a fixed part of 10 bytes, the picture from byte 10 and 61 bytes of filler. A picture of
// 10 makes 81 bytes: its end belongs at byte 20 and the result starts at 21, which leaves 60
// bytes, so a capacity of 40 fits and one of 62 does not.
std::string DateData(uint16_t offset, uint16_t capacity, int picture) {
    return U16(offset) + U16(capacity) + std::string(6, '\0') + std::string(picture, 'd') + std::string(61, 'x');
}

// The sizes lie close to the limits. A database value at 11 with capacity 20 would end at 31 in a
// code of 30 bytes, while 11 + 24 fills its 35 bytes exactly.
TEST(FieldData, KindsWithDamagedLayoutsAreSetAside) {
    const struct {
        const char* name;
        uint8_t kind;
        std::string data;
        int kept;
    } cases[] = {
        {"page number whole", 1, std::string(24, 'x'), 1},
        {"page number short", 1, std::string(23, 'x'), 0},
        {"text kind short", 6, std::string(257, 'x'), 0},
        {"text kind whole", 19, std::string(258, 'x'), 1},
        {"formula short", 8, std::string(493, 'x'), 0},
        {"numbering short", 4, std::string(63, 'x'), 0},
        {"date as inserted", 2, DateData(10 + 11, 40, 10), 1},
        {"date result offset inside the fixed part", 2, DateData(10, 40, 10), 0},
        {"date capacity past the code", 2, DateData(10 + 11, 62, 10), 0},
        {"database value past the code", 0, U16(11) + U16(20) + std::string(7 + 19, 'x'), 0},
        {"database value offset before the value", 0, U16(4) + U16(10) + std::string(7 + 10, 'x'), 0},
        {"database as inserted", 0, U16(11) + U16(24) + std::string(7 + 24, 'x'), 1},
        {"bookmark without index", 11, std::string(1, 'x'), 0},
        {"unknown kind", 17, std::string(3, 'x'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string code = FieldCodeText(c.kind, c.data);
        EXPECT_EQ(CheckFieldData(code.data()), c.kept);
        // A refused code is altered in place, its kind becoming kFieldKindUnused, so the check
        // needs a writable buffer.
        EXPECT_EQ(FieldKind(code.data()), c.kept ? c.kind : kFieldKindUnused);
    }
}

// The filler holds no zero byte, so each length measured below comes from a terminator the check
// wrote itself.
TEST(FieldData, TextsEndWithinTheirAreas) {
    std::string code = FieldCodeText(kFieldKindFormula, std::string(494, 'x'));
    ASSERT_EQ(CheckFieldData(code.data()), 1);
    const char* data = code.data() + 4;
    EXPECT_EQ(strnlen(data + kFormulaFieldText, 300), 255u);
    EXPECT_EQ(strnlen(data + kFormulaFieldEvaluation, 200), 101u);
    EXPECT_EQ(strnlen(data + kFormulaFieldDisplay, 200), 101u);
    // Decimals beyond 15 that are not the free format become it.
    EXPECT_EQ(static_cast<uint8_t>(data[kFormulaFieldDecimals]), kFreeFormatDecimals);

    std::string date = FieldCodeText(kFieldKindDateTime, DateData(10 + 11, 40, 10));
    date[4 + kDateFieldType] = 'x';
    ASSERT_EQ(CheckFieldData(date.data()), 1);
    const char* dateData = date.data() + 4;
    EXPECT_EQ(std::string(dateData + 10), "dddddddddd");
    // The capacity of 40 counts the terminator, which leaves 39 characters.
    EXPECT_EQ(strnlen(dateData + 21, 60), 39u);
    // 'x' as the type is no date type.
    EXPECT_EQ(dateData[kDateFieldType], 0);
}

}  // namespace

// The engine: operators, texts, errors with their spans, assignments and the
// built-in functions, in a locale with '.' for decimals and ',' for thousands
// unless a case says otherwise.
#include "fields/calculation/engine/evaluate_expression.h"

#include <gtest/gtest.h>

#include <string>

#include "document/model/document.h"
#include "fields/calculation/engine/calc_value.h"
#include "fields/calculation/references/calc_variables.h"
#include "tests/fields/calculation/calc_locale.h"
#include "tests/support/test_document.h"

namespace {

// Formulas are passed to EvaluateExpression as text, and the error number and result text are
// compared with tables of cases. The local Evaluate wraps the call for most tests; the span test
// calls the engine itself, since the wrapper drops the span. Variables are kept on the fixture's
// document between calls, so within a test an earlier assignment affects later formulas. TearDown
// clears them while the document is still there.
struct Outcome {
    int error;
    std::string text;
};

// The key places the formula in the document, which decides the variables it can see. The formula
// is copied because the engine takes a writable buffer, and the result starts zeroed so that a
// call which writes nothing compares as an empty text.
Outcome Evaluate(Document* document, const std::string& formula, const PositionKey* key = nullptr, int decimals = 240) {
    std::string text = formula;
    char result[102] = {};
    int32_t span[2] = {};
    CalcContext context{document, nullptr, nullptr, key, 0, 0};
    const int error = EvaluateExpression(&context, text.data(), result, sizeof result, span, decimals, 0);
    return {error, result};
}

class Engine : public ::testing::Test {
protected:
    void TearDown() override { ClearCalcVariables(d_.get()); }
    CalcLocale locale_{'.', ','};
    TestDocument d_;
};

TEST_F(Engine, OperatorsTextsAndErrors) {
    const std::string hundred(100, 'a');
    // Equal ranks group from the left: 2-3-4 is (2-3)-4 = -5, and 1<2=1 compares the 1 from 1<2
    // with 1. Mixing a number and a text in + or < gives error 9, while an operator that texts do
    // not have, such as - or *, gives 7.
    const struct {
        const char* formula;
        int error;
        const char* text;
    } cases[] = {
        {"1+2*3", 0, "7"},
        {"(1+2)*3", 0, "9"},
        {"2-3-4", 0, "-5"},
        {"1<2=1", 0, "1"},
        {"7%4", 0, "3"},
        {"!0", 0, "1"},
        {"-(2)", 0, "-2"},
        {"1 | 0", 0, "1"},
        {"1 & 0", 0, "0"},
        {"3 <> 4", 0, "1"},
        {"3 != 3", 0, "0"},
        {"2 >= 2", 0, "1"},
        {"\"ab\"+\"cd\"", 0, "abcd"},
        {"\"a\"<\"b\"", 0, "1"},
        {"\"x\"", 0, "x"},
        {"\"open", 0, "open"},
        {"1,234,567", 0, "1234567"},
        {"1+\"a\"", 9, ""},
        {"\"a\"-\"b\"", 7, ""},
        {"\"a\"*2", 7, ""},
        {"5/0", 8, ""},
        {"5%0", 8, ""},
        {"--1", 2, ""},
        {"(1", 1, ""},
        {"1 2", 4, ""},
        // A comparison at the very end is unfinished, not the end of the formula.
        {"5>", 2, ""},
        {"5<", 2, ""},
        {"5=", 2, ""},
        {"1234567890123456789", 4, ""},
        {"a:b", 2, ""},
        {"@", 2, ""},
        {"nothing", 3, ""},
        {"nothing(1)", 6, ""},
        {"ABS 1", 4, ""},
        {"ABS(1", 4, ""},
        {"1<\"a\"", 9, ""},
    };
    // Each case runs on the same document, and the formula is added to the message so that a
    // failure names its row.
    for (const auto& c : cases) {
        const Outcome o = Evaluate(d_.get(), c.formula);
        EXPECT_EQ(o.error, c.error) << c.formula;
        EXPECT_EQ(o.text, c.text) << c.formula;
    }
    EXPECT_EQ(Evaluate(d_.get(), "\"" + hundred + "\"").text, hundred);
    // A text may hold 100 characters; the one with 101 is refused with error 13 instead of being
    // cut.
    EXPECT_EQ(Evaluate(d_.get(), "\"" + hundred + "a\"").error, 13);
}

TEST_F(Engine, AnErrorReportsTheSpanFromTheTokenBeforeIt) {
    std::string text = "1 + 2 / 0";
    char result[102];
    int32_t span[2] = {};
    CalcContext context{d_.get(), nullptr, nullptr, nullptr, 0, 0};
    ASSERT_EQ(EvaluateExpression(&context, text.data(), result, sizeof result, span, 240, 0), 8);
    // Offsets count from 0 and include the spaces: the / is at 6 and the 0 at 8, so the end, being
    // exclusive, is 9.
    EXPECT_EQ(span[0], 6);  // the /
    EXPECT_EQ(span[1], 9);  // after the 0
}

TEST_F(Engine, NestingIsBounded) {
    // Nesting that is too deep comes back as error 1, the number an unclosed parenthesis gives,
    // although these parentheses match. Twenty levels still have to work.
    EXPECT_EQ(Evaluate(d_.get(), std::string(1000, '(') + "1" + std::string(1000, ')')).error, 1);
    EXPECT_EQ(Evaluate(d_.get(), std::string(20, '(') + "1" + std::string(20, ')')).text, "1");
}

TEST_F(Engine, VariablesAreSeenByLaterFormulasOnly) {
    // The keys differ only in their middle number, which puts them in the order 2, 5, 9. The
    // assignment sits at 5.
    const PositionKey first{1, 5, 0}, earlier{1, 2, 0}, later{1, 9, 0};
    EXPECT_EQ(Evaluate(d_.get(), "x=3", &first).text, "3");
    EXPECT_EQ(Evaluate(d_.get(), "x*2", &later).text, "6");
    // Seen from before the assignment, x is simply an unknown name, hence error 3.
    EXPECT_EQ(Evaluate(d_.get(), "x*2", &earlier).error, 3);
    // Not the first token: a comparison.
    EXPECT_EQ(Evaluate(d_.get(), "1+x=4", &later).text, "1");
    // Names longer than fifteen characters are kept whole and found again.
    EXPECT_EQ(Evaluate(d_.get(), "averylongvariablename=\"t\"", &first).text, "t");
    // The name is found whatever the case of its letters.
    EXPECT_EQ(Evaluate(d_.get(), "AVeryLongVariableName+\"u\"", &later).text, "tu");
    // Only the last letter differs, so a lookup that compared just the first fifteen characters
    // would wrongly find the variable.
    EXPECT_EQ(Evaluate(d_.get(), "averylongvariablenamf", &later).error, 3);
    // A second assignment replaces the value; the list does not grow.
    EXPECT_EQ(Evaluate(d_.get(), "x=4", &first).text, "4");
    int count = 0;
    // The two entries are x and the long name, although x was assigned twice.
    for (const CalcVariable* v = d_->calcVariables; v; v = v->next) ++count;
    EXPECT_EQ(count, 2);
    // Without a document there is nowhere to keep a variable.
    EXPECT_EQ(Evaluate(nullptr, "y=1").error, 10);
}

TEST_F(Engine, BuiltInFunctions) {
    // Positions count from 1, so AT finds "o w" in "hello world" at 5 and gives 0 when there is no
    // match. INT cuts towards zero, turning -3.7 into -3. Of the two-digit years, 02 is read as
    // 2002 and 45 as 1945. IF(1;5;"x")+1 fails with 9 even though 5 is the chosen branch. Eight
    // days after 24.12.2002 is 01.01.2003, which takes the date arithmetic across the end of a
    // year.
    const struct {
        const char* formula;
        int error;
        const char* text;
    } cases[] = {
        {"ABS(-2.5)", 0, "2.5"},
        {"ABS(\"x\")", 11, ""},
        {"LEN(\"\")", 0, "0"},
        {"ASC(\"\")", 0, "0"},
        {"ASC(\"A\")", 0, "65"},
        {"CHR(66)", 0, "B"},
        {"LEFT(\"abcdef\";3)", 0, "abc"},
        {"RIGHT(\"abcdef\";2)", 0, "ef"},
        {"RIGHT(\"ab\";5)", 0, "ab"},
        {"SUBSTR(\"abcdef\";2;3)", 0, "bcd"},
        {"SUBSTR(\"abc\";0;2)", 0, "ab"},
        {"SUBSTR(\"abc\";5;2)", 0, ""},
        {"TRUNC(3.789;1)", 0, "3.7"},
        {"INT(-3.7)", 0, "-3"},
        {"DAY(\"24.12.2002\")", 0, "24"},
        {"YEAR(\"24.12.02\")", 0, "2002"},
        {"YEAR(\"24.12.45\")", 0, "1945"},
        {"MONTH(\"24.12.45\")", 0, "12"},
        {"DAY(\"1.1.02\")", 9, ""},
        {"MONTH(5)", 9, ""},
        {"POW(2;10)", 0, "1024"},
        {"POW(0;-1)", 8, ""},
        {"POW(-8;0.5)", 14, ""},
        {"SQRT(-1)", 14, ""},
        {"SQRT(16)", 0, "4"},
        {"IF(0;\"a\";\"b\")", 0, "b"},
        {"IF(1;5;\"\")+1", 0, "6"},
        {"IF(1;5;\"x\")+1", 9, ""},
        {"IF(1)", 11, ""},
        {"ROUND(2.345;2)", 0, "2.35"},
        {"STR(\"1.500\")", 0, "1.5"},
        {"STRING(\"ab\";3)", 0, "ababab"},
        {"UPPER(\"abc\")", 0, "ABC"},
        {"LOWER(\"ABC\")", 0, "abc"},
        {"TRIM(\"  a b  \")", 0, "a b"},
        {"LTRIM(\"  a \")", 0, "a "},
        {"RTRIM(\"  a \")", 0, "  a"},
        {"VAL(\"total 12 apples\")", 0, "12"},
        {"AT(\"hello world\";\"o w\")", 0, "5"},
        {"AT(\"abc\";\"x\")", 0, "0"},
        {"LEN(\"a\";\"b\")", 11, ""},
        {"NTOD(DTON(\"24.12.2002\")+8)", 0, "01.01.2003"},
        {"USER()", 0, ""},
        // An argument holding any byte stays one argument.
        {"LEN(\"a\xEF"
         "b\")",
         0, "3"},
    };
    for (const auto& c : cases) {
        const Outcome o = Evaluate(d_.get(), c.formula);
        EXPECT_EQ(o.error, c.error) << c.formula;
        EXPECT_EQ(o.text, c.text) << c.formula;
    }
    // The date changes from day to day, so only its length is checked: two digits, two digits and
    // four, with two points, make 10.
    EXPECT_EQ(Evaluate(d_.get(), "LEN(TODAY())").text, "10");
}

TEST_F(Engine, DecimalCommaLocale) {
    // This replaces the fixture's characters for the one test. It saved the fixture's settings and
    // puts them back when the test body ends, before the fixture restores the original ones.
    CalcLocale comma(',', '.');
    EXPECT_EQ(Evaluate(d_.get(), "ABS(-2,5)").text, "2,5");
    EXPECT_EQ(Evaluate(d_.get(), "TRUNC(3,789;1)").text, "3,7");
    // With the point as thousands character this reads as 1234567, and the result is written
    // without grouping.
    EXPECT_EQ(Evaluate(d_.get(), "1.234.567+1").text, "1234568");
    EXPECT_EQ(Evaluate(d_.get(), "1/4", nullptr, 2).text, "0,25");
}

}  // namespace

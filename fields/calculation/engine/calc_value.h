// The values, tokens and errors of the calculation engine.
#pragma once
#include <cstdint>

constexpr int kCalcTextLimit = 100;  // characters of a text value

enum CalcType : int32_t { kCalcNone = 0, kCalcNumber = 1, kCalcText = 3 };

struct CalcValue {
    int32_t type;
    double number;
    char text[kCalcTextLimit + 1];
};

// Numbered errors, each with its message text.
enum CalcError : int {
    kCalcNoError = 0,
    kCalcUnclosedParenthesis = 1,
    kCalcNoOperand = 2,
    kCalcUnknownName = 3,
    kCalcSyntax = 4,
    kCalcUnknownFunction = 6,
    kCalcNotANumber = 7,
    kCalcDivisionByZero = 8,
    kCalcMixedTypes = 9,
    kCalcNoVariableStore = 10,
    kCalcBadArguments = 11,
    kCalcBadCell = 12,
    kCalcTextTooLong = 13,
    kCalcOutOfDomain = 14,
    kCalcBadFramePart = 15,
    kCalcNoSuchObject = 16,
};

enum CalcToken : int {
    kTokenEnd = 0,
    kTokenStray = 1,
    kTokenNumber = 2,
    kTokenText = 3,
    kTokenDatabaseField = 4,
    kTokenOpen = 5,
    kTokenClose = 6,
    kTokenSemicolon = 7,
    kTokenAssign = 8,
    kTokenTimes = 9,
    kTokenDivide = 10,
    kTokenPlus = 11,
    kTokenMinus = 12,
    kTokenRemainder = 13,
    kTokenNot = 14,
    kTokenAnd = 15,
    kTokenOr = 16,
    kTokenLess = 17,
    kTokenLessEqual = 18,
    kTokenGreater = 19,
    kTokenGreaterEqual = 20,
    kTokenEqual = 21,
    kTokenUnequal = 22,
    kTokenName = 23,
    kTokenTextReference = 24,
    kTokenNumberReference = 25,
    kTokenColonName = 26,
    kTokenObjectName = 27,
    kTokenFunction = 28,
};

// Orders places of the document: flow number, paragraph ordinal, line.
struct PositionKey {
    uint16_t flow;
    uint16_t ordinal;
    uint16_t line;
};

// The difference of the first unequal pair, 0 when the keys are equal.
int ComparePositionKeys(const PositionKey* a, const PositionKey* b);

inline void SetCalcNumber(CalcValue* value, double number) {
    value->type = kCalcNumber;
    value->number = number;
}
void SetCalcText(CalcValue* value, const char* text);

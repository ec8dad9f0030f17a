/*
 * Evaluates a formula while parsing it, without building a tree: each level computes straight into
 * the value it was handed. The token, the nesting depth, the table for SUM and the error live in
 * the one state behind TheCalcState, so a first token must have been scanned before
 * ParseComparison is entered. Products (with &) bind tighter than sums (with |), and these tighter
 * than comparisons; parentheses, arguments and the right side of an assignment start again at
 * ParseComparison. An error ends the loops, and CalcFailed must be tested before a value is used.
 */
#include "fields/calculation/engine/calc_grammar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fields/calculation/engine/calc_references.h"
#include "fields/calculation/engine/calc_scanner.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/functions/builtin_functions.h"
#include "fields/calculation/numbers/number_texts.h"
#include "fields/calculation/references/calc_variables.h"

namespace {

// Deeper nesting than this is refused, so that no formula exhausts the stack.
constexpr int kMostNesting = 64;
// The arguments of one call, as the joined text of the old files held them.
constexpr size_t kArgumentBudget = 200;

bool IsNumber(const CalcValue& v) { return v.type == kCalcNumber; }
bool IsText(const CalcValue& v) { return v.type == kCalcText; }
bool IsEmpty(const CalcValue& v) { return v.type == kCalcNone || (IsText(v) && v.text[0] == 0); }

// Texts and empty values count as texts for the operators that take both.
bool AsTexts(const CalcValue& a, const CalcValue& b) { return !IsNumber(a) && !IsNumber(b); }
bool AsNumbers(const CalcValue& a, const CalcValue& b) { return IsNumber(a) && IsNumber(b); }

// The operands are first reduced to an order below, at or above 0, which the operator then tests:
// 3 < 5 gives -1 and so the result 1. Texts compare byte by byte, letter case included, with an
// empty value as "". A number against a text is an error.
void Compare(CalcValue* a, const CalcValue& b, int op) {
    int order;
    if (AsNumbers(*a, b)) {
        order = a->number < b.number ? -1 : a->number > b.number ? 1 : 0;
    } else if (AsTexts(*a, b)) {
        const char* left = IsText(*a) ? a->text : "";
        const char* right = IsText(b) ? b.text : "";
        order = std::strcmp(left, right);
    } else {
        SetCalcError(kCalcMixedTypes);
        return;
    }
    bool result = false;
    switch (op) {
        // A single = that gets here was not taken by ParseName as an assignment, so it means
        // equality.
        case kTokenAssign:
        case kTokenEqual:
            result = order == 0;
            break;
        case kTokenUnequal:
            result = order != 0;
            break;
        case kTokenLess:
            result = order < 0;
            break;
        case kTokenLessEqual:
            result = order <= 0;
            break;
        case kTokenGreater:
            result = order > 0;
            break;
        default:
            result = order >= 0;
            break;
    }
    SetCalcNumber(a, result ? 1 : 0);
}

bool IsComparison(int token) {
    // Relies on the ordering comparisons lying together in the token numbering, from kTokenLess to
    // kTokenGreaterEqual.
    return token == kTokenAssign || token == kTokenEqual || token == kTokenUnequal ||
           (token >= kTokenLess && token <= kTokenGreaterEqual);
}

void Combine(CalcValue* a, const CalcValue& b, int op) {
    const bool numbers = AsNumbers(*a, b);
    if (op == kTokenPlus && AsTexts(*a, b)) {
        char joined[2 * kCalcTextLimit + 2];
        std::strcpy(joined, IsText(*a) ? a->text : "");
        std::strcat(joined, IsText(b) ? b.text : "");
        SetCalcText(a, joined);
        return;
    }
    if (op == kTokenOr || op == kTokenAnd) {
        if (numbers) {
            const bool left = a->number != 0, right = b.number != 0;
            SetCalcNumber(a, (op == kTokenOr ? left || right : left && right) ? 1 : 0);
        } else if (AsTexts(*a, b)) {
            // A text counts as true when it has at least one character: "" | "a" gives 1 and "" &
            // "a" gives 0.
            const bool left = !IsEmpty(*a), right = !IsEmpty(b);
            SetCalcNumber(a, (op == kTokenOr ? left || right : left && right) ? 1 : 0);
        } else {
            SetCalcError(kCalcMixedTypes);
        }
        return;
    }
    if (!numbers) {
        // Two texts under + have already returned, so + arrives here only with a number on one
        // side: "a" + 1 reports mixed types, while "a" * 1 reports not a number.
        SetCalcError(op == kTokenPlus && !AsTexts(*a, b) && (IsNumber(*a) || IsNumber(b)) ? kCalcMixedTypes
                                                                                          : kCalcNotANumber);
        return;
    }
    switch (op) {
        case kTokenPlus:
            a->number += b.number;
            break;
        case kTokenMinus:
            a->number -= b.number;
            break;
        case kTokenTimes:
            a->number *= b.number;
            break;
        case kTokenDivide:
        case kTokenRemainder:
            if (b.number == 0) {
                SetCalcError(kCalcDivisionByZero);
                return;
            }
            // fmod gives the remainder the sign of the left operand: -7 % 3 is -1.
            a->number = op == kTokenDivide ? a->number / b.number : std::fmod(a->number, b.number);
            break;
        default:
            break;
    }
}

// A level that reads operands through `next` while the token is one of its operators.
template <typename IsOperator>
void ParseLevel(CalcValue* value, void (*next)(CalcValue*), IsOperator isOperator, bool compare) {
    next(value);
    // The loop makes operators of one level group from the left: 10 - 4 - 3 is 3, and 3 > 2 > 1
    // compares the 1 from the first test with 1 and gives 0. The operator is saved before
    // ScanToken replaces it.
    while (!CalcFailed() && isOperator(TheCalcState()->token)) {
        const int op = TheCalcState()->token;
        ScanToken();
        CalcValue right{};
        next(&right);
        if (CalcFailed()) return;
        if (compare)
            Compare(value, right, op);
        else
            Combine(value, right, op);
    }
}

// Appends one argument; false when the budget of the call is spent.
bool AddArgument(CalcArguments* arguments, size_t* used, const char* text) {
    const size_t length = strnlen(text, kCalcTextLimit);
    // Each argument after the first also costs one character for a separator. With 150 used, a
    // further argument of 49 characters fits (150 + 49 + 1 = 200) and one of 50 does not.
    if (arguments->count == kMostCalcArguments || *used + length + (arguments->count ? 1 : 0) > kArgumentBudget)
        return false;
    std::memcpy(arguments->texts[arguments->count], text, length);
    arguments->texts[arguments->count][length] = 0;
    *used += length + (arguments->count ? 1 : 0);
    ++arguments->count;
    return true;
}

// SUM takes cell references unread: a $ or # reference gives its name, an
// object name with a part makes that object the table and gives the part.
bool SumReference(CalcArguments* arguments, size_t* used) {
    CalcState* s = TheCalcState();
    if (s->token == kTokenTextReference || s->token == kTokenNumberReference) {
        const bool added = AddArgument(arguments, used, s->tokenText);
        ScanToken();
        return added;
    }
    const char* point = std::strchr(s->tokenText, '.');
    if (!point) return AddArgument(arguments, used, "");
    // The first object found in a SUM sets the table; later ones add their part but leave that
    // table in place. COSTS.$B2 looks up COSTS and passes on B2.
    if (!s->tableContext) s->tableContext = FindObjectNamed(s->tokenText, static_cast<size_t>(point - s->tokenText));
    while (*point == '.' || *point == '#' || *point == '$') ++point;
    const bool added = AddArgument(arguments, used, point);
    ScanToken();
    return added;
}

void ParseCall(CalcValue* value) {
    CalcState* s = TheCalcState();
    char name[kCalcTextLimit + 1];
    std::strcpy(name, s->tokenText);
    const bool sum = std::strcmp(name, "SUM") == 0;
    ScanToken();
    if (s->token != kTokenOpen) {
        SetCalcError(kCalcSyntax);
        return;
    }
    ScanToken();
    CalcArguments arguments{};
    size_t used = 0;
    // A table chosen by an earlier SUM must not carry over. It is cleared again only after the
    // call below, because the cell names are still bare texts until the function runs.
    if (sum) s->tableContext = nullptr;
    while (s->token != kTokenClose && !CalcFailed()) {
        if (sum &&
            (s->token == kTokenTextReference || s->token == kTokenNumberReference || s->token == kTokenObjectName)) {
            if (!SumReference(&arguments, &used)) break;
        } else {
            CalcValue argument{};
            ParseComparison(&argument);
            if (CalcFailed()) return;
            // Arguments travel as texts: a number with all its digits, an empty value as "".
            char text[kCalcNumberTextSize > kCalcTextLimit + 1 ? kCalcNumberTextSize : kCalcTextLimit + 1] = {};
            if (IsNumber(argument))
                FormatCalcNumber(text, argument.number);
            else if (IsText(argument))
                std::strcpy(text, argument.text);
            if (!AddArgument(&arguments, &used, text)) break;
        }
        if (s->token != kTokenSemicolon) break;
        // A closing parenthesis right after the semicolon ends the loop, so a trailing semicolon
        // adds no argument.
        ScanToken();
    }
    if (CalcFailed()) return;
    if (s->token != kTokenClose) {
        SetCalcError(kCalcSyntax);
        return;
    }
    ScanToken();
    CallBuiltinFunction(value, name, &arguments);
    if (sum) s->tableContext = nullptr;
}

void ParseName(CalcValue* value) {
    CalcState* s = TheCalcState();
    char name[kCalcTextLimit + 1];
    std::strcpy(name, s->tokenText);
    // Saved first, because ScanToken clears the flag. A name scanned with it set can be assigned
    // to, so x = 5 stores 5 there; in 1 + x = 5 the flag is gone and the = is left to Compare.
    const bool first = s->assignAllowed;
    ScanToken();
    if (first && s->token == kTokenAssign) {
        ScanToken();
        ParseComparison(value);
        if (!CalcFailed() && !AssignVariable(value, name)) SetCalcError(kCalcNoVariableStore);
        return;
    }
    // Known functions have a token of their own, so a name before a parenthesis that is no
    // variable either is reported as an unknown function.
    if (!LookupVariable(value, name)) SetCalcError(s->token == kTokenOpen ? kCalcUnknownFunction : kCalcUnknownName);
}

void ParseOperand(CalcValue* value) {
    CalcState* s = TheCalcState();
    switch (s->token) {
        case kTokenNumber: {
            char text[kCalcTokenTextSize];
            std::strcpy(text, s->tokenText);
            SetCalcNumber(value, ParseLocalNumber(text));
            ScanToken();
            return;
        }
        case kTokenText:
            SetCalcText(value, s->tokenText);
            ScanToken();
            return;
        case kTokenDatabaseField:
            MergeFieldValue(value, static_cast<int>(std::strtol(s->tokenText, nullptr, 10)));
            ScanToken();
            return;
        case kTokenOpen:
            ScanToken();
            ParseComparison(value);
            if (CalcFailed()) return;
            if (s->token != kTokenClose) {
                SetCalcError(kCalcUnclosedParenthesis);
                return;
            }
            ScanToken();
            return;
        case kTokenName:
            ParseName(value);
            return;
        case kTokenTextReference:
        case kTokenNumberReference: {
            const bool keepText = s->token == kTokenTextReference;
            if (!CellReferenceValue(value, s->tokenText, keepText)) {
                SetCalcError(kCalcBadCell);
                return;
            }
            // Even for a # reference the cell can come back as a text, when it holds more than a
            // number's characters; it is turned into a number here.
            if (!keepText && IsText(*value)) SetCalcNumber(value, NumberFromText(value->text));
            ScanToken();
            return;
        }
        case kTokenObjectName:
            ObjectReferenceValue(value, s->tokenText);
            if (!CalcFailed()) ScanToken();
            return;
        case kTokenFunction:
            ParseCall(value);
            return;
        default:
            SetCalcError(kCalcNoOperand);
            return;
    }
}

bool IsUnary(int token) { return token == kTokenPlus || token == kTokenMinus || token == kTokenNot; }

}  // namespace

void ParseComparison(CalcValue* value) {
    CalcState* s = TheCalcState();
    // Parentheses, arguments and assignments recurse through here, so this count bounds the stack:
    // 64 levels may be open at once, and a 65th is refused as an unclosed parenthesis. Both ways
    // out take the level off again.
    if (++s->depth > kMostNesting) {
        SetCalcError(kCalcUnclosedParenthesis);
        --s->depth;
        return;
    }
    ParseLevel(value, ParseSum, IsComparison, true);
    --s->depth;
}

void ParseSum(CalcValue* value) {
    ParseLevel(
        value, ParseProduct, [](int t) { return t == kTokenPlus || t == kTokenMinus || t == kTokenOr; }, false);
}

void ParseProduct(CalcValue* value) {
    ParseLevel(
        value, ParsePrimary,
        [](int t) { return t == kTokenTimes || t == kTokenDivide || t == kTokenRemainder || t == kTokenAnd; }, false);
}

void ParsePrimary(CalcValue* value) {
    CalcState* s = TheCalcState();
    const int unary = IsUnary(s->token) ? s->token : 0;
    if (unary) {
        ScanToken();
        // One sign per operand: 2 - -3 is 5, since the first minus belongs to the sum, but --3 is
        // refused.
        if (IsUnary(s->token)) {
            SetCalcError(kCalcNoOperand);
            return;
        }
    }
    ParseOperand(value);
    if (!unary || CalcFailed()) return;
    // A sign applies to its operand alone, before any product or sum, so !0 + 1 is 2. Even a plus
    // sign demands a number.
    if (!IsNumber(*value)) {
        SetCalcError(kCalcNotANumber);
        return;
    }
    if (unary == kTokenMinus) value->number = -value->number;
    if (unary == kTokenNot) value->number = value->number == 0 ? 1 : 0;
}

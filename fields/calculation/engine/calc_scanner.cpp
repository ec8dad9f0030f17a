/*
 * Cuts the formula into tokens, one per ScanToken call, each starting where the last one stopped.
 * The state holds the text, the position, the current token and the span for an error, so the
 * parser reads the outcome there and not from a return value. A bare name without a colon is
 * resolved here already, against objects, functions and merge fields, and stays a plain name when
 * none matches. Scanning also raises the letters of names to capitals in the state's formula text.
 */
#include "fields/calculation/engine/calc_scanner.h"

#include <cstdio>
#include <cstring>

#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/functions/function_names.h"
#include "fields/calculation/numbers/number_texts.h"

namespace {

constexpr int kMostNumberDigits = 18;
constexpr uint8_t kMultiply = 0xD7;
constexpr uint8_t kDivide = 0xF7;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Read as unsigned, so that letters from 0xC0 up keep positive codes for IsCalcLetter; 0 means the
// end of the text.
int Peek(const CalcState* s) { return static_cast<uint8_t>(s->text[s->position]); }

// `first`, then one more character decides: `second` when it is `next`.
int OneOrTwo(CalcState* s, int next, int second, int first) {
    if (Peek(s) == next) {
        ++s->position;
        return second;
    }
    return first;
}

void ScanOperator(CalcState* s, int c) {
    switch (c) {
        case '(':
            s->token = kTokenOpen;
            return;
        case ')':
            s->token = kTokenClose;
            return;
        case ';':
            s->token = kTokenSemicolon;
            return;
        case '*':
            s->token = kTokenTimes;
            return;
        case '+':
            s->token = kTokenPlus;
            return;
        case '-':
            s->token = kTokenMinus;
            return;
        case '/':
            s->token = kTokenDivide;
            return;
        case '%':
            s->token = kTokenRemainder;
            return;
        case '&':
            s->token = kTokenAnd;
            return;
        case '|':
            s->token = kTokenOr;
            return;
        case '!':
            // A ! with nothing after it becomes a stray token, unlike the comparisons below.
            s->token = Peek(s) ? OneOrTwo(s, '=', kTokenUnequal, kTokenNot) : kTokenStray;
            return;
        // A comparison with nothing after it is no formula: it stays a
        // comparison, so that the missing operand is reported.
        case '<':
            s->token = Peek(s) == '>' ? (++s->position, kTokenUnequal) : OneOrTwo(s, '=', kTokenLessEqual, kTokenLess);
            return;
        case '=':
            s->token = OneOrTwo(s, '=', kTokenEqual, kTokenAssign);
            return;
        case '>':
            s->token = OneOrTwo(s, '=', kTokenGreaterEqual, kTokenGreater);
            return;
        default:
            s->token = kTokenStray;
            return;
    }
}

void ScanTextLiteral(CalcState* s) {
    s->token = kTokenText;
    size_t length = 0;
    for (int c; (c = Peek(s)) != 0 && c != '"'; ++s->position) {
        // Storing stops after one character beyond the limit, but counting goes on, so the
        // position still reaches the closing quote and the excess length is noticed.
        if (length <= kCalcTextLimit) s->tokenText[length] = static_cast<char>(c);
        ++length;
    }
    // A literal that the text ends before its closing quote is accepted.
    if (Peek(s) == '"') ++s->position;
    s->tokenText[length <= kCalcTextLimit ? length : kCalcTextLimit + 1] = 0;
    if (length > kCalcTextLimit) SetCalcError(kCalcTextTooLong);
}

void ScanNumber(CalcState* s) {
    s->token = kTokenNumber;
    const char decimal = CalcDecimalChar();
    const char thousands = CalcThousandsChar();
    size_t length = 0;
    int digits = 0;
    for (int c; (c = Peek(s)) != 0 && length < kCalcTextLimit; ++s->position) {
        // Separators are skipped: with a comma for thousands and a point for decimals, 1,234.5 is
        // kept as 1234.5.
        if (thousands && c == thousands) continue;
        if (!IsDigit(c) && c != decimal) break;
        if (IsDigit(c)) ++digits;
        s->tokenText[length++] = static_cast<char>(c);
    }
    s->tokenText[length] = 0;
    // Digits on both sides of the decimal character count, leading zeros included, so 19 of them
    // are a syntax error.
    if (digits > kMostNumberDigits) SetCalcError(kCalcSyntax);
}

// An object whose name is the whole name, or begins it before a '.'.
bool NamesObject(const CalcState* s, const char* name) {
    const Document* d = s->document;
    if (!d) return false;
    const size_t length = std::strlen(name);
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        const size_t own = strnlen(o->name, kObjectNameSize);
        // A match must end the name or be followed by a point: an object TABLE1 is found in
        // TABLE1.B2 but not in TABLE12. Objects without a name are passed over.
        if (own == 0 || own > length || StrCmpNoCaseN(o->name, name, own) != 0) continue;
        if (own == length || name[own] == '.') return true;
    }
    return false;
}

// The number of a merge field name (same length, letter case aside), or -1.
int MergeFieldNumber(const CalcState* s, const char* name) {
    const Document* d = s->document;
    if (!d) return -1;
    for (int i = 0; i < d->fieldNames.count; ++i) {
        if (d->fieldNames.records[i] && StrCmpNoCase(d->fieldNames.records[i], name) == 0) return i;
    }
    return -1;
}

void ScanName(CalcState* s) {
    size_t length = 0;
    bool afterPoint = false;
    for (int c; (c = Peek(s)) != 0 && length < kCalcTextLimit; ++s->position) {
        // A $ or # is accepted only straight after a point, which keeps COSTS.$B2 in one token.
        const bool prefix = afterPoint && (c == '$' || c == '#');
        if (!IsCalcLetter(c) && !IsDigit(c) && c != '_' && c != '.' && c != ':' && !prefix) break;
        // A colon overrides the kind set for a $, # or ~ and makes the name skip the lookups
        // below.
        if (c == ':') s->token = kTokenColonName;
        afterPoint = c == '.';
        s->text[s->position] = static_cast<char>(CharToUpper(c));
        s->tokenText[length++] = s->text[s->position];
    }
    s->tokenText[length] = 0;
    // kTokenEnd here means that no kind is decided yet. Objects are tried first, so one named SUM
    // hides the function.
    if (s->token == kTokenEnd) {
        if (NamesObject(s, s->tokenText))
            s->token = kTokenObjectName;
        else if (FindFunctionName(s->tokenText) >= 0)
            s->token = kTokenFunction;
    }
    // A ~ name comes straight to the merge fields. A match replaces the name by its number from 0,
    // so the fourth field leaves "3" for the parser.
    if (s->token == kTokenEnd || s->token == kTokenDatabaseField) {
        const int field = MergeFieldNumber(s, s->tokenText);
        if (field >= 0) {
            s->token = kTokenDatabaseField;
            std::snprintf(s->tokenText, sizeof s->tokenText, "%u", static_cast<unsigned>(field));
        }
    }
    // A ~ name that is no field keeps its own text, which reads as field 0.
    if (s->token == kTokenEnd) s->token = kTokenName;
}

}  // namespace

int IsCalcLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != kMultiply && c != kDivide);
}

void ScanToken() {
    CalcState* s = TheCalcState();
    const int32_t previousStart = s->tokenStart;
    s->assignAllowed = 0;
    s->token = kTokenEnd;
    s->tokenText[0] = 0;
    while (Peek(s) && IsSpaceChar(Peek(s))) ++s->position;
    const int32_t start = s->position;
    const int c = Peek(s);
    if (c == 0) return;
    ++s->position;
    if (c == '$' || c == '#' || c == '~') {
        if (!IsCalcLetter(Peek(s))) return;
        s->token = c == '$' ? kTokenTextReference : c == '#' ? kTokenNumberReference : kTokenDatabaseField;
        ScanName(s);
    } else if (IsCalcLetter(c)) {
        // Steps back so that ScanName takes in the first letter too; after a $, # or ~ the
        // position is already past the prefix, which stays out of the name.
        --s->position;
        ScanName(s);
    } else if (c == '"') {
        ScanTextLiteral(s);
    } else if (IsDigit(c)) {
        --s->position;
        ScanNumber(s);
    } else {
        ScanOperator(s, c);
    }
    if (s->token != kTokenEnd && s->error == kCalcNoError) {
        // The span runs from the start of the previous token to the end of this one: in "1+)" the
        // parenthesis gives 1 to 3. The end of the text leaves it alone, so "1+" keeps 0 to 2, and
        // once an error is set it no longer moves.
        s->span[0] = previousStart;
        s->span[1] = s->position;
    }
    s->tokenStart = start;
}

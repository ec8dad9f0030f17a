// Wide-character case mapping and character classes of the device run-time.
// Built from our own tables so that results never depend on a host locale.
#include "wince/api/codepage.h"

namespace {

// Characters below this bound have table entries; above it only spaces and
// punctuation are classified and nothing changes case.
constexpr WCHAR kTableEnd = 0x0460;

struct CaseTables {
    WCHAR upper[kTableEnd];
    WCHAR lower[kTableEnd];
    bool letter[kTableEnd];

    void Pair(WCHAR up, WCHAR low) {
        upper[low] = up;
        lower[up] = low;
        letter[up] = letter[low] = true;
    }
    void Range(WCHAR up, WCHAR low, int count, int step) {
        for (int i = 0; i < count; ++i) Pair(static_cast<WCHAR>(up + i * step), static_cast<WCHAR>(low + i * step));
    }
    // Pairs of neighbours, capital first, over [first, last].
    void Alternating(WCHAR first, WCHAR last) {
        for (WCHAR c = first; c < last; c = static_cast<WCHAR>(c + 2)) Pair(c, static_cast<WCHAR>(c + 1));
    }

    CaseTables() {
        for (WCHAR c = 0; c < kTableEnd; ++c) {
            upper[c] = lower[c] = c;
            letter[c] = false;
        }
        Range('A', 'a', 26, 1);
        for (WCHAR c = 0xC0; c <= 0xDE; ++c) {
            if (c != 0xD7) Pair(c, static_cast<WCHAR>(c + 0x20));
        }
        Pair(0x0178, 0x00FF);
        Alternating(0x0100, 0x012F);
        Alternating(0x0132, 0x0137);
        Alternating(0x0139, 0x0148);
        Alternating(0x014A, 0x0177);
        Alternating(0x0179, 0x017E);
        Pair(0x0191, 0x0192);
        Pair(0x0386, 0x03AC);
        Range(0x0388, 0x03AD, 3, 1);
        Pair(0x038C, 0x03CC);
        Range(0x038E, 0x03CD, 2, 1);
        for (WCHAR c = 0x0391; c <= 0x03AB; ++c) {
            if (c != 0x03A2) Pair(c, static_cast<WCHAR>(c + 0x20));
        }
        Range(0x0400, 0x0450, 16, 1);
        Range(0x0410, 0x0430, 32, 1);
        // Letters whose mapping goes one way only.
        upper[0x0131] = 'I';     // dotless i
        lower[0x0130] = 'i';     // capital I with dot
        upper[0x017F] = 'S';     // long s
        upper[0x00B5] = 0x039C;  // micro sign
        upper[0x03C2] = 0x03A3;  // final sigma
        // Lower-case letters without a capital of their own.
        constexpr WCHAR kLoneLetters[] = {0x00B5, 0x00DF, 0x0130, 0x0131, 0x0138,
                                          0x0149, 0x017F, 0x0390, 0x03B0, 0x03C2};
        for (WCHAR c : kLoneLetters) letter[c] = true;
        letter[0x00AA] = letter[0x00BA] = true;
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

bool IsSpace(WCHAR c) {
    return (c >= 9 && c <= 13) || c == ' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x3000;
}

}  // namespace

WCHAR WideCharToUpper(WCHAR c) { return c < kTableEnd ? Tables().upper[c] : c; }

WCHAR WideCharToLower(WCHAR c) { return c < kTableEnd ? Tables().lower[c] : c; }

WORD WideCharType(WCHAR c) {
    WORD type = 0;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) type |= C1_CNTRL;
    if (IsSpace(c)) type |= C1_SPACE;
    if (c == 9 || c == ' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000) type |= C1_BLANK;
    if (c >= '0' && c <= '9') return type | C1_DIGIT | C1_XDIGIT;
    if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) type |= C1_XDIGIT;
    if (c < kTableEnd && Tables().letter[c]) {
        type |= C1_ALPHA;
        if (Tables().lower[c] != c)
            type |= C1_UPPER;
        else if (Tables().upper[c] != c || c == 0x00DF || c == 0x0138 || c == 0x0149 || c == 0x0390 || c == 0x03B0)
            type |= C1_LOWER;
        return type;
    }
    if ((type & (C1_CNTRL | C1_SPACE)) == 0 && !(c >= 0xD800 && c <= 0xDFFF)) type |= C1_PUNCT;
    return type;
}

int WideCharIsType(WCHAR c, WORD typeMask) { return (WideCharType(c) & typeMask) != 0 ? 1 : 0; }

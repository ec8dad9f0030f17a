/*
 * Implements the 8-bit string routines over the C library and two helpers of its own. Comparisons
 * run through CompareMapped, which takes the byte mapping (none, upper or lower) as a function;
 * the case mappings read a 256-entry table that Cases builds from the device's wide functions on
 * first use. The copying routines add the handling of null sources to the library calls but do not
 * check the target's room.
 */
#include "base/text/strings.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "wince/api/codepage.h"

namespace {

// The case of every byte, taken once from the device's wide mapping of the
// byte's 1252 character and mapped back into 1252.
struct ByteCases {
    unsigned char upper[256];
    unsigned char lower[256];
    bool isUpper[256];
    bool isLower[256];

    // Maps one wide character back to a byte. When the conversion fails or reports a substitute
    // character, the original byte is returned, so the case change leaves it as it was.
    static unsigned char Back(WCHAR wide, int byte) {
        char narrow = 0;
        BOOL missing = FALSE;
        if (WideCharToMultiByte(CP_ACP, 0, &wide, 1, &narrow, 1, nullptr, &missing) != 1 || missing) {
            return static_cast<unsigned char>(byte);
        }
        return static_cast<unsigned char>(narrow);
    }

    ByteCases() {
        for (int b = 0; b < 256; ++b) {
            const char narrow = static_cast<char>(b);
            WCHAR wide = 0;
            MultiByteToWideChar(CP_ACP, 0, &narrow, 1, &wide, 1);
            upper[b] = Back(WideCharToUpper(wide), b);
            lower[b] = Back(WideCharToLower(wide), b);
            isUpper[b] = WideCharIsType(wide, C1_UPPER) != 0;
            isLower[b] = WideCharIsType(wide, C1_LOWER) != 0;
        }
    }
};

const ByteCases& Cases() {
    static const ByteCases cases;
    return cases;
}

// Where char is signed, bytes from 128 up would be negative; this keeps them valid as table
// indexes and in unsigned order.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

int Same(unsigned char b) { return b; }
int Upper(unsigned char b) { return Cases().upper[b]; }
int Lower(unsigned char b) { return Cases().lower[b]; }

// Compares at most n bytes through map, stopping at the first difference or
// where both texts end; never reads past either terminator.
int CompareMapped(const char* a, const char* b, size_t n, int (*map)(unsigned char)) {
    for (size_t i = 0; i < n; ++i) {
        const int x = map(Byte(a[i]));
        const int y = map(Byte(b[i]));
        if (x != y) return x - y;
        // Both bytes are 0 here, so the texts are equal. If only one has ended the line before
        // returns: "ab" against "abc" gives 0 - 99 = -99.
        if (x == 0) return 0;
    }
    return 0;
}

// A count no text reaches, so the terminator ends the comparison.
constexpr size_t kWhole = static_cast<size_t>(-1);

}  // namespace

int StrLen(const char* text) { return static_cast<int>(std::strlen(text)); }

char* StrCopy(char* target, const char* source) {
    if (source == nullptr) {
        target[0] = 0;
        return target;
    }
    return std::strcpy(target, source);
}

char* StrCopyN(char* target, const char* source, size_t n) {
    if (target == nullptr) return target;
    size_t length = 0;
    while (source != nullptr && length < n && source[length] != 0) ++length;
    if (length > 0) std::memcpy(target, source, length);
    std::memset(target + length, 0, n - length);
    return target;
}

char* StrCat(char* target, const char* source) { return source == nullptr ? target : std::strcat(target, source); }

char* StrDup(const char* text) {
    if (text == nullptr) return nullptr;
    // Counts the terminator, so an empty text still gets a block of one byte.
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MemAlloc(static_cast<uint32_t>(size)));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

const char* StrFindChar(const char* text, int character) {
    return std::strchr(text, static_cast<unsigned char>(character));
}
char* StrFindChar(char* text, int character) { return std::strchr(text, static_cast<unsigned char>(character)); }

const char* StrFindLastChar(const char* text, int character) {
    return std::strrchr(text, static_cast<unsigned char>(character));
}
char* StrFindLastChar(char* text, int character) { return std::strrchr(text, static_cast<unsigned char>(character)); }

const char* StrFindString(const char* text, const char* part) { return std::strstr(text, part); }
char* StrFindString(char* text, const char* part) { return std::strstr(text, part); }

const char* StrFindNoCase(const char* text, const char* part) {
    const size_t partLength = std::strlen(part);
    const size_t textLength = std::strlen(text);
    // Adding on the left avoids subtracting unsigned lengths, which would wrap for a part longer
    // than the text. An empty part matches at once and gives text itself.
    for (size_t p = 0; p + partLength <= textLength; ++p) {
        if (StrCmpNoCaseN(text + p, part, partLength) == 0) return text + p;
    }
    return nullptr;
}
char* StrFindNoCase(char* text, const char* part) {
    return const_cast<char*>(StrFindNoCase(static_cast<const char*>(text), part));
}

int StrCmp(const char* a, const char* b) { return CompareMapped(a, b, kWhole, Same); }
int StrCmpN(const char* a, const char* b, size_t n) { return CompareMapped(a, b, n, Same); }
int StrCmpUnsigned(const char* a, const char* b) { return StrCmp(a, b); }
// StrCmpN would give 0 for an n of 0, so the two are not interchangeable there.
int StrCmpNUnsigned(const char* a, const char* b, size_t n) { return n == 0 ? 1 : StrCmpN(a, b, n); }
// The case mapping decides the order against '_' (95): "a" gives 65 - 95 = -30 here, but 97 - 95 =
// 2 in StrCmpLowerCase.
int StrCmpNoCase(const char* a, const char* b) { return CompareMapped(a, b, kWhole, Upper); }
int StrCmpNoCaseN(const char* a, const char* b, size_t n) { return CompareMapped(a, b, n, Upper); }
// Lower-casing in place gives what comparing lower-cased copies gives, and
// needs no memory, so it cannot fail.
int StrCmpLowerCase(const char* a, const char* b) { return CompareMapped(a, b, kWhole, Lower); }
int StrCmpLowerCaseN(const char* a, const char* b, size_t n) { return CompareMapped(a, b, n, Lower); }

// The mask lets a sign-extended char index the table: -28 becomes 228. The result is 0 to 255,
// never negative.
int CharToUpper(int byte) { return Cases().upper[byte & 0xFF]; }
int CharToLower(int byte) { return Cases().lower[byte & 0xFF]; }

void StrToUpper(char* text) {
    for (; *text != 0; ++text) {
        // Only bytes the device classes as lower case are changed; UpperCaseBuffer maps without
        // this test.
        if (Cases().isLower[Byte(*text)]) *text = static_cast<char>(CharToUpper(Byte(*text)));
    }
}

void StrToLower(char* text) {
    for (; *text != 0; ++text) {
        if (Cases().isUpper[Byte(*text)]) *text = static_cast<char>(CharToLower(Byte(*text)));
    }
}

char* UpperCaseString(char* text) {
    StrToUpper(text);
    return text;
}

char* LowerCaseString(char* text) {
    StrToLower(text);
    return text;
}

// An n of 0 or less changes nothing and is returned as it is.
int UpperCaseBuffer(char* buffer, int n) {
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<char>(CharToUpper(Byte(buffer[i])));
    return n;
}

int IsSpaceChar(int character) {
    // Higher bits are dropped, so 0x120 counts as a space; IsControlChar tests the whole value,
    // and 0x109 is none.
    const int low = character & 0xFF;
    return (low >= 9 && low <= 13) || low == ' ' ? 1 : 0;
}

int IsControlChar(int character) { return (character >= 0 && character < 32) || character == 127 ? 1 : 0; }

// Afterwards *a <= *b holds; equal values are left alone.
void OrderPair(int32_t* a, int32_t* b) {
    if (*b < *a) {
        const int32_t t = *a;
        *a = *b;
        *b = t;
    }
}

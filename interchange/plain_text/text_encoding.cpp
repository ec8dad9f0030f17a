/*
 * Decides which form a text file has and converts single characters between document bytes, 16-bit
 * values and UTF-8. The byte conversions share two lookup tables, which PrepareWideTable fills on
 * first use and TextByteOfWide extends as new characters turn up. The tables are plain globals
 * without a lock.
 */
#include "interchange/plain_text/text_encoding.h"

#include "base/text/strings.h"

namespace {

const uint8_t kMarkUtf16Le[] = {0xFF, 0xFE};
const uint8_t kMarkUtf16Be[] = {0xFE, 0xFF};
const uint8_t kMarkUtf8[] = {0xEF, 0xBB, 0xBF};

// Conversions go through the platform once per character value and are kept.
uint16_t wideOfByte[256];
bool wideTableReady = false;
uint8_t byteOfWide[65536];
bool byteOfWideKnown[65536];

void PrepareWideTable() {
    if (wideTableReady) return;
    for (int b = 0; b < 256; ++b) {
        char narrow = static_cast<char>(b);
        WCHAR wide = 0;
        // A byte the platform cannot convert keeps its own value.
        wideOfByte[b] = NarrowToWide(0, &narrow, 1, &wide, 1) == 1 ? wide : static_cast<uint16_t>(b);
    }
    for (int b = 0; b < 256; ++b) {
        // Filling the reverse table from the same values makes a byte come back as itself, unless
        // two bytes share a character; then the higher byte wins.
        byteOfWide[wideOfByte[b]] = static_cast<uint8_t>(b);
        byteOfWideKnown[wideOfByte[b]] = true;
    }
    wideTableReady = true;
}

}  // namespace

int RecogniseTextEncoding(const uint8_t* head, uint32_t count, bool dosFlag) {
    // Must come before the UTF-16 tests, because FF FE 00 00 also begins with the UTF-16
    // little-endian mark.
    if (count >= 4 && ((head[0] == 0 && head[1] == 0 && head[2] == 0xFE && head[3] == 0xFF) ||
                       (head[0] == 0xFF && head[1] == 0xFE && head[2] == 0 && head[3] == 0)))
        return -1;
    if (count >= 2 && head[0] == 0xFE && head[1] == 0xFF) return kTextUtf16Be;
    if (count >= 2 && head[0] == 0xFF && head[1] == 0xFE) return kTextUtf16Le;
    if (count >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return kTextUtf8;
    // Without a mark: 16-bit text of the Latin range has a zero in every
    // other byte and none in between; 8-bit text has no zeros at all.
    uint32_t pairs = (count < 512 ? count : 512) / 2;
    uint32_t zeroEven = 0, zeroOdd = 0;
    for (uint32_t i = 0; i < pairs; ++i) {
        zeroEven += head[2 * i] == 0;
        zeroOdd += head[2 * i + 1] == 0;
    }
    // The bytes 41 00 42 00 make two pairs with zeroEven 0 and zeroOdd 2, so they count as
    // little-endian. Fewer than four bytes are too few to judge.
    if (pairs >= 2 && zeroEven == 0 && zeroOdd * 2 >= pairs) return kTextUtf16LeNoMark;
    if (pairs >= 2 && zeroOdd == 0 && zeroEven * 2 >= pairs) return kTextUtf16BeNoMark;
    return dosFlag ? kTextDos : kTextEightBit;
}

uint32_t TextMarkLength(TextEncoding encoding) {
    switch (encoding) {
        case kTextUtf16Le:
        case kTextUtf16Be:
            return 2;
        case kTextUtf8:
            return 3;
        default:
            return 0;
    }
}

const uint8_t* TextMark(TextEncoding encoding) {
    switch (encoding) {
        case kTextUtf16Le:
            return kMarkUtf16Le;
        case kTextUtf16Be:
            return kMarkUtf16Be;
        case kTextUtf8:
            return kMarkUtf8;
        default:
            return nullptr;
    }
}

uint16_t WideOfTextByte(uint8_t byte) {
    PrepareWideTable();
    return wideOfByte[byte];
}

uint8_t TextByteOfWide(uint32_t character) {
    PrepareWideTable();
    // The limit also keeps the index inside the 65536 entries.
    if (character > 0xFFFF) character = 0xFFFD;  // outside the 16-bit range: no 8-bit form
    if (!byteOfWideKnown[character]) {
        WCHAR wide = static_cast<WCHAR>(character);
        char narrow[4] = {};
        WideToNarrow(0, &wide, 1, narrow, sizeof narrow);
        // One character gives one document byte, so only the first byte of the result counts; it
        // is 0 if the conversion writes nothing.
        byteOfWide[character] = static_cast<uint8_t>(narrow[0]);
        byteOfWideKnown[character] = true;
    }
    return byteOfWide[character];
}

// The lead byte tells how many bytes follow, and each adds six bits. E2 82 AC starts with 2,
// becomes 0x82 and then 0x20AC, and the result is 3. ASCII bytes also return 0, so callers handle
// them themselves.
int DecodeUtf8Sequence(const uint8_t* bytes, uint32_t available, uint32_t* character) {
    const uint8_t lead = available ? bytes[0] : 0;
    const int need = lead >= 0xF0 && lead <= 0xF4   ? 3
                     : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xC2 && lead <= 0xDF ? 1
                                                    : 0;
    if (!need || available < static_cast<uint32_t>(need) + 1) return 0;
    uint32_t c = lead & (0x3F >> need);
    for (int i = 1; i <= need; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        c = c << 6 | (bytes[i] & 0x3F);
    }
    static const uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses characters written longer than needed (E0 80 80), surrogates (ED A0 80) and values
    // past 0x10FFFF (F4 90 80 80).
    if (c < kSmallest[need] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *character = c;
    return need + 1;
}

// Three bytes are enough because the character has 16 bits; 0x00E9 becomes C3 A9.
int Utf8OfTextByte(uint8_t byte, uint8_t out[3]) {
    uint16_t c = WideOfTextByte(byte);
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
}

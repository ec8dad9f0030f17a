// The tokenizer: group brackets, control words with their numbers, and runs
// of text of at most 128 characters.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "document/model/inline_codes.h"
#include "interchange/plain_text/text_encoding.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

constexpr char kOptionalHyphen = 4;

// Byte classes: runs of text, letters and digits are taken from the input
// block a class test per byte.
constexpr uint8_t kBracket = 0x01;    // '\\', '{', '}': end a text run
constexpr uint8_t kSemicolon = 0x02;  // ends a text run but in formulas
constexpr uint8_t kDropped = 0x04;    // below 0x20: left out of text
constexpr uint8_t kHighByte = 0x08;   // 0x80 and above: UTF-8 text decodes it
constexpr uint8_t kLetter = 0x10;
constexpr uint8_t kDigit = 0x20;
constexpr uint8_t kTabByte = 0x40;  // a tab typed into the file: a tab word of its own

struct ByteClasses {
    uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 0x20; ++c) of[c] = kDropped;
        of[uint8_t{'\t'}] = kTabByte;
        for (int c = 0x80; c < 0x100; ++c) of[c] = kHighByte;
        of[uint8_t{'\\'}] = of[uint8_t{'{'}] = of[uint8_t{'}'}] = kBracket;
        of[uint8_t{';'}] = kSemicolon;
        for (int c = 'a'; c <= 'z'; ++c) of[c] = kLetter;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = kLetter;
        for (int c = '0'; c <= '9'; ++c) of[c] = kDigit;
    }
};
constexpr ByteClasses kClasses;

inline bool IsLetter(int c) { return c >= 0 && (kClasses.of[c & 0xFF] & kLetter); }

// Passes the bytes of class `cls` that the input block holds from the read
// position on, storing them at out[*n] while *n is below limit.
void TakeRun(RtfReaderState* state, uint8_t cls, char* out, int* n, int limit) {
    if (state->pushedBack || !state->readPosition) return;
    const uint8_t* start = state->readPosition;
    const uint8_t* end = state->bufferEnd;
    const uint8_t* p = start;
    while (p < end && (kClasses.of[*p] & cls)) {
        if (*n < limit) out[(*n)++] = static_cast<char>(*p);
        ++p;
    }
    if (p == start) return;
    state->charactersRead += static_cast<uint32_t>(p - start);
    state->lastCharacter = p[-1];
    state->readPosition = p == end ? nullptr : const_cast<uint8_t*>(p);
}

int HexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

bool IsDelimiter(int c, bool semicolonIsText) {
    return kClasses.of[c] & (semicolonIsText ? kBracket | kTabByte : kBracket | kSemicolon | kTabByte);
}

// The bytes that end a run of text: as classes, and as a test of eight bytes
// at once (nonzero when any of them is one).
struct TextStops {
    uint8_t classes;
    bool semicolon;
    bool high;
    TextStops(bool semicolonIsText, bool utf8)
        : classes(static_cast<uint8_t>(kBracket | kDropped | kTabByte | (semicolonIsText ? 0 : kSemicolon) |
                                       (utf8 ? kHighByte : 0))),
          semicolon(!semicolonIsText),
          high(utf8) {}
    uint64_t In(uint64_t x) const {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighBits = 0x8080808080808080ull;
        // A byte of v is zero; a byte of x is below 0x20 (exact for the eight as a whole).
        auto zero = [](uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
        uint64_t hit = ((x - kOnes * 0x20) & ~x & kHighBits) | zero(x ^ (kOnes * '\\')) | zero(x ^ (kOnes * '{')) |
                       zero(x ^ (kOnes * '}'));
        if (semicolon) hit |= zero(x ^ (kOnes * ';'));
        if (high) hit |= x & kHighBits;
        return hit;
    }
};

// What ended a run of text taken from the input block.
enum RunEnd { kRunBlockEnd, kRunFull, kRunDelimited, kRunUtf8Byte };

// Takes text from the input block into token from *n on, up to a stop byte
// (left unread), the block's end or a full token; bytes below 0x20 are passed over.
RunEnd TakeText(RtfReaderState* state, char* token, int* n, const TextStops& stops) {
    const uint8_t* const start = state->readPosition;
    const uint8_t* const end = state->bufferEnd;
    const uint8_t* p = start;
    int held = *n;
    RunEnd result = kRunFull;
    while (held < kRtfTextTokenLimit) {
        const uint8_t* const stop = p + std::min<ptrdiff_t>(end - p, kRtfTextTokenLimit - held);
        // Eight bytes at a time while none of them stops the run.
        for (uint64_t x; stop - p >= 8; p += 8, held += 8) {
            std::memcpy(&x, p, 8);
            if (stops.In(x)) break;
            std::memcpy(token + held, &x, 8);
        }
        while (p < stop && !(kClasses.of[*p] & stops.classes)) token[held++] = static_cast<char>(*p++);
        if (p == stop) {
            result = p == end ? kRunBlockEnd : kRunFull;
            break;
        }
        const uint8_t found = kClasses.of[*p];
        if (found & kDropped) {
            ++p;
            continue;
        }
        result = (found & kHighByte) ? kRunUtf8Byte : kRunDelimited;
        break;
    }
    *n = held;
    if (p != start) {
        state->charactersRead += static_cast<uint32_t>(p - start);
        state->lastCharacter = p[-1];
    }
    state->readPosition = p == end ? nullptr : const_cast<uint8_t*>(p);
    return result;
}

// A file that starts with the UTF-8 mark has its text in UTF-8: a whole
// sequence becomes its 8-bit character, a byte that starts none stays itself.
int Utf8TextByte(RtfReaderState* state, int lead) {
    uint8_t sequence[4] = {static_cast<uint8_t>(lead)};
    uint32_t character = 0;
    const uint32_t held =
        state->readPosition && !state->pushedBack ? static_cast<uint32_t>(state->bufferEnd - state->readPosition) : 0;
    if (held >= 3 || (held && state->atEnd)) {
        // Looked at in the buffer, so that the bytes of a broken sequence stay text.
        const uint32_t have = held < 3 ? held : 3;
        std::memcpy(sequence + 1, state->readPosition, have);
        const int length = DecodeUtf8Sequence(sequence, have + 1, &character);
        if (!length) return lead;
        state->readPosition += length - 1;
        state->charactersRead += static_cast<uint32_t>(length - 1);
        state->lastCharacter = state->readPosition[-1];
        if (state->readPosition == state->bufferEnd) state->readPosition = nullptr;
        return TextByteOfWide(character);
    }
    // At the end of a block the bytes come one by one.
    for (uint32_t have = 1; have < sizeof sequence; ++have) {
        if (DecodeUtf8Sequence(sequence, have, &character)) return TextByteOfWide(character);
        const int c = RtfGetChar(state);
        if (c < 0 || (c & 0xC0) != 0x80) {
            if (c >= 0) RtfUngetChar(state);
            return lead;
        }
        sequence[have] = static_cast<uint8_t>(c);
    }
    return DecodeUtf8Sequence(sequence, sizeof sequence, &character) ? TextByteOfWide(character) : lead;
}

// Puts back the byte that ended a control word. The bytes of a word come
// from the block (the backslash took any pushed-back byte), so while the block
// still holds it (the read position is past it) the position steps back and
// the next byte is read fast.
void PutBack(RtfReaderState* state) {
    if (state->pushedBack || !state->readPosition) {
        RtfUngetChar(state);
        return;
    }
    --state->readPosition;
    --state->charactersRead;
}

int WordToken(char* token, const char* word) {
    std::strcpy(token, word);
    return kRtfTokenWord;
}

int TextToken(char* token, int c) {
    token[0] = static_cast<char>(c);
    token[1] = 0;
    return kRtfTokenText;
}

// After '\': an escaped character or a control word.
int Escape(RtfReaderState* state, char* token) {
    int c = RtfGetChar(state);
    switch (c) {
        case -1:
            return kRtfTokenEnd;
        case '\'': {
            const int high = HexDigit(RtfGetChar(state));
            const int value = high * 16 + HexDigit(RtfGetChar(state));
            state->textByNumber = 1;
            return TextToken(token, RtfTextByteOfNumber(value));
        }
        case '-':
            if ((c = RtfGetChar(state)) != ' ' && c >= 0) RtfUngetChar(state);
            return TextToken(token, kOptionalHyphen);
        case '\\':
        case '{':
        case '}':
            return TextToken(token, c);
        case '_':
            return TextToken(token, '-');
        case '~':
            return TextToken(token, ' ');
        case '*':
            return WordToken(token, "*");
        case '\n':
        case '\r':
            // Other programs end paragraphs so: a backslash before the line end.
            return WordToken(token, "par");
        default:
            break;
    }
    // Letters, an optional '-', digits: longer runs than the word and number
    // fields hold are read to their end and cut.
    int n = 0;
    while (IsLetter(c)) {
        if (n < kRtfWordSize - 1) token[n++] = static_cast<char>(c);
        TakeRun(state, kLetter, token, &n, kRtfWordSize - 1);
        c = RtfGetChar(state);
    }
    if (n == 0) {
        token[0] = 0;
        if (c >= 0) RtfUngetChar(state);
        return kRtfTokenWord;
    }
    if (c == '-') {
        token[n++] = '-';
        c = RtfGetChar(state);
    }
    const int digitLimit = n + kRtfDigitLimit;
    while (c >= '0' && c <= '9') {
        if (n < digitLimit) token[n++] = static_cast<char>(c);
        TakeRun(state, kDigit, token, &n, digitLimit);
        c = RtfGetChar(state);
    }
    token[n] = 0;
    if (c != ' ' && c >= 0) PutBack(state);
    return kRtfTokenWord;
}

}  // namespace

int RtfTextByteOfNumber(int byte) {
    // Those below a tab would pose as inline codes, and text holds no other
    // control bytes but the tab and the line break.
    return byte < 0x20 && byte != kCharTab && byte != kCharLineBreak ? ' ' : byte;
}

int RtfNextToken(RtfReaderState* state, char* token) {
    state->textByNumber = 0;
    for (;;) {
        int c = RtfGetChar(state);
        if (c < 0) return kRtfTokenEnd;
        if (c == '{') return kRtfTokenOpen;
        if (c == '}') return kRtfTokenClose;
        if (c == '\\') return Escape(state, token);
        if (c == ';') return TextToken(token, c);
        if (c == '\t') return WordToken(token, "tab");
        // A line end between words starts no text.
        if (c < 0x20) continue;
        const bool semicolonIsText = state->group && state->group->destination == kRtfFormulaText;
        const bool utf8 = state->utf8Text != 0;
        const TextStops stops(semicolonIsText, utf8);
        int n = 0;
        if (c >= 0x80 && utf8) c = Utf8TextByte(state, c);
        if (c >= 0x20) token[n++] = static_cast<char>(c);
        bool decodeNext = false;
        while (n < kRtfTextTokenLimit) {
            if (!decodeNext && !state->pushedBack && state->readPosition) {
                // Straight from the buffer: the bulk of every file is text.
                const RunEnd end = TakeText(state, token, &n, stops);
                if (end == kRunDelimited) break;
                decodeNext = end == kRunUtf8Byte;
                continue;
            }
            decodeNext = false;
            c = RtfGetChar(state);
            if (c < 0) break;
            if (IsDelimiter(c, semicolonIsText)) {
                RtfUngetChar(state);
                break;
            }
            if (c >= 0x80 && utf8) c = Utf8TextByte(state, c);
            if (c >= 0x20) token[n++] = static_cast<char>(c);
        }
        token[n] = 0;
        if (n > 0) return kRtfTokenText;
        if (c < 0) return kRtfTokenEnd;
    }
}

void RtfSplitControlWord(const char* token, RtfControlWord* word) {
    if (token[0] == '*' && token[1] == 0) {
        word->word[0] = '*';
        word->word[1] = 0;
        word->parameter = 1;
        word->noParameter = 1;
        return;
    }
    int n = 0;
    while (IsLetter(static_cast<unsigned char>(token[n])) && n < kRtfWordSize - 1) {
        word->word[n] = token[n];
        ++n;
    }
    word->word[n] = 0;
    const char* p = token + n;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') {
        word->parameter = 1;
        word->noParameter = 1;
        return;
    }
    int64_t value = 0;
    for (int digits = 0; *p >= '0' && *p <= '9' && digits < kRtfDigitLimit; ++p, ++digits)
        value = value * 10 + (*p - '0');
    if (value > INT32_MAX) value = INT32_MAX;
    word->parameter = static_cast<int32_t>(negative ? -value : value);
    word->noParameter = 0;
}

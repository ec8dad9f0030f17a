// The tokenizer: group brackets, control words with their numbers, and runs
// of text of at most 128 characters.
#include <cctype>
#include <cstring>

#include "interchange/plain_text/text_encoding.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

constexpr char kOptionalHyphen = 4;
// Bytes below this from a hex escape would pose as inline codes.
constexpr int kFirstSafeByte = 9;

int HexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

bool IsDelimiter(int c, bool semicolonIsText) {
    return c == '\\' || c == '{' || c == '}' || (c == ';' && !semicolonIsText);
}

// A file that starts with the UTF-8 mark has its text in UTF-8: a whole
// sequence becomes its 8-bit character, a byte that starts none stays itself.
int Utf8TextByte(RtfReaderState* state, int lead) {
    uint8_t sequence[4] = {static_cast<uint8_t>(lead)};
    uint32_t character = 0;
    const uint32_t held = state->readPosition && !state->pushedBack
                              ? static_cast<uint32_t>(state->bufferEnd - state->readPosition)
                              : 0;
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
            return TextToken(token, value < kFirstSafeByte ? ' ' : value);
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
            token[0] = '*';
            token[1] = 0;
            return kRtfTokenWord;
        default:
            break;
    }
    // Letters, an optional '-', digits: longer runs than the word and number
    // fields hold are read to their end and cut.
    int n = 0;
    while (c >= 0 && std::isalpha(c)) {
        if (n < kRtfWordSize - 1) token[n++] = static_cast<char>(c);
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
    int digits = 0;
    while (c >= '0' && c <= '9') {
        if (digits++ < kRtfDigitLimit) token[n++] = static_cast<char>(c);
        c = RtfGetChar(state);
    }
    token[n] = 0;
    if (c != ' ' && c >= 0) RtfUngetChar(state);
    return kRtfTokenWord;
}

}  // namespace

int RtfNextToken(RtfReaderState* state, char* token) {
    for (;;) {
        int c = RtfGetChar(state);
        if (c < 0) return kRtfTokenEnd;
        if (c == '{') return kRtfTokenOpen;
        if (c == '}') return kRtfTokenClose;
        if (c == '\\') return Escape(state, token);
        if (c == ';') return TextToken(token, c);
        const bool semicolonIsText = state->group && state->group->destination == kRtfFormulaText;
        const bool utf8 = state->utf8Text != 0;
        int n = 0;
        if (c >= 0x80 && utf8) c = Utf8TextByte(state, c);
        if (c >= 0x20) token[n++] = static_cast<char>(c);
        bool delimited = false;
        bool decodeNext = false;
        while (n < kRtfTextTokenLimit && !delimited) {
            if (!decodeNext && !state->pushedBack && state->readPosition) {
                // Straight from the buffer: the bulk of every file is text.
                const uint8_t* p = state->readPosition;
                const uint8_t* end = state->bufferEnd;
                while (p < end && n < kRtfTextTokenLimit) {
                    const uint8_t b = *p;
                    if (IsDelimiter(b, semicolonIsText)) {
                        delimited = true;
                        break;
                    }
                    if (b >= 0x80 && utf8) {
                        decodeNext = true;
                        break;
                    }
                    ++p;
                    if (b >= 0x20) token[n++] = static_cast<char>(b);
                }
                if (p != state->readPosition) {
                    state->charactersRead += static_cast<uint32_t>(p - state->readPosition);
                    state->lastCharacter = p[-1];
                }
                state->readPosition = p == end ? nullptr : const_cast<uint8_t*>(p);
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
    while (token[n] && std::isalpha(static_cast<unsigned char>(token[n])) && n < kRtfWordSize - 1) {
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

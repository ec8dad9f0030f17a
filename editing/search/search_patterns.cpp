/*
 * Turns a typed search or replacement text into the codes the scans compare, and judges single
 * bytes and the surroundings of a hit. Conversion comes first; the word tests then work on raw
 * paragraph text, which still holds its inline codes.
 */
#include "editing/search/search_patterns.h"

#include "document/model/inline_codes.h"
#include "wince/api/codepage.h"

namespace {

bool IsLetterOrDigit(uint8_t code) { return code != 0 && WideCharIsType(code, C1_ALPHA | C1_DIGIT); }

}  // namespace

char* ConvertSearchText(char* out, const char* text, int replacement) {
    char* to = out;
    // No caret code writes more bytes than it reads, so 255 characters and the terminating 0 fit
    // into 256 bytes. "a^tb" becomes three bytes: a, a tab and b.
    for (int i = 0; text[i] && i < kSearchTextSize - 1; ++i) {
        if (text[i] != '^') {
            *to++ = text[i];
            continue;
        }
        const char next = text[i + 1];
        char code = 0;
        switch (next) {
            case 'a':
                code = kPatternParagraphEnd;
                break;
            case 't':
                code = kCharTab;
                break;
            case 'z':
                code = kCharLineBreak;
                break;
            case '^':
                code = '^';
                break;
            case '?':
                code = replacement ? 0 : kPatternAnyChar;
                break;
            case '#':
                code = replacement ? 0 : kPatternDigit;
                break;
            case '$':
                code = replacement ? 0 : kPatternWordChar;
                break;
            default:
                break;
        }
        // A caret at the very end is kept, and leaving here stops the index from stepping past the
        // terminating 0.
        if (next == 0) {
            *to++ = '^';
            break;
        }
        if (code) {
            *to++ = code;
        } else {  // the caret and the character after it stand for themselves
            *to++ = '^';
            *to++ = next;
        }
        ++i;
    }
    *to = 0;
    return to;
}

int IsWordChar(uint8_t code) {
    if (code == 0) return 0;
    switch (code) {
        case 0xC4:
        case 0xD6:
        case 0xDC:
        case 0xE4:
        case 0xF6:
        case 0xFC:
        case 0xDF:
            return 1;
        default:
            return WideCharIsType(code, C1_ALPHA) ? 1 : 0;
    }
}

int IsWholeWordMatch(const char* text, uint16_t start, uint16_t end) {
    const auto byte = [text](int at) { return static_cast<uint8_t>(text[at]); };
    int at = start;
    while (at > 0) {
        const uint8_t c = byte(at - 1);
        // Read backwards, an attribute code is recognised by its last byte and skipped as a whole.
        if (c == kCodeAttribute && at >= kAttributeCodeLength) {
            at -= kAttributeCodeLength;
        } else if (c == kCodeOptionalHyphen) {
            at -= 1;
        } else {
            if (c != kCodeAnchor && c != kCodeField && IsLetterOrDigit(c)) return 0;
            break;
        }
    }
    at = end;
    // Runs on until something other than an attribute code or optional hyphen is met, so the text
    // must end with a 0.
    for (;;) {
        const uint8_t c = byte(at);
        if (c == kCodeAttribute) {
            at += kAttributeCodeLength;
        } else if (c == kCodeOptionalHyphen) {
            at += 1;
        } else {
            return (c == 0 || c == kCodeAnchor || c == kCodeField || !IsLetterOrDigit(c)) ? 1 : 0;
        }
    }
}

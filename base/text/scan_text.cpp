/*
 * Reads fields out of 8-bit input by a scanf-style format and stores them into typed destinations.
 * Scanner::Run walks the format once: it matches blanks and literal characters itself and hands a
 * conversion to one of the Scan methods, whose Step tells it to go on, stop, or treat the input as
 * ended. Input passes through Read and Unread, which keep the character count for %n and step back
 * one character at most. Destinations are taken from the array in order, and their kind is tested
 * before a store. A Scanner carries its counts through one run, so a further scan needs a new one.
 */
#include "base/text/scan_text.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kEndOfInput = -1;
constexpr int32_t kDefaultWidth = 32767;
// Caps the width while its digits are read: at most 1048576 * 10 + 9 is formed, which an int32_t
// holds however many digits the format has.
constexpr int32_t kWidthCeiling = 1 << 20;
// Longest floating-point field kept for conversion; longer fields end there.
constexpr int32_t kFloatFieldMax = 400;

bool IsBlank(int c) { return c == ' ' || (c >= 9 && c <= 13); }

// Letters count from 10 to 35 in either case. The 99 is above the bases used here, so other
// characters fail the test against the base and end the number.
int DigitValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

struct TextCursor {
    const unsigned char* at;
};

// Gives bytes as 0 to 255, so a byte of 0xFF stays apart from the -1 of the end. Reading again at
// the terminator gives -1 again.
int ReadText(void* state) {
    TextCursor* cursor = static_cast<TextCursor*>(state);
    if (*cursor->at == 0) return kEndOfInput;  // the terminator is never consumed
    return *cursor->at++;
}

// Needs a preceding read that gave a character; Scanner::Unread skips this call at the end of
// input, where the cursor did not move.
void UnreadText(void* state) { --static_cast<TextCursor*>(state)->at; }

// Outcome of one conversion.
enum class Step { Next, Stop, EndOfInput };

class Scanner {
public:
    Scanner(const ScanSource& source, const ScanTarget* targets, uint32_t targetCount)
        : source_(source), targets_(targets), targetCount_(targetCount) {}

    int32_t Run(const unsigned char* format);

private:
    struct Conversion {
        bool suppress = false;
        bool hasWidth = false;
        int32_t width = 0;
        bool isShort = false;
        bool isLong = false;
        bool isLongFloat = false;
        int letter = 0;
    };

    int Read() {
        const int c = source_.read(source_.state);
        if (c != kEndOfInput) ++consumed_;
        return c;
    }
    void Unread(int c) {
        if (c == kEndOfInput) return;
        source_.unread(source_.state);
        --consumed_;
    }
    // Skips white space; false at the end of input.
    bool SkipBlanks() {
        int c;
        do c = Read();
        while (c != kEndOfInput && c < 128 && IsBlank(c));
        Unread(c);
        return c != kEndOfInput;
    }
    // Gives nullptr when no destination is left, its pointer is null, or text and number do not
    // match. A refused destination is used up all the same, so callers end the scan then. Which
    // number kind it is remains for the caller to test.
    const ScanTarget* TakeTarget(bool wantText) {
        if (nextTarget_ >= targetCount_) return nullptr;
        const ScanTarget* t = &targets_[nextTarget_++];
        if (t->pointer == nullptr || (t->kind == ScanTarget::Text) != wantText) return nullptr;
        return t;
    }
    void Assign(const Conversion& conv) {
        if (!conv.suppress) ++assigned_;
    }

    Step ScanInteger(const Conversion& conv, int base);
    Step ScanFloat(const Conversion& conv);
    Step ScanChars(const Conversion& conv);
    Step ScanWord(const Conversion& conv);
    Step ScanSet(const Conversion& conv, const unsigned char*& format);
    // Takes characters while they are in the set (outside it with complement).
    Step CollectText(const Conversion& conv, const bool* member, bool complement);
    bool StoreInteger(const Conversion& conv, int32_t value);

    // Held by reference, so the source must outlive the scanner.
    const ScanSource& source_;
    const ScanTarget* targets_;
    uint32_t targetCount_;
    uint32_t nextTarget_ = 0;
    int32_t assigned_ = 0;
    int32_t consumed_ = 0;
};

// The h modifier wraps the value to 16 signed bits before the store, whatever the destination:
// 70000 becomes 4464 and 40000 becomes -25536. A suppressed conversion succeeds without using up a
// destination.
bool Scanner::StoreInteger(const Conversion& conv, int32_t value) {
    if (conv.isShort && !conv.isLong) value = static_cast<int16_t>(value);
    if (conv.suppress) return true;
    const ScanTarget* t = TakeTarget(false);
    if (t == nullptr) return false;
    switch (t->kind) {
        case ScanTarget::Int16:
            *static_cast<int16_t*>(t->pointer) = static_cast<int16_t>(value);
            break;
        case ScanTarget::UInt16:
            *static_cast<uint16_t*>(t->pointer) = static_cast<uint16_t>(value);
            break;
        case ScanTarget::Int32:
            *static_cast<int32_t*>(t->pointer) = value;
            break;
        case ScanTarget::UInt32:
            *static_cast<uint32_t*>(t->pointer) = static_cast<uint32_t>(value);
            break;
        case ScanTarget::Int64:
            *static_cast<int64_t*>(t->pointer) = value;
            break;
        // Going through uint32_t fills the upper half with zeros, so -1 is stored as 4294967295;
        // the Int64 case keeps the sign.
        case ScanTarget::UInt64:
            *static_cast<uint64_t*>(t->pointer) = static_cast<uint32_t>(value);
            break;
        default:
            return false;
    }
    return true;
}

// Here c has three states: a character (0 or more), the end of input (-1), or -2 when the number
// ended with no further character read. The last must not be unread, since the latest character
// read belongs to the number.
Step Scanner::ScanInteger(const Conversion& conv, int base) {
    if (!SkipBlanks()) return Step::EndOfInput;
    int32_t width = conv.hasWidth ? conv.width : kDefaultWidth;
    if (conv.letter == 'p' && width > 8) width = 8;
    bool negative = false;
    bool overflow = false;
    int32_t digits = 0;
    uint32_t value = 0;
    int c = kEndOfInput;
    auto next = [&]() -> int {
        if (width <= 0) return kEndOfInput - 1;  // width used up: the number ends
        --width;
        return Read();
    };
    c = next();
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = next();
    }
    // With base 0 the prefix decides: "0x1F" reads as 31, "017" as 15, and "08" as 0 with the 8
    // left in the input. The leading 0 counts as a digit, so a plain "0" is a valid number.
    if ((base == 0 || base == 16) && c == '0') {
        c = next();
        if (c == 'x' || c == 'X') {
            base = 16;
            digits = 1;  // a lone prefix still reads as 0
            c = next();
        } else {
            if (base == 0) base = 8;
            digits = 1;
        }
    }
    if (base == 0) base = 10;
    while (c >= 0 && DigitValue(c) < base) {
        const uint32_t digit = static_cast<uint32_t>(DigitValue(c));
        const int32_t previous = static_cast<int32_t>(value);
        value = value * static_cast<uint32_t>(base) + digit;
        ++digits;
        // Dividing the wrapped product by the base must give back the previous value. For eleven
        // 9s the tenth makes 9999999990, which wraps to 1410065398; a tenth of that is not
        // 999999999, so the result becomes INT32_MAX and the eleventh 9 stays unread.
        if (static_cast<int32_t>(value - digit) / base != previous) {
            overflow = true;
            c = kEndOfInput - 1;  // further digits stay in the input
            break;
        }
        c = next();
    }
    if (c >= 0 || c == kEndOfInput) Unread(c);
    // A sign without digits ends up here; the sign stays consumed, only the character after it was
    // put back.
    if (digits == 0) return c == kEndOfInput ? Step::EndOfInput : Step::Stop;
    int32_t result;
    if (overflow)
        result = negative ? INT32_MIN : INT32_MAX;
    else
        result = negative ? static_cast<int32_t>(0u - value) : static_cast<int32_t>(value);
    if (!StoreInteger(conv, result)) return Step::Stop;
    Assign(conv);
    return Step::Next;
}

// Collects the longest prefix that looks like a number into field and lets strtod convert it.
// Afterwards c has the same three states as in ScanInteger.
Step Scanner::ScanFloat(const Conversion& conv) {
    if (!SkipBlanks()) return Step::EndOfInput;
    int32_t width = conv.hasWidth ? conv.width : kDefaultWidth;
    if (width > kFloatFieldMax) width = kFloatFieldMax;
    char field[kFloatFieldMax + 1];
    int32_t length = 0;
    int32_t digits = 0;
    int c = 0;
    // Appends c and reads on only while the width allows, so length never passes kFloatFieldMax
    // and the last byte of field is free for the terminator.
    auto take = [&]() {
        field[length++] = static_cast<char>(c);
        c = length < width ? Read() : kEndOfInput - 1;
    };
    c = width > 0 ? Read() : kEndOfInput - 1;
    if (c == '+' || c == '-') take();
    while (c >= '0' && c <= '9') {
        take();
        ++digits;
    }
    if (c == '.') {
        take();
        while (c >= '0' && c <= '9') {
            take();
            ++digits;
        }
    }
    if (digits > 0 && (c == 'e' || c == 'E')) {
        const int32_t mantissa = length;
        take();
        if (c == '+' || c == '-') take();
        int32_t exponentDigits = 0;
        while (c >= '0' && c <= '9') {
            take();
            ++exponentDigits;
        }
        // "5e+x" thus converts as 5, with the "e+" gone from the input and x still there.
        if (exponentDigits == 0) length = mantissa;  // the letter is consumed but not converted
    }
    if (c >= 0 || c == kEndOfInput) Unread(c);
    if (digits == 0) return c == kEndOfInput ? Step::EndOfInput : Step::Stop;
    field[length] = 0;
    double value = std::strtod(field, nullptr);
    // Without l or L the value is rounded to float precision even for a Double destination; the
    // destination's kind alone decides how many bytes are written.
    if (!conv.isLong && !conv.isLongFloat) value = static_cast<float>(value);
    if (!conv.suppress) {
        const ScanTarget* t = TakeTarget(false);
        if (t == nullptr) return Step::Stop;
        if (t->kind == ScanTarget::Double)
            *static_cast<double*>(t->pointer) = value;
        else if (t->kind == ScanTarget::Float)
            *static_cast<float*>(t->pointer) = static_cast<float>(value);
        else
            return Step::Stop;
    }
    Assign(conv);
    return Step::Next;
}

// Neither skips blanks nor adds a terminator. The whole width must fit the buffer before the first
// character is read. Input that ends partway still counts as a field, with the characters so far
// stored.
Step Scanner::ScanChars(const Conversion& conv) {
    const int32_t width = conv.hasWidth ? conv.width : 1;
    const ScanTarget* t = nullptr;
    if (!conv.suppress) {
        t = TakeTarget(true);
        if (t == nullptr || static_cast<uint32_t>(width) > t->size) return Step::Stop;
    }
    char* out = t ? static_cast<char*>(t->pointer) : nullptr;
    for (int32_t i = 0; i < width; ++i) {
        const int c = Read();
        if (c == kEndOfInput) {
            if (i == 0) return Step::EndOfInput;
            Assign(conv);
            return Step::EndOfInput;
        }
        if (out) out[i] = static_cast<char>(c);
    }
    Assign(conv);
    return Step::Next;
}

Step Scanner::ScanWord(const Conversion& conv) {
    if (!SkipBlanks()) return Step::EndOfInput;
    bool blank[256] = {};
    // A word is the complement of the blank set, so bytes from 128 up belong to it.
    for (int c = 0; c < 256; ++c) blank[c] = IsBlank(c);
    return CollectText(conv, blank, true);
}

// Advances the caller's format pointer past the closing bracket, so that Run goes on behind the
// set. Blanks in the input are not skipped.
Step Scanner::ScanSet(const Conversion& conv, const unsigned char*& format) {
    bool member[256] = {};
    bool complement = false;
    if (*format == '^') {
        complement = true;
        ++format;
    }
    if (*format == 0) return Step::Stop;
    // The first character is a member whatever it is, so "[]a]" holds both ']' and 'a'.
    member[*format] = true;
    int previous = *format++;
    for (;;) {
        const int f = *format;
        if (f == 0) return Step::Stop;
        ++format;
        if (f == ']') break;
        // A '-' makes a range only between an lower and a higher character; in "z-a" or before the
        // closing bracket it is a plain member. The range's end becomes previous, so "a-c-e"
        // covers a to e.
        if (f == '-' && *format != ']' && *format != 0 && previous < *format) {
            for (int m = previous; m <= *format; ++m) member[m] = true;
            previous = *format++;
            continue;
        }
        member[f] = true;
        previous = f;
    }
    return CollectText(conv, member, complement);
}

// Indexes member with the byte read, so the source must keep to 0-255. A character equal to
// complement in the table ends the field.
Step Scanner::CollectText(const Conversion& conv, const bool* member, bool complement) {
    const int32_t width = conv.hasWidth ? conv.width : kDefaultWidth;
    const ScanTarget* t = nullptr;
    if (!conv.suppress) {
        t = TakeTarget(true);
        if (t == nullptr || t->size == 0) return Step::Stop;
    }
    char* out = t ? static_cast<char*>(t->pointer) : nullptr;
    int32_t length = 0;
    int c = kEndOfInput;
    while (length < width) {
        c = Read();
        if (c == kEndOfInput || member[c] == complement) break;
        if (out) {
            // One byte is kept for the terminator: a buffer of 8 takes 7 characters, and an eighth
            // matching one fails the field. What was read stays consumed.
            if (static_cast<uint32_t>(length) + 1 >= t->size) {
                out[0] = 0;  // does not fit: the field fails
                return Step::Stop;
            }
            out[length] = static_cast<char>(c);
        }
        ++length;
    }
    // When the width is used up, c is the last character stored and must not go back.
    if (length < width) Unread(c);
    const bool ended = c == kEndOfInput && length < width;
    // An empty match does not stop the scan, but its destination is passed over: "%[0-9]%s" on
    // "abc" leaves the first buffer untouched, puts "abc" in the second and returns 1.
    if (length == 0) return ended ? Step::EndOfInput : Step::Next;  // nothing stored or counted
    if (out) out[length] = 0;
    Assign(conv);
    return ended ? Step::EndOfInput : Step::Next;
}

// A mismatch returns the count so far, possibly 0; only input that ends before an assignment gives
// -1.
int32_t Scanner::Run(const unsigned char* format) {
    for (;;) {
        const int f = *format;
        if (f == 0) return assigned_;
        // One blank in the format matches a run of blanks of any length, also none.
        if (IsBlank(f)) {
            ++format;
            if (!SkipBlanks()) break;
            continue;
        }
        if (f != '%' || format[1] == '%') {
            format += f == '%' ? 2 : 1;
            const int c = Read();
            if (c == kEndOfInput) break;
            if (c != f) {
                Unread(c);
                return assigned_;
            }
            continue;
        }
        ++format;
        Conversion conv;
        // Modifiers may come in any order and repeat; N and F are accepted and ignored.
        for (;; ++format) {
            const int m = *format;
            if (m == '*')
                conv.suppress = true;
            else if (m >= '0' && m <= '9') {
                conv.hasWidth = true;
                conv.width = conv.width * 10 + (m - '0');
                if (conv.width > kWidthCeiling) conv.width = kWidthCeiling;
            } else if (m == 'h' || m == 'H')
                conv.isShort = true;
            else if (m == 'l')
                conv.isLong = true;
            else if (m == 'L')
                conv.isLongFloat = true;
            else if (m == 'N' || m == 'F')
                continue;
            else
                break;
        }
        conv.letter = *format++;
        // A letter of 0 is a format ending in '%'; it is tested first because strchr would find
        // the terminator. The capitals mean the small letter with l, so "%D" is "%ld".
        if (conv.letter != 0 && std::strchr("DUIOEG", conv.letter) != nullptr) {
            conv.isLong = true;
            conv.letter += 'a' - 'A';
        }
        Step step;
        switch (conv.letter) {
            case 'd':
            case 'u':
                step = ScanInteger(conv, 10);
                break;
            case 'i':
                step = ScanInteger(conv, 0);
                break;
            case 'o':
                step = ScanInteger(conv, 8);
                break;
            case 'x':
            case 'X':
            case 'p':
                step = ScanInteger(conv, 16);
                break;
            case 'e':
            case 'f':
            case 'g':
                step = ScanFloat(conv);
                break;
            case 'c':
                step = ScanChars(conv);
                break;
            case 's':
                step = ScanWord(conv);
                break;
            case '[':
                step = ScanSet(conv, format);
                break;
            case 'n':
                // Clearing suppress makes "%*n" store as well. The store skips Assign, so %n is
                // not counted.
                conv.suppress = false;
                step = StoreInteger(conv, consumed_) ? Step::Next : Step::Stop;
                break;
            default:
                return assigned_;  // "S", "C" and unknown letters end the scan
        }
        if (step == Step::Stop) return assigned_;
        if (step == Step::EndOfInput) break;
    }
    return assigned_ == 0 ? -1 : assigned_;
}

}  // namespace

int32_t ScanFormatted(const ScanSource& source, const char* format, const ScanTarget* targets, uint32_t targetCount) {
    if (format == nullptr) return 0;
    Scanner scanner(source, targets, targetCount);
    return scanner.Run(reinterpret_cast<const unsigned char*>(format));
}

int32_t ScanTextTargets(const char* text, const char* format, const ScanTarget* targets, uint32_t targetCount) {
    // A null text gives -1, as an empty one would for "%d".
    if (text == nullptr) return -1;
    TextCursor cursor{reinterpret_cast<const unsigned char*>(text)};
    const ScanSource source{ReadText, UnreadText, &cursor};
    return ScanFormatted(source, format, targets, targetCount);
}

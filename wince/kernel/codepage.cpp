// Conversions between the device's 8-bit code pages (1252, 437), UTF-8 and
// UTF-16. The tables are the full code pages, bytes 0x80 to 0xFF.
#include <cstring>

#include "wince/api/codepage.h"
#include "wince/api/error.h"

namespace {

// Windows-1252; the five bytes the code page leaves undefined map to the C1
// control characters of the same value, as the device does.
constexpr WCHAR kHigh1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// IBM PC code page 437.
constexpr WCHAR kHigh437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The pictures code page 437 shows for its control bytes 0x01-0x1F and 0x7F
// (MB_USEGLYPHCHARS); index 0 is the terminator and stays 0.
constexpr WCHAR kGlyphs437[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// Kept apart because 0x7F lies outside the 32-entry table above.
constexpr WCHAR kGlyph437Delete = 0x2302;

// Stands in for undecodable UTF-8 bytes and for unpaired surrogates when the caller has not asked
// for an error.
constexpr WCHAR kReplacement = 0xFFFD;

enum class PageKind { Single, Utf8 };
struct CodePage {
    PageKind kind;
    const WCHAR* high;  // single-byte pages only
    bool glyphs;        // has pictures for its control bytes
};

// The two generic identifiers resolve to the same pages that GetACP and GetOEMCP report, so these
// places must change together. An unknown page leaves the output untouched.
bool FindCodePage(UINT codePage, CodePage* page) {
    switch (codePage) {
        case CP_ACP:
        case 1252:
            *page = {PageKind::Single, kHigh1252, false};
            return true;
        case CP_OEMCP:
        case 437:
            *page = {PageKind::Single, kHigh437, true};
            return true;
        case CP_UTF8:
            *page = {PageKind::Utf8, nullptr, false};
            return true;
        default:
            return false;
    }
}

// Returns the value both conversions use for failure. It cannot be mistaken for a length, because
// an accepted call converts at least one unit and so counts at least one.
int Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Collects output units; with a size of 0 it only counts. Whatever does not
// fit is dropped and remembered, so a short buffer is never overrun.
template <typename Unit>
struct Output {
    // May be null when size is 0, since nothing is stored then.
    Unit* buffer;
    int size;
    int count = 0;
    void Put(Unit u) {
        // The count goes on rising past the size; Finish needs that to notice an overflow, and a
        // counting call needs it for the total.
        if (size > 0 && count < size) buffer[count] = u;
        ++count;
    }
    // A run of characters below 0x80, each one unit as it is.
    void PutAscii(const WCHAR* from, size_t n) {
        // Copies the part that fits but counts the whole run. With size 10, count 8 and a run of
        // 5, two units are stored and count becomes 13, so Finish fails.
        if (size > 0 && count < size) {
            const size_t room = static_cast<size_t>(size - count);
            const size_t fits = n < room ? n : room;
            for (size_t i = 0; i < fits; ++i) buffer[count + i] = static_cast<Unit>(from[i]);
        }
        count += static_cast<int>(n);
    }
    int Finish() const {
        // On overflow the buffer keeps the units that fitted, without an added terminator.
        if (size > 0 && count > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
        return count;
    }
};

bool IsHighSurrogate(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One UTF-8 sequence at text[0..n); returns its length, or 0 when the bytes
// do not form a valid, shortest-form sequence.
size_t DecodeUtf8(const unsigned char* text, size_t n, char32_t* code) {
    // Reads the first byte unchecked, so n must be at least 1; the calling loop ensures that.
    const unsigned char b = text[0];
    size_t length;
    char32_t value;
    if (b < 0x80) {
        *code = b;
        return 1;
    }
    // 0x80 to 0xBF are continuation bytes and cannot start a sequence. 0xC0 and 0xC1 could only
    // start overlong forms of characters below 0x80, so the range begins at 0xC2.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        value = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // The lead byte gives its low bits and each following byte six more. E2 82 AC starts with
        // 2, becomes 0x82 and ends as 0x20AC.
        value = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        value = b & 0x07;
    } else
        return 0;
    // A sequence cut off by the end of the input is invalid; checking here keeps the loop from
    // reading past it.
    if (length > n) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (text[i] & 0x3F);
    }
    // Indexed by sequence length: the smallest value that needs that many bytes. E0 80 80 decodes
    // to 0, below 0x800, and is refused; ED A0 80 decodes to the surrogate 0xD800 and is refused
    // too.
    constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code = value;
    return length;
}

void PutUtf16(Output<WCHAR>& out, char32_t code) {
    if (code < 0x10000) {
        out.Put(static_cast<WCHAR>(code));
        return;
    }
    // The remaining 20 bits are split into two halves of ten. U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    code -= 0x10000;
    out.Put(static_cast<WCHAR>(0xD800 + (code >> 10)));
    out.Put(static_cast<WCHAR>(0xDC00 + (code & 0x3FF)));
}

// Picks the shortest form by the size of the value. U+00E9 takes two bytes: 0xC0 | 3 is 0xC3 and
// 0x80 | 0x29 is 0xA9.
void PutUtf8(Output<char>& out, char32_t code) {
    if (code < 0x80) {
        out.Put(static_cast<char>(code));
    } else if (code < 0x800) {
        out.Put(static_cast<char>(0xC0 | (code >> 6)));
        out.Put(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.Put(static_cast<char>(0xE0 | (code >> 12)));
        out.Put(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.Put(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.Put(static_cast<char>(0xF0 | (code >> 18)));
        out.Put(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.Put(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.Put(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The byte a single-byte page shows a character as, or -1.
int EncodeSingle(const CodePage& page, WCHAR c) {
    // The lower half is the same in both pages and is not in the table. The upper half is searched
    // in order: 0x20AC sits at index 0 of the 1252 table and gives 0x80. Pictures of control bytes
    // are not searched, so 0x263A gives -1.
    if (c < 0x80) return c;
    for (int i = 0; i < 128; ++i) {
        if (page.high[i] == c) return 0x80 + i;
    }
    return -1;
}

// Counts units before the terminator, so the text must have one.
size_t WideLength(LPCWSTR wide) {
    size_t n = 0;
    while (wide[n] != 0) ++n;
    return n;
}

}  // namespace

UINT GetACP() { return 1252; }
UINT GetOEMCP() { return 437; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR wide, int wideSize) {
    CodePage page;
    if (!FindCodePage(codePage, &page)) return Fail(ERROR_INVALID_PARAMETER);
    // A count of -1 means terminated text; other negative counts are refused. A null buffer is
    // accepted with size 0, which asks for the length needed.
    if (text == nullptr || count == 0 || count < -1 || wideSize < 0 || (wideSize > 0 && wide == nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // The picture flag is accepted for page 1252 as well but changes nothing there, because that
    // page has no pictures. The invalid-character flag has no effect on single-byte pages, where
    // each byte has a mapping.
    const DWORD allowed = page.kind == PageKind::Utf8 ? DWORD{MB_ERR_INVALID_CHARS}
                                                      : DWORD{MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS};
    if ((flags & ~allowed) != 0) return Fail(ERROR_INVALID_FLAGS);

    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // With -1 the terminator is converted too and is part of the returned count. With an explicit
    // count the output ends in a zero only if the input did.
    const size_t n = count == -1 ? std::strlen(text) + 1 : static_cast<size_t>(count);
    Output<WCHAR> out{wide, wideSize};
    if (page.kind == PageKind::Single) {
        const bool glyphs = page.glyphs && (flags & MB_USEGLYPHCHARS) != 0;
        for (size_t i = 0; i < n; ++i) {
            const unsigned char b = bytes[i];
            if (b >= 0x80)
                out.Put(page.high[b - 0x80]);
            else if (glyphs && b < 0x20)
                out.Put(kGlyphs437[b]);
            else if (glyphs && b == 0x7F)
                out.Put(kGlyph437Delete);
            else
                out.Put(b);
        }
        return out.Finish();
    }
    for (size_t i = 0; i < n;) {
        char32_t code;
        const size_t length = DecodeUtf8(bytes + i, n - i, &code);
        if (length == 0) {
            // Units converted before the bad sequence are already in the buffer when this fails.
            if (flags & MB_ERR_INVALID_CHARS) return Fail(ERROR_NO_UNICODE_TRANSLATION);
            out.Put(kReplacement);
            // Moves on by a single byte, so a valid character right after a broken lead byte
            // survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        PutUtf16(out, code);
        i += length;
    }
    return out.Finish();
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int count, LPSTR text, int size, LPCSTR defaultChar,
                        LPBOOL usedDefault) {
    CodePage page;
    if (!FindCodePage(codePage, &page)) return Fail(ERROR_INVALID_PARAMETER);
    if (wide == nullptr || count == 0 || count < -1 || size < 0 || (size > 0 && text == nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const bool utf8 = page.kind == PageKind::Utf8;
    // The UTF-8 path never uses a default character, so asking for one is an error.
    if (utf8 && (defaultChar != nullptr || usedDefault != nullptr)) return Fail(ERROR_INVALID_PARAMETER);
    // No best-fit replacement is done here, so the single-byte flag is accepted without changing
    // the result.
    const DWORD allowed = utf8 ? DWORD{WC_ERR_INVALID_CHARS} : DWORD{WC_NO_BEST_FIT_CHARS};
    if ((flags & ~allowed) != 0) return Fail(ERROR_INVALID_FLAGS);

    const size_t n = count == -1 ? WideLength(wide) + 1 : static_cast<size_t>(count);
    Output<char> out{text, size};
    // Cleared before the loop, which sets it again at the first character the page lacks.
    if (usedDefault != nullptr) *usedDefault = FALSE;
    for (size_t i = 0; i < n; ++i) {
        const WCHAR c = wide[i];
        if (utf8 && c < 0x80) {
            // Most text is plain ASCII: taken as a run.
            size_t end = i + 1;
            while (end < n && wide[end] < 0x80) ++end;
            out.PutAscii(wide + i, end - i);
            // Left on the last character of the run, because the loop's own step adds one.
            i = end - 1;
            continue;
        }
        // The low half must lie inside the given count; a high half at the very end counts as
        // unpaired.
        const bool pair = IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(wide[i + 1]);
        if (utf8) {
            if (pair) {
                // Undoes the split made in PutUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
                // 0x200, which is 0x1F600.
                PutUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
                ++i;
            } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
                if (flags & WC_ERR_INVALID_CHARS) return Fail(ERROR_NO_UNICODE_TRANSLATION);
                PutUtf8(out, kReplacement);
            } else {
                PutUtf8(out, c);
            }
            continue;
        }
        const int byte = EncodeSingle(page, c);
        if (byte >= 0) {
            out.Put(static_cast<char>(byte));
            continue;
        }
        // A character outside the page, a surrogate pair counted once.
        if (pair) ++i;
        // Only the first byte of the default string is used. The flag below is set for the
        // built-in '?' as well.
        out.Put(defaultChar != nullptr ? defaultChar[0] : '?');
        if (usedDefault != nullptr) *usedDefault = TRUE;
    }
    return out.Finish();
}

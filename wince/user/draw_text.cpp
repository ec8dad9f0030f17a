// DrawTextW: formatted text in a rectangle over the drawing primitives.
#include <algorithm>
#include <string>
#include <vector>

#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// One output line after its '&' marks are removed; width is filled in by BreakLines once the whole
// text is split.
struct Line {
    std::u16string text;
    // Counts in the stripped text, not in the caller's string; -1 means that nothing is
    // underlined.
    int mnemonic = -1;  // index of the underlined character
    int width = 0;
};

int Width(HDC hdc, const std::u16string& s) {
    SIZE size{};
    if (!s.empty()) GetTextExtentPoint32W(hdc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
}

// Removes '&' marks ("&&" is a plain '&') and notes the marked character.
Line StripPrefix(const std::u16string& raw, bool prefix) {
    Line line;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A '&' at the very end has nothing to mark and stays as text. "&File" gives "File" with
        // mnemonic 0, and "A&&B" gives "A&B" with none. Only the first marked character is noted,
        // though later marks are removed too.
        if (prefix && raw[i] == u'&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != u'&' && line.mnemonic < 0) line.mnemonic = static_cast<int>(line.text.size());
        }
        line.text.push_back(raw[i]);
    }
    return line;
}

// Splits in two stages: first into paragraphs at line ends, then, with DT_WORDBREAK, into words
// packed up to max_width. DT_SINGLELINE turns both off.
std::vector<Line> BreakLines(HDC hdc, const std::u16string& text, UINT format, int max_width) {
    std::vector<std::u16string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::u16string one;
        // Each unit is replaced by itself, so a CR LF pair becomes two spaces.
        for (char16_t c : text) one.push_back(c == u'\r' || c == u'\n' ? u' ' : c);
        paragraphs.push_back(one);
    } else {
        std::u16string current;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' || text[i] == u'\n') {
                // Skips the LF of a CR LF pair, which would otherwise add an empty line.
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                paragraphs.push_back(current);
                current.clear();
            } else {
                current.push_back(text[i] == u'\t' ? u' ' : text[i]);
            }
        }
        // Pushed even when empty, so empty text still makes one line and a final line end makes an
        // empty last one.
        paragraphs.push_back(current);
    }
    bool prefix = !(format & DT_NOPREFIX);
    std::vector<Line> lines;
    for (const std::u16string& p : paragraphs) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(StripPrefix(p, prefix));
            continue;
        }
        // Greedy: as many words as fit; a word wider than the line stands alone.
        std::vector<std::u16string> words;
        size_t from = 0;
        while (from <= p.size()) {
            size_t space = p.find(u' ', from);
            if (space == std::u16string::npos) space = p.size();
            // An empty stretch between two spaces is no word, so runs of spaces shrink to one and
            // spaces at either end of the paragraph vanish.
            if (space > from) words.push_back(p.substr(from, space - from));
            from = space + 1;
        }
        std::u16string current;
        for (const std::u16string& word : words) {
            std::u16string candidate = current.empty() ? word : current + u' ' + word;
            // Measured without the '&' marks, since they are not drawn. With max_width 50, words
            // of 30 and 15 and a space of 5 just fit; a further word starts a new line. The empty
            // test lets an overlong word through instead of pushing an empty line before it.
            if (!current.empty() && Width(hdc, StripPrefix(candidate, prefix).text) > max_width) {
                lines.push_back(StripPrefix(current, prefix));
                current = word;
            } else {
                current = candidate;
            }
        }
        // Also runs for a paragraph without words, which keeps blank lines at full height.
        lines.push_back(StripPrefix(current, prefix));
    }
    for (Line& l : lines) l.width = Width(hdc, l.text);
    return lines;
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    if (hdc == nullptr || text == nullptr || rect == nullptr) return 0;
    std::u16string s = length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
    std::vector<Line> lines = BreakLines(hdc, s, format, std::max<int>(1, rect->right - rect->left));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    int line_height = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    int total = line_height * static_cast<int>(lines.size());
    // Only measures: right and bottom are rewritten and nothing is drawn. A word wider than the
    // given rectangle makes the result wider than it was.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        // Vertical placement applies to single-line text only. A 40 pixel high rectangle with a 16
        // pixel line starts 12 pixels down.
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - total) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - total;
    }
    UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const Line& l : lines) {
        int x = rect->left;
        // For a line wider than the rectangle the difference is negative, so centred text starts
        // left of it and loses both ends to clipping.
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - l.width;
        ExtTextOutW(hdc, x, y, options, rect, l.text.c_str(), static_cast<UINT>(l.text.size()), nullptr);
        if (l.mnemonic >= 0) {
            // The text widths before and through the marked character give the left and right ends
            // of its underline.
            int from = Width(hdc, l.text.substr(0, static_cast<size_t>(l.mnemonic)));
            int to = Width(hdc, l.text.substr(0, static_cast<size_t>(l.mnemonic) + 1));
            RECT underline{x + from, y + tm.tmAscent + 1, x + to, y + tm.tmAscent + 2};
            RECT clipped;
            // FillRect knows nothing of the text's clipping rectangle, so the one pixel high
            // underline is cut to it by hand, unless DT_NOCLIP is set.
            if ((format & DT_NOCLIP) || IntersectRect(&clipped, &underline, rect)) {
                HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
                FillRect(hdc, (format & DT_NOCLIP) ? &underline : &clipped, brush);
                DeleteObject(brush);
            }
        }
        y += line_height;
    }
    return total;
}

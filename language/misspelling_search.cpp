/*
 * Walks the text word by word for the spelling check. FindNextMisspelling runs ScanFlow on one
 * flow after another; ScanFlow takes words from NextWord, tests them, selects those that matter
 * and either replaces them from the change list or hands one to the caller. The view carries the
 * state of the walk: each scan starts at its current flow and cursor, and replacing a word moves
 * that cursor.
 */
#include "language/misspelling_search.h"

#include <cstring>

#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/search/replacing.h"
#include "editing/search/search_flows.h"
#include "editing/search/search_scans.h"
#include "editing/search/search_text.h"
#include "editing/text/text_positions.h"
#include "editing/undo/range_list_undo.h"
#include "language/char_language.h"
#include "language/dictionary_format.h"
#include "language/spell_checker.h"
#include "layout/formatter/attribute_codes.h"
#include "layout/formatter/page_breaking.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"

namespace {

// A word of a paragraph: bytes start to end (codes inside it included).
struct FoundWord {
    uint16_t start;
    uint16_t end;
    int language;
    int length;
    char text[kMaxWordLength + 1];
};

bool IsSeparator(char c) { return c != 0 && std::strchr("&'-./", c) != nullptr; }

// Typographic apostrophes are checked as the plain one.
uint8_t Checked(uint8_t c) { return c == 0x82 || c == 0x91 || c == 0x92 ? '\'' : c; }

// The next word that starts at or after `from`; false at the paragraph's end.
bool NextWord(Document* document, Paragraph* p, uint16_t from, FoundWord* word) {
    // An invalid format number falls back to record 0. The record is copied, so the attribute
    // codes passed on the way change only this running state, and the word gets the language in
    // force at its first character.
    const int charFormat = CharFormatAtOffset(document, p, from);
    CharFormat running = document->charFormats.records[ValidCharFormat(document, charFormat) ? charFormat : 0];
    word->length = 0;
    for (uint16_t i = from; i < p->length;) {
        const auto c = static_cast<uint8_t>(p->text[i]);
        // Codes are stepped over whole and do not end a word: they lie inside start to end but
        // never enter the text.
        if (c != kCodeEnd && c <= kCodeOptionalHyphen) {
            const size_t n = InlineUnitLength(p->text + i, p->length - i);
            if (n == 0) break;  // a damaged code ends the paragraph
            if (c == kCodeAttribute) ApplyAttributeCode(document, p, p->text + i, &running);
            i = static_cast<uint16_t>(i + n);
            continue;
        }
        const char one[2] = {static_cast<char>(Checked(c)), 0};
        // The spelling filter takes a string, so each character is put to it as a string of one; a
        // skipped character ends a word that has begun.
        if (SkipWordForSpelling(one)) {
            if (word->length > 0) break;
            ++i;
            continue;
        }
        if (word->length == 0) {
            // A word cannot begin with a point or a hyphen: in "-ab" it starts at the a.
            if (one[0] == '.' || one[0] == '-') {
                ++i;
                continue;
            }
            word->start = i;
            word->language = LanguageOfFormatByte(running.language);
        }
        // Characters beyond the limit are dropped from the text, but the end still moves on, so
        // the rest of a very long word is not taken for a second one.
        if (word->length < kMaxWordLength) word->text[word->length++] = one[0];
        word->end = ++i;
    }
    word->text[word->length] = 0;
    return word->length > 0;
}

// A separator that ends the word is not part of it.
void CutFinalSeparator(const Paragraph* p, FoundWord* word) {
    // Takes off one separator at most and leaves a word of one character alone: "etc." becomes
    // "etc".
    if (word->length < 2 || !IsSeparator(word->text[word->length - 1])) return;
    word->text[--word->length] = 0;
    word->end = static_cast<uint16_t>(word->end - 1);
    // Code bytes that now end the range are dropped as well, at most back to the word's start.
    while (word->end > word->start && static_cast<uint8_t>(p->text[word->end - 1]) <= kCodeOptionalHyphen)
        word->end = static_cast<uint16_t>(word->end - 1);
}

// Digits and signs have one form only, so they count as neither capital nor small.
bool IsCapital(uint8_t c) { return CharToLower(c) != c; }
bool IsSmall(uint8_t c) { return CharToUpper(c) != c; }

// Scans the view's flow from its cursor. 1 a word was taken and selected, 0
// the flow's end was reached, -1 a replacement failed.
int ScanFlow(DocumentView* view, char* out, int size, int* language, const char* ignoreList, char* changeList,
             int everyWord) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    Paragraph* p = view->cursor.position.paragraph;
    uint16_t from = view->cursor.position.offset;
    while (p) {
        Paragraph* next = FetchNextParagraph(flow, p);
        if (!next) return 0;  // the flow's closing paragraph holds no text
        FoundWord word;
        while (NextWord(document, p, from, &word)) {
            // Set before the separator is cut, so the search goes on behind it.
            from = word.end;
            // The test sees the word with its final separator, as in "etc."; the change list and
            // the caller get it without.
            if (!everyWord && IsWordAcceptable(word.text, ignoreList, word.language)) continue;
            CutFinalSeparator(p, &word);
            SelectFoundRange(view, p, word.start, word.end);
            // The word is selected before this lookup because the replacement goes into the
            // selection.
            if (const char* replacement = FindInWordList(word.text, changeList, 1, 0)) {
                if (!ReplaceSelectedWord(view, word.text, replacement, 1)) return -1;
                // The text has changed, so paragraph, offset and following paragraph are all taken
                // anew.
                p = view->cursor.position.paragraph;
                from = view->cursor.position.offset;
                next = FetchNextParagraph(flow, p);
                continue;
            }
            if (everyWord) continue;
            StrCopyN(out, word.text, size - 1);
            out[size - 1] = 0;
            *language = word.language;
            return 1;
        }
        p = next;
        from = 0;
    }
    return 0;
}

}  // namespace

// The word "HTE" turns "the" into "THE", and "Hte" turns it into "The". A single capital such as
// "A" counts as a capital first letter, since all capitals needs one after the first character.
int ReplaceSelectedWord(DocumentView* view, const char* word, const char* replacement, int matchCase) {
    char text[kMaxWordLength + 1];
    StrCopyN(text, replacement, sizeof text - 1);
    text[sizeof text - 1] = 0;
    const auto* w = reinterpret_cast<const uint8_t*>(word);
    const size_t length = std::strlen(word);
    bool allCapitals = false;
    for (size_t i = 0; i < length; ++i) {
        // One small letter settles it, even after capitals: in "ABc" the B sets the flag and the c
        // clears it.
        if (IsSmall(w[i])) {
            allCapitals = false;
            break;
        }
        if (IsCapital(w[i]) && i > 0) allCapitals = true;
    }
    if (matchCase && allCapitals) {
        for (char* c = text; *c; ++c) *c = static_cast<char>(CharToUpper(static_cast<uint8_t>(*c)));
    } else if (matchCase && length > 0 && IsCapital(w[0])) {
        text[0] = static_cast<char>(CharToUpper(static_cast<uint8_t>(text[0])));
    }
    return ReplaceSelection(view->currentFlow, view, text, nullptr, nullptr, nullptr, kUndoTypeSpelling, 1);
}

int FindNextMisspelling(DocumentView* view, char* word, int size, int* language, const char* ignoreList,
                        char* changeList, int everyWord) {
    SetSelectionVisible(view, 0);
    if (view->selectionKind == kSelectionText) CollapseSelection(view, 1, 0);
    for (;;) {
        const int scanned = ScanFlow(view, word, size, language, ignoreList, changeList, everyWord);
        if (scanned == 1) return ShowFoundSelection(view, 1, kScrollToTop);
        // A failed replacement ends the walk like the end of the text, with 0.
        if (scanned < 0 || !NextSearchFlow(view, 0, 1)) break;
    }
    if (view->selectionKind == kSelectionText) CollapseSelection(view, 1, 0);
    SetSelectionVisible(view, 1);
    return 0;
}

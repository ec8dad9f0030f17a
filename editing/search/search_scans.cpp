/*
 * Scans the view's current flow from the cursor, forwards or backwards, for a text pattern or for
 * a stretch with a given format, and turns the hit into the view's selection. A Scan holds what is
 * sought and how far the flow is laid out. When an object anchor leads into another flow, the
 * view's cursor moves there and the outer loop starts again with a new Scan. The result is 1 for a
 * hit, 0 when the flow ends without one, and -1 when an anchor led into the flow where the search
 * began.
 */
#include "editing/search/search_scans.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "editing/search/search_flows.h"
#include "editing/search/search_formats.h"
#include "editing/search/search_patterns.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/attribute_codes.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/page_breaking.h"

namespace {

// As the end of a hit the offset may be length + 1, which means that the paragraph end belongs to
// the hit. Scan::Normalized turns such a place into a real position.
struct Place {
    Paragraph* paragraph;
    uint16_t offset;
};

// What one scan of a flow looks for, and where the formatter stands in it.
struct Scan {
    DocumentView* view;
    Document* document;
    TextFlow* flow;
    // A NULL format is not compared, so FormatMatches and ParagraphMatches then accept everything.
    const CharFormat* charFormat;
    const ParaFormat* paraFormat;
    const ParagraphDialogState* details;
    Paragraph* formatterParagraph;  // NULL when the flow is not being laid out
    // Means something only while formatterParagraph is set.
    uint16_t formatterOffset;
    // The last paragraph tested and its result. They hold for this Scan only, since the next one
    // may belong to another flow.
    const Paragraph* tested = nullptr;
    bool testedMatches = false;

    Scan(DocumentView* v, const CharFormat* cf, const ParaFormat* pf, const ParagraphDialogState* d)
        : view(v), document(v->document), flow(v->currentFlow), charFormat(cf), paraFormat(pf), details(d) {
        // The formatter's state is shared, so its position counts only when it is at work on this
        // very flow.
        const bool laidOutPartly = flow->formatState >= kFlowVisibleFormatted && formatterState.flow == flow;
        formatterParagraph = laidOutPartly ? formatterState.live.position.paragraph : nullptr;
        formatterOffset = laidOutPartly ? formatterState.live.position.offset : 0;
    }

    // The paragraph test is made once per paragraph.
    bool ParagraphMatches(const Paragraph* p) {
        if (!paraFormat) return true;
        if (p != tested) {
            tested = p;
            testedMatches =
                ParaFormatMatches(document, &document->paraFormats.records[p->paraFormat], paraFormat, details) != 0;
        }
        return testedMatches;
    }
    bool FormatMatches(const CharFormat& running) const {
        return !charFormat || CharFormatMatches(charFormat, &running);
    }
    // An index outside the pool falls back to record 0. The record is returned by value because
    // the forward scans change their copy with each attribute code they pass.
    CharFormat FormatRecord(int index) const {
        if (index < 0 || index >= document->charFormats.count) index = 0;
        return document->charFormats.records[index];
    }
    CharFormat FormatAt(const Paragraph* p, uint16_t offset) const {
        return FormatRecord(CharFormatAtOffset(document, p, offset));
    }
    bool IsFlowLast(Paragraph* p) const { return FetchNextParagraph(flow, p) == nullptr; }
    // Knows only the formatter's own paragraph. Places in later paragraphs are covered by the
    // flags the forward scans set when they leave that paragraph.
    bool BeyondLayoutAt(Place place) const {
        return place.paragraph == formatterParagraph && place.offset >= formatterOffset;
    }
    // A place one past a paragraph's end is the start of the next paragraph.
    Place Normalized(Place place) const {
        // In a paragraph of length 5, offset 6 becomes offset 0 of the next paragraph, or offset 5
        // when there is no next one.
        if (place.offset <= place.paragraph->length) return place;
        Paragraph* next = FetchNextParagraph(flow, place.paragraph);
        return next ? Place{next, 0} : Place{place.paragraph, place.paragraph->length};
    }
};

// The position at the paragraph's length reads as 0, and this is how the paragraph end takes part
// in matching.
uint8_t ByteAt(const Paragraph* p, uint16_t offset) {
    return offset < p->length ? static_cast<uint8_t>(p->text[offset]) : 0;
}

// Relies on the inline codes having consecutive values from kCodeAttribute to kCodeOptionalHyphen.
bool IsCodeByte(uint8_t c) { return c >= kCodeAttribute && c <= kCodeOptionalHyphen; }

bool CodeMatches(const Scan& scan, uint8_t code, uint8_t c, Paragraph* p) {
    switch (code) {
        case kPatternWordChar:
            return IsWordChar(c) != 0;
        case kPatternDigit:
            return c >= '0' && c <= '9';
        case kPatternAnyChar:
            // Leaves out line breaks and the 0 of a paragraph end, so a wildcard does not carry a
            // hit into the next paragraph.
            return c > 31 || c == kCharTab;
        case kPatternParagraphEnd:
            // The end of a table paragraph and the end of the flow's last paragraph do not count
            // as paragraph ends.
            return c == 0 && !(p->flags & kParaTable) && FetchNextParagraph(scan.flow, p) != nullptr;
        default:
            return c == code;
    }
}

// A hit that runs over paragraph ends is a whole word when its first
// paragraph has no letter before it and its last none after it.
bool IsWholeWord(Place start, Place end) {
    // The end may lie one past the paragraph's length, so it is cut back before the text is read
    // there.
    const uint16_t endOffset = std::min(end.offset, end.paragraph->length);
    if (start.paragraph == end.paragraph) return IsWholeWordMatch(start.paragraph->text, start.offset, endOffset);
    // Passing the length as the end, or 0 as the start, makes that side a boundary, so each call
    // tests only the outer side of the hit.
    return IsWholeWordMatch(start.paragraph->text, start.offset, start.paragraph->length) &&
           IsWholeWordMatch(end.paragraph->text, 0, endOffset);
}

TextPosition PositionOf(Place place) {
    TextPosition position{};
    position.paragraph = place.paragraph;
    position.ordinal = place.paragraph->ordinal;
    position.offset = place.offset;
    // Placeholders until the search resolves the line.
    position.lineIndex = 0;
    position.column = place.offset ? 1 : 0;
    return position;
}

// Forward hits: the anchor at the start, the cursor after the end.
int SelectForwardHit(Scan& scan, Place start, bool startBeyond, Place end, bool scanBeyond) {
    DocumentView* view = scan.view;
    // Called while the view still holds the old selection, before the positions are replaced.
    ShowViewSelection(view, 0);
    end = scan.Normalized(end);
    view->anchor.position = PositionOf(start);
    view->cursor.position = PositionOf(end);
    view->selectionKind = kSelectionText;
    view->anchor.state = kCursorLocated;
    view->cursor.state = kCursorLocated;
    // The start lies before the end, so the anchor can be beyond the layout only when the cursor
    // is too.
    if (scanBeyond || scan.BeyondLayoutAt(end)) {
        view->cursor.state = kCursorNotLaidOut;
        if (startBeyond || scan.BeyondLayoutAt(start)) view->anchor.state = kCursorNotLaidOut;
    }
    if (scan.document->openFile) FetchNextParagraph(scan.flow, end.paragraph);
    return 1;
}

// Backward hits: the anchor after the end, the cursor at the start.
int SelectBackwardHit(Scan& scan, Place start, Place end) {
    DocumentView* view = scan.view;
    ShowViewSelection(view, 0);
    // The end of a backward hit can also be length + 1, after a paragraph-end code, and has to be
    // normalized. The states of cursor and anchor are left alone here.
    view->anchor.position = PositionOf(scan.Normalized(end));
    view->cursor.position = PositionOf(start);
    view->selectionKind = kSelectionText;
    return 1;
}

// Enters the object of the anchor: 0 when it has no text to enter, -1 when
// its text is the flow where the searching began, 1 for another flow.
int EnterAnchor(Scan& scan, const char* code, size_t remaining, int backwards) {
    // After any result but 0 the view stands in the entered text, so the caller must not go on
    // with its Scan, paragraph or offset.
    DocObject* object = ReadObjectAnchor(scan.document, code, remaining);
    if (!object || !EnterSearchObject(scan.view, object, backwards)) return 0;
    return scan.view->currentFlow == scan.view->findFlow ? -1 : 1;
}

void FoldCase(char* pattern) {
    // The cast keeps bytes above 127 from becoming negative where char is signed.
    for (char* c = pattern; *c; ++c) *c = static_cast<char>(CharToUpper(static_cast<uint8_t>(*c)));
}

}  // namespace

// Compares one pattern code with one text position at a time; k counts the codes matched so far.
// Inline codes take up no pattern position, so a hit may run across attribute codes, optional
// hyphens, fields and objects without text.
int FindTextForward(DocumentView* view, const char* pattern, const CharFormat* charFormat, const ParaFormat* paraFormat,
                    const ParagraphDialogState* details, int ignoreCase, int wholeWords) {
    // A copy of its own, because folding changes it; the pattern is cut at 255 bytes.
    char codes[kSearchTextSize];
    std::strncpy(codes, pattern, sizeof codes - 1);
    codes[sizeof codes - 1] = 0;
    if (ignoreCase) FoldCase(codes);
    const auto* pat = reinterpret_cast<const uint8_t*>(codes);
    for (;;) {  // once per flow entered on the way
        Scan scan(view, charFormat, paraFormat, details);
        bool beyond = scan.formatterParagraph && view->cursor.state == kCursorNotLaidOut;
        Paragraph* p = view->cursor.position.paragraph;
        uint16_t o = view->cursor.position.offset;
        // Inside a paragraph the format comes from the index stored with the cursor, so that index
        // must be valid for the cursor's place. At offset 0 it is looked up afresh.
        CharFormat running = o == 0 ? scan.FormatAt(p, 0) : scan.FormatRecord(view->cursor.position.charFormat);
        // The state at the first matched code, kept so that a failed hit can be taken back
        // completely.
        struct {
            Place place;
            CharFormat running;
            bool beyond;
        } start{};
        int k = 0;
        bool enteredFlow = false;
        while (!enteredFlow) {
            // Includes the length itself, where the paragraph end is compared as a 0.
            while (o <= p->length) {
                const uint8_t raw = ByteAt(p, o);
                if (o < p->length && IsCodeByte(raw)) {
                    if (raw == kCodeAttribute) {
                        ApplyAttributeCode(scan.document, p, p->text + o, &running);
                        o += kAttributeCodeLength;
                    } else if (raw == kCodeAnchor) {
                        // An object with text is entered even in the middle of a partial hit,
                        // which is given up with it.
                        if (const int entered = EnterAnchor(scan, p->text + o, p->length - o, 0)) {
                            if (entered < 0) return -1;
                            enteredFlow = true;
                            break;
                        }
                        o += kAnchorCodeLength;
                    } else if (raw == kCodeField) {
                        o += FieldDataLength(p->text + o) + kFieldOverhead;
                    } else {
                        o += 1;
                    }
                    continue;
                }
                const uint8_t c = ignoreCase ? static_cast<uint8_t>(CharToUpper(raw)) : raw;
                bool matched =
                    scan.ParagraphMatches(p) && CodeMatches(scan, pat[k], c, p) && scan.FormatMatches(running);
                if (matched) {
                    // The format is saved along with the place, since attribute codes passed later
                    // in the hit change the running one.
                    if (k == 0) start = {{p, o}, running, beyond};
                    if (pat[++k] != 0) {
                        // After a paragraph-end code this makes the offset length + 1 and ends the
                        // inner loop while k is kept. The hit then goes on at offset 0 of the next
                        // paragraph.
                        ++o;
                        continue;
                    }
                    const Place end{p, static_cast<uint16_t>(o + 1)};
                    if (!wholeWords || IsWholeWord(start.place, end))
                        return SelectForwardHit(scan, start.place, start.beyond, end, beyond);
                    matched = false;
                }
                // With the pattern "aab" in "aaab", the hit begun at 0 fails at offset 2; the
                // retry from 1 finds the range from 1 to 4. A hit refused as no whole word takes
                // the same way.
                if (k > 0) {  // retry from the byte after the failed hit's start
                    p = start.place.paragraph;
                    o = static_cast<uint16_t>(start.place.offset + 1);
                    running = start.running;
                    beyond = start.beyond;
                    k = 0;
                    continue;
                }
                ++o;
            }
            if (enteredFlow) break;
            // Past the formatter's paragraph nothing is laid out yet, so places from here on count
            // as beyond.
            if (p == scan.formatterParagraph) beyond = true;
            Paragraph* next = FetchNextParagraph(scan.flow, p);
            // The flow's last paragraph is not entered from the one before it: with three
            // paragraphs the scan ends after the second.
            if (!next || scan.IsFlowLast(next)) return 0;
            p = next;
            o = 0;
            running = scan.FormatAt(p, 0);
        }
    }
}

// Selects a range already known, without scanning. It must lie in the view's current flow, because
// the Scan takes the flow from there.
int SelectFoundRange(DocumentView* view, Paragraph* paragraph, uint16_t start, uint16_t end) {
    Scan scan(view, nullptr, nullptr, nullptr);
    const Paragraph* formatter = scan.formatterParagraph;
    // No scan has passed the formatter's paragraph here, so the ordinals decide. A range in that
    // paragraph itself is judged by its offsets in SelectForwardHit.
    const bool beyond = formatter && paragraph->ordinal > formatter->ordinal;
    SelectForwardHit(scan, {paragraph, start}, beyond, {paragraph, end}, beyond);
    // Done after the selection is set, because the end may have moved to the start of the next
    // paragraph and needs the format found there.
    for (CursorState* state : {&view->cursor, &view->anchor})
        state->position.charFormat =
            static_cast<int16_t>(CharFormatAtOffset(scan.document, state->position.paragraph, state->position.offset));
    return 1;
}

// Matches the pattern from its last code to its first. The format is looked up at every position
// instead of being carried along, because attribute codes tell only what follows them.
int FindTextBackward(DocumentView* view, const char* pattern, const CharFormat* charFormat,
                     const ParaFormat* paraFormat, const ParagraphDialogState* details, int ignoreCase,
                     int wholeWords) {
    char codes[kSearchTextSize];
    std::strncpy(codes, pattern, sizeof codes - 1);
    codes[sizeof codes - 1] = 0;
    if (ignoreCase) FoldCase(codes);
    const auto* pat = reinterpret_cast<const uint8_t*>(codes);
    const int last = static_cast<int>(std::strlen(codes)) - 1;
    // An empty pattern has no last code to begin with.
    if (last < 0) return 0;
    for (;;) {  // once per flow entered on the way
        Scan scan(view, charFormat, paraFormat, details);
        Paragraph* p = view->cursor.position.paragraph;
        // The byte examined is always the one before the scan point.
        uint16_t o = view->cursor.position.offset;
        int k = last;
        bool inHit = false;
        Place hitEnd{};
        bool enteredFlow = false;
        while (!enteredFlow) {
            while (o > 0) {
                // With o at length + 1 this reads the 0 of the paragraph end.
                const uint8_t raw = ByteAt(p, o - 1);
                if (o - 1 < p->length && IsCodeByte(raw)) {
                    // The byte before the scan point is the last one of the anchor's code, so the
                    // code begins kAnchorCodeLength bytes earlier.
                    if (raw == kCodeAnchor && o >= kAnchorCodeLength) {
                        if (const int entered =
                                EnterAnchor(scan, p->text + o - kAnchorCodeLength, kAnchorCodeLength, 1)) {
                            if (entered < 0) return -1;
                            view->cursor.position.offset++;  // the entered text's end is examined first
                            enteredFlow = true;
                            break;
                        }
                    }
                    // Steps back over the inline code as a unit, so that its data bytes are not
                    // taken for text.
                    o = PreviousUnitOffset(p->text, o);
                    continue;
                }
                const uint8_t c = ignoreCase ? static_cast<uint8_t>(CharToUpper(raw)) : raw;
                bool matched = scan.ParagraphMatches(p) && CodeMatches(scan, pat[k], c, p) &&
                               (!charFormat || scan.FormatMatches(scan.FormatAt(p, o)));
                if (matched) {
                    if (!inHit) {
                        inHit = true;
                        // The offset is already the one after the matched byte, as the end of a
                        // range needs it.
                        hitEnd = {p, o};
                    }
                    if (k > 0) {
                        --k;
                        --o;
                        continue;
                    }
                    const Place start{p, static_cast<uint16_t>(o - 1)};
                    if (!wholeWords || IsWholeWord(start, hitEnd)) return SelectBackwardHit(scan, start, hitEnd);
                    matched = false;
                }
                // With "abb" in "abbb", the hit ending at 4 fails when the byte at 1 is compared
                // with a; the retry from 3 finds the range from 0 to 3.
                if (inHit) {  // again from the byte before the one that matched the last code
                    p = hitEnd.paragraph;
                    o = static_cast<uint16_t>(hitEnd.offset - 1);
                    k = last;
                    inHit = false;
                    continue;
                }
                --o;
            }
            if (enteredFlow) break;
            if (!p->previous) return 0;
            p = p->previous;
            // An unfinished hit is carried into this paragraph, but the 0 read first matches only
            // a paragraph-end code; with another code due, the hit fails and is retried.
            o = static_cast<uint16_t>(p->length + 1);  // its paragraph end is examined first
        }
    }
}

// Finds the first stretch whose positions all have the formats sought and selects it up to the
// first position that does not. There is no retry as in the text scans: a stretch once begun is a
// hit, whatever its length.
int FindFormatForward(DocumentView* view, const CharFormat* charFormat, const ParaFormat* paraFormat,
                      const ParagraphDialogState* details) {
    for (;;) {  // once per flow entered on the way
        Scan scan(view, charFormat, paraFormat, details);
        bool beyond = scan.formatterParagraph && view->cursor.state == kCursorNotLaidOut;
        Paragraph* p = view->cursor.position.paragraph;
        uint16_t o = view->cursor.position.offset;
        CharFormat running = o == 0 ? scan.FormatAt(p, 0) : scan.FormatRecord(view->cursor.position.charFormat);
        // run tells whether a stretch is open. While it is, the checks for the flow's end are left
        // to the code that closes the stretch.
        bool run = false, runBeyond = false;
        Place runStart{};
        bool enteredFlow = false;
        while (!enteredFlow) {
            if (!run) {
                if (scan.IsFlowLast(p)) return 0;
                // At the end of the last paragraph but one, only its mark and the final paragraph
                // are left, and neither can begin a hit.
                if (o >= p->length && scan.IsFlowLast(FetchNextParagraph(scan.flow, p))) return 0;
            }
            // Without a character format the paragraph counts only when the
            // scan enters it at its start.
            const bool paragraphOk = !paraFormat || ((o == 0 || charFormat) && scan.ParagraphMatches(p));
            while (o <= p->length) {
                const uint8_t c = ByteAt(p, o);
                uint16_t unit = 1;
                if (o < p->length && IsCodeByte(c)) {
                    if (c == kCodeAttribute) {
                        ApplyAttributeCode(scan.document, p, p->text + o, &running);
                        o += kAttributeCodeLength;
                        continue;
                    }
                    // Optional hyphens and attribute codes are passed without a test, so they
                    // neither open nor close a stretch.
                    if (c == kCodeOptionalHyphen) {
                        ++o;
                        continue;
                    }
                    if (c == kCodeAnchor) {
                        // An anchor closes an open stretch. A search going on from there meets the
                        // anchor with no stretch open and can enter the object.
                        if (run) return SelectForwardHit(scan, runStart, runBeyond, {p, o}, beyond);
                        if (const int entered = EnterAnchor(scan, p->text + o, p->length - o, 0)) {
                            if (entered < 0) return -1;
                            enteredFlow = true;
                            break;
                        }
                        o += kAnchorCodeLength;
                        continue;
                    }
                    // A field is tested once with the running format and then passed whole, so a
                    // hit cannot end inside its data.
                    unit = static_cast<uint16_t>(FieldDataLength(p->text + o) + kFieldOverhead);  // one position
                }
                if (paragraphOk && scan.FormatMatches(running)) {
                    if (!run) {
                        run = true;
                        runStart = {p, o};
                        runBeyond = beyond;
                    }
                } else if (run) {
                    // In a paragraph that does not match, this happens at its first tested
                    // position, so the hit takes in the end of the paragraph before it.
                    return SelectForwardHit(scan, runStart, runBeyond, {p, o}, beyond);
                }
                o = static_cast<uint16_t>(o + unit);
            }
            if (enteredFlow) break;
            if (p == scan.formatterParagraph) beyond = true;
            Paragraph* next = FetchNextParagraph(scan.flow, p);
            if (!next) {
                if (run) return SelectForwardHit(scan, runStart, runBeyond, {p, p->length}, beyond);
                return 0;
            }
            // The flow's final paragraph mark is never part of a hit.
            if (run && scan.IsFlowLast(next)) return SelectForwardHit(scan, runStart, runBeyond, {next, 0}, beyond);
            p = next;
            o = 0;
            // Each paragraph begins with a format of its own; the running one must not be carried
            // over.
            running = scan.FormatAt(p, 0);
        }
    }
}

// Works like the forward search from the other side, except that paragraph ends are not tested at
// all.
int FindFormatBackward(DocumentView* view, const CharFormat* charFormat, const ParaFormat* paraFormat,
                       const ParagraphDialogState* details) {
    for (;;) {  // once per flow entered on the way
        Scan scan(view, charFormat, paraFormat, details);
        Paragraph* p = view->cursor.position.paragraph;
        // The cursor may stand one past the paragraph's length, as the searches leave it when
        // stepping back into a text; here it is cut to the length.
        uint16_t o = std::min(view->cursor.position.offset, p->length);
        bool run = false;
        Place runEnd{};
        bool enteredFlow = false;
        while (!enteredFlow) {
            // Without a character format the paragraph counts only when the
            // scan starts at its end.
            const bool paragraphOk = !paraFormat || ((o >= p->length || charFormat) && scan.ParagraphMatches(p));
            while (o > 0) {
                const uint8_t c = ByteAt(p, o - 1);
                if (IsCodeByte(c)) {
                    if (c == kCodeAnchor && o >= kAnchorCodeLength) {
                        if (const int entered =
                                EnterAnchor(scan, p->text + o - kAnchorCodeLength, kAnchorCodeLength, 1)) {
                            if (entered < 0) return -1;
                            enteredFlow = true;
                            break;
                        }
                    }
                    o = PreviousUnitOffset(p->text, o);
                    continue;
                }
                // The format is the one found at o for the byte before it, as in the backward text
                // scan.
                if (paragraphOk && (!charFormat || scan.FormatMatches(scan.FormatAt(p, o)))) {
                    if (!run) {
                        run = true;
                        runEnd = {p, o};
                    }
                } else if (run) {
                    // The byte at o - 1 is the first that fails, so the stretch begins at o: if
                    // byte 2 fails, the hit starts at 3.
                    return SelectBackwardHit(scan, {p, o}, runEnd);
                }
                --o;
            }
            if (enteredFlow) break;
            // A stretch still open at the start of the flow is a hit from offset 0.
            if (!p->previous) return run ? SelectBackwardHit(scan, {p, 0}, runEnd) : 0;
            p = p->previous;
            // Begins at the length and not one past it, so an open stretch goes on over the
            // paragraph end, and an empty paragraph neither opens nor closes one.
            o = p->length;
        }
    }
}

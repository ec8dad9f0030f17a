/*
 * Draws one record of a laid-out paragraph line: its text, or the object anchored in it, and what
 * belongs around it. DrawTextRun leads: an object record goes straight to DrawInlineObject, while
 * a text record passes through trimming of blanks, choice of mark, hyphen, colours, background and
 * spelling mark before the text itself, and the tab arrow, leader and outline symbol follow.
 * Widths come from the measuring font chosen with SelectCharFormatFont, drawing uses the font set
 * in the context, and the two are selected separately. A hyphen is written into the paragraph's
 * text for the time of drawing, so the order of steps there matters.
 */
#include "layout/painter/text_runs.h"

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "language/language.h"
#include "layout/formatter/brush_pen_cache.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/tabs_hyphenation.h"
#include "layout/painter/border_drawing.h"
#include "layout/painter/display_options.h"
#include "layout/painter/list_labels.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/paint_resources.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "wince/api/gdi.h"

namespace {

constexpr uint8_t kParagraphMark = 182;
constexpr uint8_t kLineBreakMark = 172;
constexpr int32_t kTabArrowMax = 135;
constexpr int32_t kTabArrowHead = 27;
constexpr uint8_t kLeaderUnderline = 1;
constexpr uint8_t kLeaderHyphens = 2;
constexpr int kWaveHeight = 3;
constexpr uint16_t kSpellClass1 = 1;
constexpr uint16_t kSpellClass2 = 2;

// Gives the record's text length, held within the paragraph. An open record runs to the
// paragraph's end; with 20 characters in the paragraph, a record at 15 claiming 8 gets 5, and one
// starting past the end gets 0.
int RecordLength(const Paragraph* p, const LineRecord& r) {
    const int rest = p->length > r.textOffset ? p->length - r.textOffset : 0;
    return r.textLength == kLineOpen || r.textLength > rest ? rest : r.textLength;
}

// Tests the code against the measuring font's table, so the wanted font has to be selected for
// measuring beforehand.
bool InWidthTable(unsigned code) {
    return code >= static_cast<unsigned>(measuringFont.firstCode) &&
           code < static_cast<unsigned>(measuringFont.firstCode + measuringFont.codeCount);
}

bool ShowsMarks() { return TheDisplayOptions()->viewOptions & (kViewParagraphMarks | kViewAllMarks); }

int32_t ColumnLeftOf(const TextFlow* flow, const Paragraph* p, const LineRecord& r) {
    const int block = LinePage(r);
    if (block >= flow->pageCount) return 0;
    int32_t left = 0, width = 0, spacing = 0;
    BlockColumn(flow->document, &flow->pageRecords[block], p->columnLayout, LineColumn(r), &left, &width, &spacing);
    return left;
}

// The wave under a misspelt word: a three-pixel band whose phase comes from
// the absolute device x, so that waves of adjacent words join.
void DrawSpellingWave(DrawingContext* context, int32_t x, int32_t right, int32_t baseline, int spellClass) {
    const int32_t top = baseline + DeviceLengthToLogicalY(context, 1);
    const int32_t width = LogicalLengthToDeviceX(context, right - x);
    if (width <= 0) return;
    // The remainder of a negative number is negative, so it is lifted into 0 to 3: x -5 gives -1,
    // then 3.
    const int32_t phase = ((LogicalLengthToDeviceX(context, x) % 4) + 4) % 4;
    // The extra kWaveHeight columns cover the copy's start, which lies up to three pixels inside
    // the bitmap.
    DrawingContext* wave = CreateMemoryContext(context, width + kWaveHeight, kWaveHeight);
    if (!wave) return;
    SetContextDeviceResolution(wave, 1, 1, nullptr);
    SetContextLogicalResolution(wave, 1, 1, nullptr);
    const int32_t height = DeviceLengthToLogicalY(context, kWaveHeight);
    FillDeviceRectangle(wave, 0, 0, width + kWaveHeight, kWaveHeight, CachedBrush(kBrushOpenDiagonals));
    // Two passes lay the pattern over the page: with SRCAND black source pixels clear the page and
    // white ones keep it, then with SRCPAINT black keeps it and the coloured pixels are added. The
    // order cannot be swapped.
    CopyContextArea(context, x, top, right - x, height, wave, phase, 0, SRCAND);
    FillDeviceRectangle(wave, 0, 0, width + kWaveHeight, kWaveHeight,
                        CachedBrush(spellClass == kSpellClass2 ? kBrushBlueDiagonals : kBrushRedDiagonals));
    CopyContextArea(context, x, top, right - x, height, wave, phase, 0, SRCPAINT);
    ReleaseCreatedContext(wave);
}

// Marks the word at the start of the record, up to the first word break or code below 5. It also
// writes to the record: kAscentSpellContinues tells whether the word filled the whole record, and
// stays as it was when the class is not to be shown.
void DrawSpellingMark(DrawingContext* context, Document* document, Paragraph* p, int index, int32_t baseline,
                      int spellClass) {
    LineRecord& r = p->lines[index];
    const uint32_t edit = TheDisplayOptions()->editOptions;
    PenRecord* pen = nullptr;
    // The two classes have opposite switches: class 2 is shown only when its option is set, class
    // 1 unless its option is set.
    if (spellClass == kSpellClass2 && (edit & kEditShowSpellClass2)) pen = ThePaintResources()->bluePen;
    if (spellClass == kSpellClass1 && !(edit & kEditHideSpellClass1)) pen = ThePaintResources()->redPen;
    if (!pen) return;
    const char* text = p->text + r.textOffset;
    const int length = RecordLength(p, r);
    int word = 0;
    while (word < length && static_cast<uint8_t>(text[word]) >= 5 && !IsWordBreakAt(text + word)) ++word;
    if (word == length)
        r.ascent |= kAscentSpellContinues;
    else
        r.ascent &= static_cast<uint16_t>(~kAscentSpellContinues);
    const int32_t right = r.x + XOffsetInRecord(document, p, index, word);
    // A turned context gets a plain line two pixels below the baseline instead of the wave. Only
    // here is the pen's colour used; the wave chooses its brush by class.
    if (GetContextOrientation(context) != 0) {
        const int32_t y = baseline + DeviceLengthToLogicalY(context, 2);
        SelectPenRecord(context, pen);
        MovePenTo(context, r.x, y);
        DrawLineTo(context, right, y);
        return;
    }
    DrawSpellingWave(context, r.x, right, baseline, spellClass);
}

}  // namespace

int UsesCkHyphenation(int language) { return language >= 1 && language <= 4 ? 1 : 0; }

// Returns 0 only when the text does not hold a complete anchor, with its code at both ends. A
// stale handle or a failed drawing still gives 1.
int DrawInlineObject(Document* document, DocumentView* view, int page, DrawingContext* context, const char* text,
                     size_t remaining, const RECT* clip, int printing) {
    if (remaining < static_cast<size_t>(kAnchorCodeLength) || static_cast<uint8_t>(text[0]) != kCodeAnchor ||
        static_cast<uint8_t>(text[kAnchorCodeLength - 1]) != kCodeAnchor)
        return 0;
    // The anchor holds a handle, never an address: a stale one draws nothing.
    if (DocObject* object = ReadObjectAnchor(document, text, remaining)) {
        DrawObject(document, view, object, page, context, printing ? kDrawPrinting | kDrawSelections : kDrawSelections,
                   AnchorOrdinal(text), clip);
    }
    return 1;
}

// Draws an arrow across the gap between the end of the record's text and its right edge, centred
// on the text height.
int DrawTabMark(DrawingContext* context, TextFlow* flow, const Paragraph* p, int index, uint32_t colour) {
    const LineRecord& r = p->lines[index];
    int32_t left = r.x + XOffsetInRecord(flow->document, p, index, RecordLength(p, r));
    int32_t right = r.x + r.width;
    if (right < left) {
        const int32_t t = left;
        left = right;
        right = t;
    }
    // A gap from 100 to 400 is cut to 235: the shaft runs from 127 to 208 and the head from there
    // to 235.
    if (right > left + kTabArrowMax) right = left + kTabArrowMax;
    const int32_t h = r.textHeight / 2 < kTabArrowHead ? r.textHeight / 2 : kTabArrowHead;
    int32_t k = kTabArrowHead, t = kTabArrowHead;
    // Too narrow for head and tail inset: the head takes the whole gap and the shaft shrinks to
    // nothing. From 100 to 140, k is 40 and both shaft ends fall on 100.
    if (right - kTabArrowHead < left + kTabArrowHead) {
        k = right - left;
        t = 0;
    }
    const int32_t c = r.textTop + r.textHeight / 2;
    const POINT arrow[7] = {{right - k, c - h},    {right, c},
                            {right - k, c + h},    {right - k, c + h / 3},
                            {left + t, c + h / 3}, {left + t, c - h / 3},
                            {right - k, c - h / 3}};
    PenRecord* pen = CreatePenRecord(0, 1, colour);
    BrushRecord* brush = CreateBrushRecordFrom(kBrushStyleSolid, colour, nullptr, 0);
    if (pen && brush) DrawPolygon(context, arrow, 7, pen, brush);
    // GDI will not delete a pen that is still selected in a device context, so the selections are
    // cleared before the records are freed.
    SetContextPen(context, nullptr);
    SetContextBrush(context, nullptr);
    ClearDeviceSelections(context);
    if (pen) FreePenRecord(pen);
    if (brush) FreeBrushRecord(brush);
    return 1;
}

// Fills the gap of a tab with a rule or with repeated dots or hyphens. A gap too narrow for one
// symbol counts as success; 0 means that the font, its width, the memory or the text output
// failed.
int DrawTabLeader(DrawingContext* context, TextFlow* flow, const Paragraph* p, int index) {
    Document* document = flow->document;
    const LineRecord& r = p->lines[index];
    const ParaFormat& para = document->paraFormats.records[p->paraFormat];
    const int charFormat = ValidCharFormat(document, r.charFormat) ? r.charFormat : 0;
    int32_t left = r.x + XOffsetInRecord(document, p, index, RecordLength(p, r));
    int32_t right = r.x + r.width < r.segmentRight ? r.x + r.width : r.segmentRight;
    const int32_t baseline = r.textTop + (r.ascent & kAscentMask);
    // Stops are measured from the column's left edge, as the line filling found them.
    const int32_t columnLeft = ColumnLeftOf(flow, p, r);
    uint8_t kind = 0, leader = 0;
    // Searches from just inside the gap's right edge, to get the stop at which this tab ends;
    // right + 1 below asks for the one after it.
    FindTabStop(document, para.tabSet, right - 1, columnLeft, para.leftIndent, &kind, &leader);
    if (leader == kLeaderUnderline) {
        // Three hundredths of the text height, so 240 gives 7; RectToDevice then keeps the rule at
        // least one pixel thick.
        int32_t thickness = MulDivRound(r.textHeight, 3, 100);
        RECT line = {left, baseline - thickness, right, baseline};
        RectToDevice(context, &line);
        FillRectangleWith(context, &line, GetPaletteBrush(nullptr, document->charFormats.records[charFormat].colour));
        return 1;
    }
    const char symbol = leader == kLeaderHyphens ? '-' : '.';
    if (!SelectCharFormatFont(document, charFormat, document->fontContext)) return 0;
    const int32_t w = MeasuredWidth(static_cast<uint8_t>(symbol));
    if (w <= 0) return 0;
    // Symbols stand on multiples of their width, measured from x 0 and not from the text's end, so
    // leaders of the same width line up from row to row. With width 10, a gap from 103 to 187 is
    // filled from 110 to 180 with 7 symbols.
    left = (left + w - 1) / w * w;
    // When the next tab has the same leader, the symbol across the border is drawn here: right 187
    // becomes 197, then 190. Otherwise 180 to 190 would stay empty, since the next leader starts
    // no earlier than 190.
    if (right % w != 0 && index + 1 < p->lineCount) {
        uint8_t nextKind = 0, nextLeader = 0;
        FindTabStop(document, para.tabSet, right + 1, columnLeft, para.leftIndent, &nextKind, &nextLeader);
        if (nextLeader == leader) right += w;
    }
    right = right / w * w;
    if (left >= right) return 1;
    const int count = static_cast<int>((right - left) / w);
    char* dots = static_cast<char*>(MemAlloc(static_cast<uint32_t>(count)));
    if (!dots) return 0;
    for (int i = 0; i < count; ++i) dots[i] = symbol;
    SelectFontOnly(document, charFormat, context);
    const int drawn = DrawFormattedText(context, left, baseline, 0, nullptr, dots, count, nullptr, 0);
    MemFree(dots);
    return drawn ? 1 : 0;
}

// Draws record `index` of the paragraph and returns 0 when its text could not be drawn; for an
// object record the result is that of DrawInlineObject. Failures of the tab arrow or leader do not
// change the result.
int DrawTextRun(TextFlow* flow, DocumentView* view, int page, DrawingContext* context, Paragraph* p, int index,
                int showMark, int printing, int spellClass) {
    Document* document = flow->document;
    LineRecord& r = p->lines[index];
    char* text = p->text + r.textOffset;
    const int32_t x = r.x;
    const uint32_t viewOptions = TheDisplayOptions()->viewOptions;
    if (r.flags & kLineObject) {
        const ColumnLayout* layout = p->columnLayout < document->columnLayouts.count
                                         ? &document->columnLayouts.records[p->columnLayout]
                                         : nullptr;
        // Only in a layout of several columns is the object clipped, sideways to its own segment;
        // the vertical range is left wide open.
        const RECT clip = {r.segmentLeft, 0, r.segmentRight, 0x7FFF};
        return DrawInlineObject(document, view, page, context, text, p->length - r.textOffset,
                                layout && layout->columnCount > 1 ? &clip : nullptr, printing);
    }
    const bool lastOfSegment = index + 1 == p->lineCount || (p->lines[index + 1].flags & kLineSegmentStart);
    const int recordLength = RecordLength(p, r);
    int length = recordLength;
    const int charFormat = ValidCharFormat(document, r.charFormat) ? r.charFormat : 0;
    const CharFormat& format = document->charFormats.records[charFormat];
    const bool hidden = format.attributes & kAttrHidden;
    if (hidden && ((printing && !(document->options & kDocPrintHiddenText)) ||
                   (!printing && (document->options & kDocHideHiddenText))))
        showMark = 0;
    if (r.flags & kLineNumbered) DrawListLabel(document, context, x, r.textTop, p, &r);
    SelectFontOnly(document, charFormat, context);

    uint32_t textFlags;
    int32_t width = r.width;
    const bool justified = r.flags & kLineJustified;
    if (justified) {
        SelectCharFormatFont(document, charFormat, document->fontContext);
        if (lastOfSegment) {
            // Blanks at the end of a justified segment leave both text and width, so the
            // stretching works on what is seen. A width of 500 with two blanks of 30 becomes 440.
            while (length > 0 && text[length - 1] == ' ') {
                width -= MeasuredWidth(' ');
                --length;
            }
        }
        textFlags = kTextJustify;
    } else {
        textFlags = kTextMoreFollows;
        if (lastOfSegment) {
            // Without justification the end blanks are dropped only while blanks are not being
            // shown; the width stays as it is.
            if (!(viewOptions & (kViewBlanks | kViewAllMarks))) {
                while (length > 0 && text[length - 1] == ' ') --length;
            }
            textFlags = 0;
        }
    }
    RECT clip = {x, r.textTop, x + width, r.textTop + r.textHeight};

    uint8_t mark = 0;
    bool lineBreakMark = false;
    const int after = r.textOffset + recordLength;
    if (lastOfSegment || showMark) {
        SelectCharFormatFont(document, charFormat, document->fontContext);
        if (after < p->length && p->text[after] == kCharLineBreak) {
            lineBreakMark = true;
            // For a line break the caller's showMark is replaced by the view options.
            showMark = ShowsMarks() && !printing;
            mark = InWidthTable(kLineBreakMark) ? kLineBreakMark : ' ';
        } else {
            mark = InWidthTable(kParagraphMark) ? kParagraphMark : ' ';
            // The mark is drawn in the last part of the record's width, so the clip, and with it
            // the background colour, ends before it.
            if (lastOfSegment && !justified && (r.flags & kLineLastRow)) clip.right -= MeasuredWidth(mark);
        }
    }

    // A hyphenated word shows its hyphen (and "ck" its "k-k") while it is drawn.
    const int end = r.textOffset + length;
    char saved[3] = {0, 0, 0};
    // end may equal p->length, so the buffer has to have one more byte behind the text.
    const bool hyphen = (r.flags & kLineHyphen) && end <= p->length;
    if (hyphen) {
        if (end > 0) saved[0] = p->text[end - 1];
        saved[1] = p->text[end];
        if (end < p->length) saved[2] = p->text[end + 1];
        const char at = saved[1], next = saved[2];
        // The k may stand directly at the break or behind an optional hyphen. With "Zucker" broken
        // after the c, the c becomes k and the hyphen covers the following k for now: "Zuk-" is
        // drawn, and the next record starts with "ker".
        const bool k = at == 'k' || at == 'K' || (at == kCodeOptionalHyphen && (next == 'k' || next == 'K'));
        if (end > 0 && k && UsesCkHyphenation(GetCharFormatLanguage(document, charFormat))) {
            if (saved[0] == 'c') p->text[end - 1] = 'k';
            if (saved[0] == 'C') p->text[end - 1] = 'K';
        }
        // From here until the bytes are put back the paragraph's text is altered, so nothing in
        // between may return early.
        p->text[end] = '-';
        ++length;
    }

    int colour = format.colour;
    if (format.hyperlink) {
        // Here and for the background the stored value is the palette index plus one, with 0 for
        // none: 1 means entry 0. A hyperlink's colour wins over that of marked text.
        if (document->hyperlinkColour) colour = document->hyperlinkColour - 1;
        textFlags |= kTextUnderlineToEdge;
    } else if ((format.attributes & kAttrMarked) && document->markedTextColour) {
        colour = document->markedTextColour - 1;
    }
    if (format.background) {
        const RECT highlight = {clip.left, r.textTop, clip.right, r.textTop + r.textHeight};
        FillRectangleWith(context, &highlight, GetPaletteBrush(nullptr, format.background - 1));
    }
    // The ascent field also carries flags, so it is masked first; a positive shift raises the
    // text.
    const int32_t baseline = r.textTop + (r.ascent & kAscentMask) - GetBaselineShift(document, charFormat);
    if (!printing && spellClass && (TheDisplayOptions()->editOptions & kEditBackgroundSpelling))
        DrawSpellingMark(context, document, p, index, baseline, spellClass);
    if (hidden && !printing && !(document->options & kDocHideHiddenText)) textFlags |= kTextDottedUnderline;
    const uint32_t rgb = GetPaletteColor(nullptr, colour);
    SetContextTextColour(context, rgb);
    const int show = !printing && (viewOptions & (kViewBlanks | kViewAllMarks)) ? kShowBlanks : 0;
    const int drawn = DrawFormattedText(context, x, baseline, textFlags, &clip, text, length, nullptr, show);
    // Put back before the result is tested, so a failed drawing leaves the text intact too. The
    // third saved byte was only looked at and needs no restoring.
    if (hyphen) {
        if (end > 0) p->text[end - 1] = saved[0];
        p->text[end] = saved[1];
    }
    if (!drawn) return 0;

    if (showMark && mark) {
        SelectCharFormatFont(document, charFormat, document->fontContext);
        // On a justified record the line break mark goes behind the right edge, as no room was
        // kept for it; other marks end at that edge.
        const int32_t markX = lineBreakMark && justified ? x + r.width : x + r.width - MeasuredWidth(mark);
        const char markText = static_cast<char>(mark);
        DrawFormattedText(context, markX, baseline, 0, nullptr, &markText, 1, nullptr, 0);
    }
    if (!printing && (viewOptions & (kViewTabMarks | kViewAllMarks)) && p->length && after < p->length &&
        p->text[after] == kCharTab) {
        SelectCharFormatFont(document, charFormat, document->fontContext);
        DrawTabMark(context, flow, p, index, rgb);
    }
    if (r.flags & kLineTabLeader) DrawTabLeader(context, flow, p, index);
    if (!printing && document->kind == kDocumentOutline && index == 0) DrawOutlineSymbol(context, document, p, &r);
    return 1;
}

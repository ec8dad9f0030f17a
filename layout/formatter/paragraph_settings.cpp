/*
 * Gives the formatter its working copy of the live paragraph's format and settles the paragraph
 * once its rows are laid out. LoadParagraphFormat fills formatterState from the document's tables,
 * and TakeLiveParagraphFormat calls it when the copy belongs to another paragraph.
 * StartsNewBorderBox and SettleEndedParagraph read that copy, so both need the right paragraph
 * loaded first. Lasting results go into the paragraph's own flags, flags2 and rowCount.
 */
#include "layout/formatter/paragraph_settings.h"

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/page_breaking.h"

const BorderSet* ParagraphBorders(const Document* d, int index) {
    return (index > 0 && index < d->borderSets.count) ? &d->borderSets.records[index] : nullptr;
}

const ParagraphBaseFormat* DropInitialOf(const Document* d, const ParaFormat& format) {
    const int initial = format.dropInitial;
    const int alignment = format.flags & kParaAlignMask;
    if (initial <= 0 || initial >= d->dropCaps.count || (alignment != 0 && alignment != 3)) return nullptr;
    const ParagraphBaseFormat* drop = &d->dropCaps.records[initial];
    return (drop->flags & kDropInitialOn) && ValidCharFormat(d, drop->charFormat) ? drop : nullptr;
}

void SettleEndedParagraph(Paragraph* p) {
    FormatterState& f = formatterState;
    p->flags = static_cast<uint16_t>((p->flags & ~kParaCollectedFlags) | (f.paraFlagsToSet & kParaCollectedFlags));
    // With widow control, two rows are marked short and three are not; without it only a count of
    // 0 is. The mark is added here, not cleared.
    if (f.live.rowCounter == 0 || (f.live.rowCounter < 3 && (f.paraFormat.flags & kParaWidowControl)))
        p->rowCount |= kRowCountShort;
    // A second call before new rows are counted would see 0 and mark the paragraph short.
    f.live.rowCounter = 0;
}

// With distance 60, width 20, gap 10 and outer width 20, a double border takes 110 and other kinds
// 80; kBorderNone drops even the distance.
int32_t BorderExtent(const Border* border, int32_t distance) {
    switch (border->kind) {
        case kBorderNone:
            return 0;
        case kBorderDouble:
            return distance + border->width + border->gap + border->outerWidth;
        default:
            return distance + border->width;
    }
}

int StartsNewBorderBox(TextFlow* flow, Paragraph* paragraph) {
    const Document* d = flow->document;
    // A document read on demand has the paragraphs ahead still in its file.
    Paragraph* next = FetchNextParagraph(flow, paragraph);
    const BorderSet* set = ParagraphBorders(d, formatterState.paraFormat.borders);
    // A next paragraph with nothing after it counts as the end of the text, so it does not
    // continue the box.
    bool starts = !next || !FetchNextParagraph(flow, next);
    if (next && !starts) {
        const int nextBorders =
            ValidParaFormat(d, next->paraFormat) ? d->paraFormats.records[next->paraFormat].borders : 0;
        starts = nextBorders != formatterState.paraFormat.borders ||
                 (next->flags &
                  (kParaPageBreakBefore | kParaColumnRegion | kParaSectionStart | kParaColumnBreakBefore)) != 0 ||
                 (set && (set->options & 1));
    }
    formatterState.live.topBorder = starts ? 1 : 0;
    return 1;
}

void LoadParagraphFormat(TextFlow* flow) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    Paragraph* p = f.live.position.paragraph;
    f.formatParagraph = p;
    if (!p->next) {
        f.paraFormat = ParaFormat{};
    } else {
        f.paraFormat = d->paraFormats.records[ValidParaFormat(d, p->paraFormat) ? p->paraFormat : 0];
        if (!ValidCharFormat(d, f.paraFormat.charFormat)) f.paraFormat.charFormat = 0;
    }
    uint16_t level = f.paraFormat.outlineLevel;
    if ((p->flags & kParaTable) || level > 9) level = 0;
    p->flags2 = static_cast<uint16_t>((p->flags2 & ~0xF) | level);
    if (d->kind == kDocumentOutline && IsMainFlowKind(flow)) {
        // Bit 0x10 records that the paragraph was last loaded as outline, so entering or leaving
        // that state asks for one relayout, not one on each load.
        if (!(p->flags2 & 0x10)) p->flags |= kParaRelayout;
        p->flags2 |= 0x10;
        // The outline depth (high byte) is the heading's level, or for body
        // text the depth of the paragraph before it; the low bits keep the
        // paragraph's own level, so that body text stays body text.
        int steps;
        int depth = level;
        if (level > 0) {
            steps = 2 * level - 1;
        } else {
            // A level 2 heading is indented 3 steps and body text below it 4; body text at depth 0
            // gets 2. The depth is read from the previous paragraph, which must have been loaded
            // before this one.
            depth = p->previous ? (p->previous->flags2 >> 8) : 0;
            if ((p->flags2 >> 8) != depth) p->flags |= kParaRelayout | 0x0800;
            steps = depth ? 2 * depth : 2;
        }
        p->flags2 = static_cast<uint16_t>((p->flags2 & 0xFF) | (depth << 8));
        ParaFormat& pf = f.paraFormat;
        pf.leftIndent = static_cast<int16_t>(steps * d->outlineIndentStep);
        pf.rightIndent = pf.firstIndent = pf.spaceBefore = pf.spaceAfter = 0;
        // Only the working copy changes, not the document's record. With dropInitial cleared,
        // DropInitialOf below finds none.
        pf.tabSet = pf.numbering = pf.dropInitial = pf.borders = 0;
        pf.lineSpacing = 100;
        pf.flags &= static_cast<uint16_t>(~(kParaAlignMask | kParaColumnBreak | kParaPageBreak | kParaKeepWithNext));
    } else if (p->flags2 & 0x10) {
        p->flags2 &= static_cast<uint16_t>(~0x10);
        p->flags |= kParaRelayout;
    }
    // A stored count of 5 rows gives 4; a count of 0, a table paragraph or a format without keep
    // bits gives -1.
    f.keepTarget =
        ((f.paraFormat.flags & kKeepBits) && !(p->flags & kParaTable)) ? (p->rowCount & kRowCountRowMask) - 1 : -1;
    f.dropCharFormat = -1;
    if (const ParagraphBaseFormat* drop = DropInitialOf(d, f.paraFormat)) {
        f.dropCharFormat = drop->charFormat;
        f.dropDistances[0] = drop->before;
        f.dropDistances[1] = drop->offset;
        f.dropDistances[2] = drop->after;
        f.dropDistances[3] = drop->depth;
    }
}

void TakeLiveParagraphFormat(TextFlow* flow) {
    FormatterState& f = formatterState;
    if (!f.live.position.paragraph || f.formatParagraph == f.live.position.paragraph) return;
    LoadParagraphFormat(flow);
    f.hyphenLevel = (f.paraFormat.flags & kParaHyphenMask) >> 2;
}

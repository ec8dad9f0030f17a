// Paragraph words: indents, spacing, alignment, keeping, tab stops,
// borders, shading and bullets or numbering of the group.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "base/numbers/muldiv.h"
#include "document/formats/borders.h"
#include "document/model/inline_codes.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

// Every border gets this value in width, gap and outerWidth when the paragraph is reset, and it
// stands until a width word replaces it.
constexpr int16_t kResetBorderWidth = 25;

// Pattern words in list order, from the backward diagonal to the vertical.
constexpr uint8_t kPatterns[12] = {2, 7, 4, 8, 13, 10, 9, 12, 11, 3, 6, 5};

// The spacing of n twips (within the largest the format holds): negative exact, positive at least.
int16_t LineSpacing(int32_t n) {
    // The automatic value has to be sifted out before the sign is looked at, or it would be taken
    // for a distance.
    if (n == kRtfAutomaticLineSpacing || n == 0) return 0;
    // The mode is a flag bit in the same word as the distance, so n must already be clamped or a
    // large value would run into the flags. For -240 the result is RtfTwips(240) with the exact
    // bit.
    if (n < 0) return static_cast<int16_t>(RtfTwips(-n) | kLineSpacingExact);
    return static_cast<int16_t>(RtfTwips(n) | kLineSpacingAtLeast);
}

// Adds a stop, or replaces the one already at this position, using the kind and leader that
// earlier words left pending. Stops are kept in order of arrival, not sorted by position.
void AddTabStop(RtfGroupState* group, int16_t position) {
    int at = 0;
    while (at < group->tabCount && group->tabPositions[at] != position) ++at;
    if (at == group->tabCount) {
        // Only a new position is refused when the list is full; a repeated one is found by the
        // search above and still updated.
        if (group->tabCount >= kRtfTabLimit) return;
        ++group->tabCount;
    }
    group->tabPositions[at] = position;
    group->tabKinds[at] = static_cast<uint8_t>(group->pendingTabKind);
    group->tabLeaders[at] = static_cast<uint8_t>(group->pendingTabLeader);
    // Kind and leader belong to one stop only. A right-aligned dotted stop followed by a bare
    // position word gives a second stop of kind 0 without a leader.
    group->pendingTabKind = group->pendingTabLeader = 0;
}

// The cell definition border and shading words act on; NULL past the last one the row holds.
CellBorders* CellDefinition(RtfReaderState* state) {
    // RtfCellShadingHandler uses the same index for cellPercents after this check, so the limit
    // here has to suit both arrays.
    if (state->open.cellDefinitions < 0 || state->open.cellDefinitions >= kRtfCellDefinitions) return nullptr;
    return &state->open.cellBorders[state->open.cellDefinitions];
}

// The four borders top, bottom, left, right that side words act on.
Border* BorderTarget(RtfReaderState* state, Border** between) {
    *between = nullptr;
    // The cell bit in borderSides decides between the open cell definition and the paragraph. For
    // a cell, between stays null, so a between bit has no effect there.
    if (state->borderSides & kRtfSideCell) {
        CellBorders* cell = CellDefinition(state);
        return cell ? cell->sides : nullptr;
    }
    *between = &state->group->borders.between;
    // Callers index from this pointer with 0 to 3, so top, bottom, left and right must stay
    // adjacent and in this order in the paragraph's border record.
    return &state->group->borders.top;
}

// Calls apply for each border chosen by the last side word, passing its index 0 to 3, or -1 with
// the flag true for the line between paragraphs. Nothing is called when no cell definition is
// available.
template <typename Apply>
void ForSides(RtfReaderState* state, Apply apply) {
    Border* between = nullptr;
    Border* sides = BorderTarget(state, &between);
    if (!sides) return;
    const uint32_t mask = state->borderSides;
    // Order of the four sides in the records: top, bottom, left, right.
    const uint32_t bits[4] = {kRtfSideTop, kRtfSideBottom, kRtfSideLeft, kRtfSideRight};
    for (int i = 0; i < 4; ++i)
        if (mask & bits[i]) apply(&sides[i], i, false);
    if (between && (mask & kRtfSideBetween)) apply(between, -1, true);
}

void SetBorderKind(RtfReaderState* state, uint8_t kind) {
    ForSides(state, [kind](Border* border, int, bool) { border->kind = kind; });
}

void SetBorderWidth(RtfReaderState* state, int16_t width) {
    // The shadow is read at the moment the width is set, so the shadow word has to come before the
    // width word to count.
    const bool shadow = (state->borderSides & kRtfSideShadow) != 0;
    ForSides(state, [width, shadow](Border* border, int side, bool isBetween) {
        // A shadow falls below and to the right, so only sides 1 (bottom) and 3 (right) are
        // doubled. With a shadowed box and width 15, top and left get 15, bottom and right 30.
        const bool doubled = shadow && !isBetween && (side == 1 || side == 3);
        const int16_t w = static_cast<int16_t>(doubled ? width * 2 : width);
        border->width = border->gap = border->outerWidth = w;
    });
}

// Turns a shading round so that its percentage counts the other colour. Foreground 7, background 3
// and 25 percent become foreground 3, background 0 and 75 percent; with keepForeground the
// foreground stays 7. The two stored percentages change places with the colours.
void ExchangeForeground(Shading* shading, uint8_t percents[2], bool keepForeground) {
    if (!keepForeground) shading->foreground = shading->background;
    shading->background = 0;
    shading->percent = static_cast<uint8_t>(100 - shading->percent);
    const uint8_t swap = percents[0];
    percents[0] = percents[1];
    percents[1] = swap;
}

// Shared by paragraph and cell shading. A pattern of 0 or more indexes kPatterns and -1 means a
// colour or percentage word; percents holds the foreground's share first, then the background's.
// Each word builds on the shading left by those before it, so their order affects the result.
void ApplyShadingWord(RtfReaderState* state, Shading* shading, uint8_t percents[2], int pattern, int index) {
    const int32_t n = RtfParameter(state);
    shading->percent2 = 100;
    if (pattern >= 0) {
        shading->pattern = kPatterns[pattern];
        return;
    }
    if (index == kRtfCbpat || index == kRtfClcbpat) {
        shading->background = RtfColourEntry(state, n);
        percents[1] = 100;
    } else if (index == kRtfCfpat || index == kRtfClcfpat) {
        shading->foreground = RtfColourEntry(state, n);
        percents[0] = 100;
        // Foreground 7 is turned round at once: the background set so far becomes the foreground,
        // the background becomes 0 and the percentage its complement.
        if (shading->foreground == 7) ExchangeForeground(shading, percents, false);
    } else {
        // What is left is a percentage in hundredths: 2500 gives 25, below 0 gives 0 and above
        // 10000 gives 100. Clamping comes before the cast, which would otherwise wrap.
        shading->pattern = 1;
        shading->percent = static_cast<uint8_t>(n < 0 ? 0 : n > 10000 ? 100 : n / 100);
        shading->background = 7;
        // With the foreground kept at 7, a word of 2000 first gives 20 percent on background 7,
        // then 80 percent on background 0.
        if (shading->foreground == 7) ExchangeForeground(shading, percents, true);
        // This comes after the exchange, so it scales by the share that is now the foreground's. A
        // share of 0 leaves the percentage alone instead of wiping it out.
        if (percents[0]) shading->percent = static_cast<uint8_t>(MulDivRound(shading->percent, percents[0], 100));
    }
}

// Adds to what target already holds, so a text may arrive in several pieces. Characters beyond
// kRtfAffixLimit are dropped, and target needs one byte more than the limit for the closing zero.
void AppendAffix(char* target, const char* text) {
    size_t length = std::strlen(target);
    // A label never breaks, so an optional hyphen in it shows nothing; and a label holds no inline codes.
    for (; *text && length < kRtfAffixLimit; ++text)
        if (static_cast<uint8_t>(*text) != kCodeOptionalHyphen) target[length++] = *text;
    target[length] = 0;
}

int16_t NumberStyleOfWord(int index) {
    switch (index) {
        case kRtfPndec:
            return 1;
        case kRtfPnucltr:
            return 2;
        case kRtfPnlcltr:
            return 3;
        case kRtfPnucrm:
            return 4;
        case kRtfPnlcrm:
            return 5;
        default:
            return 0;
    }
}

}  // namespace

// Paragraph marks and tabs in these destinations are dropped by the handlers below. A destination
// not listed counts as holding document text, so a new one without such text has to be added here.
bool RtfHoldsNoDocumentText(int destination) {
    switch (destination) {
        case kRtfIgnored:
        case kRtfPictureData:
        case kRtfPictureProperties:
        case kRtfFieldInstruction:
        case kRtfIndexEntryText:
        case kRtfBookmarkName:
        case kRtfInformation:
        case kRtfShortcutKey:
        case kRtfFormulaText:
        case kRtfFormFieldText:
        case kRtfShapeName:
        case kRtfShapeValue:
        case kRtfNumberingDefinition:
            return true;
        default:
            return false;
    }
}

// Climbs out of fields nested to any depth. If the outermost group is itself a field, that group
// is returned, so the result is never null for a valid group.
const RtfGroupState* RtfGroupAroundFields(const RtfGroupState* group) {
    while (group->destination == kRtfFieldGroup && group->enclosing) group = group->enclosing;
    return group;
}

bool RtfInHeaderOrNote(const RtfGroupState* group) {
    // The row properties of a nested table stand in a group passed over in the text they belong to, and a
    // field's text, an index's or contents' too, stays in the text around the field.
    auto passedThrough = [](int d) {
        return d == kRtfIgnored || d == kRtfFieldGroup || d == kRtfIndexResult || d == kRtfContentsResult;
    };
    while (passedThrough(group->destination) && group->enclosing) group = group->enclosing;
    // The first group not passed through decides. An index result in a field in a footnote climbs
    // to the footnote and gives true; the same field in body text gives false.
    const int d = group->destination;
    return d == kRtfHeaderText || d == kRtfFooterText || d == kRtfFootnoteText;
}

void RtfClearFrame(RtfFrameProperties* frame) {
    *frame = RtfFrameProperties{};
    // The assignment above wipes the whole record, so the defaults that are not zero have to be
    // set after it.
    frame->horizontalReference = 3;
    frame->verticalReference = 4;
    frame->horizontalDistance = frame->verticalDistance = -1;
    frame->wrap = 1;
}

// Puts back the paragraph defaults. Besides the group's own format, borders, tabs and numbering,
// it clears the frame and table marks kept in the shared state, so the effect reaches beyond the
// current group.
void RtfResetParaFormat(RtfReaderState* state) {
    RtfGroupState* group = state->group;
    group->paraFormat = ParaFormat{};
    // The document's widow control is for its paragraphs: a style keeps the format it is defined with, as a
    // style defined before the word or without this reset does.
    group->paraFormat.flags = state->widowControl && group->destination != kRtfStyleSheet ? 0x204 : 0x4;
    group->borders = BorderSet{};
    group->borders.boxWidth = 2;
    for (Border* b : {&group->borders.between, &group->borders.top, &group->borders.bottom, &group->borders.left,
                      &group->borders.right}) {
        // A kind word changes only the kind, so a border that is switched on without a width word
        // shows with the width stored here.
        b->kind = 0;
        b->width = b->gap = b->outerWidth = kResetBorderWidth;
    }
    InitShading(&group->borders.shading);
    // At 100 the scaling in ApplyShadingWord changes nothing: 25 percent stays 25.
    group->foregroundPercent = group->backgroundPercent = 100;
    group->tabCount = 0;
    group->pendingTabKind = group->pendingTabLeader = 0;
    RtfClearFrame(&state->frame);
    state->inTable = 0;
    state->tableDepth = 0;
    group->numbering = RtfNumbering{};
    // Kind 1 is the state before any numbering word; those words replace it with 4, 10 or 11.
    group->numbering.kind = 1;
}

// Each word changes the current group's format in place. The result is 0 to go on and 1 only when
// a paragraph could not be flushed.
int RtfParagraphHandler(RtfReaderState* state, int index) {
    ParaFormat& f = state->group->paraFormat;
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfLi:
            f.leftIndent = RtfTwipsWord(n);
            break;
        case kRtfFi:
            // A first line may reach into the left margin.
            f.firstIndent = RtfTwipsWord(n);
            break;
        case kRtfRi:
            f.rightIndent = RtfTwipsWord(n);
            break;
        case kRtfSb:
            f.spaceBefore = RtfTwipsWord(n);
            break;
        case kRtfSa:
            f.spaceAfter = RtfTwipsWord(n);
            break;
        case kRtfSl: {
            // Beyond the largest spacing the format holds, the largest.
            const int32_t twips = std::clamp(n, -kRtfLineSpacingLimit, kRtfLineSpacingLimit);
            f.lineSpacing = static_cast<uint16_t>(LineSpacing(twips));
            // The clamped twips are kept beside the converted value because the multiple word,
            // which comes after this one, works from them.
            state->group->lineSpacingTwips = twips;
            break;
        }
        // Only an "at least" spacing is turned into a multiple; exact and automatic ones stay. A
        // spacing of 360 gives 360 * 100 / 240 = 150, one and a half lines in hundredths, and the
        // plain assignment drops the mode bit.
        case kRtfSlmult:
            // A multiple of single spacing: N/240 lines, whatever the font size.
            if (n != 0 && (f.lineSpacing & (kLineSpacingExact | kLineSpacingAtLeast)) == kLineSpacingAtLeast)
                f.lineSpacing = static_cast<uint16_t>(MulDivRound(state->group->lineSpacingTwips, 100, 240));
            break;
        case kRtfQc:
            // The old alignment must be cleared first: right (1) combined with centre (2) would
            // give 3, which is justified.
            f.flags = (f.flags & ~kParaAlignMask) | 2;
            break;
        case kRtfQj:
            f.flags = (f.flags & ~kParaAlignMask) | 3;
            break;
        case kRtfQl:
            f.flags &= ~kParaAlignMask;
            break;
        case kRtfQr:
            f.flags = (f.flags & ~kParaAlignMask) | 1;
            break;
        case kRtfKeep:
            f.flags |= kParaKeepTogether;
            break;
        case kRtfKeepn:
            f.flags |= kParaKeepWithNext;
            break;
        case kRtfPagebb:
            f.flags |= kParaPageBreak;
            break;
        case kRtfNowidctlpar:
            f.flags &= ~kParaWidowControl;
            break;
        case kRtfHyphpar:
            if (n != 0)
                f.flags |= kParaHyphenLevel1;
            else
                f.flags &= ~kParaHyphenMask;
            break;
        // Only limits of 2 and 3 have a value of their own, moved up two bits into the hyphen
        // field as 8 and 12. Other numbers, 0 included, select level 1.
        case kRtfHyphconsec:
            if (n == 2 || n == 3)
                f.flags = static_cast<uint16_t>((f.flags & ~kParaHyphenMask) | (n << 2));
            else
                f.flags |= kParaHyphenLevel1;
            break;
        case kRtfLevel:
            // Clamped before narrowing: 300 becomes 9, where a bare cast would give 44.
            f.outlineLevel = static_cast<uint8_t>(n < 0 ? 0 : n > 9 ? 9 : n);
            break;
        case kRtfWidowctrl:
            // The current paragraph's flags are left as they are; the setting reaches paragraphs
            // through the next RtfResetParaFormat.
            state->widowControl = 1;
            break;
        case kRtfPar:
            // A paragraph mark where no text of the document stands makes no paragraph, nor does one among the
            // entries of a table at the document's start (read ahead, it would begin the text before the page
            // and section words that come after the table).
            if (RtfHoldsNoDocumentText(state->group->destination) || RtfCollectsEntries(state->group->destination))
                return 0;
            // The flush reports success as true, while handlers report it as 0.
            return RtfFlushParagraph(state) ? 0 : 1;
        case kRtfPard:
            RtfResetParaFormat(state);
            break;
        default:
            break;
    }
    return 0;
}

// Alignment and leader words only leave a pending value in the group; the position word then makes
// the stop from it. They must therefore come before their position.
int RtfTabHandler(RtfReaderState* state, int index) {
    RtfGroupState* group = state->group;
    switch (index) {
        case kRtfDeftab:
            // A negative distance becomes 0.
            state->defaultTabDistance = std::max<int16_t>(RtfTwipsWord(RtfParameter(state)), 0);
            return 0;
        case kRtfTab:
            // A tab inside a picture, a field instruction or the like is not document text and
            // leaves no character.
            if (RtfHoldsNoDocumentText(group->destination)) return 0;
            return RtfAppendWordCharacter(state, '\t');
        case kRtfTldot:
            group->pendingTabLeader = 3;
            return 0;
        // Equal signs, thick lines and underlines share one leader value, so the difference
        // between them is not kept.
        case kRtfTleq:
        case kRtfTlth:
        case kRtfTlul:
            group->pendingTabLeader = 1;
            return 0;
        case kRtfTlhyph:
            group->pendingTabLeader = 2;
            return 0;
        case kRtfTqc:
            group->pendingTabKind = 2;
            return 0;
        case kRtfTqdec:
            group->pendingTabKind = 3;
            return 0;
        case kRtfTqr:
            group->pendingTabKind = 1;
            return 0;
        case kRtfTx:
            AddTabStop(group, RtfTwipsWord(RtfParameter(state)));
            return 0;
        default:
            return 0;
    }
}

// A side word stores which borders are meant, and the kind, width, colour and distance words after
// it act on those. Side words leave the switch with break and so reach the single line set at the
// end; words that must not touch the kind return instead.
int RtfBorderHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfBox:
            state->borderSides = kRtfSideLeft | kRtfSideRight | kRtfSideBottom | kRtfSideTop;
            break;
        case kRtfBrdrb:
            state->borderSides = kRtfSideBottom;
            break;
        case kRtfBrdrl:
            state->borderSides = kRtfSideLeft;
            break;
        case kRtfBrdrr:
            state->borderSides = kRtfSideRight;
            break;
        case kRtfBrdrt:
            state->borderSides = kRtfSideTop;
            break;
        case kRtfBrdrsh:
            // Added to the sides already chosen, unlike the side words, which replace the whole
            // mask.
            state->borderSides |= kRtfSideShadow;
            break;
        case kRtfBrdrbtw:
        case kRtfBrdrtriple:
            state->borderSides = kRtfSideBetween;
            break;
        case kRtfClbrdrb:
            // The cell bit sends all following border words to the open cell definition until a
            // paragraph side word replaces the mask.
            state->borderSides = kRtfSideCell | kRtfSideBottom;
            break;
        case kRtfClbrdrl:
            state->borderSides = kRtfSideCell | kRtfSideLeft;
            break;
        case kRtfClbrdrr:
            state->borderSides = kRtfSideCell | kRtfSideRight;
            break;
        case kRtfClbrdrt:
            state->borderSides = kRtfSideCell | kRtfSideTop;
            break;
        case kRtfBrdrdb:
            // Double lines, as the writer writes them and other word processors too.
            SetBorderKind(state, kBorderDouble);
            return 0;
        case kRtfBrdrs:
            break;
        case kRtfBrdrdot:
            SetBorderWidth(state, 10);
            return 0;
        // Hairline and thick borders differ only in width; the kind set by the side word stays.
        case kRtfBrdrhair:
            SetBorderWidth(state, 5);
            return 0;
        case kRtfBrdrth:
            SetBorderWidth(state, 30);
            return 0;
        case kRtfBrdrw:
            SetBorderWidth(state, RtfTwipsWord(n));
            return 0;
        case kRtfBrdrcf: {
            const int16_t colour = RtfColourEntry(state, n);
            ForSides(state, [colour](Border* border, int, bool isBetween) {
                if (!isBetween) border->colour = colour;
            });
            return 0;
        }
        case kRtfBrsp: {
            // The distances belong to the paragraph's borders, so without this test a word meant
            // for a cell would overwrite them.
            if (state->borderSides & kRtfSideCell) return 0;
            // Distances: left, top, right, bottom.
            int16_t* d = state->group->borders.distances;
            const int16_t value = RtfTwipsWord(n);
            if (state->borderSides & kRtfSideLeft) d[0] = value;
            if (state->borderSides & kRtfSideTop) d[1] = value;
            if (state->borderSides & kRtfSideRight) d[2] = value;
            if (state->borderSides & kRtfSideBottom) d[3] = value;
            return 0;
        }
        default:
            return 0;
    }
    // A chosen side starts as a single line, so a word for another kind has to follow its side
    // word to take effect.
    SetBorderKind(state, kBorderSingle);
    return 0;
}

int RtfShadingHandler(RtfReaderState* state, int index) {
    RtfGroupState* group = state->group;
    // The group keeps the two shares as separate fields, so they are copied into an array for the
    // shared routine and written back afterwards.
    uint8_t percents[2] = {group->foregroundPercent, group->backgroundPercent};
    // The pattern words must have consecutive indexes in the order of kPatterns: the first gives 0
    // and pattern 2, the last 11 and pattern 5.
    const int pattern = index >= kRtfBgbdiag && index <= kRtfBgvert ? index - kRtfBgbdiag : -1;
    ApplyShadingWord(state, &group->borders.shading, percents, pattern, index);
    group->foregroundPercent = percents[0];
    group->backgroundPercent = percents[1];
    return 0;
}

int RtfCellShadingHandler(RtfReaderState* state, int index) {
    CellBorders* cell = CellDefinition(state);
    if (!cell) return 0;
    const int pattern = index >= kRtfClbgbdiag && index <= kRtfClbgvert ? index - kRtfClbgbdiag : -1;
    // The cell's shares are already an array and are changed in place, so nothing is written back.
    ApplyShadingWord(state, &cell->shading, state->open.cellPercents[state->open.cellDefinitions], pattern, index);
    return 0;
}

// Words that open a numbering definition clear the record, and the later ones fill it in. Kinds 10
// and 11 are the numbered and continued ones, 4 is a bullet; several words below depend on the
// kind set before them.
int RtfNumberingHandler(RtfReaderState* state, int index) {
    RtfNumbering& n = state->group->numbering;
    const int32_t value = RtfParameter(state);
    switch (index) {
        case kRtfPn:
            // Only an ignored group is turned into a definition; in other destinations the word
            // resets the numbering and leaves the destination alone.
            if (state->group->destination == kRtfIgnored) RtfSetDestination(state, kRtfNumberingDefinition);
            n = RtfNumbering{};
            n.kind = 4;
            n.bulletFont = n.numberFont = -1;
            n.start = 1;
            return 0;
        case kRtfPnseclvl:
            // Always a destination: its texts are the level's, never the text's.
            RtfSetDestination(state, kRtfNumberingDefinition);
            n = RtfNumbering{};
            n.kind = 10;
            n.bulletFont = n.numberFont = -1;
            n.start = 1;
            // Both levels are set here, while the plain level word sets only level. The clamp
            // keeps them from 1 to kRtfOutlineLevels.
            n.level = n.sectionLevel = static_cast<int8_t>(std::clamp(value, 1, kRtfOutlineLevels));
            return 0;
        case kRtfPnlvl:
            n.kind = 10;
            n.level = static_cast<int8_t>(std::clamp(value, 1, kRtfOutlineLevels));
            return 0;
        case kRtfPnprev:
            // The bare word switches this on, as does any number but 0.
            n.previous = state->controlWord->noParameter || value != 0;
            return 0;
        case kRtfPnlvlblt:
            n.kind = 4;
            n.level = 0;
            return 0;
        case kRtfPnlvlbody:
            n.kind = 10;
            n.style = 6;
            n.level = 0;
            return 0;
        case kRtfPnlvlcont:
            n.kind = 11;
            return 0;
        case kRtfPndec:
        case kRtfPnucltr:
        case kRtfPnlcltr:
        case kRtfPnucrm:
        case kRtfPnlcrm:
        case kRtfPnord:
            n.style = NumberStyleOfWord(index);
            // Style 0 is a real choice for ordinals, so the given bit is what tells it from a
            // style that was never named.
            n.given |= kRtfGivenStyle;
            return 0;
        case kRtfPnf:
            // The font goes to the number or the bullet by the current kind, so the kind word has
            // to come first.
            if (n.kind == 10 || n.kind == 11)
                n.numberFont = static_cast<int16_t>(RtfFontIndex(state, value));
            else
                n.bulletFont = static_cast<int16_t>(RtfFontIndex(state, value));
            return 0;
        case kRtfPnfs:
            // The parameter is in half points and the field in tenths of them: 24 is stored as
            // 240. The clamp comes before the multiplication, so a huge value cannot overflow it.
            n.size = static_cast<int16_t>(std::clamp(value, 0, kRtfLargestHalfPoints) * 10);
            return 0;
        case kRtfPnindent:
            n.indent = RtfTwipsWord(value);
            return 0;
        case kRtfPnstart:
            n.start = static_cast<int16_t>(std::clamp(value, 0, 32767));
            n.given |= kRtfGivenStart;
            return 0;
        case kRtfPntext:
            return RtfSetDestination(state, kRtfNumberingLabel);
        case kRtfPntxta:
            // RtfNumberingText reads this target: 2 sends the text that follows after the number,
            // 1 before it.
            n.textTarget = 2;
            n.given |= kRtfGivenTexts;
            return 0;
        case kRtfPntxtb:
            n.textTarget = 1;
            n.given |= kRtfGivenTexts;
            return 0;
        default:
            return 0;
    }
}

// Takes the text of a definition piece by piece and adds it to the side chosen by textTarget; with
// any target but 1 or 2 it is dropped.
void RtfNumberingText(RtfReaderState* state, const char* text) {
    RtfNumbering& n = state->group->numbering;
    if (n.textTarget == 1)
        AppendAffix(n.before, text);
    else if (n.textTarget == 2)
        AppendAffix(n.after, text);
    // A bullet's text is its symbol; a numbered or continued paragraph keeps its text whole.
    if (n.kind != 10 && n.kind != 11 && n.before[0]) {
        // The cast keeps symbols above 127 positive where char is signed: byte 0xB7 is stored as
        // 183. Only the first byte is used, and before is emptied so the symbol does not also
        // stand as a prefix.
        n.bullet = static_cast<uint8_t>(n.before[0]);
        n.before[0] = 0;
    }
}

/*
 * Writes the RTF prologue and the words that open each section. WriteRtfHeader opens the
 * document's outer group and leaves it open for the text, then writes the font table, colour
 * table, style sheet, information group and document-wide words, with section 0 supplying the page
 * settings. WriteRtfSection later states each region's properties after a reset, giving page size
 * and margins where they differ from section 0. It depends on mirrorMargins and facingPages, which
 * WriteRtfHeader sets in the shared state, so the header has to come first. The int writers return
 * 0 for success and non-zero for failure, and are chained with || so that the first failure ends
 * the work.
 */
#include "interchange/rtf_writer/rtf_header.h"

#include "base/numbers/calendar.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_converter_tags.h"
#include "interchange/rtf_writer/rtf_formats.h"
#include "interchange/rtf_writer/rtf_objects.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "interchange/rtf_writer/rtf_text.h"
#include "objects/model/object_placement.h"

namespace {

const char kSymbolFontName[] = "Wingdings";
// A shortcut holds its key code in the low byte and these modifier bits above it: 0x270 is Ctrl
// (0x200) with F1 (0x70).
constexpr uint16_t kKeyAlt = 0x400;
constexpr uint16_t kKeyCtrl = 0x200;
constexpr uint16_t kKeyShift = 0x100;
constexpr uint16_t kKeyF1 = 0x70;
constexpr uint16_t kKeyF12 = 0x7B;
// The same flag bit that RtfHasLeftPageList tests. A section can therefore have mirrored margins
// and still lack left-page lists, when its listCount is below 2.
constexpr uint32_t kMirrorMargins = kSectionOddEvenLists;
constexpr uint16_t kLandscape = 0x0001;

// Family 1 and values above 5 fall to the default and are written as roman; 0 is the one value
// that gives the "nil" family.
int FamilyWord(uint8_t family) {
    switch (family & kFontFamilyMask) {
        case 0:
            return kRtfFnil;
        case 2:
            return kRtfFswiss;
        case 3:
            return kRtfFmodern;
        case 4:
            return kRtfFscript;
        case 5:
            return kRtfFdecor;
        default:
            return kRtfFroman;
    }
}

int WriteFontEntry(RtfWriteState* state, int32_t number, int family, const char* name) {
    return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfF, number) || RtfWriteKeyword(state, family) ||
           WriteRtfTextItem(state, name) || PutRtfChar(state, ';', false) || BreakRtfLineIfLong(state) ||
           CloseRtfGroup(state);
}

// Tells whether some numbering needs the symbol font even though the document's own font list
// lacks it. Record 0 is skipped, and kinds from kNumberingFree up, the bullet character kind, 10
// and 11 do not count.
bool NeedsSymbolFont(const Document* document) {
    for (int i = 1; i < document->numberings.count; ++i) {
        uint16_t kind = document->numberings.records[i].kind;
        if (kind > kNumberingNone && kind != kNumberingBulletChar && kind != 10 && kind != 11 && kind < kNumberingFree)
            return true;
    }
    return false;
}

// Writes the key group of a style's shortcut: modifiers as words first, then the key as text. A
// shortcut of 0x270 gives the Ctrl word and "F1".
int WriteShortcut(RtfWriteState* state, uint16_t shortcut) {
    const uint16_t key = shortcut & 0xFF;
    const bool letter = key >= 'A' && key <= 'Z', digit = key >= '0' && key <= '9';
    const bool function = key >= kKeyF1 && key <= kKeyF12;
    // A shortcut without a key RTF can name is no failure: 0 lets the caller's chain go on with
    // nothing written. The three key ranges do not overlap, but 0x70 to 0x7B are also the codes of
    // lower-case letters from 'p' on; here they mean F1 to F12.
    if (!shortcut || !(letter || digit || function)) return 0;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfKeycode)) return 1;
    if ((shortcut & kKeyAlt) && RtfWriteKeyword(state, kRtfAlt)) return 1;
    if ((shortcut & kKeyCtrl) && RtfWriteKeyword(state, kRtfCtrl)) return 1;
    if ((shortcut & kKeyShift) && RtfWriteKeyword(state, kRtfShift)) return 1;
    char text[8];
    // 0x6F is one below the code of F1, so 0x70 gives 1 and 0x7B gives 12.
    if (function)
        FormatText(text, sizeof text, "F%d", key - 0x6F);
    else
        FormatText(text, sizeof text, "%c", key);
    return WriteRtfTextItem(state, text) || CloseRtfGroup(state);
}

int WriteStyleName(RtfWriteState* state, const char* name) {
    char written[80];
    RtfStyleName(state, name, written, sizeof written);
    return WriteRtfTextItem(state, written) || PutRtfChar(state, ';', false) || BreakRtfLineIfLong(state);
}

// The group is written for an empty text too, so an item without a value still appears in the
// information group.
int WriteInfoItem(RtfWriteState* state, int word, const char* text) {
    return OpenRtfGroup(state) || RtfWriteKeyword(state, word) || WriteRtfTextItem(state, text) || CloseRtfGroup(state);
}

// The header or footer of a page-object list of the section; the frames hung on that list go inside the
// header's group, or the footer's where the list holds no header.
int WriteHeaderFooter(RtfWriteState* state, int32_t section, uint32_t which, int list, int word) {
    Document* document = state->document;
    const TextFrameObject* frame = FindSectionHeaderFooter(document, section, which, list);
    TextFlow* flow = frame ? frame->flow : nullptr;
    // A list without this header or footer, or one whose frame has no text flow, writes nothing
    // and counts as success.
    if (!flow) return 0;
    const TextFrameObject* header = FindSectionHeaderFooter(document, section, kObjectHeaderFrame, list);
    // The header call takes the list's frames whenever the header has a flow; the footer call
    // takes them when it does not. Between the two calls for one list they are written once and
    // not twice.
    const bool framesHere = which == kObjectHeaderFrame || !header || !header->flow;
    if (OpenRtfGroup(state)) return 1;
    // The position in the main text is saved because the suppressed values set below make
    // RtfSectionWordsDue answer false. Without them a paragraph of the header could write a
    // section break inside the header's group.
    const int32_t layout = state->currentColumnLayout, current = state->currentSection;
    state->currentParaFormat = kRtfNoneWritten;
    state->currentColumnLayout = state->currentSection = kRtfSectionsSuppressed;
    // While this is set, WriteRtfPageObjects returns at once, so objects on the main text's pages
    // do not end up inside the header.
    state->inHeaderFooter = 1;
    state->paragraphResetPending = 1;
    // The character format is forgotten after the group is open, so the first run of the header
    // states its attributes in full instead of as differences from body text. The listed frames
    // follow the flow and come before the closing brace.
    if (RtfWriteKeyword(state, word) || ForgetRtfCharFormat(state) || WriteRtfFlow(state, flow, kRtfPar) ||
        (framesHere && WriteRtfListedFrames(state, section, list)) || CloseRtfGroup(state))
        return 1;
    state->inHeaderFooter = 0;
    state->currentColumnLayout = layout;
    state->currentSection = current;
    // The paragraph format recorded last may belong to the header's text, whose effect ended with
    // its group. The next body paragraph must start from a reset and not from a comparison with
    // it.
    state->paragraphResetPending = 1;
    return 0;
}

}  // namespace

// List 0 serves the right pages, or all pages where sides do not differ, and list 1 the left. The
// flag alone is not enough: with fewer than two lists there is no list 1 to read.
bool RtfHasLeftPageList(const Section& section) {
    return (section.flags & kSectionOddEvenLists) && section.listCount >= 2;
}

// Works in two steps. A name equal to the heading pattern with a capital gets a small first
// letter: with a pattern "heading %d", "Heading 1" becomes "heading 1". Then the part before the
// number is looked up in the name pairs and replaced, keeping the spacing and number: with a pair
// "Foo" to "Bar", "Foo 12" becomes "Bar 12". The out buffer must not be the name itself, which is
// still read after out is filled.
void RtfStyleName(RtfWriteState* state, const char* name, char* out, uint32_t size) {
    // The number at the end of the name and the name before it.
    int32_t length = StrLen(name);
    // After the loop k is the last character that is no digit. It stays at length - 1 for a name
    // without a final number, and for an empty name, where both are -1.
    int32_t k = length - 1;
    while (k >= 0 && name[k] >= '0' && name[k] <= '9') --k;
    int32_t prefix = length;
    int32_t number = 0;
    if (k < length - 1) {
        // The blanks before the number are left out of the prefix that is compared, but stay in
        // the tail copied from name + prefix.
        prefix = k + 1;
        while (prefix > 0 && name[prefix - 1] == ' ') --prefix;
        // The limit keeps long digit strings from overflowing: the last step starts from at most
        // 99999 and ends at 999999 or less. Digits after that are ignored.
        for (int32_t i = k + 1; i < length && number < 100000; ++i) number = number * 10 + (name[i] - '0');
    }
    FormatText(out, size, "%s", name);
    // A number of 0, whether absent or written so, skips the heading test. The count check guards
    // against a word list too short to hold the pattern.
    if (number && state->wordCount > kRtfHeadingNamePattern) {
        char pattern[80];
        FormatText(pattern, sizeof pattern, state->words[kRtfHeadingNamePattern], number);
        pattern[0] = static_cast<char>(CharToUpper(static_cast<uint8_t>(pattern[0])));
        if (StrCmp(pattern, out) == 0) out[0] = static_cast<char>(CharToLower(static_cast<uint8_t>(out[0])));
    }
    // Pairs lie side by side, the program's name at i and the RTF name at i + 1; an odd entry at
    // the end is not used. An empty first name ends the table early, which also means a name made
    // of digits alone, with a prefix of 0, matches nothing.
    for (int32_t i = 0; i + 1 < state->styleNamePairCount; i += 2) {
        const char* shown = state->styleNamePairs[i];
        if (!shown[0]) break;
        // The lengths are compared first, so that a pair's name which is merely the beginning of a
        // longer style name does not match. Ignoring case makes the small letter possibly set
        // above harmless.
        if (StrLen(shown) == prefix && StrCmpNoCaseN(shown, out, static_cast<size_t>(prefix)) == 0) {
            FormatText(out, size, "%s%s", state->styleNamePairs[i + 1], name + prefix);
            break;
        }
    }
}

// Fonts are numbered by their position in the document's list, so font n of the document is font n
// of the table. The number of the symbol font is left in state->wingdingsFont, or -1 if there is
// none.
int WriteRtfFontTable(RtfWriteState* state) {
    Document* document = state->document;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFonttbl)) return 1;
    state->separatorNotNeeded = 1;
    state->wingdingsFont = -1;
    for (int32_t i = 0; i < document->fonts.count; ++i) {
        const FontEntry& font = document->fonts.records[i];
        // The first matching entry wins when the font is listed more than once.
        if (StrCmpNoCase(font.name, kSymbolFontName) == 0 && state->wingdingsFont < 0) state->wingdingsFont = i;
        if (WriteFontEntry(state, i, FamilyWord(font.family), font.name)) return 1;
    }
    // Bullet symbols need their font; the document is not changed for it.
    if (state->wingdingsFont < 0 && NeedsSymbolFont(document)) {
        // One past the last document font, so the added entry cannot take a number already in use.
        state->wingdingsFont = document->fonts.count;
        if (WriteFontEntry(state, state->wingdingsFont, kRtfFnil, kSymbolFontName)) return 1;
    }
    return CloseRtfGroup(state);
}

int WriteRtfColorTable(RtfWriteState* state) {
    // The lone semicolon makes entry 0 the automatic colour. The palette's colours follow from
    // entry 1, which is why RtfColorNumber gives list position + 1.
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfColortbl) || PutRtfChar(state, ';', false)) return 1;
    const int32_t count = GetBuiltinColorCount() + state->document->userColourCount;
    for (int32_t n = 0; n < count; ++n) {
        // A COLORREF keeps red in its lowest byte: 0x00FF8000 is written as red 0, green 128, blue
        // 255.
        COLORREF rgb = GetPaletteColor(nullptr, PaletteIndexFromOrdinal(n));
        if (RtfWriteKeyword(state, kRtfRed, static_cast<int32_t>(rgb & 0xFF)) ||
            RtfWriteKeyword(state, kRtfGreen, static_cast<int32_t>((rgb >> 8) & 0xFF)) ||
            RtfWriteKeyword(state, kRtfBlue, static_cast<int32_t>((rgb >> 16) & 0xFF)) || PutRtfChar(state, ';', false))
            return 1;
        // The longest entry, with three values of 255, takes 25 characters, so a line with 30
        // columns left holds the next one whole.
        if (state->column + 30 > kRtfLineWidth && WriteRtfLineEnd(state)) return 1;
    }
    state->separatorNotNeeded = 1;
    return CloseRtfGroup(state);
}

// Paragraph styles are numbered from 1 by record position, and character styles go on after them:
// with 5 paragraph styles, character style 0 is number 6. Deleted styles are left out but still
// use up their number, so the other styles' numbers, and the references to them, do not shift.
int WriteRtfStyleSheet(RtfWriteState* state) {
    Document* document = state->document;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfStylesheet)) return 1;
    const int32_t paraStyles = document->paraStyles.count;
    for (int32_t i = 0; i < paraStyles; ++i) {
        const ParaStyle& style = document->paraStyles.records[i];
        // A deleted style stays in memory only for undo; no text uses it.
        if (style.flags & kStyleDeleted) continue;
        if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfS, i + 1) || WriteShortcut(state, style.shortcut) ||
            WriteRtfParagraphFormat(state, style.paraFormat, nullptr, true))
            return 1;
        // A style based on itself or on a negative index has no parent, and the word is left out.
        if (style.basedOn != i && style.basedOn >= 0 && RtfWriteKeyword(state, kRtfSbasedon, style.basedOn + 1))
            return 1;
        if (RtfWriteKeyword(state, kRtfSnext, style.nextStyle + 1) || WriteStyleName(state, style.name) ||
            CloseRtfGroup(state))
            return 1;
    }
    for (int32_t i = 0; i < document->charStyles.count; ++i) {
        const CharStyle& style = document->charStyles.records[i];
        if (style.flags & kStyleDeleted) continue;
        // The ignorable mark lets a reader that does not know character styles skip the whole
        // group.
        if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfIgnorable) ||
            RtfWriteKeyword(state, kRtfCs, i + paraStyles + 1) || WriteShortcut(state, style.shortcut) ||
            WriteRtfCharFormat(state, style.charFormat, true))
            return 1;
        // The parent is an index among the character styles, so it needs the same offset as the
        // style's own number.
        if (style.basedOn != i && style.basedOn >= 0 &&
            RtfWriteKeyword(state, kRtfSbasedon, style.basedOn + paraStyles + 1))
            return 1;
        if (WriteStyleName(state, style.name) || CloseRtfGroup(state)) return 1;
    }
    return CloseRtfGroup(state);
}

int WriteRtfTime(RtfWriteState* state, uint32_t time) {
    const int32_t seconds = static_cast<int32_t>(time);
    const CalendarTime* t = SecondsToCalendar(&seconds);
    // A time the calendar cannot convert writes nothing and is no failure; the caller's group is
    // then left without parts.
    if (!t) return 0;
    const struct {
        int word;
        int32_t value;
    } parts[] = {{kRtfYr, t->yearSince1900 + 1900},
                 {kRtfMo, t->month + 1},
                 {kRtfDy, t->dayOfMonth},
                 {kRtfHr, t->hours},
                 {kRtfMin, t->minutes},
                 {kRtfSec, t->seconds}};
    // Parts that are zero are left out: a time of 00:00:30 gets year, month, day and second, but
    // no hour or minute.
    for (const auto& part : parts)
        if (part.value && RtfWriteKeyword(state, part.word, part.value)) return 1;
    return 0;
}

int WriteRtfInfo(RtfWriteState* state) {
    Document* document = state->document;
    const DocumentSummary* summary = document->summary;
    // Without a summary the whole group is dropped, the document's times included.
    if (!summary) return 0;
    char editor[2 * kEditorNameSize + 2];
    const char* first = document->lastEditorFirstName ? document->lastEditorFirstName : "";
    const char* second = document->lastEditorName ? document->lastEditorName : "";
    // The blank goes in between two non-empty names, so one name alone has no stray space beside
    // it.
    FormatText(editor, sizeof editor, "%s%s%s", first, first[0] && second[0] ? " " : "", second);
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfInfo) || WriteInfoItem(state, kRtfTitle, summary->title) ||
        WriteInfoItem(state, kRtfSubject, summary->subject) || WriteInfoItem(state, kRtfAuthor, summary->author) ||
        WriteInfoItem(state, kRtfKeywords, summary->keywords) || WriteInfoItem(state, kRtfDoccomm, summary->comment) ||
        WriteInfoItem(state, kRtfOperator, editor))
        return 1;
    const struct {
        int word;
        uint32_t time;
    } times[] = {
        {kRtfCreatim, document->created}, {kRtfRevtim, document->modifiedTime}, {kRtfPrintim, document->printed}};
    // A time of 0 means none is known and gets no group.
    for (const auto& t : times)
        if (t.time && (OpenRtfGroup(state) || RtfWriteKeyword(state, t.word) || WriteRtfTime(state, t.time) ||
                       CloseRtfGroup(state)))
            return 1;
    return CloseRtfGroup(state);
}

// Section 0 gives the document's page size and margins, and WriteRtfSection leaves out the values
// that equal it; both must keep using the same section. Rectangles and margins are stored left,
// top, right, bottom, while the margin words here go left, right, top, bottom, hence the index
// order 0, 2, 1, 3.
int WriteRtfPageSettings(RtfWriteState* state) {
    const Section& s = state->document->sections.records[0];
    return RtfWriteKeyword(state, kRtfPaperw, TwipsOfUnits(s.pageRect[2] - s.pageRect[0])) ||
           RtfWriteKeyword(state, kRtfPaperh, TwipsOfUnits(s.pageRect[3] - s.pageRect[1])) ||
           RtfWriteKeyword(state, kRtfMargl, TwipsOfUnits(s.margins[0])) ||
           RtfWriteKeyword(state, kRtfMargr, TwipsOfUnits(s.margins[2])) ||
           RtfWriteKeyword(state, kRtfMargt, TwipsOfUnits(s.margins[1])) ||
           RtfWriteKeyword(state, kRtfMargb, TwipsOfUnits(s.margins[3]));
}

namespace {

// The document's default tab distance, as its first paragraph's tab set holds
// it: RTF has one for the whole document.
int WriteRtfDefaultTab(RtfWriteState* state) {
    const Document* document = state->document;
    const Paragraph* first = document->mainFlow ? document->mainFlow->firstParagraph : nullptr;
    if (!first || !ValidParaFormat(document, first->paraFormat)) return 0;
    const int tabSet = document->paraFormats.records[first->paraFormat].tabSet;
    if (tabSet < 0 || tabSet >= document->tabSets.count) return 0;
    const int16_t distance = document->tabSets.records[tabSet].defaultDistance;
    // A missing, negative or standard distance writes no word and leaves the reader's default in
    // force.
    if (distance <= 0 || distance == kStandardTabDistance) return 0;
    return RtfWriteKeyword(state, kRtfDeftab, TwipsOfUnits(distance));
}

}  // namespace

int WriteRtfHeader(RtfWriteState* state) {
    Document* document = state->document;
    // The default font is number 0, the first entry of the font table written below. This group is
    // not closed in this function, because the body text belongs inside it.
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfRtf, 1) || RtfWriteKeyword(state, kRtfAnsi) ||
        RtfWriteKeyword(state, kRtfDeff, 0))
        return 1;
    state->separatorNotNeeded = 1;
    // The tables go before the style sheet, because the formats of the styles refer to fonts and
    // colours by number.
    if (WriteRtfFontTable(state) || WriteRtfColorTable(state) || WriteRtfStyleSheet(state) || WriteRtfInfo(state) ||
        RtfWriteKeyword(state, kRtfWidowctrl))
        return 1;
    const Section& first = document->sections.records[0];
    // The first section decides for the whole document. The document's gutter is given as 0
    // because each section states its own in WriteRtfSection.
    if (first.flags & kMirrorMargins) {
        state->mirrorMargins = 1;
        if (RtfWriteKeyword(state, kRtfMargmirror) || RtfWriteKeyword(state, kRtfGutter, 0)) return 1;
    }
    // One section with left-page lists is enough to switch the whole document to facing pages;
    // from then on every section writes its headers and footers per page side.
    for (int32_t i = 0; i < document->sections.count && !state->facingPages; ++i)
        state->facingPages = RtfHasLeftPageList(document->sections.records[i]);
    if (state->facingPages && RtfWriteKeyword(state, kRtfFacingp)) return 1;
    // Notes at the end of each section keep every break a section, also in a document without notes yet: a
    // placement other than the first is written all the same.
    static const int kPlacement[] = {kRtfFtnbj, kRtfEndnotes, kRtfEnddoc};
    // The upper limit keeps the index inside the three words; a higher placement is left unstated.
    if ((document->hasNotes || document->notePlacement != 0) && document->notePlacement <= 2 &&
        RtfWriteKeyword(state, kPlacement[document->notePlacement]))
        return 1;
    if (document->hasNotes && (RtfWriteKeyword(state, kRtfFtnstart, document->noteFirstNumber) ||
                               RtfWriteKeyword(state, document->noteRestartNumbering ? kRtfFtnrstpg : kRtfFtnrstcont)))
        return 1;
    if (WriteRtfDefaultTab(state) || WriteRtfPageSettings(state)) return 1;
    return state->mode == kRtfModeConverterForm ? WriteRtfTagField(state, kRtfTagPageBody, nullptr, nullptr) : 0;
}

// Writes the section's headers and footers. With facing pages, a section without left-page lists
// has left = 0, so list 0 is written twice, once for each side.
int WriteRtfHeadersFooters(RtfWriteState* state, int32_t section) {
    if (!state->facingPages)
        return WriteHeaderFooter(state, section, kObjectHeaderFrame, 0, kRtfHeader) ||
               WriteHeaderFooter(state, section, kObjectFooterFrame, 0, kRtfFooter);
    // With facing pages each page side has its own; a section without lists of its own for
    // its left pages shows its header and footer on both.
    const int left = RtfHasLeftPageList(state->document->sections.records[section]) ? 1 : 0;
    return WriteHeaderFooter(state, section, kObjectHeaderFrame, left, kRtfHeaderl) ||
           WriteHeaderFooter(state, section, kObjectHeaderFrame, 0, kRtfHeaderr) ||
           WriteHeaderFooter(state, section, kObjectFooterFrame, left, kRtfFooterl) ||
           WriteHeaderFooter(state, section, kObjectFooterFrame, 0, kRtfFooterr);
}

namespace {

// The records a paragraph's section and column layout name, the first for one out of range.
void ValidRegion(const Document* document, int32_t* columnLayout, int32_t* section) {
    if (*section < 0 || *section >= document->sections.count) *section = 0;
    if (*columnLayout < 0 || *columnLayout >= document->columnLayouts.count) *columnLayout = 0;
}

}  // namespace

// Compares the region with the one written last. Both numbers are first brought into range on
// local copies: in a document of 3 sections, section 9 counts as section 0 and causes no break
// while section 0 is in force.
bool RtfSectionWordsDue(const RtfWriteState* state, int32_t a, int32_t b) {
    const int32_t c = state->currentColumnLayout, s = state->currentSection;
    if (c == kRtfSectionsSuppressed || s == kRtfSectionsSuppressed) return false;
    ValidRegion(state->document, &a, &b);
    return (b != s && s >= kRtfNoneWritten) || (a != c && c >= kRtfNoneWritten);
}

// In the body, a is the column layout and b the section. A change of either begins a new RTF
// section, as columns can change in no other way. Once the section reset is written, whatever
// differs from the reader's defaults has to be stated again, even if the last region had it too.
int WriteRtfSection(RtfWriteState* state, int32_t a, int32_t b) {
    Document* document = state->document;
    const int32_t c = state->currentColumnLayout, s = state->currentSection;
    if (c == kRtfSectionsSuppressed || s == kRtfSectionsSuppressed) return 0;
    const bool changed = RtfSectionWordsDue(state, a, b);
    ValidRegion(document, &a, &b);
    if (changed) {
        const Section& section = document->sections.records[b];
        const Section& first = document->sections.records[0];
        const ColumnLayout& layout = document->columnLayouts.records[a];
        const bool newSection = b != s;
        // The break word ends the region before, so it is left out while neither value has been
        // written, in front of the very first region.
        if ((c >= 0 || s >= 0) && RtfWriteKeyword(state, kRtfSect)) return 1;
        if (RtfWriteKeyword(state, kRtfSectd)) return 1;
        if (section.headerlessPages == 1 && RtfWriteKeyword(state, kRtfTitlepg)) return 1;
        // A region on a new page within a section with a title page: a reader takes a break to a new page there
        // for a section of its own, whose first page is a title page again. A break to a new column, given after
        // every word of the page, goes on in the section.
        const bool regionAfterTitle = s == b && section.headerlessPages == 1 && (layout.flags & kColumnsNewPage);
        int breakWord;
        const uint32_t k = section.flags & kSectionStartMask;
        // A change of columns within a section, or the first region, runs on without a break
        // unless its layout asks for a new page. A real change of section follows its start kind:
        // 0 odd page, 1 even page, otherwise the next page.
        if ((s < 0 || s == b) && !(layout.flags & kColumnsNewPage))
            breakWord = kRtfSbknone;
        else if (s < 0 || s == b || k == 2)
            breakWord = kRtfSbkpage;
        else
            breakWord = k == 0 ? kRtfSbkodd : k == 1 ? kRtfSbkeven : kRtfSbkpage;
        if (!regionAfterTitle && RtfWriteKeyword(state, breakWord)) return 1;
        // The first section and a region of columns within a section start no section, yet the section starts
        // on the odd or even page it says: the word for that page follows the one for the columns, or a reader
        // would take the region for a section starting on the next page.
        if ((s < 0 || s == b) && (k == 0 || k == 1) && RtfWriteKeyword(state, k == 0 ? kRtfSbkodd : kRtfSbkeven))
            return 1;
        // A gutter shows only beside mirrored margins, yet a section keeps its own: sections that differ in it
        // alone stay apart when read back.
        const int16_t gutter = !state->mirrorMargins || (section.flags & kMirrorMargins) ? section.gutter : 0;
        if ((state->mirrorMargins || gutter) && RtfWriteKeyword(state, kRtfGuttersxn, TwipsOfUnits(gutter))) return 1;
        state->currentSection = b;
        // One column is what the section reset already gives, so it needs no words.
        if (layout.columnCount > 1 && (RtfWriteKeyword(state, kRtfCols, layout.columnCount) ||
                                       RtfWriteKeyword(state, kRtfColsx, TwipsOfUnits(layout.spacing)) ||
                                       (layout.separator.kind && RtfWriteKeyword(state, kRtfLinebetcol))))
            return 1;
        state->currentColumnLayout = a;
        if ((section.orientation & kLandscape) && RtfWriteKeyword(state, kRtfLndscpsxn)) return 1;
        const int16_t width = section.pageRect[2] - section.pageRect[0],
                      height = section.pageRect[3] - section.pageRect[1];
        if (width != first.pageRect[2] - first.pageRect[0] && RtfWriteKeyword(state, kRtfPgwsxn, TwipsOfUnits(width)))
            return 1;
        if (height != first.pageRect[3] - first.pageRect[1] && RtfWriteKeyword(state, kRtfPghsxn, TwipsOfUnits(height)))
            return 1;
        // In the order the margins are stored: left, top, right, bottom.
        static const int kMarginWords[] = {kRtfMarglsxn, kRtfMargtsxn, kRtfMargrsxn, kRtfMargbsxn};
        for (int i = 0; i < 4; ++i)
            if (section.margins[i] != first.margins[i] &&
                RtfWriteKeyword(state, kMarginWords[i], TwipsOfUnits(section.margins[i])))
                return 1;
        // A reader starts every section, the first too, at page 1 until told otherwise. Page 0 is a number a
        // user may start at; only a negative number says the numbering continues.
        if (section.firstPageNumber != 1 &&
            (section.firstPageNumber >= 0 ? RtfWriteKeyword(state, kRtfPgnstarts, section.firstPageNumber)
                                          : RtfWriteKeyword(state, kRtfPgncont)))
            return 1;
        if (regionAfterTitle && RtfWriteKeyword(state, kRtfSbkcol)) return 1;
        // Every section carries its own header and footer.
        if (newSection && WriteRtfHeadersFooters(state, b)) return 1;
    }
    // Reached whether or not the region changed, but not inside headers, notes or frames, where
    // suppressed section words return earlier.
    return WriteRtfDataSourceField(state);
}

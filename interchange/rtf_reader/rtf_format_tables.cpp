// The font table, the colour table and the style sheet, and the words that
// use them in the text: fonts, sizes, colours, styles, the character set.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

// Turns the header tables of an RTF file into document fonts, palette entries and styles, then
// applies the words in the text that name them by number. While a table is read, word handlers
// fill a record kept with the group, and the function for the entry's end turns that record and
// the collected name into a document object. The object's index is stored in the reader state
// under the file's own number, where later words look it up. Style entries can name styles that
// come after them, so those links are resolved by RtfFinishStyles, which needs the whole sheet
// read first.
constexpr const char* kFallbackFont = "Times New Roman";
// Name buffers are one byte longer than this, for the terminator; TranslateStyleName relies on its
// caller's buffer having that size.
constexpr int kStyleNameLimit = 254;
// The modifier bits lie above the low byte, so a key code can be combined with them without either
// losing anything: Ctrl+B is 0x200 | 0x42 = 0x242.
constexpr uint16_t kShiftKey = 0x100;
constexpr uint16_t kCtrlKey = 0x200;
constexpr uint16_t kAltKey = 0x400;
constexpr int kFunctionKeyBase = 111;  // F1 = 112
constexpr int kLastFunctionKey = 12;   // F12, the last a shortcut can take
constexpr uint16_t kStyleShortcutFlags = 3;

// One record serves the whole colour table. The components are cleared after each entry, while
// entries keeps counting and gives the place in the colour map of the entry being read.
struct ColourRecord {
    uint8_t red, green, blue, spare;
    // Tells an entry that is black by its components from an empty one, which stands for the
    // automatic colour.
    int16_t componentGiven;
    uint16_t entries;
};

// The font-table entry being read.
struct FontRecord {
    int16_t number;
    int16_t numbered;  // the entry gave its number
    int32_t codePage;
};

// The style sheet entry being read. The number, basedOn and next fields hold the file's style
// numbers, not document indexes; they can be translated only through the style maps.
struct StyleRecord {
    int16_t number;
    int16_t basedOn;
    int16_t next;
    uint16_t modifiers;
    int32_t paragraph;  // 1 paragraph style, 0 character style
    int32_t additive;
    int32_t keyCode;
};

// Finds the pair of number; its position goes to at (the count when missing).
int Lookup(const RtfNumberPair* pairs, uint32_t count, int number, uint32_t* at) {
    // The search is linear and the first match wins. Numbers stay unique because those who add
    // pairs look the number up first and overwrite the pair they find.
    for (uint32_t i = 0; i < count; ++i) {
        if (pairs[i].number == number) {
            if (at) *at = i;
            return pairs[i].index;
        }
    }
    if (at) *at = count;
    return -1;
}

// Grows an array of count records by one; NULL when out of memory.
template <typename T>
T* GrowByOne(T** array, uint32_t count) {
    // The caller raises the count itself, and only after success. On failure the old array and its
    // count still belong together, so the caller can go on using or freeing them.
    void* grown = *array ? MemRealloc(*array, (count + 1) * sizeof(T)) : MemAlloc((count + 1) * sizeof(T));
    if (!grown) return nullptr;
    *array = static_cast<T*>(grown);
    return &(*array)[count];
}

// Sets the index for number, replacing an earlier one if the file defines the number twice. For a
// new number, Lookup leaves the old count in at, which is exactly the slot GrowByOne has added.
int MapNumber(RtfNumberPair** pairs, uint32_t* count, int number, int index) {
    uint32_t at = 0;
    if (Lookup(*pairs, *count, number, &at) < 0) {
        if (!GrowByOne(pairs, *count)) return RtfOutOfMemory();
        ++*count;
    }
    (*pairs)[at] = {number, index};
    return 0;
}

// The record pointer means a FontRecord only while the group's destination is the font table; in
// any other group it is NULL here, and the font words then act on text instead.
FontRecord* OpenFontEntry(RtfReaderState* state) {
    RtfGroupState* group = state->group;
    return group->destination == kRtfFontTable ? static_cast<FontRecord*>(group->destinationRecord) : nullptr;
}

// Does no check of the destination, unlike OpenFontEntry: callers must know that the group belongs
// to the style sheet or to a shortcut key within it.
StyleRecord* Style(RtfReaderState* state) { return static_cast<StyleRecord*>(state->group->destinationRecord); }

// The nearest enclosing group that is not an ignored one.
const RtfGroupState* NearestKept(const RtfGroupState* group) {
    while (group && group->destination == kRtfIgnored) group = group->enclosing;
    return group;
}

// Cuts the text back to where the group began, so that names collected from a table do not stay
// behind as document text.
void DropCollected(RtfReaderState* state) { state->textLength = state->group->textStart; }

// Control bytes in a name (inline codes, or bytes given by number or code) are written back as
// escapes that read as blanks: they are blanks from the first read on.
void BlankControlBytes(char* name) {
    for (; *name; ++name)
        if (static_cast<uint8_t>(*name) < 0x20) *name = ' ';
}

// Splits "name 12" into the word and where its trailing number starts.
void TranslateStyleName(char* name) {
    // The list alternates program name and RTF name, and an empty RTF name ends it. Only the word
    // is compared, so one pair serves all numbers of a name.
    int32_t count = 0;
    char** pairs = static_cast<char**>(LoadResBlock(nullptr, kListRtfStyleNamePairs, &count));
    if (!pairs) return;
    size_t end = std::strlen(name);
    size_t digits = end;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    size_t word = digits;
    // Blanks are taken off only in front of a number. For "heading 2" digits is 8 and word is 7,
    // so the tail " 2" is put back after the translated word with its blank.
    if (digits < end)
        while (word > 0 && name[word - 1] == ' ') --word;
    for (int32_t i = 0; i + 1 < count; i += 2) {
        const char* programName = pairs[i];
        const char* rtfName = pairs[i + 1];
        if (!rtfName[0]) break;
        // The lengths must agree as well, since the comparison covers only word characters and
        // would otherwise accept an RTF name that merely begins with the word.
        if (std::strlen(rtfName) != word || StrCmpNoCaseN(rtfName, name, word) != 0) continue;
        char translated[kStyleNameLimit + 1];
        FormatText(translated, sizeof translated, "%s%s", programName, name + word);
        StrCopyN(name, translated, kStyleNameLimit);
        name[kStyleNameLimit] = 0;
        break;
    }
    MemFree(pairs);
}

// The trailing number of a heading name, or -1 when the name is no heading name.
int HeadingLevel(RtfReaderState* state, char* name) {
    size_t end = std::strlen(name);
    size_t digits = end;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    // A name without a trailing number is no heading, and more than three digits are refused
    // before they are converted.
    if (digits == end || end - digits > 3) return -1;
    const int number = std::atoi(name + digits);
    char pattern[64];
    // The name is checked by building the heading name for this number and comparing the whole. A
    // number with leading zeros fails here, because 02 is formatted from the value 2.
    FormatText(pattern, sizeof pattern, state->wordList[kRtfHeadingNamePattern], number);
    // Compared without regard to case: the style names list may already have
    // given the word its program spelling.
    if (StrCmpNoCase(pattern, name) != 0) return -1;
    // Changes the caller's buffer: a heading name is stored with a capital first letter, however
    // the file wrote it.
    name[0] = static_cast<char>(CharToUpper(name[0]));
    return number;
}

// Gives the key and modifiers as one number, or 0 for no shortcut. Function keys pass with any
// modifiers or none: F5 with Ctrl is 0x200 | 116 = 0x274.
uint16_t Shortcut(const StyleRecord* record) {
    if (!record->keyCode) return 0;
    const bool letter = record->keyCode >= 'A' && record->keyCode <= 'Z';
    const bool digit = record->keyCode >= '0' && record->keyCode <= '9';
    const bool ctrl = record->modifiers & kCtrlKey, alt = record->modifiers & kAltKey;
    // Plain typing must stay typing, Ctrl+Alt too (it types on many keyboards): letters
    // with Ctrl alone, digits with Ctrl or Alt alone (the built-in styles take Alt+0 to Alt+3).
    if (letter && (!ctrl || alt)) return 0;
    // Equal flags mean neither key or both, so this one test refuses a plain digit as well as
    // Ctrl+Alt with a digit.
    if (digit && ctrl == alt) return 0;
    return static_cast<uint16_t>(record->modifiers | record->keyCode);
}

// Adds the style in two steps, because its paragraph format has to carry the style's index. The
// first AddParaStyle yields the index, the format is built with it, and the second call hands over
// the finished style under the same name.
int AddParagraphStyle(RtfReaderState* state, StyleRecord* record, const char* name) {
    ParaStyle style = {};
    StrCopyN(style.name, name, kParaStyleNameSize - 1);
    style.shortcut = Shortcut(record);
    if (style.shortcut) style.flags |= kStyleShortcutFlags;
    const int index = AddParaStyle(state->document, &style);
    if (index < 0) return RtfOutOfMemory();
    state->group->paraFormat.paraStyle = static_cast<int16_t>(index);
    int base = 0;
    const int format = RtfBuildParaFormat(state, 1, &base);
    if (format < 0) return RtfOutOfMemory();
    uint32_t at = 0;
    if (Lookup(state->paraStyleMap, state->paraStyleCount, record->number, &at) < 0) {
        // Map and records are parallel arrays under one count. Both are grown before the count
        // rises, so a failure in the second leaves only a spare slot in the first.
        if (!GrowByOne(&state->paraStyleMap, state->paraStyleCount) ||
            !GrowByOne(&state->paraStyleRecords, state->paraStyleCount))
            return RtfOutOfMemory();
        ++state->paraStyleCount;
    }
    state->paraStyleMap[at] = {record->number, index};
    // The file's numbers for the base and following style are kept as they are, since the styles
    // they name may not have been read yet.
    state->paraStyleRecords[at] = {state->group->paraFormat, record->basedOn, record->next};
    style.paraFormat = static_cast<int16_t>(format);
    // Until RtfFinishStyles sets the real links, the style points to itself.
    style.basedOn = style.nextStyle = static_cast<int16_t>(index);
    style.flags |= kParaStyleKeepText;
    if (AddParaStyle(state->document, &style) < 0) return RtfOutOfMemory();
    state->newParagraph = 1;
    return 0;
}

int AddCharacterStyle(RtfReaderState* state, StyleRecord* record, const char* name) {
    CharStyle style = {};
    StrCopyN(style.name, name, kStyleNameSize - 1);
    style.shortcut = Shortcut(record);
    if (style.shortcut) style.flags |= kStyleShortcutFlags;
    const int index = AddCharStyleOfName(state->document, &style);
    if (index < 0) return RtfOutOfMemory();
    // The style's own format names it; the group's stays as it was, for an entry that follows in the group.
    CharFormat format = state->group->charFormat;
    // Works like AddParagraphStyle: the index must be known before the format that names it can be
    // interned, and the style is then added again with that format.
    format.style = static_cast<int16_t>(index);
    // The copy is taken before the default font is filled in, so the record used for text still
    // shows by its negative font that the entry named none.
    const CharFormat ownFormat = format;
    const bool defaultFont = format.font < 0;
    if (defaultFont) format.font = static_cast<int16_t>(RtfDefaultFontIndex(state));
    const int formatIndex = InternCharFormat(state->document, &format, 0);
    if (formatIndex < 0) return RtfOutOfMemory();
    // The style sheet is read before the default font word: the style takes the default font it names.
    if (defaultFont && !state->defaultFontSeen && RtfAddPendingDefaultFont(state, formatIndex)) return 1;
    uint32_t at = 0;
    if (Lookup(state->charStyleMap, state->charStyleCount, record->number, &at) < 0) {
        if (!GrowByOne(&state->charStyleMap, state->charStyleCount) ||
            !GrowByOne(&state->charStyleRecords, state->charStyleCount))
            return RtfOutOfMemory();
        ++state->charStyleCount;
    }
    state->charStyleMap[at] = {record->number, index};
    state->charStyleRecords[at] = {ownFormat, record->basedOn};
    // Entries of one name are one style, of the format its last entry gives, whichever number text names it by.
    for (uint32_t i = 0; i < state->charStyleCount; ++i)
        if (state->charStyleMap[i].index == index) state->charStyleRecords[i].format = ownFormat;
    style.charFormat = static_cast<int16_t>(formatIndex);
    style.basedOn = static_cast<int16_t>(index);
    style.flags |= kCharStyleKeepText;
    return AddCharStyleOfName(state->document, &style) < 0 ? RtfOutOfMemory() : 0;
}

// Copies the style's values into the group, so words that follow in the paragraph change them from
// there. The pair argument is a position in the parallel style arrays, not a style index.
void TakeStyleValues(RtfReaderState* state, int pair) {
    const ParaFormat& style = state->paraStyleRecords[pair].format;
    ParaFormat& own = state->group->paraFormat;
    own.leftIndent = style.leftIndent;
    own.rightIndent = style.rightIndent;
    own.firstIndent = style.firstIndent;
    own.spaceBefore = style.spaceBefore;
    own.spaceAfter = style.spaceAfter;
    own.lineSpacing = style.lineSpacing;
    const int styleIndex = state->paraStyleMap[pair].index;
    Document* d = state->document;
    if (styleIndex < 0 || styleIndex >= d->paraStyles.count) return;
    // The character values are reached through the chain from style to paragraph format to
    // character format. Each index is checked, and a bad one leaves the group's character format
    // as it was.
    const int format = d->paraStyles.records[styleIndex].paraFormat;
    if (format < 0 || format >= d->paraFormats.count) return;
    const int chars = d->paraFormats.records[format].charFormat;
    if (chars < 0 || chars >= d->charFormats.count) return;
    const CharFormat& base = d->charFormats.records[chars];
    CharFormat& f = state->group->charFormat;
    f.attributes = base.attributes;
    f.size = base.size;
    f.font = base.font;
}

// A character style gives the run what it sets apart from plain text; the
// words after it in the run set the rest.
void OverlayStyle(RtfReaderState* state, const CharFormat& style) {
    // The style record holds a complete format, so a value equal to the plain one counts as not
    // set by the style and leaves the run's own value alone.
    const CharFormat plain = RtfPlainCharFormat(state);
    CharFormat run = state->group->charFormat;
    if (style.font != plain.font) run.font = style.font;
    if (style.size != plain.size) run.size = style.size;
    if (style.colour != plain.colour) run.colour = style.colour;
    if (style.background != plain.background) run.background = style.background;
    // Offset and raised size go together: a difference in either takes both from the style.
    if (style.offset != plain.offset || style.raisedSize != plain.raisedSize) {
        run.offset = style.offset;
        run.raisedSize = style.raisedSize;
    }
    if (style.smallCaps != plain.smallCaps) run.smallCaps = style.smallCaps;
    if (style.language != plain.language) run.language = style.language;
    // The weight is a value spread over its own bits and is copied whole; mixing single bits of
    // two weights could make a third.
    if ((style.attributes & kAttrWeight) != (plain.attributes & kAttrWeight))
        run.attributes = static_cast<uint16_t>((run.attributes & ~kAttrWeight) | (style.attributes & kAttrWeight));
    // The bits in which style and plain differ are the ones the style decides. If plain has a bit
    // clear and the style sets it, the run gets it set; a bit equal in both stays as the run has
    // it.
    const uint16_t bits = static_cast<uint16_t>((style.attributes ^ plain.attributes) & ~kAttrWeight);
    run.attributes = static_cast<uint16_t>((run.attributes & ~bits) | (style.attributes & bits));
    state->group->charFormat = run;
    // The style raises by half points, which are another share of the run's size than of its own.
    if (style.offset != 0) {
        // The offset is a percentage of the size, and 1200 size units are 144 half points. A style
        // of size 200 with offset 33 is raised by 66 units, which is 7.92 and rounds to 8 half
        // points.
        RtfRaiseText(state->group, MulDivRound(MulDivRound(style.size, style.offset, 100), 144, 1200));
        if (state->group->charFormat.offset) state->group->charFormat.raisedSize = style.raisedSize;
    } else {
        // A raise of the run's own stays as many half points at the style's size, as it does after a size word.
        RtfKeepRaise(state->group);
    }
}

}  // namespace

int RtfCharsetHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfAnsi:
            state->characterSetPage = 0;
            return 0;
        case kRtfMac:
            state->characterSetPage = kRtfPageMac;
            return 0;
        case kRtfPc:
            state->characterSetPage = kRtfPagePc;
            return 0;
        case kRtfPca:
            state->characterSetPage = kRtfPagePcMultilingual;
            return 0;
        case kRtfAnsicpg:
            state->documentCodePage = n > 0 ? n : kRtfPageAnsi;
            return 0;
        case kRtfRtf:
            // Accepts versions 0 and 1. Otherwise the result is 1, the value by which the handlers
            // here report failure.
            return n >= 2 || n < 0;
        default:
            return n >= 3 || n < 0;
    }
}

// A number the font table does not hold gives the default font, so text never takes the -1 of a
// missing pair.
int RtfFontIndex(RtfReaderState* state, int number) {
    const int index = Lookup(state->fontMap, state->fontCount, number, nullptr);
    return index >= 0 ? index : RtfDefaultFontIndex(state);
}

int RtfDefaultFontIndex(RtfReaderState* state) {
    const int mapped = Lookup(state->fontMap, state->fontCount, state->defaultFontNumber, nullptr);
    if (mapped >= 0) return mapped;
    // The stored index is one higher than the real one, so that 0 can mean the fallback font has
    // not been interned yet.
    if (state->defaultFontIndex == 0) state->defaultFontIndex = InternFontName(state->document, kFallbackFont) + 1;
    return state->defaultFontIndex - 1;
}

int RtfAddPendingDefaultFont(RtfReaderState* state, int charFormat) {
    // Interned formats can be shared by several styles, so the same index may come again; it is
    // noted once.
    for (int32_t i = 0; i < state->pendingDefaultFontCount; ++i)
        if (state->pendingDefaultFont[i] == charFormat) return 0;
    int16_t* slot = GrowByOne(&state->pendingDefaultFont, static_cast<uint32_t>(state->pendingDefaultFontCount));
    if (!slot) return RtfOutOfMemory();
    *slot = static_cast<int16_t>(charFormat);
    ++state->pendingDefaultFontCount;
    return 0;
}

int RtfFontHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfFonttbl:
            RtfSetDestination(state, kRtfFontTable);
            if (RtfNewDestinationRecord(state, sizeof(FontRecord))) return 1;
            *static_cast<FontRecord*>(state->group->destinationRecord) = FontRecord{};
            return 0;
        case kRtfF:
            if (FontRecord* record = OpenFontEntry(state)) {
                record->number = static_cast<int16_t>(n);
                record->numbered = 1;
            } else {
                state->group->charFormat.font = static_cast<int16_t>(RtfFontIndex(state, n));
                // The page goes with the font, so each font word sets it anew. A font without a
                // page of its own returns the group to the document's page instead of keeping the
                // last font's.
                const int page = Lookup(state->fontPages, state->fontPageCount, n, nullptr);
                state->group->codePage = static_cast<int16_t>(page < 0 ? kRtfPageOfDocument : page);
            }
            return 0;
        case kRtfFcharset:
            if (FontRecord* record = OpenFontEntry(state)) record->codePage = RtfCodePageOfCharset(n);
            return 0;
        case kRtfCpg:
            if (FontRecord* record = OpenFontEntry(state)) record->codePage = n;
            return 0;
        case kRtfDeff: {
            state->defaultFontNumber = static_cast<uint16_t>(n);
            // The number is updated by each such word, but the waiting formats are filled in only
            // at the first.
            if (state->defaultFontSeen) return 0;
            state->defaultFontSeen = 1;
            const int font = RtfDefaultFontIndex(state);
            Document* d = state->document;
            for (int32_t i = 0; i < state->pendingDefaultFontCount; ++i) {
                // These are the character formats of styles that named no font. The font is
                // written into the stored formats themselves, so the styles using them need no
                // change.
                const int format = state->pendingDefaultFont[i];
                if (format >= 0 && format < d->charFormats.count)
                    d->charFormats.records[format].font = static_cast<int16_t>(font);
            }
            state->pendingDefaultFontCount = 0;
            return 0;
        }
        // Sizes are kept in units of 1200 to 72 points: a parameter of 24, which is 12 points,
        // becomes 24 * 1200 / 144 = 200.
        case kRtfFs:
            // Half points from 1 to 1638 points: a size below 1 would mark a free record.
            state->group->charFormat.size =
                static_cast<int16_t>(MulDivRound(std::clamp(n, 1, kRtfLargestHalfPoints), 1200, 144));
            RtfKeepRaise(state->group);
            return 0;
        default:
            return 0;
    }
}

int RtfFontEntryEnd(RtfReaderState* state) {
    // Ends the name in place, so it can be used as a string inside the text buffer. The pointer is
    // taken only after this, and the zero goes with the name when the collected text is dropped.
    if (RtfAppendByte(state, 0)) return 1;
    char* name = state->text + state->group->textStart;
    BlankControlBytes(name);
    FontRecord* record = OpenFontEntry(state);
    // An entry without its number names a font no text can take: it would take another's number.
    if (record && record->numbered) {
        const int index = InternFontName(state->document, name);
        if (index >= 0 && MapNumber(&state->fontMap, &state->fontCount, record->number, index)) {
            MemFree(state->fontMap);
            state->fontMap = nullptr;
            state->fontCount = 0;
            return 1;
        }
        if (record->codePage != kRtfPageOfDocument &&
            MapNumber(&state->fontPages, &state->fontPageCount, record->number, record->codePage))
            return 1;
    }
    // Several entries can share one group. Clearing the record keeps an entry without a number
    // from taking the number or code page of the one before.
    if (record) *record = FontRecord{};
    DropCollected(state);
    state->newParagraph = 1;
    return 0;
}

int16_t RtfColourEntry(const RtfReaderState* state, int32_t number) {
    // The colour map holds 1024 entries: any other number is the automatic colour.
    if (number < 0 || number >= kRtfColourMapSize) return 0;
    return state->colourMap[number];
}

int16_t RtfBackgroundEntry(const RtfReaderState* state, int32_t number) {
    // A background is stored one higher than its palette entry, with 0 for none. If number 3 maps
    // to entry 7 the result is 8, and number 0 gives no background.
    return static_cast<int16_t>(number > 0 ? RtfColourEntry(state, number) + 1 : 0);
}

int RtfColorHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    auto* record = static_cast<ColourRecord*>(state->group->destinationRecord);
    // The destination is tested along with the pointer because other destinations keep records of
    // other types in the same place.
    const bool inTable = state->group->destination == kRtfColourTable && record;
    switch (index) {
        case kRtfColortbl:
            RtfSetDestination(state, kRtfColourTable);
            return RtfNewDestinationRecord(state, sizeof(ColourRecord));
        case kRtfRed:
        case kRtfGreen:
        case kRtfBlue:
            if (!inTable) return 0;
            (index == kRtfRed     ? record->red
             : index == kRtfGreen ? record->green
                                  : record->blue) = static_cast<uint8_t>(std::clamp(n, 0, 255));
            record->componentGiven = 1;
            return 0;
        case kRtfCf:
            // A word without a number counts as number 0, whatever RtfParameter gives for a
            // missing one.
            state->group->charFormat.colour = RtfColourEntry(state, state->controlWord->noParameter ? 0 : n);
            return 0;
        case kRtfCb:
            state->group->charFormat.background = RtfBackgroundEntry(state, state->controlWord->noParameter ? 0 : n);
            return 0;
        default:
            return 0;
    }
}

int16_t RtfPaletteEntryOfRgb(const uint8_t rgb[3]) {
    // Red is in the low byte, as COLORREF has it. Built-in colours are tried first, so a new
    // palette colour is added only when none of them fits.
    const COLORREF wanted = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
    int16_t entry = -1;
    const int builtins = GetBuiltinColorCount();
    for (int i = 0; i < builtins && entry < 0; ++i)
        if (GetPaletteColor(nullptr, i) == wanted) entry = static_cast<int16_t>(i);
    auto isStep = [](uint8_t c) { return c == 0 || c == 128 || c == 255; };
    // Only colours made wholly of 0, 128 and 255 get the second search. For 255, 128, 0 it looks
    // for 255, 127, 0.
    if (entry < 0 && isStep(rgb[0]) && isStep(rgb[1]) && isStep(rgb[2])) {
        // Grey 128 of other programs is the palette's 127.
        COLORREF near = 0;
        for (int c = 0; c < 3; ++c) near |= static_cast<COLORREF>(rgb[c] == 128 ? 127 : rgb[c]) << (8 * c);
        for (int i = 0; i < builtins && entry < 0; ++i)
            if (GetPaletteColor(nullptr, i) == near) entry = static_cast<int16_t>(i);
    }
    if (entry < 0) {
        uint8_t components[4] = {rgb[0], rgb[1], rgb[2], 0};
        entry = static_cast<int16_t>(AddPaletteColor(kColourModelRgb, components, nullptr) + 1);
    }
    return entry;
}

int RtfColorEntryEnd(RtfReaderState* state) {
    auto* record = static_cast<ColourRecord*>(state->group->destinationRecord);
    DropCollected(state);
    if (!record) return 0;
    int16_t entry = 0;
    if (record->componentGiven) {
        const uint8_t rgb[3] = {record->red, record->green, record->blue};
        entry = RtfPaletteEntryOfRgb(rgb);
    }
    // Entries past the end of the map are counted but not stored, and RtfColourEntry gives the
    // automatic colour for their numbers.
    if (record->entries < kRtfColourMapSize) state->colourMap[record->entries] = entry;
    ++record->entries;
    record->red = record->green = record->blue = 0;
    record->componentGiven = 0;
    return 0;
}

int RtfStyleHandler(RtfReaderState* state, int index) {
    RtfGroupState* group = state->group;
    const int32_t n = RtfParameter(state);
    if (index == kRtfStylesheet) {
        RtfSetDestination(state, kRtfStyleSheet);
        if (RtfNewDestinationRecord(state, sizeof(StyleRecord))) return 1;
        *Style(state) = StyleRecord{};
        // An entry that names no style number is of the first paragraph style.
        Style(state)->paragraph = 1;
        return 0;
    }
    // An ignored group is turned into a style entry only if the nearest group around it that is
    // not ignored is the style sheet. It then shares the sheet's record, and its text is collected
    // as the style's name.
    if ((index == kRtfS || index == kRtfCs || index == kRtfKeycode) && group->destination == kRtfIgnored) {
        // "{\*\cs5 ...}" inside the style sheet: the entry belongs to the sheet.
        const RtfGroupState* kept = NearestKept(group);
        if (kept && kept->destination == kRtfStyleSheet) {
            group->destination = kRtfStyleSheet;
            group->textHandling = kRtfTextCollected;
            RtfUseDestinationRecord(state, kept->destinationRecord);
        }
    }
    // Decides between the two meanings of the style words: with a record they describe the entry
    // being read, without one they apply a style to the text.
    StyleRecord* record =
        (group->destination == kRtfStyleSheet || group->destination == kRtfShortcutKey) ? Style(state) : nullptr;
    if (record) {
        switch (index) {
            case kRtfS:
            case kRtfCs:
                record->number = static_cast<int16_t>(n);
                record->paragraph = index == kRtfS;
                record->additive = 0;
                return 0;
            case kRtfSbasedon:
                record->basedOn = static_cast<int16_t>(n);
                return 0;
            case kRtfSnext:
                record->next = static_cast<int16_t>(n);
                return 0;
            case kRtfAdditive:
                record->additive = 1;
                return 0;
            case kRtfKeycode:
                return RtfSetDestination(state, kRtfShortcutKey);
            case kRtfShift:
                record->modifiers |= kShiftKey;
                return 0;
            case kRtfCtrl:
                record->modifiers |= kCtrlKey;
                return 0;
            case kRtfAlt:
                record->modifiers |= kAltKey;
                return 0;
            case kRtfFn:
                if (record->keyCode >= 0 && n >= 1 && n <= kLastFunctionKey) record->keyCode = n + kFunctionKeyBase;
                return 0;
            default:
                return 0;
        }
    }
    if (index == kRtfS) {
        uint32_t at = 0;
        // The result is the document's style index, while at is the position in the parallel
        // arrays; the two can differ, and the records must be reached by at.
        const int style = Lookup(state->paraStyleMap, state->paraStyleCount, n, &at);
        group->paraFormat.paraStyle = static_cast<int16_t>(style < 0 ? 0 : style);
        // A number the sheet does not hold is the first style, of no outline level: not a heading before it.
        group->paraFormat.outlineLevel = style < 0 ? 0 : state->paraStyleRecords[at].format.outlineLevel;
        if (style < 0) return 0;
        if (state->readingFlags == kRtfFromConverter && style > 0) TakeStyleValues(state, static_cast<int>(at));
    } else if (index == kRtfCs) {
        uint32_t at = 0;
        const int style = Lookup(state->charStyleMap, state->charStyleCount, n, &at);
        // Only a known style changes the run; an unknown number leaves the formatting and sets the
        // style index to 0.
        if (style >= 0) OverlayStyle(state, state->charStyleRecords[at].format);
        group->charFormat.style = static_cast<int16_t>(style < 0 ? 0 : style);
    }
    return 0;
}

int RtfShortcutKeyEnd(RtfReaderState* state) {
    RtfGroupState* inner = state->group;
    auto* record = static_cast<StyleRecord*>(inner->destinationRecord);
    if (!record || !inner->enclosing || inner->enclosing->destination != kRtfStyleSheet) return 0;
    char key[8] = {};
    const uint32_t length = state->textLength - inner->textStart;
    // The copy is cut to seven characters. No valid key is longer than three, so a cut text cannot
    // pass for one.
    const uint32_t kept = length < sizeof key - 1 ? length : sizeof key - 1;
    // A key group read before any text has no text to copy.
    if (kept) std::memcpy(key, state->text + inner->textStart, kept);
    int code = 0;
    const size_t n = std::strlen(key);
    if (n == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
        code = key[0];
    } else if ((n == 2 || n == 3) && key[0] == 'F' && key[1] >= '1' && key[1] <= '9' &&
               (n == 2 || (key[2] >= '0' && key[2] <= '9'))) {
        // "F5" gives 5 and code 116, "F12" gives 1 * 10 + 2 = 12 and code 123. "F13" passes the
        // pattern but is above the last function key, so code stays 0 and the record is unchanged.
        const int number = n == 2 ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
        if (number <= kLastFunctionKey) code = kFunctionKeyBase + number;
    }
    if (code) record->keyCode = code;
    return 0;
}

int RtfStyleEntryEnd(RtfReaderState* state) {
    auto* record = Style(state);
    if (!record) {
        DropCollected(state);
        return 0;
    }
    // The name is whatever text the entry collected, copied out because it is neither terminated
    // nor yet trimmed. Formats set by the entry's words are meanwhile in the group, where the
    // functions adding the style pick them up.
    const uint32_t length = state->textLength - state->group->textStart;
    char name[kStyleNameLimit + 1];
    const uint32_t kept = length < kStyleNameLimit ? length : kStyleNameLimit;
    // A style entry before any text was collected has no text buffer yet.
    if (kept) std::memcpy(name, state->text + state->group->textStart, kept);
    name[kept] = 0;
    BlankControlBytes(name);
    // Names arrive with the blanks that followed the words before them.
    while (name[0] == ' ') std::memmove(name, name + 1, std::strlen(name));
    // Cut to what a style keeps before the built-in names are looked for: the name written back
    // is the cut one, and must be taken for the same name when read again.
    const size_t stored = (record->paragraph ? kParaStyleNameSize : kStyleNameSize) - 1;
    if (std::strlen(name) > stored) name[stored] = 0;
    TranslateStyleName(name);
    const int level = HeadingLevel(state, name);
    // A heading name supplies the outline level only if the entry gave none itself. This must come
    // before the style is added, which copies the group's paragraph format into the style's
    // record.
    if (level > 0 && level <= 9 && state->group->paraFormat.outlineLevel == 0)
        state->group->paraFormat.outlineLevel = static_cast<uint8_t>(level);
    int failed = 0;
    // An entry with no name or the name "---" makes no style and no map pair, so text using its
    // number falls back to style 0 unless another entry has that number.
    if (std::strcmp(name, "---") != 0 && name[0]) {
        failed = record->paragraph ? AddParagraphStyle(state, record, name) : AddCharacterStyle(state, record, name);
    }
    // The record is reused for the next entry of the sheet, which would otherwise inherit this
    // one's number, links and shortcut. The kind returns to paragraph style, as at the start of
    // the sheet.
    record->number = record->basedOn = record->next = 0;
    record->paragraph = 1;
    record->keyCode = 0;
    record->modifiers = 0;
    DropCollected(state);
    return failed;
}

// Resolves the style links once all numbers are known. For each pair the stored style is copied,
// its links are replaced by document indexes and it is added again under its name.
void RtfFinishStyles(RtfReaderState* state) {
    Document* d = state->document;
    auto mapped = [](const RtfNumberPair* map, uint32_t count, int number) {
        const int index = Lookup(map, count, number, nullptr);
        // A number the sheet did not define links to style 0. An entry that named no base or next
        // style has number 0 there and is looked up like any other.
        return static_cast<int16_t>(index < 0 ? 0 : index);
    };
    for (uint32_t i = 0; i < state->paraStyleCount; ++i) {
        const int index = state->paraStyleMap[i].index;
        if (index < 0 || index >= d->paraStyles.count) continue;
        ParaStyle style = d->paraStyles.records[index];
        style.basedOn = mapped(state->paraStyleMap, state->paraStyleCount, state->paraStyleRecords[i].basedOn);
        style.nextStyle = mapped(state->paraStyleMap, state->paraStyleCount, state->paraStyleRecords[i].next);
        style.flags |= kParaStyleKeepText;
        AddParaStyle(d, &style);
    }
    for (uint32_t i = 0; i < state->charStyleCount; ++i) {
        const int index = state->charStyleMap[i].index;
        if (index < 0 || index >= d->charStyles.count) continue;
        CharStyle style = d->charStyles.records[index];
        // Character styles have their own number map, so a base number is looked up among
        // character styles only; they have no following style to resolve.
        style.basedOn = mapped(state->charStyleMap, state->charStyleCount, state->charStyleRecords[i].basedOn);
        style.flags |= kCharStyleKeepText;
        AddCharStyleOfName(d, &style);
    }
}

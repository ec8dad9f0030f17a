/*
 * Pools the fonts and character formats of a document and keeps its character styles in step with
 * them. A change request is laid over a copy of a format, and InternCharFormat returns the index
 * of an equal or new record. Redefining a style instead rewrites the formats that carry it in
 * place, then works down through the styles based on it. The difference mask worked out when a
 * style is stored decides what it takes from its parent. Not-set values and mixed bits mark what a
 * request leaves alone or a summary found to differ.
 */
#include "document/formats/char_formats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "document/formats/format_table.h"
#include "document/formats/para_formats.h"
#include "platform/drawing/font_list.h"

// Group g owns mixed bit 1 << g; change requests of the dialogs rely on this order.
const uint16_t kAttributeGroupBits[kAttributeGroupCount] = {kAttrWeight,    kAttrUnderline, kAttrItalic,
                                                            kAttrStrikeOut, kAttrCapitals,  kAttrMarked,
                                                            kAttrWordsOnly, kAttrHidden,    kAttrBit14};

namespace {

// The difference bit of each attribute group, in the order of kAttributeGroupBits.
constexpr uint32_t kAttributeGroupDiffs[kAttributeGroupCount] = {
    kCharDiffWeight, kCharDiffUnderline, kCharDiffItalic, kCharDiffStrikeOut, kCharDiffCapitals,
    kCharDiffMarked, kCharDiffWordsOnly, kCharDiffHidden, kCharDiffBit14};

// The fields a change request sets one by one, apart from the style and the
// offset (which has its own not-set value).
constexpr int16_t CharFormat::*kSettableWords[] = {&CharFormat::font, &CharFormat::size, &CharFormat::colour,
                                                   &CharFormat::background, &CharFormat::hyperlink};
// CopySetCharFields, MarkCharFormatDifferences and FollowStyleChange walk this list and the one
// above. CharFormatKey, CharFormatsEqual, CharFormatDifference and InheritCharFormat name the
// fields one by one, so a new field has to be added there as well.
constexpr uint8_t CharFormat::*kSettableBytes[] = {&CharFormat::smallCaps, &CharFormat::scale, &CharFormat::width,
                                                   &CharFormat::raisedSize, &CharFormat::language};

constexpr int kFontNameLength = kFontNameSize - 1;
constexpr int32_t kMaxFonts = kMaxPoolBlock / 32;
constexpr int32_t kMaxCharFormats = kMaxPoolBlock / 24;
constexpr int32_t kMaxCharStyles = kMaxPoolBlock / 40;

// Font names compare without regard to case over what an entry can hold, so a
// longer name finds the entry it made instead of adding one at every call.
int FontNameMatches(const void* stored, const void* request) {
    return StrCmpNoCaseN(static_cast<const FontEntry*>(stored)->name, static_cast<const FontEntry*>(request)->name,
                         kFontNameLength) == 0;
}

// Folds case so that names which FontNameMatches finds equal get one key: Text and TEXT both hash
// as T, E, X, T. The length limit is the same as in the match.
uint64_t FontNameKey(const void* record) {
    const char* name = static_cast<const FontEntry*>(record)->name;
    uint64_t key = 0;
    for (int i = 0; i < kFontNameLength && name[i]; ++i) {
        char c = CharToUpper(name[i]);
        key = FormatKeyBytes(key, &c, 1);
    }
    return FormatKeyFinish(key);
}

const FormatIndexKind kFontKind = {sizeof(FontEntry), FontNameKey, FontNameMatches};

int CharFormatMatches(const void* stored, const void* request) {
    return CharFormatsEqual(static_cast<const CharFormat*>(stored), static_cast<const CharFormat*>(request));
}

// The fields CharFormatsEqual compares; the size by magnitude, so that the
// free mark (a negated size) leaves a record under its key.
uint64_t CharFormatKey(const void* record) {
    const CharFormat* f = static_cast<const CharFormat*>(record);
    // Two byte fields share one word: scale 100 and width 2 give 100 + 2 * 256 = 612. The fields
    // mixed, fontSlot and spare stay out, as CharFormatsEqual does not compare them.
    int16_t words[9] = {f->style,
                        f->font,
                        static_cast<int16_t>(std::abs(f->size)),
                        f->colour,
                        f->background,
                        f->hyperlink,
                        static_cast<int16_t>(f->attributes),
                        static_cast<int16_t>(f->scale | f->width << 8),
                        static_cast<int16_t>(f->smallCaps | f->language << 8)};
    uint64_t key = FormatKeyBytes(0, words, sizeof words);
    key = FormatKeyBytes(key, &f->offset, 1);
    if (f->offset != 0) key = FormatKeyBytes(key, &f->raisedSize, 1);
    return FormatKeyFinish(key);
}

const FormatIndexKind kCharFormatKind = {sizeof(CharFormat), CharFormatKey, CharFormatMatches};

void RefillFontEntry(FontEntry* entry, const char* name) {
    // ResolveFontName goes first because FindSystemFont minds case and needs the list's own
    // spelling. Writing the family replaces the old one together with its free mark; a font not in
    // the list gets 0 and 0, which TakeSystemFontFamilies can fill in later.
    ResolveFontName(entry, name);
    const FontEntry* system = FindSystemFont(entry->name);
    entry->family = system ? system->family : 0;
    entry->charset = system ? system->charset : 0;
}

// A size below 1 marks a record free and sizes are 16-bit: a scaled size is
// kept within 1 to 32767 so that a large percentage cannot wrap it into a
// free mark.
int16_t ScaledSize(int size, int sizePercent) {
    // Percent 0 stands for 100. Size 240 at 150 percent gives 360; 30000 at 200 percent gives
    // 60000 and is held at 32767.
    int scaled = MulDivRound(size, sizePercent ? sizePercent : 100, 100);
    return static_cast<int16_t>(std::clamp(scaled, 1, 32767));
}

template <typename T>
void TakeIfEqual(T* field, T oldValue, T newValue) {
    if (*field == oldValue) *field = newValue;
}

}  // namespace

bool ValidCharFormat(const Document* document, int index) { return index >= 0 && index < document->charFormats.count; }

// Returns 0 for a missing or empty name and also when the pool cannot grow, so a caller cannot
// tell these from a hit on entry 0.
int InternFontName(Document* document, const char* name) {
    if (!name || !name[0]) return 0;
    DocumentPool<FontEntry>* pool = &document->fonts;
    FontEntry request = {};
    std::strncpy(request.name, name, kFontNameLength);
    int found = FindInPool(pool, &kFontKind, &request);
    if (found >= 0) {
        // The key and the match look at the name alone, so a freed entry can be found again;
        // refilling it puts it back in use.
        if (pool->records[found].family & kFontFree) {
            RefillFontEntry(&pool->records[found], name);
            RekeyPoolRecord(pool, found);
        }
        return found;
    }
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].family & kFontFree) {
            RefillFontEntry(&pool->records[i], name);
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    FontEntry* entry = GrowPool(document, pool, kMaxFonts);
    if (!entry) return 0;
    RefillFontEntry(entry, name);
    return pool->count - 1;
}

// Returns 1 and writes the list's spelling when the list has the name, whatever its case; else
// returns 0 and writes the name as given. The entry is cleared before the copy, so the name passed
// in must not be the entry's own.
int ResolveFontName(FontEntry* entry, const char* name) {
    const char* spelling = name;
    int found = 0;
    for (int32_t i = 0; i < TheAppFontList().count; ++i) {
        if (StrCmpNoCase(TheAppFontList().entries[i].name, name) == 0) {
            spelling = TheAppFontList().entries[i].name;
            found = 1;
            break;
        }
    }
    std::memset(entry->name, 0, sizeof entry->name);
    StrCopyN(entry->name, spelling, kFontNameLength);
    entry->reserved = 0;
    return found;
}

const FontEntry* FindSystemFont(const char* name) {
    for (int32_t i = 0; i < TheAppFontList().count; ++i)
        if (std::strncmp(TheAppFontList().entries[i].name, name, kFontNameSize) == 0)
            return &TheAppFontList().entries[i];
    return nullptr;
}

void TakeSystemFontFamilies(Document* document) {
    for (int32_t i = 0; i < document->fonts.count; ++i) {
        FontEntry& entry = document->fonts.records[i];
        if (entry.family != 0 || entry.charset != 0) continue;
        if (const FontEntry* system = FindSystemFont(entry.name)) {
            entry.family = system->family;
            entry.charset = system->charset;
        }
    }
}

int CharFormatsEqual(const CharFormat* a, const CharFormat* b) {
    if (a->style != b->style || a->font != b->font || a->size != b->size || a->attributes != b->attributes ||
        a->colour != b->colour || a->background != b->background || a->hyperlink != b->hyperlink ||
        a->scale != b->scale || a->width != b->width || a->offset != b->offset || a->smallCaps != b->smallCaps ||
        a->language != b->language)
        return 0;
    // The raised size matters only with an offset: at offset 0, raised sizes 0 and 60 are equal;
    // at offset 1 they are not.
    return a->offset == 0 || a->raisedSize == b->raisedSize;
}

// Returns the index of a record equal to the format, or -1 when the pool cannot grow. The hint is
// a first guess and may be out of range. A freed record has a size below 1, so it does not equal a
// format with a real size and its slot can be reused.
int InternCharFormat(Document* document, const CharFormat* format, int hint) {
    DocumentPool<CharFormat>* pool = &document->charFormats;
    if (hint >= 0 && hint < pool->count && CharFormatsEqual(&pool->records[hint], format)) return hint;
    int found = FindInPool(pool, &kCharFormatKind, format);
    if (found >= 0) return found;
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].size < 1) {
            pool->records[i] = *format;
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    CharFormat* slot = GrowPool(document, pool, kMaxCharFormats);
    if (!slot) return -1;
    *slot = *format;
    return pool->count - 1;
}

void InitCharFormatUnset(CharFormat* format) {
    format->style = format->font = format->size = kUnsetWord;
    format->colour = format->background = format->hyperlink = kUnsetWord;
    format->attributes = 0;
    // The groups all count as mixed, so the zero attributes mean nothing until the caller clears a
    // group's bit.
    format->mixed = 0xFFFF;
    format->smallCaps = format->scale = format->width = kUnsetByte;
    format->raisedSize = format->language = kUnsetByte;
    format->offset = kUnsetOffset;
    format->fontSlot = kUnsetByte;
    format->spare = kUnsetByte;
}

void CopySetCharFields(const CharFormat* change, CharFormat* target) {
    for (auto word : kSettableWords)
        if (change->*word != kUnsetWord) target->*word = change->*word;
    for (auto byte : kSettableBytes)
        if (change->*byte != kUnsetByte) target->*byte = change->*byte;
    if (change->offset != kUnsetOffset) target->offset = change->offset;
    for (int g = 0; g < kAttributeGroupCount; ++g) {
        // A clear bit means the group is set: mixed 0xFFFE changes only group 0, the weight, and
        // replaces its bits by those of the request, be they on or off.
        if (change->mixed & (1u << g)) continue;
        uint16_t bits = kAttributeGroupBits[g];
        target->attributes = (target->attributes & ~bits) | (change->attributes & bits);
    }
}

int MergeCharFormatChange(Document* document, const CharFormat* change, int index) {
    if (!ValidCharFormat(document, index)) return -1;
    CharFormat merged = document->charFormats.records[index];
    if (change->style != kUnsetWord) merged.style = change->style;
    CopySetCharFields(change, &merged);
    if (merged.raisedSize == kUnsetByte) merged.raisedSize = 0;
    merged.mixed = 0;
    return InternCharFormat(document, &merged, 0);
}

// The summary has to start as a copy of the first format. Marks stay once made: sizes 200, 240,
// 200 end as not set, because 200 differs from kUnsetWord. Attribute groups are marked in mixed,
// while the attribute bits keep the first format's values.
void MarkCharFormatDifferences(const CharFormat* format, CharFormat* summary) {
    if (format->style != summary->style) summary->style = kUnsetWord;
    for (auto word : kSettableWords)
        if (format->*word != summary->*word) summary->*word = kUnsetWord;
    for (auto byte : kSettableBytes)
        if (format->*byte != summary->*byte) summary->*byte = kUnsetByte;
    if (format->offset != summary->offset) summary->offset = kUnsetOffset;
    for (int g = 0; g < kAttributeGroupCount; ++g) {
        uint16_t bits = kAttributeGroupBits[g];
        if ((format->attributes & bits) != (summary->attributes & bits)) summary->mixed |= 1u << g;
    }
}

// Gives the bits of the fields in which a differs from its parent b. InheritCharFormat reads the
// mask later, so both must use the same bit for a field.
uint32_t CharFormatDifference(const CharFormat* a, const CharFormat* b, int sizePercent) {
    int p = sizePercent ? sizePercent : 100;
    uint32_t mask = 0;
    if (a->font != b->font) mask |= kCharDiffFont;
    // Both sizes are taken times 72/1200 and rounded, which drops tiny differences. With b 200 at
    // 120 percent, 600 * 120 / 5000 = 14.4 gives 14; an a of 240 gives 240 * 72 / 1200 = 14.4,
    // also 14, so no size bit is set.
    if (MulDivRound(b->size * 3, p, 5000) != MulDivRound(a->size, 72, 1200)) mask |= kCharDiffSize;
    if (a->colour != b->colour) mask |= kCharDiffColour;
    if (a->background != b->background) mask |= kCharDiffBackground;
    if (a->hyperlink != b->hyperlink) mask |= kCharDiffHyperlink;
    if (a->smallCaps != b->smallCaps) mask |= kCharDiffSmallCaps;
    if (a->scale != b->scale) mask |= kCharDiffScale;
    if (a->width != b->width) mask |= kCharDiffWidth;
    if (a->raisedSize != b->raisedSize) mask |= kCharDiffRaisedSize;
    if (a->language != b->language) mask |= kCharDiffLanguage;
    if (a->offset != b->offset) mask |= kCharDiffOffset;
    for (int g = 0; g < kAttributeGroupCount; ++g) {
        const uint16_t bits = kAttributeGroupBits[g];
        if ((a->attributes & bits) != (b->attributes & bits)) mask |= kAttributeGroupDiffs[g];
    }
    return mask;
}

// A field that still equals the old style's value is taken to come from the style and follows it;
// another value is local and stays. When the style goes from size 200 to 240, a record of 200
// becomes 240 and one of 300 stays.
void FollowStyleChange(const CharFormat* old, const CharFormat* newFormat, CharFormat* record) {
    for (auto word : kSettableWords) TakeIfEqual(&(record->*word), old->*word, newFormat->*word);
    for (auto byte : kSettableBytes) TakeIfEqual(&(record->*byte), old->*byte, newFormat->*byte);
    TakeIfEqual(&record->offset, old->offset, newFormat->offset);
    for (uint16_t bits : kAttributeGroupBits) {
        if ((record->attributes & bits) == (old->attributes & bits))
            record->attributes = (record->attributes & ~bits) | (newFormat->attributes & bits);
    }
}

// A set bit keeps the format's own value, a clear one takes the parent's, with the size scaled.
// The style index is left as it is, since the format still belongs to the derived style.
void InheritCharFormat(const CharFormat* parent, CharFormat* format, uint32_t differences, int sizePercent) {
    if (!(differences & kCharDiffFont)) format->font = parent->font;
    if (!(differences & kCharDiffSize)) format->size = ScaledSize(parent->size, sizePercent);
    if (!(differences & kCharDiffColour)) format->colour = parent->colour;
    if (!(differences & kCharDiffBackground)) format->background = parent->background;
    if (!(differences & kCharDiffHyperlink)) format->hyperlink = parent->hyperlink;
    if (!(differences & kCharDiffSmallCaps)) format->smallCaps = parent->smallCaps;
    if (!(differences & kCharDiffScale)) format->scale = parent->scale;
    if (!(differences & kCharDiffWidth)) format->width = parent->width;
    if (!(differences & kCharDiffRaisedSize)) format->raisedSize = parent->raisedSize;
    if (!(differences & kCharDiffLanguage)) format->language = parent->language;
    if (!(differences & kCharDiffOffset)) format->offset = parent->offset;
    for (int g = 0; g < kAttributeGroupCount; ++g) {
        const uint16_t bits = kAttributeGroupBits[g];
        if (!(differences & kAttributeGroupDiffs[g]))
            format->attributes = (format->attributes & ~bits) | (parent->attributes & bits);
    }
}

int FindCharStyle(Document* document, const char* name) {
    size_t length = std::strlen(name);
    // The search starts at the second character, so a name that begins with a bracket is not cut
    // to nothing. For Quote [b] the bracket is at 6 and the length becomes 5.
    const char* bracket = length > 1 ? std::strchr(name + 1, '[') : nullptr;
    // The list of the format bar shows some names with a bracketed suffix after
    // a blank; the name is what stands before that blank.
    if (bracket) length = static_cast<size_t>(bracket - name) - 1;
    DocumentPool<CharStyle>* pool = &document->charStyles;
    for (int32_t i = 0; i < pool->count; ++i) {
        const CharStyle& style = pool->records[i];
        if (style.flags & kStyleDeleted) continue;
        if (std::strncmp(style.name, name, length) == 0) return i;
    }
    return -1;
}

// Carries a new format of style s into the formats that use it, then into the styles based on it,
// depth first. Returns 0 when s or its format is not valid or a format cannot be stored; changes
// made by then stay. The propagating marks are left on for the caller to clear.
int PropagateCharStyleChange(Document* document, int s, const CharFormat* newFormat) {
    DocumentPool<CharStyle>* styles = &document->charStyles;
    DocumentPool<CharFormat>* formats = &document->charFormats;
    if (s < 0 || s >= styles->count || !ValidCharFormat(document, styles->records[s].charFormat)) return 0;
    styles->records[s].flags |= kStylePropagating;
    // A copy, because the loop below may rewrite this very record while later ones still have to
    // be compared with the old values.
    CharFormat old = formats->records[styles->records[s].charFormat];
    for (int32_t i = 0; i < formats->count; ++i) {
        if (formats->records[i].style != s) continue;
        FollowStyleChange(&old, newFormat, &formats->records[i]);
        RekeyPoolRecord(formats, i);
    }
    for (int32_t d = 0; d < styles->count; ++d) {
        CharStyle* derived = &styles->records[d];
        if (d == s || derived->basedOn != s || (derived->flags & kStyleDeleted)) continue;
        if (!ValidCharFormat(document, derived->charFormat)) continue;  // damaged: nothing to inherit into
        CharFormat copy = formats->records[derived->charFormat];
        InheritCharFormat(newFormat, &copy, derived->differences, derived->sizePercent);
        // The recursion reads the derived style's old format through its charFormat, so it has to
        // run before that index is replaced. The mark keeps styles that are based on each other in
        // a ring from recursing without end.
        if (!(derived->flags & kStylePropagating) && !PropagateCharStyleChange(document, d, &copy)) return 0;
        int index = InternCharFormat(document, &copy, 0);
        if (index < 0) return 0;
        styles->records[d].charFormat = static_cast<int16_t>(index);
    }
    return 1;
}

namespace {

// Stores the style in the slot of the style it redefines, or (slot -1) in a free or new one.
int StoreCharStyle(Document* document, const CharStyle* style, int slot) {
    DocumentPool<CharStyle>* pool = &document->charStyles;
    if (slot >= 0 && !(style->flags & kCharStyleKeepText) && ValidCharFormat(document, style->charFormat)) {
        CharFormat newFormat = document->charFormats.records[style->charFormat];
        // Has to run while the slot still holds the old style, whose format tells which values
        // came from it. The marks come off the styles afterwards, or the next redefinition would
        // not go down into them.
        PropagateCharStyleChange(document, slot, &newFormat);
        for (int32_t i = 0; i < pool->count; ++i) pool->records[i].flags &= ~kStylePropagating;
    }
    if (slot < 0) {
        for (int32_t i = 0; i < pool->count && slot < 0; ++i)
            if (pool->records[i].flags & kStyleDeleted) slot = i;
    }
    if (slot < 0) {
        if (!GrowPool(document, pool, kMaxCharStyles)) return -1;
        slot = pool->count - 1;
    }
    CharStyle stored = *style;
    stored.differences = 0;
    // Tested after the slot is settled, because a style based on its own slot has no parent.
    // Without a parent the differences stay 0.
    bool hasParent = slot != style->basedOn && style->basedOn >= 0 && style->basedOn < pool->count;
    if (hasParent && ValidCharFormat(document, style->charFormat) &&
        ValidCharFormat(document, pool->records[style->basedOn].charFormat)) {
        const CharFormat* formats = document->charFormats.records;
        stored.differences = CharFormatDifference(
            &formats[style->charFormat], &formats[pool->records[style->basedOn].charFormat], style->sizePercent);
    }
    pool->records[slot] = stored;
    return slot;
}

}  // namespace

int AddCharStyle(Document* document, const CharStyle* style) {
    return StoreCharStyle(document, style, FindCharStyle(document, style->name));
}

int AddCharStyleOfName(Document* document, const CharStyle* style) {
    int slot = -1;
    const DocumentPool<CharStyle>* pool = &document->charStyles;
    for (int32_t i = 0; i < pool->count && slot < 0; ++i)
        if (!(pool->records[i].flags & kStyleDeleted) &&
            std::strncmp(pool->records[i].name, style->name, sizeof style->name) == 0)
            slot = i;
    return StoreCharStyle(document, style, slot);
}

// Falls back to paragraph format 0 and character format 0, so the document must hold both. A valid
// style other than the one the paragraph's format carries gives that style's format; the same
// style, or one out of range, gives the paragraph's own.
int BaseCharFormatOf(const Document* document, int style, int paraFormat) {
    if (!ValidParaFormat(document, paraFormat)) paraFormat = 0;
    int base = document->paraFormats.records[paraFormat].charFormat;
    if (!ValidCharFormat(document, base)) base = 0;
    if (style >= 0 && style < document->charStyles.count && style != document->charFormats.records[base].style) {
        const int styled = document->charStyles.records[style].charFormat;
        if (ValidCharFormat(document, styled)) return styled;
    }
    return base;
}

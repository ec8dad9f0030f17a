/*
 * Stores a document's paragraph formats, paragraph styles and drop initials in pools whose records
 * are named by index, equal formats sharing one record. The intern functions look for an equal
 * record, then reuse one marked free, then grow the pool. A style points to a paragraph format and
 * formats name their style in turn, so redefining a style through AddParaStyle can rewrite the
 * formats that name it and go on through the styles based on it. The difference mask kept in a
 * style tells that step which fields the style sets for itself.
 */
#include "document/formats/para_formats.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "document/formats/char_formats.h"
#include "document/formats/format_table.h"
#include "document/model/paragraph.h"

namespace {

// The divisors are the record sizes asserted in the header; a record that changes size needs its
// divisor changed too, or a full pool no longer matches kMaxPoolBlock.
constexpr int32_t kMaxParaFormats = kMaxPoolBlock / 28;
constexpr int32_t kMaxParaStyles = kMaxPoolBlock / 44;
constexpr int32_t kMaxDropInitials = kMaxPoolBlock / 12;
// Words() walks these fields as an array, so they must stay adjacent 16-bit fields in the same
// order as kWordDiffs.
constexpr int kParaWordCount = 12;  // leftIndent .. borders

// The pool's free mark is left out: a marked record equal to a request is
// taken back into use.
int ParaFormatMatches(const void* stored, const void* request) {
    ParaFormat a = *static_cast<const ParaFormat*>(stored);
    ParaFormat b = *static_cast<const ParaFormat*>(request);
    a.flags &= ~kParaFormatFree;
    b.flags &= ~kParaFormatFree;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Leaves out the same mark as ParaFormatMatches: records that match must have equal keys, or a
// search by key would miss them.
uint64_t ParaFormatKey(const void* record) {
    ParaFormat f = *static_cast<const ParaFormat*>(record);
    f.flags &= ~kParaFormatFree;
    return FormatKeyFinish(FormatKeyBytes(0, &f, sizeof f));
}

const FormatIndexKind kParaFormatKind = {sizeof(ParaFormat), ParaFormatKey, ParaFormatMatches};

// When the drop initial is off, equal flags are enough and the measures do not count. The free
// mark does count here, so a marked record does not match an unmarked request.
int DropInitialMatches(const void* stored, const void* request) {
    const ParagraphBaseFormat* a = static_cast<const ParagraphBaseFormat*>(stored);
    const ParagraphBaseFormat* b = static_cast<const ParagraphBaseFormat*>(request);
    if (a->flags != b->flags) return 0;
    if (!(a->flags & kDropInitialOn)) return 1;
    return a->before == b->before && a->offset == b->offset && a->after == b->after && a->depth == b->depth &&
           a->charFormat == b->charFormat;
}

uint64_t DropInitialKey(const void* record) {
    const ParagraphBaseFormat* r = static_cast<const ParagraphBaseFormat*>(record);
    uint8_t flags = r->flags & ~kDropInitialFree;
    uint64_t key = FormatKeyBytes(0, &flags, 1);
    // Ten bytes cover the five 16-bit fields from before to charFormat. They are hashed only when
    // on, in step with what DropInitialMatches compares.
    if (flags & kDropInitialOn) key = FormatKeyBytes(key, &r->before, 10);
    return FormatKeyFinish(key);
}

const FormatIndexKind kDropInitialKind = {sizeof(ParagraphBaseFormat), DropInitialKey, DropInitialMatches};

int16_t* Words(ParaFormat* f) { return &f->leftIndent; }
const int16_t* Words(const ParaFormat* f) { return &f->leftIndent; }

const uint32_t kWordDiffs[kParaWordCount] = {kParaDiffLeftIndent,  kParaDiffRightIndent, kParaDiffFirstIndent,
                                             kParaDiffSpaceBefore, kParaDiffSpaceAfter,  kParaDiffLineSpacing,
                                             kParaDiffStyle,       kParaDiffCharFormat,  kParaDiffTabSet,
                                             kParaDiffNumbering,   kParaDiffDropInitial, kParaDiffBorders};

struct FlagGroup {
    uint16_t bits;
    uint32_t diff;
};
// Each group is compared and copied as a whole. Alignment takes two bits, and merging them singly
// could turn right (1) and centred (2) into justified (3).
const FlagGroup kFlagGroups[] = {{kParaAlignMask, kParaDiffAlign},           {kParaHyphenMask, kParaDiffHyphen},
                                 {kParaColumnBreak, kParaDiffColumnBreak},   {kParaPageBreak, kParaDiffPageBreak},
                                 {kParaKeepWithNext, kParaDiffKeepWithNext}, {kParaKeepTogether, kParaDiffKeepTogether},
                                 {kParaWidowControl, kParaDiffWidow}};

// A field that still equals the old style's value takes the new one; a field that differs is the
// record's own and stays. With a left indent going from 100 to 200, a record at 100 moves to 200
// and one at 150 keeps 150.
void FollowParaStyleChange(const ParaFormat* old, const ParaFormat* newFormat, ParaFormat* record) {
    if (record->outlineLevel == old->outlineLevel) record->outlineLevel = newFormat->outlineLevel;
    for (int w = 0; w < kParaWordCount; ++w)
        if (Words(record)[w] == Words(old)[w]) Words(record)[w] = Words(newFormat)[w];
    for (const FlagGroup& g : kFlagGroups)
        if ((record->flags & g.bits) == (old->flags & g.bits))
            record->flags = (record->flags & ~g.bits) | (newFormat->flags & g.bits);
}

}  // namespace

bool ValidParaFormat(const Document* document, int index) { return index >= 0 && index < document->paraFormats.count; }

// The flags word has no unset value of its own, so the bits of mixed mark its groups as not given.
void InitParaFormatChange(ParaFormat* change) {
    change->flags = 0;
    change->mixed = 0xFF;
    change->outlineLevel = 0xFF;
    for (int w = 0; w < kParaWordCount; ++w) Words(change)[w] = kUnsetWord;
}

// The hint is tried first to spare the search when the caller's format is likely to fit. A match
// loses its free mark, since it is in use again. Answers -1 when the pool cannot grow.
int InternParagraphFormat(Document* document, const ParaFormat* format, int hint) {
    DocumentPool<ParaFormat>* pool = &document->paraFormats;
    ParaFormat request = *format;
    request.flags &= ~kParaFormatFree;
    int found = -1;
    if (hint >= 0 && hint < pool->count && ParaFormatMatches(&pool->records[hint], &request)) found = hint;
    if (found < 0) found = FindInPool(pool, &kParaFormatKind, &request);
    if (found >= 0) {
        pool->records[found].flags &= ~kParaFormatFree;
        return found;
    }
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].flags & kParaFormatFree) {
            pool->records[i] = request;
            // The slot was overwritten in place, so its old key no longer describes it.
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    ParaFormat* slot = GrowPool(document, pool, kMaxParaFormats);
    if (!slot) return -1;
    *slot = request;
    return pool->count - 1;
}

uint32_t ParagraphFormatDifference(const ParaFormat* a, const ParaFormat* b) {
    uint32_t mask = 0;
    for (int w = 0; w < kParaWordCount; ++w)
        if (Words(a)[w] != Words(b)[w]) mask |= kWordDiffs[w];
    if (a->outlineLevel != b->outlineLevel) mask |= kParaDiffOutlineLevel;
    for (const FlagGroup& g : kFlagGroups)
        if ((a->flags & g.bits) != (b->flags & g.bits)) mask |= g.diff;
    return mask;
}

int FindParaStyle(Document* document, const char* name) {
    DocumentPool<ParaStyle>* pool = &document->paraStyles;
    for (int32_t i = 0; i < pool->count; ++i) {
        const ParaStyle& style = pool->records[i];
        if (!(style.flags & kStyleDeleted) && std::strncmp(style.name, name, kParaStyleNameSize) == 0) return i;
    }
    return -1;
}

int GetParaStyleCount(Document* document) { return document->paraStyles.count; }

// Rewrites in place the formats that name style s, then recurses into the styles based on it. The
// new format must lie outside the pool, whose records change during the loop. The style's own
// paraFormat is left for the caller to set, and a failure answers 0 without undoing earlier
// changes. The propagating marks also stay set, for AddParaStyle to clear.
int PropagateParaStyleChange(Document* document, int s, const ParaFormat* newFormat) {
    DocumentPool<ParaStyle>* styles = &document->paraStyles;
    DocumentPool<ParaFormat>* formats = &document->paraFormats;
    if (s < 0 || s >= styles->count || !ValidParaFormat(document, styles->records[s].paraFormat)) return 0;
    // A copy is needed because the style's own record may name s and be rewritten by the loop;
    // later records would then be compared with the new values and stop following.
    ParaFormat old = formats->records[styles->records[s].paraFormat];
    styles->records[s].flags |= kStylePropagating;
    bool charFormatsValid =
        ValidCharFormat(document, old.charFormat) && ValidCharFormat(document, newFormat->charFormat);
    for (int32_t i = 0; i < formats->count; ++i) {
        if (formats->records[i].paraStyle != s) continue;
        int16_t ownCharFormat = formats->records[i].charFormat;
        FollowParaStyleChange(&old, newFormat, &formats->records[i]);
        if (ownCharFormat != old.charFormat && charFormatsValid && ValidCharFormat(document, ownCharFormat)) {
            // The record sets its own character format: it follows the style's
            // change field by field, keeping what it sets differently.
            const CharFormat* chars = document->charFormats.records;
            // Copies, because InternCharFormat below works on the same pool and may change or add
            // records.
            CharFormat oldChars = chars[old.charFormat];
            CharFormat newChars = chars[newFormat->charFormat];
            CharFormat copy = chars[ownCharFormat];
            FollowStyleChange(&oldChars, &newChars, &copy);
            int index = InternCharFormat(document, &copy, ownCharFormat);
            if (index < 0) return 0;
            formats->records[i].charFormat = static_cast<int16_t>(index);
        }
        RekeyPoolRecord(formats, i);
    }
    for (int32_t d = 0; d < styles->count; ++d) {
        ParaStyle* derived = &styles->records[d];
        if (d == s || derived->basedOn != s) continue;
        if (!ValidParaFormat(document, derived->paraFormat)) continue;  // damaged: nothing to inherit into
        ParaFormat copy = formats->records[derived->paraFormat];
        uint32_t differences = derived->differences;
        // A clear bit means the derived style had its parent's value when it was defined, so it
        // takes the new one; a set bit keeps its own.
        if (!(differences & kParaDiffOutlineLevel)) copy.outlineLevel = newFormat->outlineLevel;
        for (int w = 0; w < kParaWordCount; ++w)
            if (!(differences & kWordDiffs[w])) Words(&copy)[w] = Words(newFormat)[w];
        for (const FlagGroup& g : kFlagGroups)
            if (!(differences & g.diff)) copy.flags = (copy.flags & ~g.bits) | (newFormat->flags & g.bits);
        if ((differences & kParaDiffCharFormat) && ValidCharFormat(document, copy.charFormat) &&
            ValidCharFormat(document, newFormat->charFormat)) {
            CharFormat chars = document->charFormats.records[copy.charFormat];
            InheritCharFormat(&document->charFormats.records[newFormat->charFormat], &chars, derived->charDifferences,
                              100);
            int index = InternCharFormat(document, &chars, copy.charFormat);
            if (index < 0) return 0;
            copy.charFormat = static_cast<int16_t>(index);
        }
        // Must run before paraFormat is replaced below, because the recursive call reads the old
        // format through it to see which fields follow. The mark stops the recursion when styles
        // are based on each other in a circle.
        if (!(styles->records[d].flags & kStylePropagating) && !PropagateParaStyleChange(document, d, &copy)) return 0;
        int index = InternParagraphFormat(document, &copy, 0);
        if (index < 0) return 0;
        styles->records[d].paraFormat = static_cast<int16_t>(index);
    }
    return 1;
}

// A name already in use redefines that style in its slot; otherwise a slot is added. With
// kParaStyleKeepText, formats and derived styles that use the old definition are left as they are.
int AddParaStyle(Document* document, const ParaStyle* style) {
    DocumentPool<ParaStyle>* pool = &document->paraStyles;
    ParaStyle stored = *style;
    int slot = FindParaStyle(document, style->name);
    if (slot < 0) {
        if (!GrowPool(document, pool, kMaxParaStyles)) return -1;
        slot = pool->count - 1;
    } else if (!(style->flags & kParaStyleKeepText) && ValidParaFormat(document, style->paraFormat)) {
        ParaFormat newFormat = document->paraFormats.records[style->paraFormat];
        PropagateParaStyleChange(document, slot, &newFormat);
        // Propagation may have marked many styles, and a mark left behind would cut the next
        // propagation short.
        for (int32_t i = 0; i < pool->count; ++i) pool->records[i].flags &= ~kStylePropagating;
    }
    stored.flags &= ~kParaStyleKeepText;
    stored.differences = 0;
    stored.charDifferences = 0;
    if (slot != style->basedOn && style->basedOn >= 0 && style->basedOn < pool->count &&
        ValidParaFormat(document, style->paraFormat) &&
        ValidParaFormat(document, pool->records[style->basedOn].paraFormat)) {
        const ParaFormat* formats = document->paraFormats.records;
        const ParaFormat* own = &formats[style->paraFormat];
        const ParaFormat* parent = &formats[pool->records[style->basedOn].paraFormat];
        // Taken against the parent's present format: an indent of 300 under a parent's 0 sets
        // kParaDiffLeftIndent, and later changes of the parent's indent pass this style by.
        stored.differences = ParagraphFormatDifference(own, parent);
        if ((stored.differences & kParaDiffCharFormat) && ValidCharFormat(document, own->charFormat) &&
            ValidCharFormat(document, parent->charFormat)) {
            const CharFormat* chars = document->charFormats.records;
            stored.charDifferences = CharFormatDifference(&chars[own->charFormat], &chars[parent->charFormat], 100);
        }
    }
    pool->records[slot] = stored;
    return slot;
}

int InternDropInitial(Document* document, const ParagraphBaseFormat* record) {
    DocumentPool<ParagraphBaseFormat>* pool = &document->dropCaps;
    ParagraphBaseFormat request = *record;
    if (pool->count > 0) request.zero = 0;
    int found = FindInPool(pool, &kDropInitialKind, &request);
    if (found >= 0) return found;
    request.flags &= ~kDropInitialFree;
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].flags & kDropInitialFree) {
            pool->records[i] = request;
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    ParagraphBaseFormat* slot = GrowPool(document, pool, kMaxDropInitials);
    if (!slot) return -1;
    *slot = request;
    return pool->count - 1;
}

// Character format 0 must exist, as the initial's is made from it. The record is off, so if an
// equal off record is already in the pool, that one is kept with the character format it has.
int AddDefaultParagraphBaseFormat(Document* document) {
    if (document->charFormats.count < 1) return 0;
    CharFormat initial = document->charFormats.records[0];
    initial.size = 400;  // a third of an inch
    int format = InternCharFormat(document, &initial, 0);
    if (format < 0) return 0;
    ParagraphBaseFormat record = {};
    record.charFormat = static_cast<int16_t>(format);
    return InternDropInitial(document, &record) >= 0;
}

// Answers the index of the style's paragraph format, not of the style. A style not found by its
// resource name is made as a copy of style 0, so at least one style must exist.
int GetBuiltinStyleFormat(Document* document, int textId) {
    char name[kParaStyleNameSize] = {};
    if (LoadResString(nullptr, static_cast<uint32_t>(textId), name, sizeof name) <= 0) return -1;
    int found = FindParaStyle(document, name);
    if (found >= 0) return document->paraStyles.records[found].paraFormat;
    if (document->paraStyles.count < 1) return -1;
    ParaStyle style = document->paraStyles.records[0];
    if (!ValidParaFormat(document, style.paraFormat)) return -1;
    ParaFormat format = document->paraFormats.records[style.paraFormat];
    // No style has this name, so AddParaStyle will append it at the present count: with 5 styles,
    // the new one gets index 5. The format can therefore name its style before the style exists.
    format.paraStyle = static_cast<int16_t>(document->paraStyles.count);
    int index = InternParagraphFormat(document, &format, 0);
    if (index < 0) return -1;
    std::memcpy(style.name, name, sizeof style.name);
    style.paraFormat = static_cast<int16_t>(index);
    if (AddParaStyle(document, &style) < 0) return -1;
    return index;
}

// Works on a copy, so other paragraphs sharing the format keep theirs. The paragraph's format
// index is used unchecked and must be valid. As the hint, it is found at once when the character
// format does not change.
int UpdateParagraphCharFormat(Document* document, Paragraph* paragraph, int charFormat) {
    ParaFormat format = document->paraFormats.records[paragraph->paraFormat];
    format.charFormat = static_cast<int16_t>(charFormat);
    const int index = InternParagraphFormat(document, &format, paragraph->paraFormat);
    if (index < 0) return 0;
    paragraph->paraFormat = static_cast<uint16_t>(index);
    return 1;
}

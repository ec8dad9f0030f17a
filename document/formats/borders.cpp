/*
 * Keeps border sets and cell borders in document pools and hands out their index.
 * InitBorderSetChange starts a request with its fields not set, the caller fills in some, and
 * ApplyBorderSetChange lays it over a copy of a stored record and interns the result. Interning
 * looks for a matching record, then a free slot, then grows the pool. Key and match functions must
 * skip the same fields, since matching records have to share a key or be wildcards. The Mark
 * functions go the other way and unset in a summary what differs.
 */
#include "document/formats/borders.h"

#include <cstring>

#include "document/formats/format_table.h"

namespace {

constexpr int16_t kUnset16 = static_cast<int16_t>(0x8000);
// 70 and 50 are the record sizes asserted in the header; a changed struct size needs a changed
// divisor here.
constexpr int32_t kMaxBorderSets = kMaxPoolBlock / 70;
constexpr int32_t kMaxCellBorders = kMaxPoolBlock / 50;

bool WordMatches(int16_t a, int16_t b) { return a == kUnset16 || b == kUnset16 || a == b; }
bool ByteMatches(uint8_t a, uint8_t b) { return a == 0xFF || b == 0xFF || a == b; }

// The five Border fields lie one after another, so the first one's address serves as an array: 0
// between, 1 top, 2 bottom, 3 left, 4 right. Moving them in BorderSet breaks the loops over five.
Border* SetBorders(BorderSet* set) { return &set->between; }
const Border* SetBorders(const BorderSet* set) { return &set->between; }

// Borders and shading reduced to what MatchBorders and ShadingsMatch compare;
// kFormatWildcard when a not-set value makes the record match several keys.
uint64_t BorderKey(uint64_t key, const Border* b, bool* wildcard) {
    if (b->kind == kBorderKindUnset) *wildcard = true;
    key = FormatKeyBytes(key, &b->kind, 1);
    // MatchBorders ignores the other fields of two lines of kind none, so they stay out of the key
    // too.
    if (b->kind == kBorderNone) return key;
    if (b->colour == kUnset16 || b->width == kUnset16) *wildcard = true;
    key = FormatKeyBytes(key, &b->width, 2);
    key = FormatKeyBytes(key, &b->colour, 2);
    if (b->kind == kBorderDouble) {
        if (b->gap == kUnset16 || b->outerWidth == kUnset16) *wildcard = true;
        key = FormatKeyBytes(key, &b->gap, 4);
    }
    return key;
}

uint64_t ShadingKey(uint64_t key, const Shading* s, bool* wildcard) {
    if (s->pattern == kShadingPatternUnset) *wildcard = true;
    key = FormatKeyBytes(key, &s->pattern, 1);
    if (s->pattern == 0) return key;
    if (s->foreground == kUnset16) *wildcard = true;
    key = FormatKeyBytes(key, &s->foreground, 2);
    // A tint is told apart by its percent and not by its background, as in ShadingsMatch; percent2
    // enters neither the key nor the match.
    if (s->pattern == 1) {
        if (s->percent == 0xFF) *wildcard = true;
        return FormatKeyBytes(key, &s->percent, 1);
    }
    if (s->background == kUnset16) *wildcard = true;
    return FormatKeyBytes(key, &s->background, 2);
}

uint64_t BorderSetKey(const void* record) {
    const BorderSet* set = static_cast<const BorderSet*>(record);
    bool wildcard = (set->options & kBorderSetOptionUnset) != 0;
    // The free mark is masked out, so a record keeps its key when it is freed or taken back.
    uint8_t options = set->options & ~kBorderSetFree;
    uint64_t key = FormatKeyBytes(0, &options, 1);
    key = ShadingKey(key, &set->shading, &wildcard);
    bool anyKind = false;
    for (int i = 0; i < 5; ++i) {
        key = BorderKey(key, &SetBorders(set)[i], &wildcard);
        anyKind |= SetBorders(set)[i].kind != kBorderNone;
    }
    // boxWidth counts only with a line or a fill, and its 0 fits every width, hence the wildcard.
    // A set with no lines and pattern 0 is keyed by its options, border kinds and pattern alone.
    if (anyKind || set->shading.pattern != 0) {
        if (set->boxWidth == 0) wildcard = true;
        key = FormatKeyBytes(key, &set->boxWidth, 1);
    }
    if (anyKind) {
        for (int16_t d : set->distances) wildcard |= d == kUnset16;
        key = FormatKeyBytes(key, set->distances, sizeof set->distances);
    }
    return wildcard ? kFormatWildcard : FormatKeyFinish(key);
}

int BorderSetMatches(const void* stored, const void* request) {
    return BorderSetsMatch(static_cast<const BorderSet*>(stored), static_cast<const BorderSet*>(request));
}

const FormatIndexKind kBorderSetKind = {sizeof(BorderSet), BorderSetKey, BorderSetMatches};

uint64_t CellBordersKey(const void* record) {
    const CellBorders* cell = static_cast<const CellBorders*>(record);
    bool wildcard = false;
    uint64_t key = ShadingKey(0, &cell->shading, &wildcard);
    for (const Border& b : cell->sides) key = BorderKey(key, &b, &wildcard);
    return wildcard ? kFormatWildcard : FormatKeyFinish(key);
}

int CellBordersMatches(const void* stored, const void* request) {
    return CellBordersMatch(static_cast<const CellBorders*>(stored), static_cast<const CellBorders*>(request));
}

const FormatIndexKind kCellBordersKind = {sizeof(CellBorders), CellBordersKey, CellBordersMatches};

// A grown record gets default widths where its borders leave them open.
void DefaultWidths(Border* b) {
    if (b->kind == kBorderNone) b->width = kBorderDefaultWidth;
    if (b->kind != kBorderDouble) b->gap = b->outerWidth = kBorderDefaultWidth;
}

}  // namespace

void InitBorders(Border* borders, int n) {
    std::memset(borders, 0, sizeof(Border) * n);
    for (int i = 0; i < n; ++i) borders[i].width = borders[i].gap = borders[i].outerWidth = kBorderDefaultWidth;
}

void InitShading(Shading* shading) {
    std::memset(shading, 0, sizeof *shading);
    shading->percent = shading->percent2 = 100;
    shading->background = 7;
}

// Sets the sides and the slot mark only; the shading keeps what it held, so it needs an
// InitShading of its own.
void InitCellBorders(CellBorders* borders) {
    InitBorders(borders->sides, 4);
    borders->free = 0;
}

void FillUnsetWords(int16_t* words, int n) {
    for (int i = 0; i < n; ++i) words[i] = kUnset16;
}

void InitBordersUnset(Border* borders, int n) {
    for (int i = 0; i < n; ++i) {
        borders[i].kind = kBorderKindUnset;
        borders[i].unused = 0;
        FillUnsetWords(&borders[i].width, 4);
    }
}

void InitShadingUnset(Shading* shading) {
    shading->unused = 0;
    shading->pattern = shading->percent = shading->percent2 = 0xFF;
    shading->foreground = shading->background = kUnset16;
}

// Two fields have their own way of being not set: boxWidth uses 0, and bit 0 of the options counts
// as not set while kBorderSetOptionUnset is on. A caller that wants to change bit 0 has to clear
// that mark as well.
void InitBorderSetChange(BorderSet* set) {
    std::memset(set, 0, sizeof *set);
    InitBordersUnset(SetBorders(set), 5);
    FillUnsetWords(set->distances, 4);
    InitShadingUnset(&set->shading);
    set->boxWidth = 0;
    set->options = kBorderSetOptionUnset;
}

// Overlays field by field, so a request can change the colour alone and leave the kind. Returns
// the last border visited, or the target itself when n is 0.
Border* MergeBorderList(const Border* source, Border* target, int n) {
    Border* last = target;
    for (int i = 0; i < n; ++i) {
        last = &target[i];
        if (source[i].kind != kBorderKindUnset) last->kind = source[i].kind;
        if (source[i].colour != kUnset16) last->colour = source[i].colour;
        if (source[i].width != kUnset16) last->width = source[i].width;
        if (source[i].gap != kUnset16) last->gap = source[i].gap;
        if (source[i].outerWidth != kUnset16) last->outerWidth = source[i].outerWidth;
    }
    return last;
}

void MergeFourBorders(const Border* source, Border* target) { MergeBorderList(source, target, 4); }

void MergeShading(const Shading* source, Shading* target) {
    if (source->pattern != 0xFF) target->pattern = source->pattern;
    if (source->percent != 0xFF) target->percent = source->percent;
    if (source->percent2 != 0xFF) target->percent2 = source->percent2;
    // The percents are taken in either case, but the colours only when the merged pattern is not
    // 0. A request with foreground 3 and no pattern leaves a fill of pattern 0 at its old
    // foreground.
    if (target->pattern == 0) return;
    if (source->foreground != kUnset16) target->foreground = source->foreground;
    if (source->background != kUnset16) target->background = source->background;
}

int MatchWordsWithUnset(const int16_t* a, const int16_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!WordMatches(a[i], b[i])) return 0;
    return 1;
}

int MatchBytesWithUnset(const uint8_t* a, const uint8_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!ByteMatches(a[i], b[i])) return 0;
    return 1;
}

// A kind not set on one side lets the comparison go on to the words, and a double line on either
// side brings in gap and outerWidth. Matching is not transitive: widths 20 and 30 both match a
// width that is not set, but not each other.
int MatchBorders(const Border* a, const Border* b) {
    if (a->kind != kBorderKindUnset && b->kind != kBorderKindUnset) {
        if (a->kind != b->kind) return 0;
        if (a->kind == kBorderNone) return 1;
    }
    if (!WordMatches(a->colour, b->colour) || !WordMatches(a->width, b->width)) return 0;
    if (a->kind == kBorderDouble || b->kind == kBorderDouble)
        return WordMatches(a->gap, b->gap) && WordMatches(a->outerWidth, b->outerWidth);
    return 1;
}

int ShadingsMatch(const Shading* a, const Shading* b) {
    if (a->pattern != 0xFF && b->pattern != 0xFF) {
        if (a->pattern != b->pattern) return 0;
        if (a->pattern == 0) return 1;
    }
    if (!WordMatches(a->foreground, b->foreground)) return 0;
    if (a->pattern == 1) return ByteMatches(a->percent, b->percent);
    return WordMatches(a->background, b->background);
}

int BorderSetsMatch(const BorderSet* a, const BorderSet* b) {
    if (!(a->options & kBorderSetOptionUnset) && !(b->options & kBorderSetOptionUnset) && a->options != b->options)
        return 0;
    if (!ShadingsMatch(&a->shading, &b->shading)) return 0;
    for (int i = 0; i < 5; ++i)
        if (!MatchBorders(&SetBorders(a)[i], &SetBorders(b)[i])) return 0;
    if (a->shading.pattern != 0 && a->boxWidth && b->boxWidth && a->boxWidth != b->boxWidth) return 0;
    bool anyKind = false;
    for (int i = 0; i < 5; ++i) anyKind |= SetBorders(a)[i].kind != kBorderNone;
    // Distances count only when the first set has a border kind other than none; a kind that is
    // not set counts as one.
    if (!anyKind) return 1;
    if (a->boxWidth && b->boxWidth && a->boxWidth != b->boxWidth) return 0;
    return MatchWordsWithUnset(a->distances, b->distances, 4);
}

int CellBordersMatch(const CellBorders* a, const CellBorders* b) {
    if (!ShadingsMatch(&a->shading, &b->shading)) return 0;
    for (int i = 0; i < 4; ++i)
        if (!MatchBorders(&a->sides[i], &b->sides[i])) return 0;
    return 1;
}

// Returns the index of a record that matches the set, or -1 when the pool cannot grow. Not-set
// fields of the request act as wildcards, so the record found may hold values of its own there. An
// index can be shared, so change a copy and intern it, as ApplyBorderSetChange does, not the
// record in place.
int InternBorderSet(Document* document, const BorderSet* set) {
    DocumentPool<BorderSet>* pool = &document->borderSets;
    int found = FindInPool(pool, &kBorderSetKind, set);
    if (found >= 0) {
        pool->records[found].options &= ~kBorderSetFree;
        RekeyPoolRecord(pool, found);
        return found;
    }
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].options & kBorderSetFree) {
            pool->records[i] = *set;
            pool->records[i].options &= ~kBorderSetFree;
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    BorderSet* slot = GrowPool(document, pool, kMaxBorderSets);
    if (!slot) return -1;
    *slot = *set;
    // The fields filled in here stay out of the key and the match for such kinds, so the grown
    // record still answers to the request it came from.
    for (int i = 0; i < 5; ++i) DefaultWidths(&SetBorders(slot)[i]);
    RekeyPoolRecord(pool, pool->count - 1);
    return pool->count - 1;
}

int InternCellBorders(Document* document, const CellBorders* borders) {
    DocumentPool<CellBorders>* pool = &document->cellBorders;
    int found = FindInPool(pool, &kCellBordersKind, borders);
    if (found >= 0) {
        pool->records[found].free = 0;
        return found;
    }
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].free) {
            pool->records[i] = *borders;
            pool->records[i].free = 0;
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    CellBorders* slot = GrowPool(document, pool, kMaxCellBorders);
    if (!slot) return -1;
    *slot = *borders;
    slot->free = 0;
    for (Border& b : slot->sides) DefaultWidths(&b);
    RekeyPoolRecord(pool, pool->count - 1);
    return pool->count - 1;
}

int ApplyBorderSetChange(Document* document, int index, const BorderSet* change) {
    if (index < 0 || index >= document->borderSets.count) return -1;
    BorderSet set = document->borderSets.records[index];
    MergeShading(&change->shading, &set.shading);
    // Only bit 0 comes from the request. Record options 0x01 with a request of 0x00 give 0x00;
    // with a request of 0x02 they stay 0x01.
    if (!(change->options & kBorderSetOptionUnset)) set.options = (set.options & ~1u) | (change->options & 1u);
    if (change->boxWidth) set.boxWidth = change->boxWidth;
    MergeBorderList(SetBorders(change), SetBorders(&set), 5);
    for (int i = 0; i < 4; ++i)
        if (change->distances[i] != kUnset16) set.distances[i] = change->distances[i];
    return InternBorderSet(document, &set);
}

// Folds one border into a summary that already holds an earlier one. Widths 20, 30, 20 in turn
// leave 20, then not set, then not set, because 20 differs from 0x8000 too; the result is then 1
// again.
int MarkBorderDifferences(const Border* border, Border* summary) {
    int differed = 0;
    if (border->kind != summary->kind) {
        summary->kind = kBorderKindUnset;
        differed = 1;
    }
    // The words of a border of kind none are not compared, so the summary keeps those of the lines
    // seen so far.
    if (border->kind == kBorderNone) return differed;
    int16_t Border::*words[] = {&Border::colour, &Border::width, &Border::gap, &Border::outerWidth};
    int n = border->kind == kBorderDouble ? 4 : 2;
    for (int i = 0; i < n; ++i) {
        if (border->*words[i] != summary->*words[i]) {
            summary->*words[i] = kUnset16;
            differed = 1;
        }
    }
    return differed;
}

// Unlike MarkBorderDifferences, this returns whether one of the four borders has a line, not
// whether a difference was found.
int MarkFourBorderDifferences(const Border* borders, Border* summary) {
    int anyKind = 0;
    for (int i = 0; i < 4; ++i) {
        MarkBorderDifferences(&borders[i], &summary[i]);
        anyKind |= borders[i].kind != kBorderNone;
    }
    return anyKind;
}

int MarkShadingDifferences(const Shading* shading, Shading* summary) {
    int differed = 0;
    uint8_t Shading::*bytes[] = {&Shading::pattern, &Shading::percent, &Shading::percent2};
    for (auto byte : bytes) {
        if (shading->*byte != summary->*byte) {
            summary->*byte = 0xFF;
            differed = 1;
        }
    }
    if (shading->pattern == 0) return differed;
    if (shading->foreground != summary->foreground) summary->foreground = kUnset16, differed = 1;
    if (shading->background != summary->background) summary->background = kUnset16, differed = 1;
    return differed;
}

void MarkBorderSetDifferences(const BorderSet* set, BorderSet* summary) {
    if ((set->options ^ summary->options) & 1u) summary->options |= kBorderSetOptionUnset;
    MarkShadingDifferences(&set->shading, &summary->shading);
    bool anyKind = false;
    for (int i = 0; i < 5; ++i) {
        MarkBorderDifferences(&SetBorders(set)[i], &SetBorders(summary)[i]);
        anyKind |= SetBorders(set)[i].kind != kBorderNone;
    }
    if ((anyKind || set->shading.pattern != 0) && set->boxWidth != summary->boxWidth) summary->boxWidth = 0xFF;
    if (!anyKind) return;
    for (int i = 0; i < 4; ++i)
        if (set->distances[i] != summary->distances[i]) summary->distances[i] = kUnset16;
}

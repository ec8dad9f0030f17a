/*
 * Interns numbering formats, applies changes to them, summarises a selection and works out the
 * next paragraph number. The kind decides which fields count: kinds 2 to 8 use the bullet fields,
 * 10 and 11 the number fields and texts, and matching, hashing, changing and marking all follow
 * that split. Changes and summaries use unset values for fields to keep or fields that differ.
 * Records may be shared, so ApplyNumberingChange edits a copy and interns it rather than touching
 * the stored record.
 */
#include "document/formats/numbering.h"

#include <cstring>

#include "document/formats/format_table.h"

namespace {

constexpr int16_t kUnset16 = static_cast<int16_t>(0x8000);
constexpr int32_t kMaxNumberings = kMaxPoolBlock / 58;

bool UsesBulletFormat(uint16_t kind) { return (kind >= 2 && kind <= 8); }
bool IsNumbered(uint16_t kind) { return kind == 10 || kind == 11; }

int NumberingMatches(const void* stored, const void* request) {
    const NumberingFormat* a = static_cast<const NumberingFormat*>(stored);
    const NumberingFormat* b = static_cast<const NumberingFormat*>(request);
    if (a->kind != b->kind || a->indent != b->indent || a->offset != b->offset) return 0;
    if (UsesBulletFormat(a->kind))
        return a->bulletFormat == b->bulletFormat && (a->kind != kNumberingBulletChar || a->bullet == b->bullet);
    // Whole arrays are compared, so texts that differ only in bytes after their terminator count
    // as different.
    if (IsNumbered(a->kind))
        return a->numberFormat == b->numberFormat && a->start == b->start && a->numberStyle == b->numberStyle &&
               std::memcmp(a->prefix, b->prefix, sizeof a->prefix) == 0 &&
               std::memcmp(a->suffix, b->suffix, sizeof a->suffix) == 0;
    return 0;  // kind 9 and unknown kinds are never shared
}

// Equal records must give equal keys, so only fields that NumberingMatches compares for the kind
// may be hashed. The free bit is masked out: marking a record free leaves its key valid, and
// NumberingMatches still refuses it because the kinds differ.
uint64_t NumberingKey(const void* record) {
    const NumberingFormat* f = static_cast<const NumberingFormat*>(record);
    uint16_t kind = f->kind & ~kNumberingFree;
    // These kinds never match, so apart from kNumberingNone, interning the same format twice
    // yields two records.
    if (!UsesBulletFormat(kind) && !IsNumbered(kind)) return kFormatNeverEqual;
    uint64_t key = FormatKeyBytes(0, &kind, 2);
    key = FormatKeyBytes(key, &f->indent, 4);
    if (UsesBulletFormat(kind)) {
        key = FormatKeyBytes(key, &f->bulletFormat, 2);
        if (kind == kNumberingBulletChar) key = FormatKeyBytes(key, &f->bullet, 2);
    } else {
        key = FormatKeyBytes(key, &f->numberFormat, 6);
        // Twice the prefix size covers the suffix as well, which relies on the two arrays being
        // adjacent and equally long.
        key = FormatKeyBytes(key, f->prefix, sizeof f->prefix * 2);
    }
    return FormatKeyFinish(key);
}

const FormatIndexKind kNumberingKind = {sizeof(NumberingFormat), NumberingKey, NumberingMatches};

void TakeSet(int16_t* target, int16_t value) {
    if (value != kUnset16) *target = value;
}

}  // namespace

int InternNumbering(Document* document, const NumberingFormat* format) {
    DocumentPool<NumberingFormat>* pool = &document->numberings;
    // Any request for no numbering shares record 0. In an empty pool it goes on and is stored as
    // that record.
    if (pool->count > 0 && format->kind == kNumberingNone) return 0;
    int found = FindInPool(pool, &kNumberingKind, format);
    if (found >= 0) return found;
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].kind & kNumberingFree) {
            pool->records[i] = *format;
            // The slot's key still belongs to its former contents; without this, later finds would
            // miss the new format.
            RekeyPoolRecord(pool, i);
            return i;
        }
    }
    NumberingFormat* slot = GrowPool(document, pool, kMaxNumberings);
    if (!slot) return -1;
    *slot = *format;
    return pool->count - 1;
}

// Makes a change that keeps everything: a caller then sets just the fields it wants to alter. The
// seven words starting at indent get the unset value, and each text is marked by its first
// character.
void InitNumberingChange(NumberingFormat* format) {
    std::memset(format, 0, sizeof *format);
    format->kind = kNumberingUnsetKind;
    FillUnsetWords(&format->indent, 7);
    format->prefix[0] = kUnsetText;
    format->suffix[0] = kUnsetText;
}

int ApplyNumberingChange(Document* document, int index, const NumberingFormat* change) {
    if (index < 0 || index >= document->numberings.count) return -1;
    // A copy is needed because interning may move the table, and other users of this index must
    // not see the change.
    NumberingFormat f = document->numberings.records[index];
    if (change->kind != kNumberingUnsetKind) f.kind = change->kind;
    TakeSet(&f.indent, change->indent);
    TakeSet(&f.offset, change->offset);
    // The kind was updated above, so the new kind decides which fields are taken. Turning a bullet
    // into kind 10 reads the number fields and texts of the change.
    if (f.kind == kNumberingBulletChar) {
        TakeSet(&f.bullet, change->bullet);
        TakeSet(&f.bulletFormat, change->bulletFormat);
        // Taken without an unset test; for bullet kinds neither matching nor hashing looks at
        // numberFormat.
        f.numberFormat = change->numberFormat;
    } else if (UsesBulletFormat(f.kind)) {
        TakeSet(&f.bulletFormat, change->bulletFormat);
        f.numberFormat = change->numberFormat;
    } else if (IsNumbered(f.kind)) {
        TakeSet(&f.numberFormat, change->numberFormat);
        TakeSet(&f.start, change->start);
        TakeSet(&f.numberStyle, change->numberStyle);
        f.bulletFormat = change->bulletFormat;
        if (change->prefix[0] != kUnsetText) std::memcpy(f.prefix, change->prefix, sizeof f.prefix);
        if (change->suffix[0] != kUnsetText) std::memcpy(f.suffix, change->suffix, sizeof f.suffix);
    }
    return InternNumbering(document, &f);
}

// Folds one format into the summary and compares only the fields its kind uses. A field once unset
// stays unset, since a set value differs from it and marks it again.
void MarkNumberingDifferences(const NumberingFormat* format, NumberingFormat* summary) {
    if (format->kind != summary->kind) summary->kind = kNumberingUnsetKind;
    if (format->kind == kNumberingNone) return;
    auto mark = [](int16_t a, int16_t* s) {
        if (a != *s) *s = kUnset16;
    };
    mark(format->indent, &summary->indent);
    mark(format->offset, &summary->offset);
    if (format->kind == kNumberingBulletChar) mark(format->bullet, &summary->bullet);
    if (UsesBulletFormat(format->kind)) {
        mark(format->bulletFormat, &summary->bulletFormat);
    } else if (IsNumbered(format->kind)) {
        mark(format->numberFormat, &summary->numberFormat);
        mark(format->numberStyle, &summary->numberStyle);
        mark(format->start, &summary->start);
        if (std::memcmp(format->prefix, summary->prefix, sizeof format->prefix) != 0) summary->prefix[0] = kUnsetText;
        if (std::memcmp(format->suffix, summary->suffix, sizeof format->suffix) != 0) summary->suffix[0] = kUnsetText;
    }
}

// Gives what the following paragraph needs to go on counting. A number of 0 means none yet, so
// with start 3 the caller's number becomes 3 and next is 4; a number of 5 is kept and next is 6. A
// continued paragraph uses up no number, so next equals the current one.
NumberingCarry CarryNumbering(const NumberingFormat* numbering, uint16_t* number) {
    NumberingCarry carry;
    if (!numbering) return carry;
    carry.kind = numbering->kind;
    carry.style = numbering->numberStyle;
    if (carry.kind == kNumberingNumbered) {
        if (*number == 0) *number = static_cast<uint16_t>(numbering->start);
        carry.next = static_cast<uint16_t>(*number + 1);
    } else if (carry.kind == kNumberingContinued) {
        carry.next = *number;
    }
    return carry;
}

// The condition as a whole selects between start and next. Another number style restarts, and so
// does another kind unless either side is kNumberingContinued. After a numbered paragraph with
// next 4, a continued one of the same style gets 4.
uint16_t CarriedNumber(const NumberingCarry& carry, const NumberingFormat* numbering) {
    const bool kindChanged =
        numbering->kind != carry.kind && numbering->kind != kNumberingContinued && carry.kind != kNumberingContinued;
    return numbering->numberStyle != carry.style || kindChanged ? static_cast<uint16_t>(numbering->start) : carry.next;
}

// Gives null for index 0, an index out of range and records without real numbering, so callers
// have a single test for not numbered, and CarryNumbering accepts that null.
const NumberingFormat* NumberingAt(const Document* document, int index) {
    if (index <= 0 || index >= document->numberings.count) return nullptr;
    const NumberingFormat* numbering = &document->numberings.records[index];
    return numbering->kind == kNumberingNone || numbering->kind == kNumberingUnsetKind ? nullptr : numbering;
}

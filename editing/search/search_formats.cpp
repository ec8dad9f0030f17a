/*
 * Compares a format to find with the formats stored in a document, giving 1 for a match and 0 at
 * the first difference. ParaFormatMatches compares the paragraph's own fields, then follows its
 * indices into the document's pools for each detail asked for. CharFormatMatches serves running
 * text as well as the character formats of paragraphs and drop capitals. Nothing is changed, so
 * the tests can be made in any order.
 */
#include "editing/search/search_formats.h"

#include <cstring>

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "editing/formatting/paragraph_dialog_state.h"

namespace {

// Each pair holds the attribute bits compared as one value and the bit that marks them as mixed.
// The first pair compares the low four bits together unless 0x0001 is set in either mixed word.
constexpr uint16_t kCharGroups[kAttributeGroupCount][2] = {{0x000F, 0x0001}, {0x0030, 0x0002}, {0x0080, 0x0004},
                                                           {0x0800, 0x0008}, {0x0200, 0x0010}, {0x0400, 0x0020},
                                                           {0x0040, 0x0040}, {0x2000, 0x0080}, {0x4000, 0x0100}};
// Flag 0x0020 and mixed bit 0x08 occur in no pair, so a difference in them does not prevent a
// match.
constexpr uint16_t kParaGroups[7][2] = {{0x0003, 0x01}, {0x000C, 0x02}, {0x0010, 0x04}, {0x0040, 0x10},
                                        {0x0080, 0x20}, {0x0100, 0x40}, {0x0200, 0x80}};

// The test works both ways: an unset field in the document's format also matches whatever value is
// sought.
bool WordMatches(int16_t a, int16_t b) { return a == b || a == kUnsetWord || b == kUnsetWord; }
bool ByteMatches(uint8_t a, uint8_t b) { return a == b || a == kUnsetByte || b == kUnsetByte; }

// An index outside the pool gives NULL, which the callers count as no match, unlike an unset
// field.
const CharFormat* CharFormatAt(const Document* document, int index) {
    return index >= 0 && index < document->charFormats.count ? &document->charFormats.records[index] : nullptr;
}

template <typename Record>
const Record* PoolRecord(const DocumentPool<Record>& pool, int index) {
    return index >= 0 && index < pool.count ? &pool.records[index] : nullptr;
}

}  // namespace

// These bytes are signed, so 0xFF reads as -1 and is an ordinary value here; 127 marks the unset
// one.
int MatchBytesUnset127(int8_t a, int8_t b) { return a == b || a == kUnsetOffset || b == kUnsetOffset; }

int AttributeGroupsMatch(uint16_t a, uint16_t aMixed, uint16_t b, uint16_t bMixed, const uint16_t (*groups)[2],
                         int count) {
    for (int g = 0; g < count; ++g) {
        const uint16_t bits = groups[g][0], mixed = groups[g][1];
        // For the pair 0x0030 and 0x0002, the values 0x0010 and 0x0020 differ and give 0, but with
        // 0x0002 set in aMixed or bMixed the pair is skipped and the loop goes on.
        if ((aMixed | bMixed) & mixed) continue;
        if ((a & bits) != (b & bits)) return 0;
    }
    return 1;
}

int CharFormatMatches(const CharFormat* find, const CharFormat* format) {
    const CharFormat& f = *find;
    const CharFormat& c = *format;
    if (!WordMatches(f.style, c.style) || !WordMatches(f.font, c.font) || !WordMatches(f.size, c.size)) return 0;
    if (!WordMatches(f.colour, c.colour) || !WordMatches(f.background, c.background) ||
        !WordMatches(f.hyperlink, c.hyperlink))
        return 0;
    if (!ByteMatches(f.smallCaps, c.smallCaps) || !ByteMatches(f.scale, c.scale) || !ByteMatches(f.width, c.width) ||
        !ByteMatches(f.raisedSize, c.raisedSize) || !ByteMatches(f.language, c.language))
        return 0;
    if (!MatchBytesUnset127(f.offset, c.offset)) return 0;
    return AttributeGroupsMatch(f.attributes, f.mixed, c.attributes, c.mixed, kCharGroups, kAttributeGroupCount);
}

int NumberingMatches(const NumberingFormat* find, const NumberingFormat* numbering) {
    // Kind 0 on either side is compatible with every other kind; two different nonzero kinds do
    // not match.
    if (find->kind != numbering->kind && find->kind != 0 && numbering->kind != 0) return 0;
    const int16_t a[4] = {find->indent, find->offset, find->bulletFormat, find->bullet};
    const int16_t b[4] = {numbering->indent, numbering->offset, numbering->bulletFormat, numbering->bullet};
    const auto valuesMatch = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!WordMatches(a[i], b[i])) return 0;
        return 1;
    };
    // A first byte of 1 marks the affix as unset. strncmp ends at the terminating 0 or after
    // kNumberingAffixSize bytes, whichever comes first.
    const auto textMatches = [](const char* x, const char* y) {
        return x[0] == 1 || y[0] == 1 || std::strncmp(x, y, kNumberingAffixSize) == 0;
    };
    // The paragraph's kind decides what is compared, not the one sought. If find has kind 0 and
    // the paragraph kind 4, all four values count; if the paragraph has kind 0, nothing more is
    // compared.
    switch (numbering->kind) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
            return valuesMatch(3);
        case 4:
            return valuesMatch(4);
        case 10:
        case 11:
            return textMatches(find->prefix, numbering->prefix) && textMatches(find->suffix, numbering->suffix);
        default:
            return 1;
    }
}

// The stops sought must be a subset of the paragraph's: one wanted stop at 500 matches a set with
// stops at 500 and 1000, but not the reverse. Kind, leader and position must be equal, with no
// unset values, and a count of 0 leaves only the default distance to compare.
int TabSetMatches(const TabStopSet* find, const TabStopSet* set) {
    if (!WordMatches(find->defaultDistance, set->defaultDistance)) return 0;
    for (int i = 0; i < find->count; ++i) {
        const TabStop& wanted = find->stops[i];
        bool present = false;
        for (int j = 0; j < set->count && !present; ++j) {
            const TabStop& s = set->stops[j];
            present = s.kind == wanted.kind && s.leader == wanted.leader && s.position == wanted.position;
        }
        if (!present) return 0;
    }
    return 1;
}

int BaseFormatMatches(Document* document, const ParagraphBaseFormat* find, const CharFormat* findChar,
                      const ParagraphBaseFormat* base) {
    if (!WordMatches(find->before, base->before) || !WordMatches(find->offset, base->offset) ||
        !WordMatches(find->after, base->after) || !WordMatches(find->depth, base->depth))
        return 0;
    // Bit 0x02 on either side marks bit 0x01 as unset: find 0x00 against base 0x01 fails, against
    // base 0x03 it passes.
    const bool eitherUnset = ((find->flags | base->flags) & 0x02) != 0;
    if (!eitherUnset && (find->flags & 0x01) != (base->flags & 0x01)) return 0;
    if (!findChar) return 1;
    const CharFormat* own = CharFormatAt(document, base->charFormat);
    return own && CharFormatMatches(findChar, own);
}

int ParaFormatMatches(Document* document, const ParaFormat* format, const ParaFormat* find,
                      const ParagraphDialogState* details) {
    const ParaFormat& p = *format;
    const ParaFormat& f = *find;
    if (!WordMatches(f.paraStyle, p.paraStyle) || !ByteMatches(f.outlineLevel, p.outlineLevel)) return 0;
    // Line spacing is compared as a signed word like the other measures, so that 0x8000 in it
    // counts as unset.
    if (!WordMatches(f.firstIndent, p.firstIndent) || !WordMatches(f.rightIndent, p.rightIndent) ||
        !WordMatches(f.leftIndent, p.leftIndent) || !WordMatches(f.spaceBefore, p.spaceBefore) ||
        !WordMatches(f.spaceAfter, p.spaceAfter) ||
        !WordMatches(static_cast<int16_t>(f.lineSpacing), static_cast<int16_t>(p.lineSpacing)))
        return 0;
    if (!AttributeGroupsMatch(f.flags, f.mixed, p.flags, p.mixed, kParaGroups, 7)) return 0;
    if (!details) return 1;
    // A NULL member of details is not asked for. One that is set needs a record of the paragraph's
    // own, so a paragraph whose index points to none fails.
    if (details->charFormat) {
        const CharFormat* own = CharFormatAt(document, p.charFormat);
        if (!own || !CharFormatMatches(details->charFormat, own)) return 0;
    }
    if (details->numbering) {
        const NumberingFormat* own = PoolRecord(document->numberings, p.numbering);
        if (!own || !NumberingMatches(details->numbering, own)) return 0;
    }
    if (details->borderSet) {
        const BorderSet* own = PoolRecord(document->borderSets, p.borders);
        if (!own || !BorderSetsMatch(details->borderSet, own)) return 0;
    }
    if (details->tabSet) {
        const TabStopSet* own = PoolRecord(document->tabSets, p.tabSet);
        if (!own || !TabSetMatches(details->tabSet, own)) return 0;
    }
    if (details->dropCap) {
        const ParagraphBaseFormat* own = PoolRecord(document->dropCaps, p.dropInitial);
        // dropCapCharFormat may be NULL; BaseFormatMatches then stops after the measures and
        // flags.
        if (!own || !BaseFormatMatches(document, details->dropCap, details->dropCapCharFormat, own)) return 0;
    }
    return 1;
}

// Outline numbering of RTF's older numbering words: paragraphs at outline
// levels 1 to 9, and the numbered paragraphs they stand under, counted by
// level, each label after the labels of the levels above where the level asks
// for them (1.1). The document counts one number from paragraph to paragraph;
// where that count would show other numbers, the label read is kept as the
// paragraph's label text.
#include <algorithm>
#include <cstring>

#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/numbering.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "layout/painter/list_labels.h"

namespace {

constexpr int8_t kBodyLevel = 10;       // numbered, outside the outline levels
constexpr int16_t kLabelOnlyStyle = 6;  // the label's texts alone, without a number
constexpr int16_t kNumbered = 10;
constexpr int16_t kContinued = 11;

int FindLevel(const RtfOutline& outline, int8_t level) {
    for (int i = 0; i < outline.count; ++i)
        if (outline.entries[i].level == level) return i;
    return -1;
}

// A paragraph that is not numbered ends the lists of numbered paragraphs (and
// the outline levels under them); the outline levels around them go on.
void EndLists(RtfOutline* outline) {
    const int at = FindLevel(*outline, kBodyLevel);
    if (at >= 0) outline->count = at;
}

// A new outline level goes under the levels above it: deeper levels end, and
// so does a list that stands under an outline level.
void EndDeeperLevels(RtfOutline* outline, int8_t level) {
    for (int i = 0; i < outline->count; ++i) {
        const int8_t other = outline->entries[i].level;
        if ((other != kBodyLevel && other > level) || (other == kBodyLevel && i > 0)) {
            outline->count = i;
            return;
        }
    }
}

// The entry's number in its style with the text after it, after the label of
// the entry above when the level asks for it.
void BuildEntryLabel(RtfOutline* outline, int at, const RtfNumbering& n) {
    RtfOutlineEntry& entry = outline->entries[at];
    NumberingFormat format = {};
    format.numberStyle = entry.style;
    StrCopyN(format.suffix, n.after, kNumberingAffixSize - 1);
    char number[kListLabelSize];
    FormatListNumber(&format, entry.number, number);
    const char* above = n.previous && at > 0 ? outline->entries[at - 1].label : "";
    FormatText(entry.label, sizeof entry.label, "%s%s", above, number);
}

// Numbered paragraphs as the document counts them: on from a numbered
// paragraph of the same style before, else from the paragraph's start.
RtfOutlineEntry* CountAsTheDocument(RtfOutline* outline, const RtfNumbering& n) {
    if (outline->count == 1 && outline->entries[0].level == kBodyLevel && outline->entries[0].style == n.style) {
        ++outline->entries[0].number;
    } else {
        outline->count = 1;
        outline->entries[0] = RtfOutlineEntry{kBodyLevel, 0, n.style, n.start, {}};
    }
    return &outline->entries[0];
}

RtfOutlineEntry* CountByLevel(RtfOutline* outline, const RtfNumbering& n, int8_t level) {
    int at = FindLevel(*outline, level);
    if (at >= 0) {
        outline->count = at + 1;
        ++outline->entries[at].number;
    } else {
        if (level != kBodyLevel) EndDeeperLevels(outline, level);
        // Every level is in the list at most once: there is room for each.
        at = std::min(outline->count, kRtfOutlineLevels);
        outline->count = at + 1;
        outline->entries[at] = RtfOutlineEntry{level, 0, n.style, n.start, {}};
    }
    RtfOutlineEntry& entry = outline->entries[at];
    entry.style = n.style;
    entry.labelled = 1;
    return &entry;
}

void KeepLabel(RtfNumbering* n, const char* entryLabel) {
    char label[kRtfOutlineLabelSize];
    FormatText(label, sizeof label, "%s%s", n->before, entryLabel);
    // The label fills the text before and goes on in the text after.
    StrCopyN(n->before, label, kRtfAffixLimit);
    StrCopyN(n->after, std::strlen(label) > kRtfAffixLimit ? label + kRtfAffixLimit : "", kRtfAffixLimit);
    n->before[kRtfAffixLimit] = n->after[kRtfAffixLimit] = 0;
    n->style = kLabelOnlyStyle;
}

}  // namespace

void RtfTakeSectionLevel(const RtfReaderState* state, RtfNumbering* n) {
    const RtfOutline& outline = state->outline;
    if (n->kind != kNumbered || n->level < 1 || !(outline.sectionLevelsDefined & (1u << (n->level - 1)))) return;
    const RtfNumbering& defined = outline.sectionLevels[n->level - 1];
    if (!(n->given & kRtfGivenStyle)) n->style = defined.style;
    if (!(n->given & kRtfGivenStart)) n->start = defined.start;
    if (!(n->given & kRtfGivenTexts)) {
        std::memcpy(n->before, defined.before, sizeof n->before);
        std::memcpy(n->after, defined.after, sizeof n->after);
    }
    if (!n->indent) n->indent = defined.indent;
    if (n->numberFont < 0) n->numberFont = defined.numberFont;
    if (!n->size) n->size = defined.size;
    n->previous |= defined.previous;
}

bool RtfCountOutline(RtfReaderState* state, RtfNumbering* n) {
    RtfOutline* outline = &state->outline;
    if (n->kind == kContinued) return false;
    if (n->kind != kNumbered) {
        EndLists(outline);
        return false;
    }
    const int8_t level = n->level ? n->level : kBodyLevel;
    bool labelled = n->level || n->previous;
    for (int i = 0; i < outline->count; ++i) labelled = labelled || outline->entries[i].labelled;
    RtfOutlineEntry* entry = labelled ? CountByLevel(outline, *n, level) : CountAsTheDocument(outline, *n);
    BuildEntryLabel(outline, static_cast<int>(entry - outline->entries), *n);
    if (labelled) KeepLabel(n, entry->label);
    return labelled;
}

void RtfNumberingDefinitionEnd(RtfReaderState* state, const RtfGroupState* inner) {
    const RtfNumbering& n = inner->numbering;
    if (!n.sectionLevel) {
        inner->enclosing->numbering = n;
        return;
    }
    RtfOutline& outline = state->outline;
    outline.sectionLevels[n.sectionLevel - 1] = n;
    outline.sectionLevelsDefined |= static_cast<uint16_t>(1u << (n.sectionLevel - 1));
}

/*
 * Applies paragraph format changes to paragraphs and, the other way round, sums up the formats of
 * a range or selection. A change is merged into a copy of the pool record, the result is interned,
 * and the paragraph is pointed at the index that comes back, so other paragraphs using the old
 * record keep their look. A summary starts as the first paragraph's format, and each later
 * paragraph marks the fields in which it differs. Both directions share one walk that decides
 * which paragraphs a range covers. Tab stops have a merge of their own, which builds a new set.
 */
#include "editing/formatting/para_apply.h"

#include "base/memory/allocator.h"
#include "document/apply/word_sets.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/formatting/char_apply.h"
#include "tables/model/table.h"

namespace {

// Words() treats these fields as one array, so they must stay adjacent and 16 bits wide. A field
// added between the two ends must raise this count, or borders drops out of both applying and
// comparing.
constexpr int kParaWordCount = 12;  // leftIndent .. borders

// Ties a group of bits in a format's flags to its bit in mixed. In a change that bit means leave
// the group alone; in a summary it means the paragraphs differ. A summary's mixed groups are
// therefore left untouched when it is applied as a change.
struct FlagGroup {
    uint16_t bits;
    uint8_t mixed;
};
// A flag without an entry here is neither applied by a change nor compared in a summary.
const FlagGroup kFlagGroups[] = {
    {kParaAlignMask, kParaMixedAlign},           {kParaHyphenMask, kParaMixedHyphen},
    {kParaColumnBreak, kParaMixedColumnBreak},   {kParaPageBreak, kParaMixedPageBreak},
    {kParaKeepWithNext, kParaMixedKeepWithNext}, {kParaKeepTogether, kParaMixedKeepTogether},
    {kParaWidowControl, kParaMixedWidow},
};

uint16_t* Words(ParaFormat* f) { return reinterpret_cast<uint16_t*>(&f->leftIndent); }
const uint16_t* Words(const ParaFormat* f) { return reinterpret_cast<const uint16_t*>(&f->leftIndent); }

// The indent a numbering gives the text: none for no list and for numbers
// that repeat the previous paragraph's.
int NumberingIndent(const Document* document, int index) {
    // An index outside the pool counts as no list.
    if (index < 0 || index >= document->numberings.count) return 0;
    const NumberingFormat& numbering = document->numberings.records[index];
    if (numbering.kind == kNumberingUnsetKind || numbering.kind == kNumberingNone || numbering.kind == 11) return 0;
    return numbering.indent;
}

// Merges a change into a copy of the drop initial and interns it; the result is the new index, or
// -1 for a bad index or a failed character format merge.
int ApplyDropInitialChange(Document* document, int index, const ParagraphBaseFormat* change,
                           const CharFormat* charChange) {
    if (index < 0 || index >= document->dropCaps.count) return -1;
    ParagraphBaseFormat initial = document->dropCaps.records[index];
    // Just the on bit is taken from the change; the record's other flags survive.
    if (!(change->flags & kDropInitialUnset))
        initial.flags = static_cast<uint8_t>((initial.flags & ~kDropInitialOn) | (change->flags & kDropInitialOn));
    // Covers four adjacent 16-bit fields beginning with before, so their order in the record
    // matters.
    CopySetWords(reinterpret_cast<const uint16_t*>(&change->before), reinterpret_cast<uint16_t*>(&initial.before), 4);
    if (charChange) {
        const int chars = MergeCharFormatChange(document, charChange, initial.charFormat);
        if (chars < 0) return -1;
        initial.charFormat = static_cast<int16_t>(chars);
    }
    return InternDropInitial(document, &initial);
}

// The paragraphs of the range in order; the callback returns false to stop.
template <typename Visit>
bool ForRangeParagraphs(Paragraph* first, const TextPosition* end, Visit visit) {
    // The end paragraph counts if the range also starts in it, or if more than codes stands before
    // the end offset. A selection from the middle of paragraph 3 to the very start of paragraph 5
    // thus covers 3 and 4, while a range within one paragraph still covers that one. An end
    // without a paragraph runs to the end of the flow.
    Paragraph* stop = end->paragraph;
    const bool stopIncluded = stop && (stop == first || !OnlyCodesBefore(stop, end->offset));
    for (Paragraph* p = first; p; p = p->next) {
        if (p == stop && !stopIncluded) break;
        if (!visit(p)) return false;
        if (p == stop) break;
    }
    return true;
}

}  // namespace

// Works on a copy throughout, so returning -1 at any step leaves the pool record at the index as
// it was. On success the result is the index of the merged format, which may be used by other
// paragraphs as well.
int ApplyParaFormatChange(Document* document, const ParaFormat* change, int index, const ParagraphChangeParts* parts,
                          int hint) {
    if (!ValidParaFormat(document, index)) return -1;
    ParaFormat format = document->paraFormats.records[index];
    if (change->outlineLevel != kUnsetByte) format.outlineLevel = change->outlineLevel;
    // The plain words go in before the parts, because the parts build on them: a border change
    // below starts from the border set that this step leaves in the format.
    CopySetWords(Words(change), Words(&format), kParaWordCount);
    if (parts && parts->charChange) {
        const int chars = MergeCharFormatChange(document, parts->charChange, format.charFormat);
        if (chars < 0) return -1;
        format.charFormat = static_cast<int16_t>(chars);
    }
    if (parts && parts->tabChange) {
        const int tabs = ApplyTabEdits(document, format.tabSet, parts->tabChange, parts->tabClearList);
        if (tabs < 0) return -1;
        format.tabSet = static_cast<int16_t>(tabs);
    }
    if (parts && parts->numberingChange) {
        // Without an indent of its own the text moves with the list's indent.
        const bool followIndent = change->leftIndent == kUnsetWord;
        // Must be read before the numbering is replaced, or the old list's share of the indent
        // could no longer be taken out.
        const int oldIndent = NumberingIndent(document, format.numbering);
        const int numbering = ApplyNumberingChange(document, format.numbering, parts->numberingChange);
        if (numbering < 0) return -1;
        format.numbering = static_cast<int16_t>(numbering);
        if (followIndent) {
            // With a left indent of 700, an old list indent of 300 and a new one of 500, the text
            // moves to 900; removing the list gives 400. A left indent of 100 would come to -200
            // and is held at 0.
            const int indent = format.leftIndent + NumberingIndent(document, numbering) - oldIndent;
            format.leftIndent = static_cast<int16_t>(indent < 0 ? 0 : indent);
        }
    }
    if (parts && parts->borderChange) {
        const int borders = ApplyBorderSetChange(document, format.borders, parts->borderChange);
        if (borders < 0) return -1;
        format.borders = static_cast<int16_t>(borders);
    }
    if (parts && parts->dropInitialChange) {
        const int initial = ApplyDropInitialChange(document, format.dropInitial, parts->dropInitialChange,
                                                   parts->dropInitialCharChange);
        if (initial < 0) return -1;
        format.dropInitial = static_cast<int16_t>(initial);
    }
    for (const FlagGroup& group : kFlagGroups) {
        // A group marked mixed in the change keeps the paragraph's own setting.
        if (change->mixed & group.mixed) continue;
        format.flags = static_cast<uint16_t>((format.flags & ~group.bits) | (change->flags & group.bits));
    }
    // A stored format describes definite settings, so no mixed bits may go into the pool.
    format.mixed = 0;
    return InternParagraphFormat(document, &format, hint);
}

int ApplyParaFormatToParagraph(Document* document, Paragraph* paragraph, const ParaFormat* change,
                               const ParagraphChangeParts* parts, int hint) {
    // A paragraph with an invalid format index is treated as having format 0, so the change still
    // gives it a valid one.
    const int index = ValidParaFormat(document, paragraph->paraFormat) ? paragraph->paraFormat : 0;
    const int result = ApplyParaFormatChange(document, change, index, parts, hint);
    // The paragraph is written to after this check, so a failure leaves it with its former format.
    if (result < 0) return -1;
    paragraph->paraFormat = static_cast<uint16_t>(result);
    paragraph->flags |= kChangeMarksParaFormat;
    return result;
}

int ApplyParaFormatToRange(Document* document, Paragraph* first, const TextPosition* end, const ParaFormat* change,
                           const ParagraphChangeParts* parts) {
    // Comes before the walk, so the document counts as changed even if the walk stops early.
    MarkDocumentChanged(document);
    // Serves as both hint and status: each paragraph's result is the hint for the next, and -1
    // ends the walk. Paragraphs done by then keep their new format, and the function returns 0.
    int hint = 0;
    return ForRangeParagraphs(first, end, [&](Paragraph* p) {
        hint = ApplyParaFormatToParagraph(document, p, change, parts, hint);
        return hint >= 0;
    });
}

int ApplyParaStyleToRange(Document* document, Paragraph* first, const TextPosition* end, int style) {
    if (style < 0 || style >= document->paraStyles.count) return 0;
    // The paragraphs take over the style's own format index, so whatever their previous formats
    // held beyond the style is dropped.
    const int format = document->paraStyles.records[style].paraFormat;
    if (!ValidParaFormat(document, format)) return 0;
    ForRangeParagraphs(first, end, [&](Paragraph* p) {
        p->paraFormat = static_cast<uint16_t>(format);
        p->flags |= kChangeMarksParaFormat;
        return true;
    });
    return 1;
}

void MarkParaFormatDifferences(const ParaFormat* format, ParaFormat* summary) {
    if (format->outlineLevel != summary->outlineLevel) summary->outlineLevel = kUnsetByte;
    MarkWordDifferences(Words(format), Words(summary), kParaWordCount);
    // Mixed bits are only ever added, so a later paragraph that agrees again does not clear them.
    // The summary's flags keep the first paragraph's bits; a reader must look at mixed before
    // trusting them.
    for (const FlagGroup& group : kFlagGroups) {
        if ((format->flags & group.bits) != (summary->flags & group.bits)) summary->mixed |= group.mixed;
    }
}

// With init 0, out must already hold a summary, which this range then widens; that is how several
// cells are combined into one.
void GetRangeParaFormat(Document* document, Paragraph* first, const TextPosition* end, ParaFormat* out, int init) {
    bool initialise = init != 0;
    ForRangeParagraphs(first, end, [&](Paragraph* p) {
        if (!p->next && p != first) return false;  // the flow's closing mark holds no text
        const ParaFormat& format =
            document->paraFormats.records[ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0];
        if (initialise) {
            *out = format;
            out->mixed = 0;
            initialise = false;
        } else {
            MarkParaFormatDifferences(&format, out);
        }
        return true;
    });
}

int GetRangeNumbering(Document* document, Paragraph* first, const TextPosition* end, NumberingFormat* out) {
    bool initialise = true;
    // Walks like the paragraph format summary, including its treatment of the closing paragraph,
    // but compares the numbering records behind the formats.
    ForRangeParagraphs(first, end, [&](Paragraph* p) {
        if (!p->next && p != first) return false;
        const ParaFormat& format =
            document->paraFormats.records[ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0];
        if (document->numberings.count < 1) return false;
        const int index = format.numbering >= 0 && format.numbering < document->numberings.count ? format.numbering : 0;
        const NumberingFormat& numbering = document->numberings.records[index];
        if (initialise)
            *out = numbering;
        else
            MarkNumberingDifferences(&numbering, out);
        initialise = false;
        return true;
    });
    // Still true when nothing was read, as with an empty numbering pool; out is then untouched and
    // the result is 0.
    return initialise ? 0 : 1;
}

// Returns a newly made set that the caller owns, or NULL when the pool is empty or memory runs
// out. Stops not shared by the whole range carry the differs mark.
TabStopSet* MergedTabSetOfRange(Document* document, Paragraph* first, Paragraph* last) {
    auto tabSetOf = [document](const Paragraph* p) {
        const int format = ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0;
        const int set = document->paraFormats.records[format].tabSet;
        return set >= 0 && set < document->tabSets.count ? set : 0;
    };
    if (document->tabSets.count < 1) return nullptr;
    TabStopSet* copy = TabSetCopy(&document->tabSets.records[tabSetOf(first)]);
    int previous = tabSetOf(first);
    for (Paragraph* p = first; copy && p != last && p->next;) {
        p = p->next;
        const int set = tabSetOf(p);
        // Neighbouring paragraphs often share a set, and merging the same one again would add
        // nothing.
        if (set == previous) continue;
        previous = set;
        const TabStopSet& stops = document->tabSets.records[set];
        for (int i = 0; i < stops.count && copy; ++i) {
            // The merge may hand back a different block, so copy has to be replaced each time. On
            // failure the old block is still ours and is freed, and the NULL in copy ends all the
            // loops.
            TabStopSet* merged = MergeTabStop(copy, &stops.stops[i], kTabMarkDifferences);
            if (!merged) MemFree(copy);
            copy = merged;
        }
        // A stop this set has too is matched; every other is not common to all.
        for (int i = 0; copy && i < copy->count; ++i) {
            // The matched bit lasts for one set and is cleared here, so the next set must match
            // the stop afresh. If copy holds stops at 1000 and 2000 and this set has just 1000,
            // then 2000 is marked as differing, and that mark stays through later rounds.
            uint8_t& kind = copy->stops[i].kind;
            kind = (kind & kTabStopMatched) ? static_cast<uint8_t>(kind & ~kTabStopMatched)
                                            : static_cast<uint8_t>(kind | kTabStopDiffers);
        }
    }
    return copy;
}

namespace {

// Cells with text contribute their paragraphs, nested tables their cells.
void GetCellsParaFormat(Document* document, Table* table, int firstRow, int firstColumn, int lastRow, int lastColumn,
                        ParaFormat* out, bool* initialise) {
    // Rows and columns are clipped to what the table has, and each row has its own cell count, so
    // a block may reach past a short row.
    for (int row = firstRow; row <= lastRow && row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int column = firstColumn; column <= lastColumn && column < record.cellCount; ++column) {
            const TableCell& cell = record.firstCell[column];
            const int kind = cell.flags & kCellKindMask;
            if (kind == kCellText && cell.flow && cell.flow->firstParagraph) {
                // An end without a paragraph makes the walk take in the cell's whole text.
                TextPosition end{};
                // The first text cell found fills out, and the later ones, nested or not, widen it
                // through the shared flag.
                GetRangeParaFormat(document, cell.flow->firstParagraph, &end, out, *initialise);
                *initialise = false;
            } else if (kind == kCellNestedTable && cell.nested) {
                // The large bounds simply mean every row and column, since the loops stop at the
                // table's own counts.
                GetCellsParaFormat(document, cell.nested, 0, 0, 0x7FFF, 0x7FFF, out, initialise);
            }
        }
    }
}

}  // namespace

int GetSelectionParaFormat(Document* document, DocumentView* view, ParaFormat* out) {
    if (view->selectionKind == kSelectionCells) {
        auto* table = static_cast<Table*>(view->currentTable);
        if (!table) return 0;
        int32_t rows[2], columns[2];
        GetOrderedCellBlock(view, rows, columns);
        bool initialise = true;
        GetCellsParaFormat(document, table, rows[0], columns[0], rows[1], columns[1], out, &initialise);
        // If the flag is still set, no cell in the block held text; out was never filled and the
        // caller gets 0.
        return initialise ? 0 : 1;
    }
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    if (!start.paragraph) return 0;
    GetRangeParaFormat(document, start.paragraph, &end, out, 1);
    return 1;
}

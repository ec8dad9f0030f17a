/*
 * Counts text, objects and layout spans, of a view's selection or of its whole document, into one
 * StatisticsCounts. CountViewStatistics clears the counts and picks the range; CountTextRange
 * walks the text and hands anchored objects to CountOneObject, which leads back to CountTextRange
 * for the text in frames and table cells. Totals add up across this recursion, while pages,
 * sections and column layouts keep the widest single run. The counts also carry state between
 * calls: flags says what to leave out, tableRow which table row comes next. After a result of 0
 * the counts hold what was added up to the failure.
 */
#include "formatdialogs/document_statistics.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/files/little_endian.h"
#include "base/resources/resource_file.h"
#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "document/objects/table_cells.h"
#include "document/objects/text_frames.h"
#include "fields/fields.h"
#include "objects/model/shape_objects.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Each class text holds at most this many bytes.
constexpr int kClassTextSize = 65;
constexpr uint16_t kClassMask = kClassSeparator | kClassSentenceEnd | kClassPunctuation;

// The state of one counted run of text.
struct RunState {
    bool inWord = false;
    // The last character was a sentence end; the sentence counts once a separator or the
    // paragraph's end follows.
    bool sentencePending = false;
    bool content = false;
    uint32_t count = 0;  // characters since the last sentence end
    uint32_t words = 0;  // words since the last sentence end
};

void EndWord(RunState& run, StatisticsCounts* counts) {
    if (!run.inWord) return;
    counts->words++;
    run.words++;
    run.inWord = false;
}

// Where a paragraph ends, and where the run ends: its paragraph, its word
// and its pending sentence are complete.
void FinishParagraph(RunState& run, StatisticsCounts* counts) {
    if (run.content) counts->paragraphs++;
    run.content = false;
    EndWord(run, counts);
    // Without a pending sentence end, count and words are left standing, so a heading without a
    // full stop runs on into the next paragraph's sentence.
    if (!run.sentencePending) return;
    counts->sentences++;
    counts->wordsInSentences += run.words;
    // Takes off the sentence end itself: "Ab." has a count of 3 and gives 2.
    counts->charactersInSentences += run.count > 1 ? run.count - 1 : 0;
    run.count = 0;
    run.words = 0;
    run.sentencePending = false;
}

// The line record that holds the offset of the paragraph, or NULL.
const LineRecord* LineAt(const Paragraph* paragraph, uint16_t offset) {
    if (!paragraph || paragraph->lineCount == 0 || !paragraph->lines) return nullptr;
    // The lines must be in rising order of textOffset. With lines at 0, 10 and 20, offset 15 stops
    // at the third line and gives the second; offset 25 gives the third.
    const LineRecord* found = &paragraph->lines[0];
    for (uint16_t i = 1; i < paragraph->lineCount; ++i) {
        if (paragraph->lines[i].textOffset > offset) break;
        found = &paragraph->lines[i];
    }
    return found;
}

// The line holds a page record number. The flow's record turns it into a page index; without
// records, or with a number beyond them, the number stands for itself.
int PageOfLine(const TextFlow* flow, const LineRecord* line) {
    const int record = LinePage(*line);
    if (!flow->pageRecords || record >= flow->pageCount) return record;
    return flow->pageRecords[record].pageIndex;
}

// Both ends count and their order does not matter: 3 to 5 and 5 to 3 give 3, and 4 to 4 gives 1.
uint32_t Span(int32_t first, int32_t last) { return static_cast<uint32_t>(std::abs(last - first)) + 1; }

int SectionNumber(const Document* document, const Paragraph* paragraph, int32_t* out) {
    if (paragraph->section >= document->sections.count) return 0;
    *out = document->sections.records[paragraph->section].sectionNumber;
    return 1;
}

int RegionNumber(const Document* document, const Paragraph* paragraph, int32_t* out) {
    if (paragraph->columnLayout >= document->columnLayouts.count) return 0;
    *out = document->columnLayouts.records[paragraph->columnLayout].regionNumber;
    return 1;
}

// The spans of pages, sections and column layouts between the run's ends.
int CountSpans(TextFlow* flow, const TextPosition& start, const TextPosition& end, StatisticsCounts* counts) {
    const Document* document = flow->document;
    const LineRecord* first = LineAt(start.paragraph, start.offset);
    const LineRecord* last = LineAt(end.paragraph, end.offset);
    int32_t firstSection = 0, lastSection = 0, firstRegion = 0, lastRegion = 0;
    if (!first || !last || !SectionNumber(document, start.paragraph, &firstSection) ||
        !SectionNumber(document, end.paragraph, &lastSection) ||
        !RegionNumber(document, start.paragraph, &firstRegion) || !RegionNumber(document, end.paragraph, &lastRegion))
        return 0;
    // The larger value is kept instead of a sum, because frames and cells add their own runs to
    // the same counts: a main text of 5 pages and a frame on one of them stay 5 pages.
    counts->pages = std::max(counts->pages, Span(PageOfLine(flow, first), PageOfLine(flow, last)));
    counts->sections = std::max(counts->sections, Span(firstSection, lastSection));
    counts->columnLayouts = std::max(counts->columnLayouts, Span(firstRegion, lastRegion));
    // The row on which the run starts, which CountTextRange leaves out of its own row count.
    counts->lines++;
    return 1;
}

// The display rows of the paragraph that start at offsets low to high.
uint32_t RowsCrossed(const Paragraph* paragraph, int32_t low, int32_t high) {
    uint32_t rows = 0;
    for (uint16_t i = 0; i < paragraph->lineCount; ++i) {
        const LineRecord& line = paragraph->lines[i];
        if (!(line.flags & kLineRowStart)) continue;
        if (line.textOffset >= low && line.textOffset <= high) rows++;
    }
    return rows;
}

// With '.' as a sentence end and the blank as a separator, "Hi. " opens a word at H, closes it at
// the full stop with run.words 1, and at the blank, with run.count 4, adds one sentence of 4 - 2 =
// 2 characters.
void CountCharacter(const CharacterClasses* classes, uint8_t c, RunState& run, StatisticsCounts* counts) {
    const uint16_t cls = classes->of[c];
    const bool separator = cls == kClassSeparator;
    // A line break classed as separator is not counted as a character, yet it still moves
    // run.count on and can complete a sentence.
    if (!(c == kCharLineBreak && separator)) counts->characters++;
    run.count++;
    if (!separator) {
        counts->charactersWithoutSeparators++;
        run.content = true;
    }
    if (run.inWord) {
        if (cls & kClassMask)
            EndWord(run, counts);
        else
            counts->lettersInWords++;
    } else if (cls == kClassWord) {
        run.inWord = true;
        counts->lettersInWords++;
    }
    if (run.sentencePending && separator) {
        counts->sentences++;
        counts->wordsInSentences += run.words;
        counts->charactersInSentences += run.count > 2 ? run.count - 2 : 0;
        run.count = 0;
        run.words = 0;
    }
    // Set anew at each call, so a sentence end followed by a non-separator lapses: the point in
    // 3.5 completes no sentence.
    run.sentencePending = cls == kClassSentenceEnd;
}

int CountTable(const CharacterClasses* classes, Document* document, void* table, int32_t firstRow, int32_t lastRow,
               int32_t firstColumn, int32_t lastColumn, StatisticsCounts* counts);
int CountOneObject(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts);

struct CellVisit {
    const CharacterClasses* classes;
    Document* document;
    StatisticsCounts* counts;
};

// Counts a flow from the start of its first paragraph to the end of its last. A missing or empty
// flow is a success with nothing to add, whereas CountTextRange fails on a missing flow.
int CountFlow(const CharacterClasses* classes, TextFlow* flow, StatisticsCounts* counts) {
    if (!flow || !flow->firstParagraph) return 1;
    TextPosition start = {};
    start.paragraph = flow->firstParagraph;
    start.ordinal = flow->firstParagraph->ordinal;
    TextPosition end = {};
    end.paragraph = GetLastParagraph(flow->firstParagraph);
    end.ordinal = end.paragraph->ordinal;
    end.offset = end.paragraph->length;
    return CountTextRange(classes, flow, start, end, counts);
}

int VisitCell(TextFlow* flow, void* nested, void* user) {
    auto* visit = static_cast<CellVisit*>(user);
    // A nested table is counted in place of the cell's flow. Its cells are added but tables is not
    // raised, since CountTable leaves that to its callers.
    if (nested) return CountTable(visit->classes, visit->document, nested, 0, INT32_MAX, 0, INT32_MAX, visit->counts);
    return CountFlow(visit->classes, flow, visit->counts);
}

int CountTable(const CharacterClasses* classes, Document* document, void* table, int32_t firstRow, int32_t lastRow,
               int32_t firstColumn, int32_t lastColumn, StatisticsCounts* counts) {
    if (!table) return 1;
    CellVisit visit = {classes, document, counts};
    return ForEachTableCell(table, firstRow, lastRow, firstColumn, lastColumn, VisitCell, &visit);
}

// A table paragraph anchors its table once per row: each anchor counts the
// next row, and the table counts at its first.
int CountTableRow(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts) {
    // With 3 rows, the first anchor counts the table and row 0 and leaves tableRow at 1, the
    // second counts row 1, and the third counts row 2 and sets tableRow back to 0, so the next
    // anchor starts a new table.
    void* table = TableOfObject(object);
    const int32_t rows = TableRowCount(table);
    if (counts->tableRow == 0) counts->tables++;
    const int32_t row = counts->tableRow;
    counts->tableRow = row + 1 < rows ? row + 1 : 0;
    if (row >= rows) return 1;
    return CountTable(classes, document, table, row, row, 0, INT32_MAX, counts);
}

int CountOneObject(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts) {
    switch (object->kind) {
        case kObjectTextFrame: {
            if ((counts->flags & kCountSkipHeaderFooterFrames) &&
                (object->flags & (kObjectHeaderFrame | kObjectFooterFrame)))
                return 1;
            // A footnote's text sits in a frame of its own; inside a note, frames add their text
            // but do not count as text frames.
            if (!(counts->flags & kCountInsideNote)) counts->textFrames++;
            auto* frame = static_cast<TextFrameObject*>(object);
            // A continuation frame shows the text its chain's first frame counts.
            if (frame->previousFrame) return 1;
            return CountFlow(classes, frame->flow, counts);
        }
        case kObjectTable: {
            counts->tables++;
            return CountTable(classes, document, TableOfObject(object), 0, INT32_MAX, 0, INT32_MAX, counts);
        }
        // The group itself is not counted; its members are, by their own kinds.
        case kObjectGroup:
            return CountObjectChain(classes, document, static_cast<GroupObject*>(object)->firstMember, counts);
        default:
            if (object->kind == 0 || object->kind > kObjectFormField3) return 1;
            counts->otherObjects++;
            return 1;
    }
}

// A footnote reference: the note, and its text unless notes are left out.
int CountFootnote(const CharacterClasses* classes, Document* document, const char* code, StatisticsCounts* counts) {
    if (FieldDataLength(code) < kFootnoteFrameOffset + 4 || FieldData(code)[kFootnoteValueOffset] == 0) return 1;
    counts->footnotes++;
    if (counts->flags & kCountSkipNoteText) return 1;
    DocObject* note = FootnoteFrameOfCode(document, code);
    if (!note) return 1;
    // The old flags are put back afterwards, instead of the one bit being cleared, so that a
    // footnote inside a note leaves the outer note's flag set.
    const uint32_t flags = counts->flags;
    counts->flags |= kCountInsideNote;
    const int ok = CountOneObject(classes, document, note, counts);
    counts->flags = flags;
    return ok;
}

}  // namespace

void MakeCharacterClasses(CharacterClasses* classes, const char* punctuation, const char* sentenceEnds,
                          const char* separators) {
    std::fill(std::begin(classes->of), std::end(classes->of), kClassWord);
    // Marked from the last class to the first, so that the first class that holds a character wins.
    const struct {
        const char* text;
        uint16_t cls;
    } order[] = {{separators, kClassSeparator}, {sentenceEnds, kClassSentenceEnd}, {punctuation, kClassPunctuation}};
    // A full stop listed both as sentence end and as punctuation ends up as punctuation, and then
    // completes no sentence.
    for (const auto& o : order) {
        if (!o.text) continue;
        for (const char* c = o.text; *c; ++c) classes->of[static_cast<uint8_t>(*c)] = o.cls;
    }
}

const CharacterClasses* ProgramCharacterClasses() {
    static CharacterClasses classes;
    static bool loaded = false;
    if (loaded) return &classes;
    HINSTANCE instance = TheProgramFacts()->instance;
    char punctuation[kClassTextSize] = "", ends[kClassTextSize] = "", separators[kClassTextSize] = "";
    LoadResString(instance, kTextWordPunctuation, punctuation, sizeof punctuation);
    LoadResString(instance, kTextSentenceEnds, ends, sizeof ends);
    LoadResString(instance, kTextWordSeparators, separators, sizeof separators);
    MakeCharacterClasses(&classes, punctuation, ends, separators);
    loaded = true;
    return &classes;
}

// start must not lie after end: the walk follows next from start and would otherwise run on to the
// flow's last paragraph without meeting end.
int CountTextRange(const CharacterClasses* classes, TextFlow* flow, const TextPosition& start, const TextPosition& end,
                   StatisticsCounts* counts) {
    if (!flow || !start.paragraph || !end.paragraph) return 0;
    Document* document = flow->document;
    RunState run;
    for (Paragraph* p = start.paragraph; p; p = p->next) {
        const bool first = p == start.paragraph, last = p == end.paragraph;
        const uint16_t from = first ? start.offset : 0;
        // to is exclusive and held within the paragraph. For rows starting at 0, 20 and 40 and a
        // run from 5 to 40, the row test covers 6 to 39 and finds the row at 20; CountSpans adds
        // the first row, which makes 2 lines.
        const uint16_t to = last ? std::min(end.offset, p->length) : p->length;
        // The rows the walk enters; the run's own first row is counted with its spans.
        counts->lines += RowsCrossed(p, first ? from + 1 : 0, last ? to - 1 : INT32_MAX);
        const bool tableRows = (p->flags & kParaTable) != 0;
        for (uint16_t at = from; at < to;) {
            const char* unit = p->text + at;
            const uint8_t c = static_cast<uint8_t>(*unit);
            // Plain characters take one byte. Lower values are codes, which can take more, so
            // NextUnitOffset gives their end.
            if (c > kCodeOptionalHyphen) {
                CountCharacter(classes, c, run, counts);
                ++at;
                continue;
            }
            const uint16_t next = NextUnitOffset(p->text, p->length, at);
            // Without progress the loop would not end, so such a code fails the count.
            if (next <= at) return 0;
            if (c == kCodeAnchor || c == kCodeField) {
                int ok = 1;
                if (c == kCodeAnchor) {
                    DocObject* object = ReadObjectAnchor(document, unit, p->length - at);
                    if (object)
                        ok = tableRows ? CountTableRow(classes, document, object, counts)
                                       : CountOneObject(classes, document, object, counts);
                } else if (FieldKind(unit) == kFieldFootnote) {
                    ok = CountFootnote(classes, document, unit, counts);
                }
                if (!ok) return 0;
                // An object or field makes the paragraph count even when it holds nothing else. It
                // also ends a word and lifts a pending sentence end.
                run.content = true;
                EndWord(run, counts);
                run.sentencePending = false;
            } else if (c != kCodeAttribute && c != kCodeOptionalHyphen) {
                // Other codes count as characters. Attribute codes and optional hyphens are
                // skipped without ending the word, so a word whose format changes midway stays one
                // word.
                CountCharacter(classes, c, run, counts);
            }
            at = next;
        }
        FinishParagraph(run, counts);
        if (last) break;
    }
    // Comes after the walk, so when the flow has no layout the counts of the text are already
    // added although the result is 0.
    return CountSpans(flow, start, end, counts);
}

int CountObjectChain(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts) {
    for (; object; object = object->next)
        if (!CountOneObject(classes, document, object, counts)) return 0;
    return 1;
}

int CountObject(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts) {
    return object ? CountOneObject(classes, document, object, counts) : 1;
}

namespace {

bool PositionBefore(const TextPosition& a, const TextPosition& b) {
    return a.ordinal != b.ordinal ? a.ordinal < b.ordinal : a.offset < b.offset;
}

int CountWholeDocument(const CharacterClasses* classes, Document* document, StatisticsCounts* counts) {
    const int32_t kind = document->kind;
    if (kind == kDocumentContinuous || kind == kDocumentOutline) counts->flags |= kCountSkipNoteText;
    if (kind != kDocumentHeaderFooterView && !CountFlow(classes, document->mainFlow, counts)) return 0;
    if (kind != kDocumentHeaderFooterView && kind != kDocumentOutline && document->pages && document->mainFlow) {
        for (int32_t i = 0; i < document->mainFlow->pageCount; ++i)
            if (!CountObjectChain(classes, document, document->pages[i].objects, counts)) return 0;
    }
    if (kind == kDocumentOutline) return 1;
    // Set only now, so it applies to the section lists below but not to the page objects already
    // counted.
    if (kind & 2) counts->flags |= kCountSkipHeaderFooterFrames;
    for (int32_t s = 0; s < document->sections.count; ++s) {
        const Section& section = document->sections.records[s];
        PageObjectList* lists = SectionPageObjectLists(document, &section);
        for (int32_t i = 0; lists && i < section.listCount; ++i)
            if (!CountObjectChain(classes, document, lists[i].objects, counts)) return 0;
    }
    return 1;
}

}  // namespace

int CountViewStatistics(const CharacterClasses* classes, DocumentView* view, StatisticsCounts* counts,
                        StatisticsScope* scope) {
    *counts = {};
    *scope = kCountedSelection;
    Document* document = view->document;
    const TextPosition& cursor = view->cursor.position;
    const TextPosition& anchor = view->anchor.position;
    // A text selection of no length is treated like none, and the whole document is counted.
    if (view->selectionShown && view->selectionKind == kSelectionText && view->currentFlow &&
        (cursor.paragraph != anchor.paragraph || cursor.offset != anchor.offset)) {
        counts->flags |= kCountSkipNoteText;
        // A selection made backwards has its anchor behind the cursor; CountTextRange needs the
        // earlier position first.
        const bool anchorFirst = PositionBefore(anchor, cursor);
        return CountTextRange(classes, view->currentFlow, anchorFirst ? anchor : cursor, anchorFirst ? cursor : anchor,
                              counts);
    }
    if (view->selectionShown && view->selectionKind == kSelectionCells && view->currentTable) {
        const int ok =
            CountTable(classes, document, view->currentTable, std::min(view->cellRow, view->cellEndRow),
                       std::max(view->cellRow, view->cellEndRow), std::min(view->cellColumn, view->cellEndColumn),
                       std::max(view->cellColumn, view->cellEndColumn), counts);
        // CountTable counts the cells and not the table itself.
        counts->tables++;
        return ok;
    }
    switch (document->kind) {
        case kDocumentPageLayout:
            *scope = kCountedPageLayout;
            break;
        case kDocumentContinuous:
            *scope = kCountedContinuous;
            break;
        case kDocumentOutline:
            *scope = kCountedOutline;
            break;
        default:
            *scope = kCountedOtherKind;
            break;
    }
    return CountWholeDocument(classes, document, counts);
}

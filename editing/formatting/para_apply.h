// Applying a paragraph-format change request (unset fields keep their
// value), with change requests for the records a paragraph format names,
// to paragraphs; and reading the paragraph format of a range as a summary.
#pragma once
#include <cstdint>

struct CharFormat;
struct BorderSet;
struct Document;
struct DocumentView;
struct NumberingFormat;
struct ParaFormat;
struct Paragraph;
struct ParagraphBaseFormat;
struct TabStopSet;
struct TextPosition;

// The accompanying requests, each NULL when that record stays.
struct ParagraphChangeParts {
    CharFormat* charChange;  // merged into the default character format
    TabStopSet* tabChange;   // stops to merge in
    int32_t* tabClearList;   // positions of stops to clear (see ApplyTabEdits)
    NumberingFormat* numberingChange;
    BorderSet* borderChange;
    ParagraphBaseFormat* dropInitialChange;
    CharFormat* dropInitialCharChange;  // the initial's own characters
};

// Format `index` with the change applied, interned (hint: a likely equal
// record); -1 on failure.
int ApplyParaFormatChange(Document* document, const ParaFormat* change, int index, const ParagraphChangeParts* parts,
                          int hint);
int ApplyParaFormatToParagraph(Document* document, Paragraph* paragraph, const ParaFormat* change,
                               const ParagraphChangeParts* parts, int hint);
// Every paragraph from first up to the end position's paragraph (left out
// when the end stands at its start, unless it is first; a NULL paragraph
// runs to the flow's end). 1, or 0 when an intern fails.
int ApplyParaFormatToRange(Document* document, Paragraph* first, const TextPosition* end, const ParaFormat* change,
                           const ParagraphChangeParts* parts);
// The same range takes the paragraph style's own format: local settings go,
// attribute codes in the text stay. 1, or 0 for a style that does not exist.
int ApplyParaStyleToRange(Document* document, Paragraph* first, const TextPosition* end, int style);

void MarkParaFormatDifferences(const ParaFormat* format, ParaFormat* summary);
// The summary of the range's paragraphs (never the flow's final paragraph
// mark); with init the first paragraph sets it, else it widens `out`.
void GetRangeParaFormat(Document* document, Paragraph* first, const TextPosition* end, ParaFormat* out, int init);
// The summary of the numbering formats of the range's paragraphs (never the
// flow's final paragraph mark): fields that differ are unset. 1, or 0 when
// the range holds no paragraph.
int GetRangeNumbering(Document* document, Paragraph* first, const TextPosition* end, NumberingFormat* out);
// A working copy (MemFree) of the tab stops of first..last: stops not common
// to all the paragraphs carry kTabStopDiffers. NULL on failure.
TabStopSet* MergedTabSetOfRange(Document* document, Paragraph* first, Paragraph* last);
// The summary of the paragraphs of the view's selection (of every cell of a
// selected block); 1, or 0 without a selection.
int GetSelectionParaFormat(Document* document, DocumentView* view, ParaFormat* out);

/*
 * Builds the table of contents from the headings of the main text. Each heading is copied,
 * stripped to its entry text and given a tab and a placeholder number; the chain then replaces the
 * old contents, and the flow is laid out so that the real page numbers can be filled in. Filling
 * pairs headings and entries purely by their order, so both walks must pick the same headings,
 * which HeadingLevel decides for both. The exchange is recorded as one undo step.
 */
#include "fields/contents_builder.h"

#include <cstring>

#include "base/text/format_text.h"
#include "base/text/resource_format.h"
#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/paragraph_copy.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/dialogs/contents_dialog.h"
#include "fields/field_results.h"
#include "fields/generated_links.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "resources/resource_ids.h"
#include "views/cursor/scrolling.h"

namespace {

constexpr int32_t kUndoBuildContents = 88;
constexpr uint8_t kTabRight = 1;
constexpr uint8_t kLeaderDots = 3;
constexpr int kPlaceholderSize = 12;

// 0 means no heading. Empty paragraphs, table paragraphs, generated contents and index paragraphs
// and the last paragraph of the flow are left out. Both the build and the page filling rely on
// this test, so a change here must hold for both walks.
int HeadingLevel(const Document* document, const Paragraph* p, int depth) {
    if (p->length == 0 || (p->flags & (kParaTable | kParaContentsResult | kParaIndexResult)) || !p->next) return 0;
    const int level = document->paraFormats.records[p->paraFormat].outlineLevel;
    return level >= 1 && level <= depth ? level : 0;
}

int Depth(const Document* document) { return document->contentsDepth > 0 ? document->contentsDepth : 1; }

}  // namespace

int ContentsEntryText(char* text, int length, int stopAtTab) {
    int out = 0;
    for (int at = 0; at < length;) {
        const auto c = static_cast<uint8_t>(text[at]);
        const int step = static_cast<int>(InlineUnitLength(text + at, static_cast<size_t>(length - at)));
        // An inline unit may span several bytes; a length of 0 still moves on by one byte, so the
        // loop ends.
        const int unit = step > 0 ? step : 1;
        // Format codes go; so do index-entry codes: a listed heading is no place of its entries.
        if (c == kCodeAttribute || (c == kCodeField && step > 0 && FieldKind(text + at) == kFieldIndexEntry)) {
            at += unit;
            continue;
        }
        if (c == kCodeField && step > 0 && FieldKind(text + at) == kFieldKindNumbering &&
            FieldDataLength(text + at) > kNumberingFieldResult) {
            // A numbered heading keeps its number as plain text.
            char label[64] = {};
            // The label is copied out first because the result is written into the same buffer it
            // is read from. The last byte of label stays zero, so a long label is cut to 63
            // characters.
            std::strncpy(label, FieldData(text + at) + kNumberingFieldResult, sizeof label - 1);
            const int n = static_cast<int>(std::strlen(label));
            at += unit;
            std::memmove(text + out, label, static_cast<size_t>(n));
            out += n;
            continue;
        }
        // Tabs inside a code do not end the entry, since codes are stepped over as whole units.
        if (c == '\t' && stopAtTab) break;
        std::memmove(text + out, text + at, static_cast<size_t>(unit));
        out += unit;
        at += unit;
    }
    // When nothing was removed this writes at text[length], so the buffer needs a byte beyond the
    // given length.
    text[out] = 0;
    return out;
}

// The result indexes the document's paragraph formats, not its styles. An existing style of that
// name is used as it is, so changes made to it survive a rebuild.
int ContentsStyleFormat(Document* document, int level) {
    char name[kParaStyleNameSize] = {};
    FormatResourceNumber(name, sizeof name, kTextContentsStyleName, level);
    if (!name[0]) return -1;
    const int found = FindParaStyle(document, name);
    if (found >= 0) return document->paraStyles.records[found].paraFormat;
    // The new style is modelled on the first paragraph style, section and tab set, so one of each
    // must exist.
    if (document->paraStyles.count < 1 || document->sections.count < 1 || document->tabSets.count < 1) return -1;
    ParaStyle style = document->paraStyles.records[0];
    ParaFormat format = document->paraFormats.records[style.paraFormat];
    const Section& section = document->sections.records[0];
    // A right stop with a dotted leader at the right edge of the text.
    TabStop stop = {kTabRight, kLeaderDots, 0};
    // With a page 12000 wide, margins of 1000 on both sides and no right indent, the stop lands at
    // 10000.
    stop.position = static_cast<int16_t>(section.pageRect[2] - section.pageRect[0] - section.margins[0] -
                                         section.margins[2] - format.rightIndent);
    TabStopSet set = {1, document->tabSets.records[0].defaultDistance, &stop};
    const int tabs = FindOrAddTabSet(document, &set);
    if (tabs < 0) return -1;
    format.tabSet = static_cast<int16_t>(tabs);
    // Level 0 keeps the entries themselves from counting as headings.
    format.outlineLevel = 0;
    // This is the index the style gets when it is appended below, so no other style may be added
    // in between.
    format.paraStyle = static_cast<int16_t>(document->paraStyles.count);
    const int index = InternParagraphFormat(document, &format, 0);
    if (index < 0) return -1;
    std::memcpy(style.name, name, sizeof style.name);
    style.paraFormat = static_cast<int16_t>(index);
    return AddParaStyle(document, &style) < 0 ? -1 : index;
}

Paragraph* BuildContentsParagraphs(Document* document, int* placeholderLength, int* failed) {
    *failed = 1;
    // The placeholder is the page count as text: 120 pages give three characters, which puts an
    // entry close to its final length before the first layout.
    char placeholder[kPlaceholderSize];
    *placeholderLength = FormatText(placeholder, sizeof placeholder, "%d", document->mainFlow->pageCount);
    const int depth = Depth(document);
    const int stopAtTab = document->fileSettings.contentsOptions & kContentsStopAtTab;
    Paragraph* chain = nullptr;
    Paragraph* tail = nullptr;
    for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next) {
        const int level = HeadingLevel(document, p, depth);
        if (!level) continue;
        const int format = ContentsStyleFormat(document, level);
        Paragraph* copy = format >= 0 ? CopyParagraph(document, document, p, kCopyKeepIndexEntries) : nullptr;
        if (!copy) {
            // The entries made so far belong to no flow yet, so they must be freed here.
            if (chain) FreeParagraphChain(document, chain);
            return nullptr;
        }
        // The copy starts no region of its own.
        if (copy->flags & (kParaColumnRegion | kParaSectionStart)) ReleaseColumnLayout(document, copy->columnLayout);
        if (copy->flags & kParaSectionStart) ReleaseSection(document, copy->section);
        // The flags go only after the releases above, which test them to know what the copy holds.
        copy->flags &= static_cast<uint16_t>(
            ~(kParaPageBreakBefore | kParaColumnRegion | kParaSectionStart | kParaColumnBreakBefore | kParaHasMarks));
        copy->flags |= kParaContentsResult;
        copy->paraFormat = static_cast<uint16_t>(format);
        const int length = ContentsEntryText(copy->text, copy->length, stopAtTab);
        // Room for the text, the tab and the placeholder: Intro in a document of 120 pages needs 5
        // + 1 + 3 = 9 characters.
        if (!SetParagraphTextLength(copy, static_cast<uint16_t>(length + 1 + *placeholderLength))) {
            // The copy is not linked into the chain yet, so it is freed on its own.
            FreeParagraph(document, copy, kFreeKeepIndexEntries);
            if (chain) FreeParagraphChain(document, chain);
            return nullptr;
        }
        copy->text[length] = '\t';
        std::memcpy(copy->text + length + 1, placeholder, static_cast<size_t>(*placeholderLength));
        copy->next = nullptr;
        copy->previous = tail;
        if (tail)
            tail->next = copy;
        else
            chain = copy;
        tail = copy;
    }
    *failed = 0;
    return chain;
}

// Needs a finished layout, because the pages come from the headings' first lines. Each heading
// uses up one entry, in text order, and 0 is returned as soon as an entry is lacking or cannot be
// resized.
int FillContentsPageNumbers(Document* document, Paragraph* first) {
    const int depth = Depth(document);
    Paragraph* entry = first;
    for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next) {
        if (!HeadingLevel(document, p, depth)) continue;
        while (entry && !(entry->flags & kParaContentsResult)) entry = entry->next;
        if (!entry) return 0;
        const int page = p->lineCount ? LinePage(p->lines[0]) : 0;
        char number[kPlaceholderSize];
        const int n = FormatText(number, sizeof number, "%d", GetPrintedPageNumber(document, page, 0));
        // The number starts after the last tab, as the heading's own text may contain tabs. For
        // Intro, a tab and 120 with the heading on page 7, tab is 6 and the new length 7.
        int tab = entry->length;
        while (tab > 0 && entry->text[tab - 1] != '\t') --tab;
        // An entry that already shows the right number is left alone and not marked as changed.
        if (tab + n > entry->length || std::memcmp(entry->text + tab, number, static_cast<size_t>(n)) != 0 ||
            tab + n != entry->length) {
            if (!SetParagraphTextLength(entry, static_cast<uint16_t>(tab + n))) return 0;
            std::memcpy(entry->text + tab, number, static_cast<size_t>(n));
            entry->flags |= kChangeMarksText;
        }
        entry = entry->next;
    }
    return 1;
}

int BuildContentsAt(DocumentView* view, int atCursor) {
    Document* document = view->document;
    TextFlow* flow = document->mainFlow;
    Paragraph* old = FirstFlaggedParagraph(flow, kParaContentsResult);
    // A cursor in another flow gives no place in the main text; then only old contents can fix the
    // position.
    Paragraph* cursor = view->currentFlow == flow ? view->cursor.position.paragraph : nullptr;
    // At the cursor inside the contents means in place of them.
    if (cursor && (cursor->flags & kParaContentsResult)) atCursor = 0;
    Paragraph* before = atCursor || !old ? cursor : old;
    if (!before) return 0;
    while (before->next && (before->flags & kParaContentsResult)) before = before->next;
    int placeholder = 0, failed = 0;
    // The new contents are made first: a build that fails leaves the old ones in place.
    Paragraph* chain = BuildContentsParagraphs(document, &placeholder, &failed);
    // Without headings but with old contents the build goes on with an empty chain, which removes
    // the old ones.
    if (failed || (!chain && !old)) return 0;
    // The snapshot must be taken before the run is replaced, or there would be nothing to restore.
    UndoRecord* record = SnapshotGeneratedRun(view, flow, kParaContentsResult, before);
    if (!record) {
        if (chain) FreeParagraphChain(document, chain);
        return 0;
    }
    const int linked = ReplaceGeneratedRun(view, flow, kParaContentsResult, before, chain);
    // The first layout places the headings with the new contents in the text; the page numbers are
    // read from it. Filling them in changes the entries, so the layout is made invalid once more
    // afterwards.
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition | kInvalidateNoReuse);
    FormatFlowCompletely(flow, view);
    if (linked && chain) FillContentsPageNumbers(document, chain);
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition | kInvalidateNoReuse);
    // Also a failed link is one step: what was removed comes back through it.
    if (!CommitUndo(kUndoBuildContents, record, 1)) FreeUndoRecord(kUndoBuildContents, record);
    MarkDocumentChanged(document);
    return linked;
}

// 0 also when the dialog answers 0, in which case the text is not touched.
int BuildTableOfContents(DocumentView* view) {
    if (!view || !view->document || !view->currentFlow) return 0;
    int atCursor = 0;
    if (!RunContentsOptionsDialog(view, &atCursor)) return 0;
    const int built = BuildContentsAt(view, atCursor);
    if (built) ScrollCursorIntoView(view, 1);
    return built;
}

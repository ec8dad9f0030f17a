/*
 * Sorts the selected paragraphs by building a second, ordered chain of copies and putting it in
 * place of the selection. SortParagraphs widens the selection and asks for the keys;
 * SortParagraphsByKeys then reads that selection again, cuts out the key fields, gets the order
 * and copies. The originals stay in the text until the replacement, so a copy that fails costs
 * only the chain built so far. The separator lives in a static buffer that the dialog and the sort
 * share.
 */
#include "tables/interface/paragraph_sort.h"

#include <cstring>
#include <vector>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/text_positions.h"
#include "tables/editing/selection_replacement.h"
#include "tables/interface/sort_keys.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/interface/text_separators.h"
#include "views/cursor/selection.h"

namespace {

constexpr int32_t kUndoTypeSortParagraphs = 136;

// The key fields of a paragraph: field j runs from behind the j-th
// separator to the next one or the end.
void KeyFields(const Paragraph* paragraph, const char* separator, const SortKeySettings& settings,
               std::vector<SortField>* fields) {
    // Adds one field for each key, missing ones included, so that the flat list has the same
    // number of entries for every paragraph and stays in step with the paragraph indices.
    const auto separatorLength = static_cast<uint16_t>(strlen(separator));
    for (const SortKey& key : settings.keys) {
        SortField field{SortFieldKind::kMissing, {}};
        if (key.column != kNoSortColumn) {
            uint16_t start = 0;
            int32_t column = 0;
            bool present = true;
            // With a tab as separator and the text "a", tab, "bc", tab, "d", column 1 starts at 2
            // and ends at 4, giving "bc"; column 3 runs out of separators and stays missing.
            while (column < key.column) {
                const auto at =
                    static_cast<uint16_t>(FindSeparator(paragraph, start, paragraph->length, separator, 0, 1));
                // An empty separator cannot divide the text, so only column 0 is present, and it
                // is the whole paragraph.
                if (at >= paragraph->length || !separatorLength) {
                    present = false;
                    break;
                }
                start = static_cast<uint16_t>(at + separatorLength);
                ++column;
            }
            if (present) {
                const uint16_t end =
                    separatorLength
                        ? static_cast<uint16_t>(FindSeparator(paragraph, start, paragraph->length, separator, 0, 1))
                        : paragraph->length;
                // Two separators side by side give an empty field, which is kept apart from a
                // missing one.
                field.kind = end > start ? SortFieldKind::kText : SortFieldKind::kEmpty;
                field.text = PlainFieldText(paragraph, start, end, kMaxSortKeyText);
            }
        }
        fields->push_back(std::move(field));
    }
}

TextPosition WholeParagraphEnd(Paragraph* paragraph, bool atEnd) {
    TextPosition at{};
    at.paragraph = paragraph;
    at.ordinal = paragraph->ordinal;
    at.offset = atEnd ? paragraph->length : 0;
    ResolvePositionLine(&at);
    return at;
}

}  // namespace

char* TheParagraphSortSeparator() {
    // One character longer than the longest separator, for the terminating zero.
    static char separator[kMaxSeparatorLength + 1] = "\t";
    return separator;
}

int SelectWholeParagraphs(DocumentView* view) {
    TextPosition start{}, end{};
    GetSelectionRange(view, &start, &end);
    if (!start.paragraph || !end.paragraph) return 0;
    // A selection that ends at the start of a paragraph leaves that one out.
    Paragraph* last = end.paragraph;
    // A selection from paragraph 3 to the very start of paragraph 6 sorts 3 to 5. If it begins and
    // ends in the same paragraph, that one stays selected even at offset 0.
    if (end.offset == 0 && last != start.paragraph && last->previous) last = last->previous;
    const TextPosition anchor = WholeParagraphEnd(start.paragraph, false), cursor = WholeParagraphEnd(last, true);
    SetSelection(view->currentFlow, view, &cursor, &anchor);
    return 1;
}

int SortParagraphsByKeys(DocumentView* view, const char* separator, const SortKeySettings& settings, int header) {
    TextPosition start{}, end{};
    GetSelectionRange(view, &start, &end);
    if (!start.paragraph || !end.paragraph) return 0;
    std::vector<Paragraph*> paragraphs;
    std::vector<SortField> fields;
    for (Paragraph* p = start.paragraph; p; p = p->next) {
        paragraphs.push_back(p);
        KeyFields(p, separator, settings, &fields);
        if (p == end.paragraph) break;
    }
    const auto count = static_cast<int32_t>(paragraphs.size());
    // The header is passed as the number of leading paragraphs that keep their place, 1 or 0.
    const std::vector<int32_t> order = SortRowOrder(fields, count, header ? 1 : 0, settings);
    Document* document = view->document;
    Paragraph *chain = nullptr, *tail = nullptr;
    // The copies' objects join the list; ReplaceSelectionWithChain takes them off again on failure.
    TheParagraphCopyState()->addObjects = 1;
    for (const int32_t index : order) {
        Paragraph* copy = CopyParagraph(document, document, paragraphs[static_cast<size_t>(index)], 0);
        if (!copy) {
            // The flag is shared state and has to be cleared on this way out as well, before the
            // unfinished chain is dropped.
            TheParagraphCopyState()->addObjects = 0;
            if (chain) DropParagraphChain(document, chain);
            return 0;
        }
        // The copy's links are set anew, so that the chain follows the sorted order and ends at
        // its last copy.
        copy->previous = tail;
        copy->next = nullptr;
        if (tail)
            tail->next = copy;
        else
            chain = copy;
        tail = copy;
    }
    TheParagraphCopyState()->addObjects = 0;
    return chain ? ReplaceSelectionWithChain(view, chain, kUndoTypeSortParagraphs) : 0;
}

int SortParagraphs(DocumentView* view) {
    // The selection is widened before the dialog opens and stays so if the user cancels.
    if (!view->currentFlow || !SelectWholeParagraphs(view)) return 0;
    char* separator = TheParagraphSortSeparator();
    SortKeySettings settings;
    ResetSortKeys(&settings);
    int header = 0;
    if (!AskParagraphSort(view, &settings, &header, separator)) return 0;
    return SortParagraphsByKeys(view, separator, settings, header);
}

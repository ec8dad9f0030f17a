/*
 * Builds, evaluates and inserts the code that marks a place of an index entry. InsertIndexField
 * puts a built code behind the marked text; during layout EvaluateIndexField reads the two numbers
 * from it and writes the current page and flow into the table. The table thus follows the layout,
 * and the code itself holds only numbers and a text to show.
 */
#include "fields/index_fields.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/text/resource_format.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/flow_handles.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "fields/field_results.h"
#include "fields/generated_paragraphs.h"
#include "fields/index_entries.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/formatter_state.h"
#include "resources/resource_ids.h"
#include "views/cursor/selection.h"

namespace {

// The data length written into the code, without the bytes that frame the data at both ends.
constexpr int kIndexCodeData = kIndexCodeLength - kFieldOverhead;

char* AfterCode(char* code) { return code + FieldDataLength(code) + kFieldOverhead; }

}  // namespace

void BuildIndexFieldCode(char code[kIndexCodeLength], int entry, int subEntry, const char* text) {
    // Zeroing first leaves all data bytes not written below at 0, and with at most 29 characters
    // copied the text stays terminated.
    std::memset(code, 0, kIndexCodeLength);
    auto* bytes = reinterpret_cast<uint8_t*>(code);
    bytes[0] = kCodeField;
    PutU16LE(bytes + 1, kIndexCodeData);
    bytes[3] = kFieldIndexEntry;
    PutU16LE(bytes + 4 + kIndexFieldEntry, static_cast<uint32_t>(entry));
    PutU16LE(bytes + 4 + kIndexFieldSubEntry, static_cast<uint32_t>(subEntry));
    StrCopyN(code + 4 + kIndexFieldTextOffset, text, kIndexFieldTextSize - 1);
    // The tail mirrors the head: the data length and the code byte stand at both ends and have to
    // agree.
    bytes[kIndexCodeLength - 4] = 0xFF;
    PutU16LE(bytes + kIndexCodeLength - 3, kIndexCodeData);
    bytes[kIndexCodeLength - 1] = kCodeField;
}

char* EvaluateIndexField(TextFlow* flow, char* code, uint16_t* lineFlags) {
    formatterState.paraFlagsToSet |= kParaHasMarks;
    Document* document = flow->document;
    // Data too short for the full text area is passed over, as the shown text written below would
    // run past its end.
    if (FieldDataLength(code) < kIndexFieldTextOffset + kIndexFieldTextSize) return AfterCode(code);
    const auto* data = reinterpret_cast<const uint8_t*>(code + 4);
    IndexEntry* entry = IndexEntryAt(document, GetU16LE(data + kIndexFieldEntry));
    const int subEntry = GetU16LE(data + kIndexFieldSubEntry);
    if (entry && subEntry < entry->subEntryCount) {
        IndexSubEntry& place = entry->subEntries[subEntry];
        // Done before the test for showing, so hidden codes get their page as well. The mask
        // leaves the automatic bit clear, as this place is a marked one.
        place.pageKey = static_cast<int16_t>(formatterState.pageIndex & kPlacePageRecordMask);
        place.second = 0;
        place.flow = FlowHandleOf(flow);
    }
    const bool shown = (document->flags & kDocShowFieldNames) || (document->options & kDocShowHiddenObjects);
    if (!IndexEntryInUse(entry) || !shown) return AfterCode(code);
    // The entry text is cut so that the whole shown text fits the code's text area.
    char frame[kIndexFieldTextSize] = {};
    FormatResourceText(frame, sizeof frame, kTextIndexFieldShown, "");
    // Formatting with an empty text measures what the resource adds. If that is 4 characters, 30 -
    // 1 - 4 = 25 remain for the entry text; with none left, `cut` stays empty.
    const int room = kIndexFieldTextSize - 1 - static_cast<int>(std::strlen(frame));
    char cut[kIndexFieldTextSize] = {};
    if (room > 0) StrCopyN(cut, entry->text, static_cast<size_t>(room));
    char shownText[kIndexFieldTextSize] = {};
    FormatResourceText(shownText, sizeof shownText, kTextIndexFieldShown, cut);
    return ShowResultAt(code, kIndexFieldTextOffset, kIndexFieldTextSize, shownText, lineFlags);
}

int InsertIndexField(DocumentView* view, int entry, int subEntry, const char* text) {
    TextFlow* flow = view->currentFlow;
    if (!flow) return 0;
    // The selection is collapsed to its end, so the insert works from a plain caret and the code
    // lands behind the marked text.
    if (view->selectionKind == kSelectionText) {
        TextPosition start{}, end{};
        GetSelectionRange(view, &start, &end);
        if (end.paragraph && end.paragraph->lineCount) ResolvePositionLine(&end);
        if (!SetSelection(flow, view, &end, &end)) return 0;
    }
    char code[kIndexCodeLength];
    // The code contains zero bytes, so its length is passed along with it and cannot be measured
    // as for a string.
    BuildIndexFieldCode(code, entry, subEntry, text);
    // The code shows nothing of its own: it takes the format of the text around it.
    if (!InsertTextAtCursor(flow, view, code, kIndexCodeLength, nullptr, 1)) return 0;
    // An edited index paragraph is the user's: the next index build keeps it.
    if (Paragraph* p = view->cursor.position.paragraph) p->flags &= static_cast<uint16_t>(~kParaIndexResult);
    return 1;
}

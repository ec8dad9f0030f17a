/*
 * Counts what a view holds and shows the numbers as texts in the page's fields. WM_INITDIALOG
 * clears shown, and the first kPageActivated after it runs ComputeStatistics; later activations
 * find shown set and do nothing. ComputeStatistics takes the counts, has StatisticsTexts turn them
 * into texts, and copies each one to its field record and its control. A failed count sets shown
 * as well, so it is not tried again until the page is initialised anew.
 */
#include "formatdialogs/statistics_page.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/model/document_view.h"
#include "formatdialogs/document_statistics.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The division drops the remainder: 17 letters in 3 words give 5. No parts give 0 instead of a
// division by zero.
uint32_t Average(uint32_t total, uint32_t parts) { return parts == 0 ? 0 : total / parts; }

uint32_t HeadingOf(StatisticsScope scope) {
    switch (scope) {
        case kCountedSelection:
            return kTextStatisticsSelection;
        case kCountedPageLayout:
            return kTextStatisticsDocument;
        case kCountedContinuous:
            return kTextStatisticsContinuous;
        case kCountedOutline:
            return kTextStatisticsOutline;
        default:
            return kTextStatisticsHeadersFooters;
    }
}

}  // namespace

void StatisticsTexts(const StatisticsCounts& c, char texts[kStatisticsRecordCount][16]) {
    // The position in this array is the record number in the field table, so the order must match
    // the table. The 0 at position 12 only holds the place of the heading.
    const uint32_t values[kStatisticsRecordCount] = {c.charactersWithoutSeparators,
                                                     c.words,
                                                     c.sentences,
                                                     c.paragraphs,
                                                     Average(c.lettersInWords, c.words),
                                                     Average(c.charactersInSentences, c.sentences),
                                                     c.textFrames,
                                                     c.tables,
                                                     c.otherObjects,
                                                     c.footnotes,
                                                     c.lines,
                                                     c.pages,
                                                     0,
                                                     Average(c.wordsInSentences, c.sentences),
                                                     c.characters,
                                                     c.sections,
                                                     c.columnLayouts};
    // A 32-bit value has at most ten digits, so 16 bytes hold it with its end.
    for (int i = 0; i < kStatisticsRecordCount; ++i) {
        if (i == kStatisticsHeadingRecord)
            texts[i][0] = 0;
        else
            FormatText(texts[i], sizeof texts[i], "%lu", static_cast<unsigned long>(values[i]));
    }
}

StatisticsPage::StatisticsPage(DocumentView* v) : view(v), computed(0), shown(0) {}

void StatisticsPage::ComputeStatistics(HWND page) {
    HWND frame = TheProgramFacts()->frameWindow;
    SetBusyState(frame, 0);
    // Without a view the count is skipped and these zeros become the texts. The starting scope is
    // then not used, because the heading shows the failure text.
    StatisticsCounts counts = {};
    StatisticsScope scope = kCountedSelection;
    const int ok = view && CountViewStatistics(ProgramCharacterClasses(), view, &counts, &scope);
    computed = ok ? 1 : 0;
    char texts[kStatisticsRecordCount][16];
    StatisticsTexts(counts, texts);
    // Stops at the shorter of the two, so a table with fewer fields is not overrun.
    for (int i = 0; i < kStatisticsRecordCount && i < fieldCount; ++i) {
        FieldRecord& record = fieldTable[i];
        // For these records decimals is the size of the text buffer. A size of 0 has to be
        // skipped, as the last byte is addressed by decimals - 1.
        if (!record.text || record.decimals == 0) continue;
        if (i == kStatisticsHeadingRecord)
            LoadResString(TheProgramFacts()->instance, ok ? HeadingOf(scope) : kTextStatisticsFailed, record.text,
                          record.decimals);
        else
            StrCopyN(record.text, texts[i], record.decimals - 1u);
        // Ends the text inside the buffer whichever branch filled it; with a size of 8 this is
        // byte 7.
        record.text[record.decimals - 1] = 0;
        // Without a page window only the records are filled.
        if (page) SendItemMessage(page, record.id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(record.text));
    }
    shown = 1;
    SetBusyState(nullptr, 0);
}

LRESULT StatisticsPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            shown = 0;
            break;
        case kPageActivated:
            if (!shown) ComputeStatistics(window);
            return 0;
        default:
            break;
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}

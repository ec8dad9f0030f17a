/*
 * Takes the user's text to a place in the document. GoToPosition tries it as a bookmark name
 * first, then as a page or section and page, and complains only when neither fits. A page number
 * becomes an index through TargetPageIndex, which works on the pages known so far, and
 * GoToPageIndex then formats up to that page before it sets the caret.
 */
#include "fields/go_to_position.h"

#include "base/resources/resource_file.h"
#include "base/text/scan_text.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/object_list.h"
#include "editing/text/text_positions.h"
#include "fields/bookmark_places.h"
#include "layout/formatter/format_queue.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"

namespace {

constexpr int kNameSize = 64;

const Section* SectionOfPage(Document* document, int32_t page) {
    // The caller keeps `page` within the page array; only the section index is checked here.
    const int32_t index = document->pages[page].section;
    if (index < 0 || index >= document->sections.count) return nullptr;
    return &document->sections.records[index];
}

}  // namespace

int ShowFlowOfBookmark(DocumentView* view, TextFlow* flow) {
    const int32_t mode = view->document->kind;
    // Above the header view only the main text is shown; the header view shows only page objects' texts.
    const bool shown = mode > kDocumentHeaderFooterView    ? flow == view->document->mainFlow
                       : mode == kDocumentHeaderFooterView ? (flow->flags & kFlowPageObjectText) != 0
                                                           : true;
    return shown || ConfirmSwitchToStandardView(view);
}

// Turns a page number counted from 1 into an index from 0; section 0 means the whole document. If
// section 2 covers indexes 4 to 6, its page 2 gives 5 and its page 9 is cut to 6. The answer is -1
// when there are no pages or no such section.
int32_t TargetPageIndex(Document* document, int32_t section, int32_t page) {
    const int32_t count = document->mainFlow->pageCount;
    if (count <= 0 || !document->pages) return -1;
    int32_t first = 0;
    int32_t limit = count;
    if (section > 0) {
        int32_t at = 0;
        while (at < count) {
            const Section* s = SectionOfPage(document, at);
            if (s && s->sectionNumber == section) break;
            ++at;
        }
        if (at == count) return -1;
        // SectionOfPage has already found this index within the table, so it can be used directly.
        const int32_t sectionIndex = document->pages[at].section;
        first = document->sections.records[sectionIndex].firstPageIndex;
        limit = at + 1;
        while (limit < count && document->pages[limit].section == sectionIndex) ++limit;
    }
    int32_t target = page - 1 + first;
    if (target >= limit) target = limit - 1;
    if (target < 0) target = 0;
    return target;
}

int GoToPageIndex(DocumentView* view, int32_t page, int scrollMode) {
    TextFlow* main = view->document->mainFlow;
    // The page's record exists only once layout has reached it, and the page count may change on
    // the way, so the index is cut to the count afterwards.
    FormatUntilPage(main, view, page + 1, IsLongFormatJob(page));
    if (page >= main->pageCount) page = main->pageCount - 1;
    if (page < 0) return 0;
    TextPosition at = main->pageRecords[page].firstPosition;
    if (!at.paragraph) return 0;
    if (!SetSelection(main, view, &at, &at)) return 0;
    if (scrollMode < 0)
        ScrollCursorIntoView(view, 1);
    else
        ScrollCursorIntoViewAt(view, 1, scrollMode);
    return 1;
}

int ReadPagePosition(const char* text, int32_t* section, int32_t* page) {
    // "2-5" gives section 2 and page 5. For "7" this scan has already put 7 into the section, so
    // it is set back to 0 before the page is read.
    if (ScanText(text, "%d-%d", section, page) == 2) return 1;
    *section = 0;
    return ScanText(text, "%d", page) == 1 ? 1 : 0;
}

// -1 means that no bookmark has the name, so the caller may read the text another way. 0 means the
// user kept the present view, and 1 that the bookmark was found, even if the caret could not be
// placed.
int GoToBookmarkNamed(DocumentView* view, const char* name, int scrollMode) {
    TextPosition at{};
    TextFlow* flow = FindBookmarkByName(view, name, &at);
    if (!flow) return -1;
    if (!ShowFlowOfBookmark(view, flow)) return 0;
    if (!ResolvePositionLine(&at) || !SetSelection(flow, view, &at, &at)) return 1;
    if (scrollMode < 0)
        ScrollCursorIntoView(view, 1);
    else
        ScrollCursorIntoViewAt(view, 1, scrollMode);
    return 1;
}

int GoToPosition(DocumentView* view, const char* text) {
    if (!view || !text || !text[0]) return 0;
    // Names win over numbers: with a bookmark called "12", typing 12 goes there and not to page
    // 12. A declined view switch ends here too, without a message.
    if (GoToBookmarkNamed(view, text, kScrollToTop) >= 0) return 0;
    int32_t section = 0, page = 0;
    if (!ReadPagePosition(text, &section, &page)) {
        char quiet[kNameSize] = {};
        LoadResString(TheProgramFacts()->instance, kTextAutomaticBookmark, quiet, sizeof quiet);
        // The automatic bookmark's name may be asked for before that bookmark exists, so its
        // absence brings no error box.
        if (StrCmpNoCase(text, quiet) != 0) ShowErrorBox(view->window, kTextNoSuchPosition);
        return 0;
    }
    const int32_t target = TargetPageIndex(view->document, section, page);
    if (target >= 0) GoToPageIndex(view, target, kScrollToTop);
    return 0;
}

/*
 * Takes the cursor into page headers and footers, making the text frames that hold them where a
 * section has none. The edit command turns the cursor or selection into a range of main-text pages
 * and handles one page for each run of pages in the same section. There it looks for an existing
 * frame to enter; failing that, it works out a rectangle from margins and insets and creates one.
 * Once a frame has been entered, later sections only get their missing frames made. A page number
 * indexes both the document's pages and the main flow's page records, so the two must agree.
 */
#include "objects/interface/header_footer_frames.h"

#include <algorithm>

#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/text/flow_cursor.h"
#include "resources/resource_ids.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/input/view_tools.h"
#include "views/window/format_strip.h"

namespace {

// With firstPageIndex 4 and headerlessPages 1 the result is 5. It can lie past the section's last
// page, so callers compare sections before using it as a page.
int32_t FirstShownPage(const Section& section) { return section.firstPageIndex + section.headerlessPages; }

// Does no range check: the page table must exist and the page must lie within it.
int SectionOfPage(const Document* document, int page) { return document->pages[page].section; }

// The main text's page on which the flow's block lies; -1 for none.
int PageOfBlock(const TextFlow* flow, int32_t block) {
    if (!flow || block < 0 || block >= flow->pageCount) return -1;
    return flow->pageRecords[block].pageIndex;
}

// The cursor goes to the start of the frame's text, shown on the page.
int EnterFrame(DocumentView* view, TextFrameObject* frame, int page) {
    // One frame serves many pages of its section, so it is first told which page it is being
    // edited on, before the view is reset to its flow.
    frame->page = page;
    ShowViewSelection(view, 0);
    if (!ResetViewToFlow(frame->flow, view, true)) return 0;
    ShowViewSelection(view, 1);
    ScrollCursorIntoView(view, 1);
    PlaceCaret(view);
    return 1;
}

// Makes the section's header or footer for the page: with separate odd and
// even pages the other parity's frame first. The page's own frame is entered
// (an undoable insertion) when enter is set. 1, or 0 when a frame cannot be made.
int MakeFrames(DocumentView* view, int header, int page, bool enter) {
    Document* document = view->document;
    const Section& section = document->sections.records[SectionOfPage(document, page)];
    const PageRecord& block = document->mainFlow->pageRecords[page];
    const int paraFormat = GetBuiltinStyleFormat(document, header ? kTextHeaderStyleName : kTextFooterStyleName);
    if (paraFormat < 0) return 0;
    ShowViewSelection(view, 0);
    // The section's page-object lists have to be there before a frame is put on them.
    if (!EnsureSectionPageObjectLists(document, page)) return 0;
    const uint32_t flags = (header ? kObjectHeaderFrame : kObjectFooterFrame) | kObjectPageObject;
    // 0 or 1 names the list of this page's parity; -1 means one list serves all pages, and then a
    // single frame is made without a gutter.
    const int32_t ownList = (section.flags & kSectionOddEvenLists) ? SectionListOfPage(section, page) : -1;
    int16_t rect[4];
    if (ownList >= 0) {
        // The other parity's rectangle is computed on its own, since the gutter lies on the
        // opposite side there. This frame is never entered, which leaves the view free for the
        // page's own frame below.
        HeaderFooterFrameRect(section, block, header, 1 - ownList, rect);
        if (!CreateFrameWithView(document, view, rect, page, flags, false, true, static_cast<int16_t>(paraFormat),
                                 false))
            return 0;
    }
    HeaderFooterFrameRect(section, block, header, ownList, rect);
    if (!CreateFrameWithView(document, view, rect, page, flags, enter, false, static_cast<int16_t>(paraFormat), false))
        return 0;
    if (enter) {
        // The frame's height comes into sight; its start keeps the text's
        // beginning in sight across (a frame may be wider than the window).
        const PageRecord& frameBlock = view->currentFlow->pageRecords[0];
        ScrollViewTo(view->currentFlow, view, 0, 0, 0, 1, frameBlock.rect[3] - frameBlock.rect[1], 0, kScrollMinimal,
                     1);
    }
    return 1;
}

}  // namespace

void HeaderFooterFrameRect(const Section& section, const PageRecord& page, int header, int32_t list, int16_t rect[4]) {
    int32_t left = section.margins[0];
    int32_t right = section.pageRect[2] - section.margins[2];
    // List 0 has its gutter on the left and list 1 on the right; with -1 neither side gives way.
    if (list == 0) left += section.gutter;
    if (list == 1) right -= section.gutter;
    const int32_t pageHeight = page.rect[3];
    int32_t top, bottom;
    if (header) {
        top = kHeaderFooterEdge;
        bottom = page.insets[1];
        // A small top inset moves the top up to keep the least height: inset 450 leaves only 150
        // below 300, so the header runs from 150 to 450.
        if (bottom - top < kHeaderFooterEdge) top = bottom - kHeaderFooterEdge;
        // With inset 200 the top would be -100; the header then takes 0 to 300 and reaches 100
        // past the inset.
        if (top < 0) {
            top = 0;
            bottom = kHeaderFooterEdge;
        }
    } else {
        top = pageHeight - page.insets[3];
        bottom = pageHeight - kHeaderFooterEdge;
        // The footer grows downwards first: on a page 10000 high with a bottom inset of 450 it
        // starts at 9550 and ends at 9850 instead of 9700.
        if (bottom - top < kHeaderFooterEdge) bottom = top + kHeaderFooterEdge;
        // With an inset of 200 the end would be 10100, so the footer is pushed back up to 9700 to
        // 10000.
        if (bottom > pageHeight) {
            bottom = pageHeight;
            top = bottom - kHeaderFooterEdge;
        }
    }
    rect[0] = static_cast<int16_t>(left);
    rect[1] = static_cast<int16_t>(top);
    rect[2] = static_cast<int16_t>(right);
    rect[3] = static_cast<int16_t>(bottom);
}

TextFrameObject* FindHeaderFooterFrame(Document* document, int header, int page) {
    if (!document->pages || !document->mainFlow || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    const PageObjectList* list = GetSectionPageObjectList(document, page, 0);
    if (!list) return nullptr;
    const uint32_t which = header ? kObjectHeaderFrame : kObjectFooterFrame;
    for (DocObject* object = list->objects; object; object = object->next)
        if (object->kind == kObjectTextFrame && (object->flags & which)) return static_cast<TextFrameObject*>(object);
    return nullptr;
}

int EditHeaderFooterCommand(DocumentView* view, int header) {
    Document* document = view->document;
    if (document->kind > kDocumentHeaderFooterView && !ConfirmSwitchToStandardView(view)) return 0;
    TextFlow* main = document->mainFlow;
    if (!document->pages || !main || main->pageCount <= 0) return 0;
    int first = PageOfBlock(view->currentFlow, view->cursor.pageRecord);
    int last = view->selectionKind == kSelectionText ? PageOfBlock(view->currentFlow, view->anchor.pageRecord) : first;
    // A cursor or anchor that lies on no page borrows the other's page; when neither has one, the
    // command works on page 0.
    if (first < 0) first = last;
    if (last < 0) last = first;
    if (first < 0) first = last = 0;
    if (first > last) std::swap(first, last);
    last = std::min(last, main->pageCount - 1);

    bool entered = false;
    int result = 1;
    for (int page = first; page <= last; ++page) {
        const int sectionIndex = SectionOfPage(document, page);
        // One page stands for its section: for pages 2 to 6 in sections 0, 0, 1, 1, 2 only pages
        // 2, 4 and 6 are handled.
        if (page > first && sectionIndex == SectionOfPage(document, page - 1)) continue;
        if (sectionIndex < 0 || sectionIndex >= document->sections.count) continue;
        const Section& section = document->sections.records[sectionIndex];
        const int32_t shownFrom = FirstShownPage(section);
        const bool shows = page >= shownFrom;
        if (TextFrameObject* frame = FindHeaderFooterFrame(document, header, page)) {
            // A page before the section's first page with headers enters the
            // frame there, when the section reaches that far.
            const bool laterShows =
                !shows && shownFrom < main->pageCount && SectionOfPage(document, shownFrom) == sectionIndex;
            if (!entered && (shows || laterShows)) entered = EnterFrame(view, frame, shows ? page : shownFrom) != 0;
            continue;
        }
        // A page before the section's first page with headers still gets its frames, but the
        // cursor does not go into them.
        const bool enter = !entered && shows;
        if (!MakeFrames(view, header, page, enter)) {
            result = 0;
            break;
        }
        entered = entered || enter;
    }
    // Also runs after a failure, because an earlier section may already have taken the cursor into
    // a frame.
    FillParagraphStyleList(document);
    return result;
}

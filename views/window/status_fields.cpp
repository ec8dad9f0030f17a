// Status fields from the cursor of the active view; a field is written only
// when its value changed.
#include "views/window/status_fields.h"
#include "views/richtext/rtf_control.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "controls/controls.h"
#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "views/cursor/cursor_state.h"
#include "views/input/view_input.h"
#include "views/window/document_frame.h"

namespace {

int32_t statusRefreshPending = 0;

}  // namespace

int32_t& StatusRefreshPending() { return statusRefreshPending; }

namespace {

constexpr int kStatusLineColumn = 7777;
constexpr int kStatusColumns = 7778;
constexpr int kStatusSection = 7779;
constexpr int kStatusInsertMode = 7774;
constexpr UINT kItemSetText = 12;
constexpr int kShortStatusSize = 40;
constexpr int kLongStatusSize = 80;

struct Shown {
    int32_t line = -1, column = -1, layout = -1, section = -1, page = -1, pageCount = -1, overwrite = -1;
};
Shown shown;

// The first line record of the row that holds a position's line: a tab stop
// or an object beside the text splits a row into several line records.
int RowOf(const TextPosition& at) {
    int line = at.lineIndex;
    if (!at.paragraph || !at.paragraph->lines || line >= at.paragraph->lineCount) return line;
    while (line > 0 && !(at.paragraph->lines[line].flags & kLineRowStart)) --line;
    return line;
}

bool SameRow(const TextPosition& a, const TextPosition& b) {
    return a.paragraph == b.paragraph && RowOf(a) == RowOf(b);
}

// Display rows from the page's first position down to the cursor's row.
int32_t LineOnPage(TextFlow* flow, const PageRecord& page, const TextPosition& cursor) {
    TextPosition at = page.firstPosition;
    if (!at.paragraph) return 1;
    int32_t line = 1;
    while (!SameRow(at, cursor)) {
        if (MoveFailed(MoveRowDown(flow, &at, 1))) break;
        if (at.paragraph == cursor.paragraph && RowOf(at) > RowOf(cursor)) break;
        line++;
    }
    return line;
}

// Characters from the start of the cursor's row to the cursor.
int32_t ColumnInRow(TextFlow* flow, const TextPosition& cursor) {
    TextPosition at = cursor;
    if (MoveFailed(MoveToRowStart(flow, &at, 0)) && at.offset != cursor.offset) return 1;
    int32_t column = 1;
    while (at.paragraph == cursor.paragraph && at.offset < cursor.offset) {
        if (MoveFailed(MoveCharRight(flow, &at, 1)) || !SameRow(at, cursor)) break;
        column++;
    }
    return column;
}

}  // namespace

void FormatStatus(char* out, uint32_t size, uint32_t textNumber, int a, int b, int count) {
    char format[kShortStatusSize];
    LoadResString(nullptr, textNumber, format, sizeof format);
    out[0] = 0;
    if (!FormatTakesArguments(format, count == 1 ? "d" : "dd")) return;
    if (count == 1)
        FormatText(out, size, format, a);
    else
        FormatText(out, size, format, a, b);
}

void ShowPageStatus(Document* document, int page, int pageCount, int updateNow) {
    // The rich-text control's text has pages of its own: the status line keeps the document's.
    if (RtfControlView() && RtfControlView()->document == document) return;
    char text[kLongStatusSize];
    if (document->kind == kDocumentHeaderFooterView) {
        LoadResString(nullptr, kTextStatusHeaderFooter, text, sizeof text);
    } else {
        FormatStatus(text, kShortStatusSize, kTextStatusPage, page, pageCount, 2);
    }
    SetStatusText(kStatusPage, text, updateNow);
    shown.page = page;
    shown.pageCount = pageCount;
}

void RequestStatusRefresh() {
    StatusRefreshPending() = 1;
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}

int ShowsStatusFields(const DocumentView* view) {
    // A preview, a rich-text control or a window-less view keeps the line of the document frame.
    return view && view->active && view->window && !IsViewHosted(view);
}

int StatusFieldsWaitFor(const DocumentView* view) {
    return StatusRefreshPending() && ShowsStatusFields(view) && view->cursor.state == kCursorGeometryValid;
}

namespace {

// Writes the fields that changed; false when the cursor's place is not known.
bool ShowStatusFields(DocumentView* view, int force) {
    if (!view->document || !view->currentFlow) return false;
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    const TextPosition& cursor = view->cursor.position;
    if (!cursor.paragraph || cursor.lineIndex >= cursor.paragraph->lineCount) return false;
    int pageRecord = cursor.paragraph->lines[cursor.lineIndex].location & kLinePageIndexMask;
    if (pageRecord >= flow->pageCount) pageRecord = 0;
    if (!flow->pageRecords || flow->pageCount == 0) return false;
    const PageRecord& record = flow->pageRecords[pageRecord];
    const int32_t page = record.pageIndex + 1;
    const int32_t pageCount = document->mainFlow->pageCount;
    int32_t section = 0;
    if (document->pages && record.pageIndex >= 0 && record.pageIndex < pageCount)
        section = document->pages[record.pageIndex].section;

    const int32_t line = LineOnPage(flow, record, cursor);
    const int32_t column = ColumnInRow(flow, cursor);
    if (force || line != shown.line || column != shown.column) {
        char text[kShortStatusSize];
        FormatStatus(text, sizeof text, kTextStatusLineColumn, line, column, 2);
        SetCommandState(document, kStatusLineColumn, kItemSetText, 0, reinterpret_cast<LPARAM>(text));
        shown.line = line;
        shown.column = column;
    }
    int32_t layout = cursor.paragraph->columnLayout;
    if (layout >= document->columnLayouts.count) layout = 0;
    if (force || layout != shown.layout) {
        char text[kShortStatusSize];
        const int columns = document->columnLayouts.count ? document->columnLayouts.records[layout].columnCount : 1;
        FormatStatus(text, sizeof text, kTextStatusColumns, columns, 0, 1);
        SetStatusText(kStatusColumns, text, 0);
        shown.layout = layout;
    }
    if (section >= document->sections.count) section = 0;
    if (force || section != shown.section) {
        int ordinal = 1;
        for (int s = section, steps = 0; s > 0 && steps < document->sections.count; steps++, ordinal++)
            s = document->sections.records[s].previousSection;
        char text[kShortStatusSize];
        FormatStatus(text, sizeof text, kTextStatusSection, ordinal, 0, 1);
        SetStatusText(kStatusSection, text, 0);
        shown.section = section;
    }
    if (force || page != shown.page || pageCount != shown.pageCount) ShowPageStatus(document, page, pageCount, 0);
    if (force || OverwriteMode() != shown.overwrite) {
        char text[kLongStatusSize];
        LoadResString(nullptr, OverwriteMode() ? kTextStatusOverwrite : kTextStatusInsert, text, sizeof text);
        SetStatusText(kStatusInsertMode, text, 0);
        shown.overwrite = OverwriteMode();
    }
    return true;
}

}  // namespace

void RefreshStatusFields(DocumentView* view, int force) {
    if (!ShowsStatusFields(view)) return;
    // A cursor whose geometry is known but lies in no laid-out row has nothing
    // to show either: the request is answered, or idle would ask forever.
    if (ShowStatusFields(view, force) || view->cursor.state == kCursorGeometryValid) StatusRefreshPending() = 0;
}

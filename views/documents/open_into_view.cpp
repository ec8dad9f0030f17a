/*
 * Puts a file, or an empty untitled document, into an existing view and makes it ready to edit.
 * OpenIntoView resets the view, makes the document anew, loads the file and leaves the first
 * layout to ShowLoadedDocument; menu, caret, scroll bars and strips follow at the end. The view
 * holds pointers into the document's text, so each renewal must set them again before other code
 * can run. Views without a window, and previews marked noWindow, go the same way but skip the
 * steps that concern windows, titles or commands.
 */
#include "views/documents/open_into_view.h"

#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "docfile/document_load.h"
#include "docfile/password.h"
#include "document/formats/char_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/flow_cursor.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/object_layout.h"
#include "platform/drawing/drawing_context.h"
#include "resources/resource_ids.h"
#include "views/commands/strip_states.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/documents/document_menus.h"
#include "views/documents/document_titles.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

constexpr int kTextTool = 1;
constexpr int kDocumentMenuState = 20000;
constexpr uint8_t kZoomModeWholePage = 1;
// Room left of the page's text and above its first line when a document is shown.
constexpr int32_t kPageOffsetX = 240;
constexpr int32_t kPageOffsetY = 120;
constexpr int32_t kPageOffsetYWithoutTop = 94;
// Flags after which the whole document is laid out again when it is shown.
constexpr uint16_t kDocRelayoutMarks = kDocLayoutStale | kDocNumberingOutsideMain | kDocDateFieldsFromTemplate |
                                       kDocHasCalculatedFields | kDocHasOwnDataFields;

bool HasWindow(const DocumentView* view) { return view->window != nullptr; }
// A view kept out of the menus (a preview) leaves the main title alone.
bool OwnsTitle(const DocumentView* view) { return HasWindow(view) && !view->noWindow; }

void ApplySavedZoom(Document* document, DocumentView* view) {
    const DocumentFileSettings& settings = document->fileSettings;
    int32_t zoom = settings.zoom;
    // The low byte is the zoom mode, the rest the view mode: 0x0201 gives mode 1, the whole page,
    // and view mode 2. A zoom of 0 means nothing was saved and gives actual size.
    uint8_t mode = static_cast<uint8_t>(settings.zoomWord & 0xFF);
    int32_t viewMode = settings.zoomWord >> 8;
    if (zoom == 0) {
        zoom = kZoomActualSize;
        mode = 0;
        viewMode = 0;
    }
    // A view mode outside this range leaves the document's kind as it was.
    if (viewMode >= kDocumentPageLayout && viewMode <= kDocumentOutline) document->kind = viewMode;
    view->zoom = zoom;
    view->zoomMode = mode;
    ApplyStoredZoom(view);
}

void PutCursorAtFlowStart(DocumentView* view) {
    TextFlow* flow = view->document->mainFlow;
    view->cursor.state = kCursorNotLaidOut;
    view->cursor.position = TextPosition{};
    view->cursor.position.paragraph = flow->firstParagraph;
    // Anchor and cursor are made equal, so no selection reaches from the old text into the new.
    view->anchor = view->cursor;
}

// Making the document anew frees the text the view pointed into: the view
// starts at the new, empty text, so that what runs while the file is read
// (the idle turns of a message box) finds no freed paragraph.
int RenewDocument(Document* document, DocumentView* view) {
    // On failure the view is left unchanged and the callers give up with 0. After success the font
    // context must be set again, as for any newly made document.
    if (!InitDocument(document, nullptr)) return 0;
    if (LayoutDevice() != nullptr) document->fontContext = LayoutDevice();
    view->currentFlow = document->mainFlow;
    view->currentObject = nullptr;
    view->selectedObjectCount = 0;
    view->currentTable = nullptr;
    PutCursorAtFlowStart(view);
    return 1;
}

}  // namespace

void ResetViewOrigin(DocumentView* view) {
    // In whole-page mode the origin is not set from the margins, so the present one stays.
    if (view->zoomMode == kZoomModeWholePage) return;
    const Document* document = view->document;
    const Section& first = document->sections.records[0];
    // With a top margin of 1440, a first page top of 0 gives 0 - 94 + 1440 = 1346, and a top of
    // 500 gives 1820. Kinds past the header and footer view take the margin off again, which
    // leaves -94 and 380.
    int32_t y = document->firstPageTop - (document->firstPageTop == 0 ? kPageOffsetYWithoutTop : kPageOffsetY) +
                first.margins[1];
    if (document->kind > kDocumentHeaderFooterView) y -= first.margins[1];
    view->scrollX = StandardOriginX(document);
    view->scrollY = y;
}

// A left margin of 1440 gives 1200; a margin below 240 gives a negative origin. The document must
// have at least one section.
int32_t StandardOriginX(const Document* document) { return document->sections.records[0].margins[0] - kPageOffsetX; }

void ResetViewState(DocumentView* view) {
    view->selectionKind = kSelectionCaret;
    view->selectionShown = 0;
    view->tool = kTextTool;
    view->textTool = 1;
    view->currentObject = nullptr;
    view->selectedObjectCount = 0;
    view->currentTable = nullptr;
    view->zoom = view->previousZoom = kZoomActualSize;
    // Cleared before ResetViewOrigin, which would return at once if the whole-page mode were still
    // set.
    view->zoomMode = view->previousZoomMode = 0;
    ResetViewOrigin(view);
    if (view->context != nullptr) {
        UpdateScrollBars(view);
        SetContextLogicalResolution(view->context, kZoomActualSize, kZoomActualSize, nullptr);
    }
    view->currentFlow = view->document->mainFlow;
    view->spellingDeferred = 0;
}

void UpdateViewStripsAndRulers(DocumentView* view) {
    RefreshStripStates(view->document, view);
    ShowRulersForViewMode(view);
}

void ShowLoadedDocument(Document* document, DocumentView* view, int fromTemplate, int setTitle) {
    TextFlow* flow = document->mainFlow;
    PutCursorAtFlowStart(view);
    if (document->charFormats.count > 0) view->charFormat = document->charFormats.records[0];
    // The zoom and view mode are applied before the layout steps below, since the view mode
    // changes the document's kind.
    ApplySavedZoom(document, view);
    if (flow->formatState > 2) FormatStep(flow, view);
    AttachViewToFlow(flow, view);
    if (document->flags & kDocLayoutStale) {
        InvalidateFlowLayout(flow, &view->cursor.position, 0);
        FormatStep(flow, view);
    }
    ResetViewToFlow(flow, view, true);
    EnsureCursorGeometry(view);
    if (HasWindow(view)) {
        UpdateScrollBars(view);
        InvalidateRect(view->window, nullptr, TRUE);
        if (fromTemplate) {
            document->number = NextUntitledNumber();
            if (OwnsTitle(view)) SetDocumentTitle(document, view->window, nullptr, kTextTitleSuffix);
            // This mark is among those tested below, so a template with date fields is laid out
            // again in full and its dates are not left as the file had them.
            if (document->flags & kDocHasDateFields) document->flags |= kDocDateFieldsFromTemplate;
        } else if (setTitle && OwnsTitle(view)) {
            SetDocumentTitle(document, view->window, document->path, kTextTitleSuffix);
        }
        if (fromTemplate) {
            // A document made from a template is a new one: no name, no passwords.
            document->path[0] = 0;
            ClearPasswordState(&document->password);
            document->fileSettings.cipherWord &= ~kCipherTextEnciphered;
        }
    }
    if ((document->options & kDocHasHiddenText) || (document->flags & kDocRelayoutMarks)) {
        // Cleared before the layout, unlike the two marks below, so that a mark set by
        // ReformatDocument is kept.
        document->flags &= ~kDocNumberingOutsideMain;
        // Formulas show their results from the document's own content, as a
        // file that brings none (RTF) must compute them.
        const bool recalculate = (document->flags & kDocHasCalculatedFields) != 0;
        // The answer is taken once beforehand, so Begin and End stay paired even if the layout
        // changes the flags.
        if (recalculate) BeginRecalculation(document);
        ReformatDocument(document, view);
        if (recalculate) EndRecalculation(document);
        document->flags &= ~(kDocLayoutStale | kDocDateFieldsFromTemplate);
    } else if (flow->formatState != kFlowFormatted) {
        // With no mark set only the first page is laid out now, which shows a long document
        // sooner.
        InvalidateFlowLayout(flow, nullptr, 0);
        FormatUntilPage(flow, view, 1, 0);
    }
}

int OpenIntoView(Document* document, DocumentView* view, const char* path, int format, int fromTemplate, int setTitle,
                 int force) {
    const bool named = path != nullptr && path[0] != 0;
    // Refused before anything is touched, so view and document stay as they were. A template may
    // be open elsewhere, because the new document does not keep its name.
    if (!force && named && !fromTemplate && FindViewByFile(path, view) != nullptr) return 0;
    if (HasWindow(view)) {
        SetViewTool(view, kTextTool, 0);
        // Done while the old document still exists, since the reset reads its sections and main
        // flow.
        ResetViewState(view);
    }
    if (!RenewDocument(document, view)) return 0;
    DequeueDocumentFormatting(document);
    int result = 1;
    if (!named) {
        document->path[0] = 0;
        document->number = NextUntitledNumber();
        if (OwnsTitle(view)) SetDocumentTitle(document, view->window, nullptr, kTextTitleSuffix);
        AttachViewToFlow(document->mainFlow, view);
        InvalidateFlowLayout(document->mainFlow, nullptr, 0);
        ResetViewToFlow(document->mainFlow, view, true);
    } else if (LoadDocument(document, path, format < 0 ? kLoadDetectedText : format, fromTemplate)) {
        ShowLoadedDocument(document, view, fromTemplate, setTitle);
    } else {
        // The loader has said why; the view goes on with an empty document.
        if (!RenewDocument(document, view)) return 0;
        AttachViewToFlow(document->mainFlow, view);
        CheckLowMemory(view->window);
        document->path[0] = 0;
        // Reads the counter without drawing a new number, unlike the unnamed case above.
        document->number = UntitledDocumentCounter();
        if (OwnsTitle(view)) SetDocumentTitle(document, view->window, nullptr, kTextTitleSuffix);
        InvalidateFlowLayout(document->mainFlow, nullptr, 0);
        ResetViewToFlow(document->mainFlow, view, true);
        result = 0;
    }
    if (document->firstView != nullptr && !document->firstView->noWindow)
        SetFrameMenu(document->menuBar, 0, kDocumentMenuState);
    if (HasWindow(view)) {
        // Repeated because the reset at the start used the margins of the former document.
        ResetViewOrigin(view);
        PlaceCaret(view);
        UpdateScrollBars(view);
    }
    if (!view->noWindow) {
        BuildDocumentKeyTable(document, view);
        // Marked stale before the strips are refreshed, so they do not go by the formats of the
        // former text.
        view->charFormatStale = view->paraFormatStale = 1;
        UpdateViewStripsAndRulers(view);
    }
    return result;
}

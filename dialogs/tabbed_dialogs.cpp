/*
 * Runs a sheet that holds several field-dialog pages and shows one at a time. RunTabbedDialog
 * starts it and hands the same TabDialogData to the sheet's callback and to its field context, and
 * the pages get that record too, so code holding a window of either sort can find the shared
 * state. On WM_INITDIALOG the pages are created first, then the tabs are measured from the page
 * titles, then everything is placed. Later clicks on tabs reach SwitchSheetPage, which moves
 * currentPage and currentPageWindow on. The remaining routines check the pages and pass the
 * default-button look between page and sheet, and some of them serve wizards as well.
 */
#include "dialogs/tabbed_dialogs.h"

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_running.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "dialogs/wizards.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/help.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kCodeClicked = 2;
constexpr int kTextSize = 256;
// Added to the measured text width to give a tab's width: 8 pixels to the left of the text
// (kTabTextLeft) and 10 to the right.
constexpr int kTabTextRoom = 18;
constexpr int kTabTextLeft = 8;
constexpr int kTabTextTop = 6;
constexpr uint32_t kPageWindowStyle = WS_CHILD | WS_TABSTOP | kDialogPage;
constexpr uint32_t kBlackLightPens = 0x1;  // display flag: the light pen is black
constexpr uint32_t kNarrowFrameFlags = 0x3;

// X and Y turn dialog units into pixels, multiplying before dividing so that only the final result
// is truncated. With a base of 8 by 16, X(5) is 10 and Y(14) is 28. Because each call truncates,
// X(2) + X(5) can differ from X(7) on other bases, so sums that must agree have to be built from
// the same terms.
int32_t X(int32_t n) { return n * static_cast<int32_t>(GetDialogUnitBase() & 0xFFFF) / 4; }
int32_t Y(int32_t n) { return n * static_cast<int32_t>(GetDialogUnitBase() >> 16) / 8; }

int32_t ButtonRowHeight() { return Y(4) + Y(14); }

int32_t TabId(int32_t page) { return kFirstTabId + page; }

void SetItemText(HWND dialog, int id, const char* text) {
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Takes edges, not a width and height: right and bottom are coordinates in the sheet.
void PlaceItem(HWND sheet, int id, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const RECT r = {left, top, right, bottom};
    SetItemRect(sheet, id, &r);
}

// Leaves pen selected in the context; DrawTabbedItem puts the earlier pen back once, after its
// last line.
void Line(DrawingContext* c, PenRecord* pen, const POINT* points, int count) {
    SetContextPen(c, pen);
    MovePenTo(c, points[0].x, points[0].y);
    for (int i = 1; i < count; i++) DrawLineTo(c, points[i].x, points[i].y);
}

// The button text the sheet's OK shows while a page has a default of its own.
void SetSheetOkText(HWND sheet, int pageHasDefault) {
    char text[kTextSize] = "";
    LoadResString(nullptr, pageHasDefault ? kTextButtonOkMnemonic : kTextButtonOk, text, sizeof text);
    SetItemText(sheet, kOkId, text);
}

// Needs the page windows to exist, since a tab's text is the title of its page window. Tabs follow
// each other without a gap: from a left edge of 10, texts 40 and 44 pixels wide give tabs from 10
// to 68 and from 68 to 130.
void MakeTabRow(TabDialogData* data) {
    HWND sheet = data->sheetWindow;
    DrawingContext* context = BeginDrawing(sheet);
    FontRecord* previous = context ? SetCurrentFont(context, TheInterfaceFonts()->dialogFont) : nullptr;
    int32_t left = X(5);
    const int32_t top = Y(5) + Y(2), bottom = top + Y(14);
    for (int32_t i = 0; i < data->pageCount; i++) {
        char text[kTextSize] = "";
        GetWindowTextNarrow(data->pages[i].window, text, sizeof text);
        int32_t width = 0, height = 0;
        // Without a drawing context the width stays 0 and the tab still gets its 18 pixels of
        // room.
        if (context) MeasureText(context, text, StrLen(text), &width, &height);
        PlaceItem(sheet, TabId(i), left, top, left + width + kTabTextRoom, bottom);
        left += width + kTabTextRoom;
    }
    if (context) {
        SetCurrentFont(context, previous);
        EndDrawing(sheet, context);
    }
    // Tab items without a page are parked far outside the sheet as 2 by 2 pixel rectangles.
    for (int32_t i = data->pageCount; i < kMaxSheetPages; i++)
        PlaceItem(sheet, TabId(i), X(1000), Y(1000), X(1000) + 2, Y(1000) + 2);
}

// The pages of a sheet are created during its WM_INITDIALOG.
LRESULT CreateSheetPages(TabDialogData* data, HWND window) {
    // Stored before any page is created, because the routines that pages and layout use reach the
    // sheet through this field.
    data->sheetWindow = window;
    data->currentPage = data->firstPage;
    if (data->captionId) {
        char caption[kTextSize] = "";
        if (LoadResString(data->module, data->captionId, caption, sizeof caption) > 0)
            SetWindowTextNarrow(window, caption);
    }
    // All entries are reset before the first page is created, as PageIndexOf searches the whole
    // array while creation is still going on.
    for (int32_t i = 0; i < data->pageCount; i++) {
        data->pages[i].defaultItem = -1;
        data->pages[i].window = i == data->currentPage ? PageShownFirstMark() : nullptr;
    }
    // Each page's filling makes its own help topic current; the page keeps it.
    const int32_t sheetTopic = GetHelpTopic();
    for (int32_t i = 0; i < data->pageCount; i++) {
        TabPageDescriptor& page = data->pages[i];
        HWND pageWindow =
            CreateFieldDialog(page.module, page.tableId, window, page.callback ? page.callback : DefaultFieldCallback,
                              page.table, page.count, page.param, static_cast<SheetRecord*>(data));
        if (!pageWindow) return 0;
        // Puts the sheet's topic back, so the next page starts from it rather than from this
        // page's topic, and keeps the replaced one for SwitchSheetPage.
        page.helpTopic = SetHelpTopic(sheetTopic);
        page.window = pageWindow;
        // Replaces the whole style word instead of adding bits. The kDialogPage bit in it is what
        // IsPageWindow and ExchangeSheetDefaultLook test.
        SetWindowLongW(pageWindow, GWL_STYLE, kPageWindowStyle);
        if (i == data->currentPage) data->currentPageWindow = pageWindow;
    }
    SetHelpTopic(data->pages[data->currentPage].helpTopic);
    MakeTabRow(data);
    LayoutTabbedDialog(data, 1, 1);
    return 0;
}

// Which page a page window is; while a page is being created its window is
// not stored yet, and it is the first page without one.
int32_t PageIndexOf(const TabDialogData* data, HWND page) {
    // The second loop works because pages are created in index order. With three pages and page 1
    // shown first, the windows start as null, mark, null; once page 0 is stored, a search for the
    // window being created skips it and answers 1, the mark counting as no window.
    for (int32_t i = 0; i < data->pageCount; i++)
        if (data->pages[i].window == page) return i;
    for (int32_t i = 0; i < data->pageCount; i++)
        if (!data->pages[i].window || data->pages[i].window == PageShownFirstMark()) return i;
    return -1;
}

}  // namespace

// Not null, yet not a window either, so code that walks the pages compares with it before using an
// entry as a handle.
HWND PageShownFirstMark() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(1)); }

int RunTabbedDialog(HINSTANCE module, HWND owner, uint32_t templateId, TabDialogData* data, FieldRecord* table,
                    int32_t count) {
    // The kind must be set before the dialog runs: GetTabDialogData and SheetPage choose the cast
    // by it.
    data->kind = kSheetTabbed;
    // Changes the caller's table in place, and the hidden flag stays set there after the dialog
    // closes. A table too short to have the button's record is left alone.
    if (data->extraTextId == 0 && table && count > kSheetExtraButtonRecord)
        table[kSheetExtraButtonRecord].flags |= kFieldHidden;
    // Page creation and page switches change the current help topic, so the caller's is saved here
    // and restored after the dialog.
    const int32_t topic = GetHelpTopic();
    // The explicit cast to SheetRecord matters, because GetTabData later reads the context's
    // pointer back as exactly that type.
    const int code = RunSheetFieldDialog(module, templateId, owner, TabDialogCallback, table, count,
                                         reinterpret_cast<LPARAM>(data), static_cast<SheetRecord*>(data));
    SetHelpTopic(topic);
    return code < 0 ? 0 : code;
}

LRESULT TabDialogCallback(FieldRecord*, FieldRecord*, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                          LPARAM extra) {
    auto* data = reinterpret_cast<TabDialogData*>(extra);
    switch (message) {
        case WM_INITDIALOG:
            return CreateSheetPages(data, window);
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == kOkId || id == kCancelId) return 1;
            if (id == kSheetExtraButton) {
                // The extra button belongs to the sheet but acts for the page on show, whose
                // callback gets the original id and code.
                SendFieldCallback(data->currentPageWindow, WM_COMMAND, wParam, 0);
                return 0;
            }
            // Tells a click from other notifications and rejects ids past the last page.
            // ValidateSheetPages posts this same message to bring a page to the front.
            if (code == kCodeClicked && id >= kFirstTabId && id - kFirstTabId < data->pageCount)
                SwitchSheetPage(data, id - kFirstTabId);
            return 0;
        }
        case kFieldDialogEnds:
            // Entries that are null or still hold the mark have no window to end. Clearing each
            // one, and currentPageWindow after them, leaves no stale handles in the caller's
            // record.
            for (int32_t i = 0; i < data->pageCount; i++) {
                if (data->pages[i].window && data->pages[i].window != PageShownFirstMark())
                    EndPageDialog(data->pages[i].window, 0);
                data->pages[i].window = nullptr;
            }
            data->currentPageWindow = nullptr;
            return 0;
        case kFieldsWritten:
            return 1;
        case kFieldDrawRequest:
            DrawTabbedItem(reinterpret_cast<const DrawItemRecord*>(lParam), window, data);
            return 0;
        default:
            return 0;
    }
}

// k must lie between 0 and pageCount - 1; it is not checked here. Choosing the tab already on show
// runs the full sequence again, so that page is deactivated, refilled and activated.
void SwitchSheetPage(TabDialogData* data, int32_t k) {
    HWND sheet = data->sheetWindow;
    // Set before the tabs are invalidated, since DrawTabbedItem decides by currentPage which tab
    // stands out.
    data->currentPage = k;
    HWND target = data->pages[k].window;
    DialogRecord* sheetRecord = LockDialogRecord(sheet);
    DialogRecord* pageRecord = LockDialogRecord(target);
    if (sheetRecord && pageRecord) {
        const int pageHasDefault = pageRecord->defaultButton >= 0;
        // A page with its own default button takes the default look from the sheet's first item. A
        // page without one changes only the OK text here.
        if (pageHasDefault && sheetRecord->itemCount > 0 && sheetRecord->items[0].core)
            SendToCore(&sheetRecord->host, sheetRecord->items[0].core, BTM_SETDEFAULT, 0, 0);
        SetSheetOkText(sheet, pageHasDefault);
    }
    // Both records are released before the page callbacks below run.
    UnlockDialogRecord(pageRecord);
    UnlockDialogRecord(sheetRecord);
    // currentPageWindow still names the old page here, so that page hears of the change before it
    // is hidden.
    if (data->currentPageWindow) SendFieldCallback(data->currentPageWindow, kPageDeactivated, 0, 0);
    for (int32_t i = 0; i < data->pageCount; i++) {
        // Every tab is redrawn, because the current one is drawn taller and without a closing line
        // at its foot.
        InvalidateItem(sheet, TabId(i), nullptr);
        HWND page = data->pages[i].window;
        if (i != k) {
            ShowWindow(page, SW_HIDE);
            continue;
        }
        // The order counts: the window is recorded first, so a callback asking
        // GetCurrentPageWindow gets its own page. The fields are then written and the page told
        // while it is still to be shown, and focus comes last, once it is visible.
        data->currentPageWindow = page;
        SetHelpTopic(data->pages[i].helpTopic);
        WriteFieldsToControls(page, 0);
        SendFieldCallback(page, kPageActivated, 0, 0);
        ShowWindow(page, SW_SHOW);
        SetFocus(page);
    }
}

// Places everything from pageWidth and pageHeight, so it can run again after these change. With
// centre 0 the sheet keeps its place, subject to the keep flags; with notify set the current page
// gets kPageActivated at the end.
void LayoutTabbedDialog(TabDialogData* data, int centre, int notify) {
    HWND sheet = data->sheetWindow;
    RECT r = {};
    GetWindowRect(sheet, &r);
    const int32_t pw = data->pageWidth, ph = data->pageHeight;
    for (int32_t i = 0; i < data->pageCount; i++) {
        int32_t x = X(5) + 2 * X(2), y = Y(5) + Y(14) + 2 * Y(2), w = X(pw), h = Y(ph);
        // Insets move and shrink the page only; the frame keeps its size. With a base of 8 by 16,
        // a page width of 200, a left inset of 3 and a width reduction of 6, x goes from 18 to 24
        // and w from 400 to 388.
        if (data->flags & kSheetPageInsets) {
            x += X(data->insets[0]);
            y += Y(data->insets[1]);
            w -= X(data->insets[2]);
            h -= Y(data->insets[3]);
        }
        HWND page = data->pages[i].window;
        MoveWindow(page, x, y, w, h, FALSE);
        ShowWindow(page, i == data->currentPage ? SW_SHOW : SW_HIDE);
    }
    // The common right edge of the extra button and Cancel, in line with the frame's right side.
    int32_t e = X(5) + X(pw) + 22;
    if (TheDisplayFacts()->displayFlags & kNarrowFrameFlags) e -= 1;
    if (DialogRecord* record = LockDialogRecord(sheet)) {
        if (data->extraTextId) {
            PlaceItem(sheet, kSheetExtraButton, e - X(50), Y(4), e, Y(4) + Y(14));
            char text[kTextSize] = "";
            LoadResString(data->module, data->extraTextId, text, sizeof text);
            SetItemText(sheet, kSheetExtraButton, text);
        }
        UnlockDialogRecord(record);
    }
    // The frame lines are counted from here in single pixels. With a base of 8 by 16 this is 38
    // and the line under the tabs takes row 40, while the tabs made by MakeTabRow reach down to 42
    // and so overlap it.
    const int32_t tabsBottom = Y(5) + Y(14);
    PlaceItem(sheet, kSheetLineUnderTabs, X(5), tabsBottom + 2, X(5) + X(pw) + 22, tabsBottom + 3);
    PlaceItem(sheet, kSheetLineLeft, X(5), tabsBottom, X(5) + 1, tabsBottom + Y(ph) + 9);
    PlaceItem(sheet, kSheetLineRight, X(5) + X(pw) + 20, tabsBottom + 2, X(5) + X(pw) + 22, tabsBottom + Y(ph) + 9);
    PlaceItem(sheet, kSheetLineBottom, X(5), tabsBottom + Y(ph) + 7, X(5) + X(pw) + 21, tabsBottom + Y(ph) + 9);
    // OK and Cancel sit in a row under the frame, at its right.
    const int32_t buttonsTop = tabsBottom + Y(ph) + 9 + Y(4);
    // Both buttons are counted back from e. For e = 432 and X(n) = 2n, Cancel runs from 332 to 432
    // and OK from 224 to 324, leaving X(4) = 8 pixels between them.
    PlaceItem(sheet, kCancelId, e - X(50), buttonsTop, e, buttonsTop + Y(14));
    PlaceItem(sheet, kOkId, e - 2 * X(50) - X(4), buttonsTop, e - X(50) - X(4), buttonsTop + Y(14));
    // MoveWindow takes the outer size of the sheet, so the caption height has to be added to the
    // height of the contents.
    const int32_t cap = SystemMetric(SM_CYCAPTION);
    if (!centre) {
        // Counts back from the old right edge by the same width that MoveWindow gets below, so the
        // right edge stays put while the left one moves.
        if (data->flags & kSheetKeepRight) r.left = r.right - 2 * (X(2) + X(5)) - (X(pw) + 22);
        if (data->flags & kSheetKeepBottom)
            r.top = r.bottom - Y(7) - Y(4) - (Y(5) + Y(14)) - (Y(ph) + 10) - Y(14) - cap - 2 * Y(2);
    }
    const bool repaint = !centre && r.bottom - r.top > Y(48) + Y(ph) + 10;
    MoveWindow(sheet, r.left, r.top, 2 * (X(5) + X(2)) + X(pw) + 22,
               Y(4) + Y(5) + Y(14) + Y(ph) + 10 + cap + 2 * Y(2) + ButtonRowHeight(), repaint ? TRUE : FALSE);
    // Comes after the resize, because centring depends on the final size.
    if (centre) CenterWindowOnScreen(sheet);
    if (notify) SendFieldCallback(data->currentPageWindow, kPageActivated, 0, 0);
}

// Draws one item of the sheet, a frame line or a tab, chosen by its control id; other ids draw
// nothing.
void DrawTabbedItem(const DrawItemRecord* request, HWND, const TabDialogData* data) {
    DrawingContext* c = request->context;
    if (!c) return;
    PenRecord* light = CachedPen((TheDisplayFacts()->displayFlags & kBlackLightPens) ? kPenBlack : kPenHighlight);
    PenRecord* shadow = CachedPen(kPenShadow);
    PenRecord* dark = CachedPen(kPenBlack);
    // This first selection is made to learn the context's earlier pen, which the last line
    // restores.
    PenRecord* previous = SetContextPen(c, light);
    const int32_t l = request->rect.left, t = request->rect.top, r = request->rect.right, b = request->rect.bottom;
    const auto id = static_cast<int32_t>(request->controlId);
    if (id == kSheetLineLeft) {
        const POINT p[] = {{l, b}, {l, t}};
        Line(c, light, p, 2);
    } else if (id == kSheetLineRight) {
        const POINT p[] = {{l, t}, {l, b}}, q[] = {{l + 1, t}, {l + 1, b}};
        Line(c, shadow, p, 2);
        Line(c, dark, q, 2);
    } else if (id == kSheetLineUnderTabs) {
        // Leaves a gap under the current tab so that it seems joined to the page. With that tab
        // from 68 to 130 and the line from 10 to 432, the strokes go from 10 to 68 and from 130 to
        // 431.
        RECT g = {};
        GetItemRect(data->sheetWindow, TabId(data->currentPage), &g);
        const POINT p[] = {{l, b}, {l, t}, {g.left, t}}, q[] = {{g.right, t}, {r - 1, t}};
        Line(c, light, p, 3);
        Line(c, light, q, 2);
    } else if (id == kSheetLineBottom) {
        const POINT p[] = {{l + 1, t}, {r, t}}, q[] = {{l, t + 1}, {r, t + 1}};
        Line(c, shadow, p, 2);
        Line(c, dark, q, 2);
    } else if (id >= kFirstTabId && id < kFirstTabId + kMaxSheetPages && id - kFirstTabId < data->pageCount) {
        const int32_t page = id - kFirstTabId;
        const bool current = page == data->currentPage;
        const uint32_t oldText = SetContextTextColour(c, SysColour(COLOR_WINDOWTEXT));
        char text[kTextSize] = "";
        GetWindowTextNarrow(data->pages[page].window, text, sizeof text);
        DrawFormattedText(c, l + kTabTextLeft, t + kTabTextTop, ETO_CLIPPED, &request->rect, text, StrLen(text),
                          nullptr, 0);
        SetContextTextColour(c, oldText);
        // The other tabs start 2 pixels lower than the current one, and the first tab is also
        // drawn 2 pixels further in when it is not current.
        const int32_t y0 = current ? t : t + 2;
        const int32_t x0 = !current && id == kFirstTabId ? l + 2 : l;
        const POINT p[] = {{x0, b}, {x0, y0 + 2}, {x0 + 2, y0}, {r - 2, y0}};
        const POINT s[] = {{r - 2, y0 + 2}, {r - 2, b}};
        const POINT d[] = {{r - 2, y0 + 1}, {r - 1, y0 + 2}, {r - 1, b}};
        Line(c, light, p, 4);
        Line(c, shadow, s, 2);
        Line(c, dark, d, 3);
        // A light line closes the foot of a tab that is not current; the current one stays open
        // towards its page.
        if (!current) {
            const POINT u[] = {{l, b - 1}, {r, b - 1}};
            Line(c, light, u, 2);
        }
    }
    SetContextPen(c, previous);
}

// Works alike for a sheet and its pages, as they all carry the same record. The answer is null for
// a window without a field context or whose context has no sheet.
SheetRecord* GetTabData(HWND window) {
    FieldDialogContext* context = FindFieldContext(window);
    return context ? static_cast<SheetRecord*>(context->sheet) : nullptr;
}

TabDialogData* GetTabDialogData(HWND window) {
    SheetRecord* sheet = GetTabData(window);
    // The kind has to be tested before the cast, since a wizard's record shares only the
    // SheetRecord part.
    return sheet && sheet->kind == kSheetTabbed ? static_cast<TabDialogData*>(sheet) : nullptr;
}

// Calls the window's callback directly and returns its answer, holding the context locked during
// the call. A window without a context answers 0, which ValidateSheetPages takes as a refusal.
LRESULT SendFieldCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    FieldDialogContext* context = FindFieldContext(window);
    if (!context) return 0;
    LockFieldContext(context);
    const LRESULT answer = CallFieldCallback(context, nullptr, message, wParam, lParam);
    UnlockFieldContext(context);
    return answer;
}

HWND GetCurrentPageWindow(HWND window) {
    SheetRecord* sheet = GetTabData(window);
    return sheet ? sheet->currentPageWindow : nullptr;
}

int IsPageWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & kDialogPage) != 0; }
int IsPageRecord(const DialogRecord* record) { return IsPageWindow(record->host.window); }
int IsTabbedWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & kDialogTabbed) != 0; }

void EndPageDialog(HWND page, int code) { EndFieldDialog(page, code); }

// The index is applied to the array's real element type before the result becomes a base pointer.
// Tab descriptors are larger than wizard ones, so stepping through them by the base type would
// land in the middle of an entry.
WizardPageDescriptor* SheetPage(SheetRecord* sheet, int32_t i) {
    if (sheet->kind == kSheetTabbed) return static_cast<TabDialogData*>(sheet)->pages + i;
    return static_cast<WizardData*>(sheet)->pages + i;
}

int ValidateSheetPages(HWND sheet) {
    SheetRecord* data = GetTabData(sheet);
    // Only the sheet's own window starts the check; a page or an unrelated window passes with 1.
    if (!data || data->sheetWindow != sheet) return 1;
    for (int32_t i = 0; i < data->pageCount; i++) {
        HWND page = SheetPage(data, i)->window;
        // The page's callback is asked only after its fields have passed, and the first page to
        // fail ends the loop, so later pages are not read.
        if (ValidateFields(page, 1) &&
            SendFieldCallback(page, kFieldPageMayEnd, reinterpret_cast<WPARAM>(page), SheetPage(data, i)->tableId))
            continue;
        // The user sees the page that keeps the sheet open.
        if (i != data->currentPage) {
            // A tabbed sheet gets an imitation tab click, with the tab id in the low word and the
            // click code in the high word. It is posted, so the switch happens after this routine
            // has returned 0; a wizard is told at once.
            if (data->kind == kSheetTabbed)
                PostMessageW(sheet, WM_COMMAND, static_cast<WPARAM>(TabId(i)) | (kCodeClicked << 16), 0);
            else
                SendFieldCallback(sheet, kWizardShowPage, static_cast<WPARAM>(i), 0);
        }
        return 0;
    }
    return 1;
}

// Accepts the record of a page or of the sheet itself and takes the default look from the other
// side. The index matters only for wizard pages.
void ExchangeSheetDefaultLook(DialogRecord* record, int32_t index, uint32_t isPushButton) {
    HWND window = record->host.window;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    SheetRecord* data = GetTabData(window);
    if (!data) return;
    if (style & kDialogPage) {
        if (isPushButton) {
            // The page's button is the default now: the sheet's button loses it.
            if (DialogRecord* sheetRecord = LockDialogRecord(data->sheetWindow)) {
                ClearActiveDefaultLook(sheetRecord);
                KillItemFocus(sheetRecord);
                UnlockDialogRecord(sheetRecord);
            }
            return;
        }
        if (data->kind == kSheetWizard) {
            UpdateWizardDefault(static_cast<WizardData*>(data), data->sheetWindow, index);
            return;
        }
        auto* tabs = static_cast<TabDialogData*>(data);
        // Only the page on show decides which button looks like the default.
        if (PageIndexOf(tabs, window) != tabs->currentPage) return;
        const int pageHasDefault = record->defaultButton >= 0;
        if (pageHasDefault) tabs->pages[tabs->currentPage].defaultItem = record->defaultButton;
        DialogRecord* sheetRecord = LockDialogRecord(tabs->sheetWindow);
        if (!sheetRecord) return;
        const int32_t ok = FindItemIndex(sheetRecord, kOkId);
        // With a default button on the page, the sheet's OK loses the look before the page's
        // button gains it, so the two don't both keep it. Otherwise OK becomes the default.
        if (pageHasDefault) {
            if (ok >= 0 && sheetRecord->items[ok].core)
                SendToCore(&sheetRecord->host, sheetRecord->items[ok].core, BTM_SETDEFAULT, 0, 0);
            SetSheetOkText(tabs->sheetWindow, 1);
            if (record->items[record->defaultButton].core)
                SendToCore(&record->host, record->items[record->defaultButton].core, BTM_SETDEFAULT, 1, 0);
        } else if (ok >= 0) {
            UpdateDefaultButtonLook(sheetRecord, ok, 1);
            if (sheetRecord->items[ok].core)
                SendToCore(&sheetRecord->host, sheetRecord->items[ok].core, BTM_SETDEFAULT, 1, 0);
        }
        UnlockDialogRecord(sheetRecord);
        return;
    }
    // From here on only the tabbed sheet or wizard frame itself counts, not some other window that
    // carries its record.
    if (!(style & kDialogTabbed) || data->sheetWindow != window) return;
    // The focus is the sheet's own now.
    for (int32_t i = 0; i < data->pageCount; i++) {
        HWND page = SheetPage(data, i)->window;
        // The mark must not reach LockDialogRecord as if it were a window; this can occur while
        // pages are still being created.
        if (page == PageShownFirstMark()) continue;
        DialogRecord* pageRecord = LockDialogRecord(page);
        if (!pageRecord) continue;
        ClearActiveDefaultLook(pageRecord);
        KillItemFocus(pageRecord);
        UnlockDialogRecord(pageRecord);
    }
}

// The pages array is borrowed, not copied, so it must outlive the dialog. The kind stays 0 until
// RunTabbedDialog sets it, and GetTabDialogData doesn't recognise the record before that.
TabDialogData MakeTabDialogData(HINSTANCE module, uint32_t captionId, TabPageDescriptor* pages, int32_t pageWidth,
                                int32_t pageHeight, int32_t firstPage) {
    TabDialogData data = {};
    data.module = module;
    data.captionId = captionId;
    data.pages = pages;
    data.pageWidth = pageWidth;
    data.pageHeight = pageHeight;
    data.firstPage = firstPage;
    return data;
}

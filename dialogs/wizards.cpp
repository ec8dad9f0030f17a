/*
 * Runs a wizard as a frame dialog with one child dialog per page, of which one is shown at a time.
 * RunWizard starts the frame; once its fields are written, WizardCallback has SetUpWizard create
 * the pages. Back and Next go through Step, which picks a target, and ShowWizardPage, which
 * switches to it and has the buttons updated. WizardData carries the state between these calls:
 * currentPage and currentPageWindow must name the same page whenever the buttons are updated.
 */
#include "dialogs/wizards.h"

#include <initializer_list>

#include "base/resources/resource_file.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_writing.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kCodeClicked = 2;
constexpr int kCaptionSize = 64;
constexpr uint32_t kWizardPageStyle = WS_CHILD | WS_TABSTOP | kDialogWizard | kDialogPage;
constexpr int32_t kMinimumFrameWidth = 250;

int32_t UnitX() { return static_cast<int32_t>(GetDialogUnitBase() & 0xFFFF); }
int32_t UnitY() { return static_cast<int32_t>(GetDialogUnitBase() >> 16); }
// Dialog units to pixels, a quarter of the base width and an eighth of its height: with a base of
// 8 by 16, X(50) is 100 and Y(14) is 28.
int32_t X(int32_t n) { return n * UnitX() / 4; }
int32_t Y(int32_t n) { return n * UnitY() / 8; }

// Both bits must be set, since the wizard bit is shared by frames and pages and the other bit
// tells them apart.
bool IsFrameStyle(LONG style) { return (style & (kDialogTabbed | kDialogWizard)) == (kDialogTabbed | kDialogWizard); }
bool IsWizardPageStyle(LONG style) { return (style & (kDialogPage | kDialogWizard)) == (kDialogPage | kDialogWizard); }

// Of three pages, the first enables Next, the second Back and Next, the third Back and OK. The
// default comes last because UpdateWizardDefault passes over disabled buttons.
void EnableWizardButtons(WizardData* data) {
    HWND frame = data->sheetWindow;
    const int32_t current = data->currentPage, last = data->pageCount - 1;
    EnableItem(frame, kWizardBack, current != 0);
    EnableItem(frame, kWizardNext, current < last);
    EnableItem(frame, kOkId, current == last);
    UpdateWizardDefault(data, frame, -1);
}

void PlaceFrameItem(HWND frame, int id, int32_t left, int32_t top, int32_t width, int32_t height) {
    const RECT r = {left, top, left + width, top + height};
    SetItemRect(frame, id, &r);
}

// Answers 1 when the focus was given to the current page, 0 when a page could not be created or
// firstPage names none.
LRESULT SetUpWizard(WizardData* data, HWND window) {
    data->sheetWindow = window;
    data->currentPage = data->firstPage;
    if (data->captionId) {
        char caption[kCaptionSize] = "";
        if (LoadResString(data->module, data->captionId, caption, sizeof caption) > 0)
            SetWindowTextNarrow(window, caption);
    }
    int32_t a = 0, b = 0;
    if (data->flags & kWizardSizeFrame) {
        // a and b are the client size in dialog units. The 37 units below the pages hold the
        // separator and the buttons: with topHeight 10 and pageHeight 140, b is 187 and the
        // separator starts at 150, where the pages end.
        a = data->pageWidth + data->sideWidth + 10;
        if (a < kMinimumFrameWidth) a = kMinimumFrameWidth;
        b = data->pageHeight + data->topHeight + 37;
        // MoveWindow takes the outer size, so the borders and the caption are added to the client
        // size.
        MoveWindow(window, 0, 0, X(a) + 2 * SystemMetric(SM_CXDLGFRAME),
                   Y(b) + SystemMetric(SM_CYCAPTION) + 2 * SystemMetric(SM_CYDLGFRAME), FALSE);
        CenterWindowOnScreen(window);
    } else {
        RECT client = {};
        GetClientRect(window, &client);
        // The reverse of X and Y, so that the button placement below works in dialog units in both
        // cases.
        a = client.right * 4 / UnitX();
        b = client.bottom * 8 / UnitY();
    }
    for (int32_t i = 0; i < data->pageCount; i++) {
        WizardPageDescriptor& page = data->pages[i];
        HWND pageWindow =
            CreateFieldDialog(page.module, page.tableId, window, page.callback ? page.callback : DefaultFieldCallback,
                              page.table, page.count, page.param, static_cast<SheetRecord*>(data));
        // Pages created so far stay in data->pages, where kFieldDialogEnds finds and ends them.
        if (!pageWindow) return 0;
        page.window = pageWindow;
        // Replaces the whole style; IsWizardPage recognises a page by these bits.
        SetWindowLongW(pageWindow, GWL_STYLE, kWizardPageStyle);
        if (data->flags & kWizardPlacePages)
            MoveWindow(pageWindow, X(data->sideWidth), Y(data->topHeight), X(data->pageWidth), Y(data->pageHeight),
                       FALSE);
        if (i == data->currentPage) {
            data->currentPageWindow = pageWindow;
            ShowWindow(pageWindow, SW_SHOW);
            SendFieldCallback(pageWindow, kPageActivated, 0, 0);
        } else {
            ShowWindow(pageWindow, SW_HIDE);
        }
    }
    if (data->flags & kWizardPlaceButtons) {
        const int ids[] = {kCancelId, kWizardBack, kWizardNext, kOkId};
        // The row ends 10 units from the right edge: for a = 250 the buttons start at 10, 70, 130
        // and 190, and the last ends at 240. A frame narrower than 240 units would push Cancel
        // past the left edge.
        for (int i = 0; i < 4; i++) PlaceFrameItem(window, ids[i], X(a - 240) + i * X(60), Y(b - 24), X(50), Y(14));
        PlaceFrameItem(window, kWizardSeparator, X(10), Y(b - 37), X(a - 20), Y(3));
    }
    EnableWizardButtons(data);
    if (data->currentPageWindow) {
        SetFocus(data->currentPageWindow);
        return 1;
    }
    return 0;
}

void ShowWizardPage(WizardData* data, int32_t k) {
    // The lower bound is applied last, so a wizard without pages gets 0 and not -1. With three
    // pages, a request for page 7 shows page 2.
    if (k > data->pageCount - 1) k = data->pageCount - 1;
    if (k < 0) k = 0;
    data->currentPage = k;
    // The page being left hears this while currentPage already holds the new index but
    // currentPageWindow is still its own. Asking for the page already shown also deactivates and
    // reactivates it.
    if (data->currentPageWindow) SendFieldCallback(data->currentPageWindow, kPageDeactivated, 0, 0);
    for (int32_t i = 0; i < data->pageCount; i++) {
        HWND page = data->pages[i].window;
        if (i != k) {
            ShowWindow(page, SW_HIDE);
            continue;
        }
        data->currentPageWindow = page;
        WriteFieldsToControls(page, 0);
        // The controls are filled before the callback runs; a nonzero answer has them written
        // again, which brings in field values the callback changed.
        if (SendFieldCallback(page, kPageActivated, 0, 0)) WriteFieldsToControls(page, 0);
        ShowWindow(page, SW_SHOW);
        SetFocus(page);
    }
    // Sent as a message, not called directly, so a frame callback passed to RunWizard receives it
    // too.
    SendFieldCallback(data->sheetWindow, kWizardUpdateButtons, 0, 0);
}

void Step(WizardData* data, int back) {
    int32_t target = data->currentPage;
    // The page may choose the target itself: from page 1, an answer of nonzero with target 3 skips
    // page 2. Nonzero with the target untouched stays on the page, and zero discards whatever was
    // written there.
    if (!data->currentPageWindow || !SendFieldCallback(data->currentPageWindow, kWizardChooseTarget, back ? 1 : 0,
                                                       reinterpret_cast<LPARAM>(&target)))
        target = data->currentPage + (back ? -1 : 1);
    ShowWizardPage(data, target);
}

void DrawPicture(WizardData* data, const DrawItemRecord* request) {
    if (!request || request->controlId != kWizardPicture || !data->pictureId || !request->context) return;
    // Loaded for each request and deleted after drawing, so no bitmap handle outlives the call.
    HBITMAP bitmap = LoadBitmapById(data->module, static_cast<int>(data->pictureId));
    if (!bitmap) return;
    const RECT& r = request->rect;
    BlitBitmapAt(request->context, r.left, r.top, r.right - r.left, r.bottom - r.top, bitmap);
    DeleteObject(bitmap);
}

}  // namespace

int RunWizard(HINSTANCE module, HWND owner, uint32_t templateId, WizardData* data, FieldRecord* table, int32_t count,
              FieldCallback callback) {
    data->kind = kSheetWizard;
    // data travels twice: as the callback's extra parameter, which WizardCallback casts back to
    // WizardData, and as the sheet record.
    const int code = RunSheetFieldDialog(module, templateId, owner, callback ? callback : WizardCallback, table, count,
                                         reinterpret_cast<LPARAM>(data), static_cast<SheetRecord*>(data));
    return code < 0 ? 0 : code;
}

LRESULT WizardCallback(FieldRecord*, FieldRecord*, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       LPARAM extra) {
    auto* data = reinterpret_cast<WizardData*>(extra);
    switch (message) {
        case kFieldsWritten:
            return SetUpWizard(data, window);
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Answered 1 whatever the notify code, while Back and Next act on kCodeClicked alone.
            if (id == kOkId || id == kCancelId) return 1;
            if ((id == kWizardBack || id == kWizardNext) && HIWORD(wParam) == kCodeClicked)
                Step(data, id == kWizardBack);
            return 0;
        }
        case kWizardShowPage:
            ShowWizardPage(data, static_cast<int32_t>(static_cast<intptr_t>(wParam)));
            return 0;
        case kWizardUpdateButtons:
            EnableWizardButtons(data);
            return 0;
        case kWizardSetPicture:
            if (static_cast<uint32_t>(wParam) != data->pictureId) {
                data->pictureId = static_cast<uint32_t>(wParam);
                InvalidateItem(window, kWizardPicture, nullptr);
            }
            return 0;
        case kFieldDrawRequest:
            DrawPicture(data, reinterpret_cast<const DrawItemRecord*>(lParam));
            return 0;
        case kFieldDialogEnds:
            // Clearing each handle keeps a later pass from ending the same page twice; null
            // entries are pages without a window.
            for (int32_t i = 0; i < data->pageCount; i++) {
                if (data->pages[i].window) EndPageDialog(data->pages[i].window, 0);
                data->pages[i].window = nullptr;
            }
            data->currentPageWindow = nullptr;
            return 0;
        default:
            return 0;
    }
}

// Chooses the frame's default button. A page claims it by having a default button of its own or
// when itemIndex names a push button on it; then no frame button is default.
void UpdateWizardDefault(WizardData* data, HWND frame, int32_t itemIndex) {
    bool pageClaims = false;
    if (DialogRecord* page = LockDialogRecord(data->currentPageWindow)) {
        pageClaims = page->defaultButton >= 0 || (itemIndex >= 0 && itemIndex < page->itemCount &&
                                                  page->items[itemIndex].type == static_cast<int32_t>(kItemButton) &&
                                                  page->items[itemIndex].pushButton);
        UnlockDialogRecord(page);
    }
    DialogRecord* record = LockDialogRecord(frame);
    if (!record) return;
    record->defaultButton = -1;
    bool found = false;
    // The first enabled button in this order wins: Next on a middle page, where OK is disabled,
    // and OK on the last.
    for (int id : {kOkId, kWizardNext, kWizardBack}) {
        const int32_t index = FindItemIndex(record, id);
        if (index < 0) continue;
        const bool enabled = !(record->items[index].style & kItemDisabled);
        const bool isDefault = !pageClaims && !found && enabled;
        // Sent to the losing buttons as well, to clear a mark left from the previous page.
        SendItemMessageByIndex(record, index, BTM_SETDEFAULT, isDefault ? 1 : 0, 0);
        if (!isDefault) continue;
        found = true;
        record->defaultButton = index;
        record->activeItem = index;
    }
    UnlockDialogRecord(record);
}

int IsWizardPage(HWND window) { return IsWizardPageStyle(GetWindowLongW(window, GWL_STYLE)); }
int IsWizardPageRecord(const DialogRecord* record) { return IsWizardPage(record->host.window); }
int IsWizardFrame(HWND window) { return IsFrameStyle(GetWindowLongW(window, GWL_STYLE)); }
int IsWizardFrameRecord(const DialogRecord* record) { return IsWizardFrame(record->host.window); }

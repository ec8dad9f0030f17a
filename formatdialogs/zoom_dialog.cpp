/*
 * Shows the current zoom as a percentage or a fitted entry, lets the user pick or type another and
 * applies it to the view. RunZoomDialog fills the one choice field through FillChoice, and
 * ZoomEvent lets OK through only when CheckChoice accepts the text. After the dialog the text
 * decides between a percentage and a fitted entry, and the list index then tells which fitted
 * entry it was.
 */
#include "formatdialogs/zoom_dialog.h"

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "base/text/scan_text.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "resources/resource_ids.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

constexpr int kChoiceId = 10, kOkId = 1;
constexpr int kCodeOk = 0;
// The list's fitted entries: whole page, page width, previous zoom.
constexpr int kFittedEntries = 3;
constexpr int kLowestPercent = 30, kHighestPercent = 1000;

struct ZoomDialog {
    int wholePageOffered;
};

// The list index of a fitted entry the text names, else -1.
int FittedEntry(const FieldRecord* choice, int wholePageOffered, const char* text) {
    const int index = FindListString(choice, text);
    // The fitted entries come first in the list: indexes 0 to 2, or 0 and 1 when whole page is
    // left out. Later entries give -1 and are read as percentages.
    return index >= 0 && index < kFittedEntries - (wholePageOffered ? 0 : 1) ? index : -1;
}

// Reading stops after the digits, so a text such as 75% counts as 75.
bool PercentInRange(const char* text) {
    int percent = 0;
    return ScanText(text, "%d", &percent) == 1 && percent >= kLowestPercent && percent <= kHighestPercent;
}

// Reads the text from the control itself. A result of 1 accepts OK; 0 follows an error box and
// puts the focus back on the choice.
int CheckChoice(FieldRecord* table, HWND dialog, const ZoomDialog* d) {
    char text[32] = "";
    SendItemMessage(dialog, kChoiceId, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    if (FittedEntry(&table[0], d->wholePageOffered, text) >= 0 || PercentInRange(text)) return 1;
    ShowErrorBox(dialog, kTextZoomOutOfRange);
    FocusItem(dialog, kChoiceId);
    return 0;
}

LRESULT ZoomEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                  LPARAM extra) {
    if (message == WM_COMMAND && LOWORD(wParam) == kOkId && HIWORD(wParam) == kCodeOk)
        return CheckChoice(table, dialog, reinterpret_cast<const ZoomDialog*>(extra));
    return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
}

// The choice shows the view's zoom: its percentage, or the fitted entry of its
// mode. Views that show no pages are offered no whole page.
void FillChoice(FieldRecord* choice, const DocumentView* view, ZoomDialog* d) {
    if (view->zoomMode == kZoomFree)
        FormatText(choice->text, choice->decimals, "%d%%", ZoomPercent(view->zoom));
    else
        choice->value = view->zoomMode == kZoomWholePageMode ? 0 : 1;
    d->wholePageOffered = view->document->kind < kDocumentContinuous;
    if (d->wholePageOffered) return;
    // Whole page is the first entry, so the list is started one further on and shortened. The page
    // width index moves with it, from 1 to 0.
    choice->list = static_cast<char**>(choice->list) + 1;
    choice->count--;
    if (choice->value > 0) choice->value--;
}

// The percentage typed or picked, 0 for a fitted entry, -1 when the text holds
// no number.
int ReadPercentage(const FieldRecord* choice, const ZoomDialog* d) {
    const char* text = choice->text;
    if (FittedEntry(choice, d->wholePageOffered, text) >= 0) return 0;
    int percent = 0;
    return ScanText(text, "%d", &percent) == 1 ? percent : -1;
}

}  // namespace

int RunZoomDialog(TextFlow* flow, DocumentView* view) {
    if (!view || !view->document) return 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogZoom, &count);
    // The later steps rely on these: a text buffer of at least 8 bytes for the percentage and a
    // list that has the three fitted entries.
    if (!table || count < 1 || !table[0].text || table[0].decimals < 8 || table[0].count < kFittedEntries) {
        MemFree(table);
        return 0;
    }
    FieldRecord* choice = &table[0];
    choice->text[0] = 0;
    choice->value = kFieldNone;
    ZoomDialog d = {};
    FillChoice(choice, view, &d);
    const int code =
        RunFieldDialog(nullptr, kDialogZoom, view->window, ZoomEvent, table, count, reinterpret_cast<LPARAM>(&d));
    const int percent = code > 0 ? ReadPercentage(choice, &d) : -1;
    // Read before the table is freed, since choice points into it.
    const int picked = choice->value;
    MemFree(table);
    if (percent < 0) return 0;
    // The zoom value runs opposite to the percentage: 200 percent gives half of kZoomActualSize,
    // 50 percent twice as much.
    if (percent > 0)
        return SetZoom(flow, view, static_cast<int32_t>(MulDivRoundUnsigned(kZoomActualSize, 100, percent)), 1);
    // wholePageOffered is 0 or 1, which is also the index of page width: with whole page offered
    // the order is 0 whole page, 1 page width, 2 previous zoom; without it, 0 page width, 1
    // previous zoom.
    if (picked == d.wholePageOffered) return ZoomPageWidth(flow, view, 1);
    if (picked != 0) return ToggleZoom(flow, view);
    return ZoomWholePage(view, 1);
}

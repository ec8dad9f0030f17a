/*
 * Keeps a paper list, the width and height edits and the field record in step. The record's min
 * and max hold width and height as shown, in units of f->scale per inch, while its text pointer
 * holds an array of paper sizes in tenths of a millimetre, not a string. FillPaperList loads that
 * array and must run first, because UpdatePaperSelection does nothing without it. PageSizeCommand
 * sends list choices, edited texts and spin clicks to UpdatePaperSelection, which works from the
 * list to the edits or the other way round. In landscape the two sides are exchanged before they
 * are compared with a paper.
 */
#include "dialogs/page_size_fields.h"

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "base/system/paper_lists.h"
#include "base/system/printer_list.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_notifications.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kPrinterNameSize = 200;
constexpr int kOwnSizeTextSize = 40;
constexpr int kEditTextSize = 21;  // width and height texts are compared for 20 characters
constexpr int32_t kTenthsTolerance = 9;
// Counted in field units, so at a scale of 1200 it allows about 0.2 mm, while kTenthsTolerance
// allows 0.9 mm.
constexpr int32_t kUnitsTolerance = 9;
constexpr int kTenthsPerInch = 254;
// The same code means different things for different controls: 1 is focus lost or spin up, 2 is
// spin down or a click. The control id must be looked at first.
constexpr UINT kCodeFocusLost = 1;
constexpr UINT kCodeSpinUp = 1;
constexpr UINT kCodeSpinDown = 2;
constexpr UINT kCodeClicked = 2;
constexpr UINT kCodeSelectionChanged = 3;
constexpr uint32_t kDrawWhole = 0x1;
constexpr uint32_t kDrawSelection = 0x2;

bool IsPortrait(const FieldRecord* f) { return (f->options & kFieldOptionPortrait) != 0; }
// A record with undefined orientation is neither portrait nor landscape, and its sides are not
// exchanged.
bool IsLandscape(const FieldRecord* f) { return !IsPortrait(f) && !(f->flags & kFieldUndefined); }

int32_t Absolute(int32_t v) { return v < 0 ? -v : v; }

const PaperSize* Papers(const FieldRecord* f) { return reinterpret_cast<const PaperSize*>(f->text); }

int PaperCount(HWND dialog, int comboId) {
    // The last item of the list is the own-size entry, which has no paper behind it.
    return static_cast<int>(SendItemMessage(dialog, comboId, CBM_GETCOUNT, 0, 0)) - 1;
}

void ShowTenths(HWND dialog, int id, int32_t tenths, const FieldRecord* f) {
    char text[kFieldNumberTextSize] = "";
    if (tenths != kFieldNotSet) FormatMeasurement(tenths, kTenthsPerInch, f->decimals, f->options, text);
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The stored value is read as unsigned, so lengths above 32767 survive the 16-bit field; the
// not-set mark is sorted out first. With a scale of 1200, 9921 units give 2100 tenths.
int32_t ToTenths(int16_t value, const FieldRecord* f) {
    if (value == kFieldNotSet) return kFieldNotSet;
    return static_cast<int32_t>(MulDivRoundUnsigned(static_cast<uint16_t>(value), kTenthsPerInch, f->scale));
}

// Takes the length typed into an edit when it is not the text the value shows.
bool TakeTypedLength(HWND dialog, int id, const FieldRecord* f, int16_t* length) {
    char shown[kFieldNumberTextSize], typed[kEditTextSize];
    FormatMeasurement(*length, f->scale, f->decimals, f->options, shown);
    typed[0] = 0;
    SendItemMessage(dialog, id, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
    if (StrCmpN(shown, typed, kEditTextSize - 1) == 0) return false;
    int16_t parsed = 0;
    if (!ParseMeasurement(typed, f->scale, f->options, &parsed)) return false;
    *length = parsed;
    return true;
}

}  // namespace

// Does nothing when the printer reports no papers. Otherwise the list is rebuilt, and nothing is
// selected if either side is unset.
void FillPaperList(HWND dialog, FieldRecord* f, int a) {
    char printer[kPrinterNameSize];
    GetDefaultPrinterName(printer, sizeof printer);
    PaperSize* sizes = nullptr;
    char* names = nullptr;
    // The sizes are asked for only when the record has none yet; the names are fetched each time.
    const int count = GetPaperList(printer, nullptr, f->text ? nullptr : &sizes, &names, nullptr);
    if (count <= 0) return;
    SendItemMessage(dialog, a, CBM_RESET, 0, 0);
    for (int i = 0; i < count; i++)
        SendItemMessage(dialog, a, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(names + i * kPaperNameSize));
    MemFree(names);
    char own[kOwnSizeTextSize];
    LoadResString(nullptr, kTextOwnPaperSize, own, sizeof own);
    // Appended after the papers, so its index equals count and the other items keep the index of
    // their paper.
    SendItemMessage(dialog, a, CBM_INSERTITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(own));
    // The record keeps the array from here on, so it is not freed with the names.
    if (sizes) f->text = reinterpret_cast<char*>(sizes);

    const int32_t w = ToTenths(f->min, f), h = ToTenths(f->max, f);
    int selected = -1;
    if (w != kFieldNotSet && h != kFieldNotSet) {
        const int32_t x = IsLandscape(f) ? h : w, y = IsLandscape(f) ? w : h;
        // Own size is the answer unless a paper matches on both sides; the first match wins.
        selected = count;
        for (int i = 0; i < count; i++) {
            if (Absolute(Papers(f)[i].width - x) > kTenthsTolerance ||
                Absolute(Papers(f)[i].height - y) > kTenthsTolerance)
                continue;
            selected = i;
            break;
        }
    }
    SendItemMessage(dialog, a, CBM_SELECTITEM, static_cast<WPARAM>(selected), 0);
    ShowTenths(dialog, a + 1, w, f);
    ShowTenths(dialog, a + 3, h, f);
}

// From the list, the chosen paper sets the record and both edits. From the texts, the edits set
// the record and the list follows.
void UpdatePaperSelection(HWND dialog, FieldRecord* f, int a, int fromTexts) {
    if (!f->text) return;
    const int n = PaperCount(dialog, a);
    if (!fromTexts) {
        const int selected = static_cast<int>(SendItemMessage(dialog, a, CBM_GETSELECTION, 0, 0));
        // No selection, or the own-size entry, leaves the present width and height as they are.
        if (selected < 0 || selected >= n) return;
        const PaperSize paper = Papers(f)[selected];
        const int32_t across = IsLandscape(f) ? paper.height : paper.width;
        const int32_t down = IsLandscape(f) ? paper.width : paper.height;
        // A paper 2100 tenths wide gives 9921 units at a scale of 1200.
        f->min = static_cast<int16_t>(MulDivRoundUnsigned(static_cast<uint32_t>(across), f->scale, kTenthsPerInch));
        f->max = static_cast<int16_t>(MulDivRoundUnsigned(static_cast<uint32_t>(down), f->scale, kTenthsPerInch));
        ShowTenths(dialog, a + 1, across, f);
        ShowTenths(dialog, a + 3, down, f);
        return;
    }
    // Both edits are read into separate results, since joining the calls with || would skip the
    // height whenever the width had changed.
    const bool width = TakeTypedLength(dialog, a + 1, f, &f->min);
    const bool height = TakeTypedLength(dialog, a + 3, f, &f->max);
    if (!width && !height) return;
    // Turns the sides back to the order in which the papers are stored.
    const int32_t w = IsLandscape(f) ? f->max : f->min, h = IsLandscape(f) ? f->min : f->max;
    int selected = n;
    for (int i = 0; i < n; i++) {
        // A paper width of 2100 becomes 9912 + 10 = 9922, which is 1 away from the 9921 stored for
        // it at a scale of 1200 and so matches.
        const int32_t x = Papers(f)[i].width * 472 / 100 + 10, y = Papers(f)[i].height * 472 / 100 + 10;
        if (Absolute(x - w) > kUnitsTolerance || Absolute(y - h) > kUnitsTolerance) continue;
        selected = i;
        break;
    }
    SendItemMessage(dialog, a, CBM_SELECTITEM, static_cast<WPARAM>(selected), 0);
}

// Relative to b, items 0 and 1 are the orientation buttons, 3 is the list, 4 and 6 are the width
// and height edits, and 5 and 7 their spin buttons.
void PageSizeCommand(HWND dialog, FieldRecord* f, int c, int b, int code) {
    switch (c - b) {
        case 0:
        case 1:
            if (code == static_cast<int>(kCodeClicked)) GroupFieldClick(dialog, c, f);
            break;
        case 3:
            if (code == static_cast<int>(kCodeSelectionChanged)) UpdatePaperSelection(dialog, f, b + 3, 0);
            break;
        case 4:
        case 6:
            if (code == static_cast<int>(kCodeFocusLost)) UpdatePaperSelection(dialog, f, b + 3, 1);
            break;
        case 5:
        case 7:
            if (code != static_cast<int>(kCodeSpinUp) && code != static_cast<int>(kCodeSpinDown)) break;
            // The width and height records follow the page-size record.
            SpinField(dialog, c, code, f + (c - b == 5 ? 1 : 2));
            // Runs after SpinField because it reads the edit texts.
            UpdatePaperSelection(dialog, f, b + 3, 1);
            break;
        default:
            break;
    }
}

// Both texts are read before either is written, and a failed read changes nothing. The record's
// values are swapped along with the texts, so that TakeTypedLength does not take the exchange for
// typing. The orientation option is not touched here.
void SwapPageSizeTexts(HWND dialog, FieldRecord* f, int a) {
    char width[kEditTextSize] = "", height[kEditTextSize] = "";
    if (SendItemMessage(dialog, a + 1, WM_GETTEXT, sizeof width, reinterpret_cast<LPARAM>(width)) < 0) return;
    if (SendItemMessage(dialog, a + 3, WM_GETTEXT, sizeof height, reinterpret_cast<LPARAM>(height)) < 0) return;
    SendItemMessage(dialog, a + 1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(height));
    SendItemMessage(dialog, a + 3, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(width));
    const int16_t min = f->min;
    f->min = f->max;
    f->max = min;
}

// Draws only for whole or selection requests. The icon is loaded for each drawing and destroyed
// afterwards, so no handle is kept.
int DrawOrientationPicture(HWND, FieldRecord* f, const DrawItemRecord* request) {
    if (!(request->action & (kDrawWhole | kDrawSelection))) return 1;
    HICON icon = LoadAppIcon(nullptr, IsPortrait(f) ? kIconPagePortrait : kIconPageLandscape);
    if (!icon) return 1;
    DrawIconAt(request->context, request->rect.left + 1, request->rect.top + 1, icon, nullptr, 1);
    DestroyIcon(icon);
    return 1;
}

// Owner-drawn menu items: measured in columns (a column break item starts a
// new one) so that the labels and shortcuts of a column line up, and drawn
// with the command's icon in a left column.
#include "commandbars/menus/menu_drawing.h"

#include <cstring>

#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/menus/menu_item_record.h"
#include "controls/core/mnemonic_text.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kColumnSlots = 4;
constexpr int kItemTableSize = 40;
constexpr int kMinIconColumn = 23;
constexpr int kIconBox = 17;
constexpr int kSmallTextHeight = 16;
constexpr int kSmallItemHeight = 20;
constexpr UINT kSelectFirstDelay = 10;
constexpr uint32_t kDrawEntire = 1, kDrawSelect = 2;
// Passed as the text colour of disabled items in place of a system colour.
constexpr uint32_t kEmbossedGrey = 0xFF000000;
// ETO_OPAQUE | ETO_CLIPPED, and ETO_CLIPPED alone.
constexpr uint32_t kOpaqueClipped = 6, kClipped = 4;

// The widest label and the widest shortcut measured so far in one menu column.
struct Column {
    int32_t label;
    int32_t shortcut;
};

// Carries what the measure calls learn over to the draw calls, which arrive as separate messages.
// firstMeasure is 1 while the next measure call will open a new pop-up; BeginPopupMeasure clears
// it and the first draw sets it again.
struct MeasureState {
    Column columns[kColumnSlots];
    struct {
        UINT item;
        int slot;
    } items[kItemTableSize];
    int slot, count;
    // The slot and item count from which pop-ups opened inside the menu loop start; saved tells
    // whether they have been taken.
    int savedSlot, savedCount, saved;
    int firstMeasure = 1;
    int penDownAtMeasure;
    int selectFirstPending;
    int toggle;
    UINT_PTR timer;
    int32_t lastTextHeight;
};
MeasureState measure;

int IconColumnWidth() {
    // The icon column never gets narrower than 23: a check mark 16 wide gives 23, one 30 wide
    // gives 30.
    const int check = LOWORD(MenuCheckSize());
    return check > kMinIconColumn ? check : kMinIconColumn;
}

void PressKey(BYTE key) {
    keybd_event(key, 0, KEYEVENTF_SILENT, 0);
    keybd_event(key, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
}

void StartSelectFirstTimer() {
    // The timer has no window, so the system chooses its id; the id is kept so that DrawMenuItem
    // can tell that a timer is running.
    measure.selectFirstPending = 1;
    measure.timer = SetTimer(nullptr, 0, kSelectFirstDelay, SelectFirstMenuItemTimer);
}

// A new pop-up is being laid out: its columns start afresh, after those of
// the pop-ups the menu loop shows already.
void BeginPopupMeasure() {
    measure.penDownAtMeasure = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    if (TheCommandBarRecord()->inMenuLoop) {
        // The base is taken once per menu loop, so sibling pop-ups reuse the same slots instead of
        // moving further along. With slot 0 and 6 items saved, each following pop-up starts at
        // slot 1 and item index 7.
        if (!measure.saved) {
            measure.savedSlot = measure.slot;
            measure.savedCount = measure.count;
            measure.saved = 1;
        }
        // The bounds of the slots and the item table hold however many pop-ups open.
        measure.slot = measure.savedSlot + 1 < kColumnSlots ? measure.savedSlot + 1 : kColumnSlots - 1;
        measure.count = measure.savedCount + 1 < kItemTableSize ? measure.savedCount + 1 : kItemTableSize - 1;
    } else {
        // Outside the menu loop nothing else is on show, so the tables are used from the start and
        // the saved base is dropped.
        measure.slot = measure.count = measure.savedSlot = measure.savedCount = measure.saved = 0;
    }
    measure.columns[measure.slot] = {};
    measure.firstMeasure = 0;
}

void RecordItem(UINT item) {
    // Items beyond the table are not recorded; FindMenuItemColumn then answers 0 for them.
    if (measure.count >= kItemTableSize) return;
    measure.items[measure.count].item = item;
    measure.items[measure.count].slot = measure.slot;
    measure.count++;
}

int32_t TextWidth(DrawingContext* context, const char* text, int32_t* height) {
    int32_t width = 0;
    if (text) MeasureText(context, text, static_cast<int>(std::strlen(text)), &width, height);
    return width;
}

}  // namespace

int FindMenuItemColumn(UINT item) {
    for (int i = 0; i < measure.count && i < kItemTableSize; ++i)
        if (measure.items[i].item == item) return measure.items[i].slot;
    return 0;
}

void CALLBACK SelectFirstMenuItemTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // System timers repeat, so it is stopped at its first tick. Clearing the stored id lets
    // DrawMenuItem start another one.
    KillTimer(nullptr, id);
    measure.timer = 0;
    // The key is sent only if the request still stands: DrawMenuItem withdraws it as soon as an
    // item is drawn highlighted.
    if (measure.selectFirstPending && TheCommandBarRecord()->inMenuLoop) PressKey(VK_DOWN);
}

int MeasureMenuItem(HWND window, MEASUREITEMSTRUCT* item) {
    if (measure.firstMeasure) BeginPopupMeasure();
    item->itemWidth = item->itemHeight = 0;
    // Both column break items keep the zero size set above and are not recorded, so they take no
    // room in the menu.
    if (item->itemID == kColumnBreakPartner) return 1;
    if (item->itemID == kColumnBreakItem) {
        // Items measured after the break belong to the next slot, whose widths start at zero.
        if (measure.slot + 1 < kColumnSlots) measure.slot++;
        measure.columns[measure.slot] = {};
        return 1;
    }
    auto* record = reinterpret_cast<MenuItemRecord*>(item->itemData);
    Column& column = measure.columns[measure.slot];
    if (record != nullptr) {
        DrawingContext* context = BeginDrawing(window);
        if (context != nullptr) {
            FontRecord* previous = SetCurrentFont(context, TheInterfaceFonts()->uiFont);
            int32_t labelHeight = 0, shortcutHeight = 0;
            record->labelWidth = TextWidth(context, record->label, &labelHeight);
            record->shortcutWidth = TextWidth(context, record->shortcut, &shortcutHeight);
            // The height of the shortcut, when there is one, decides the row height. The value
            // stays in the shared state, so an item without a record takes the height of the one
            // measured before it.
            measure.lastTextHeight = record->shortcut ? shortcutHeight : labelHeight;
            SetCurrentFont(context, previous);
            EndDrawing(window, context);
        }
        if (record->labelWidth > column.label) column.label = record->labelWidth;
        if (record->shortcutWidth > column.shortcut) column.shortcut = record->shortcutWidth;
        // The texts have now been measured, so PrepareOwnerDrawItem may keep this record as it is.
        record->bits &= ~kReadAgain;
    }
    RecordItem(item->itemID);
    // The width uses the column's maxima so far, not the item's own texts. With labels of 60 and
    // 90, shortcuts of 40 and none, and an icon column of 23, the items report 123 and then 153;
    // the later one has room for both maxima.
    item->itemWidth = static_cast<UINT>(column.label + column.shortcut + IconColumnWidth());
    // A text height of 14 gives a row of 20, and 18 gives 22; at 16 both rules meet at 20.
    item->itemHeight =
        static_cast<UINT>(measure.lastTextHeight < kSmallTextHeight ? kSmallItemHeight : measure.lastTextHeight + 4);
    return 1;
}

int DrawMenuItem(HWND window, DRAWITEMSTRUCT* item) {
    // A zero here means that items were measured since the last draw, so this is the first draw of
    // a new pop-up. With the pen up inside the menu loop the Down key is sent at once; with the
    // pen down at measuring it is left to the timer.
    if (!measure.firstMeasure) {
        // The first draw of a pop-up: its first item gets the highlight.
        if (!TheCommandBarRecord()->inMenuLoop || measure.penDownAtMeasure) {
            if (measure.penDownAtMeasure) {
                measure.penDownAtMeasure = 0;
                StartSelectFirstTimer();
            }
        } else {
            PressKey(VK_DOWN);
        }
        // Makes the next measure call start a new pop-up.
        measure.firstMeasure = 1;
    }
    if (!(item->itemAction & (kDrawEntire | kDrawSelect))) return 1;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (item->itemID == kColumnBreakItem || item->itemID == kColumnBreakPartner) {
        // Invisible: the highlight passes over them.
        if (selected && (item->itemAction & kDrawSelect)) {
            measure.selectFirstPending = 0;
            // Two key presses carry the highlight over both invisible items. Moving down, the
            // break item turns toggle on and sends Down twice: the first press lands on the
            // partner, which turns toggle off and sends nothing, and the second reaches the item
            // beyond. Moving up works the same way from the partner with Up.
            measure.toggle = !measure.toggle;
            if (measure.toggle) {
                const BYTE key = item->itemID == kColumnBreakItem ? VK_DOWN : VK_UP;
                PressKey(key);
                PressKey(key);
            }
        }
        return 1;
    }
    if (item->itemAction & kDrawSelect) {
        if (selected) {
            measure.selectFirstPending = 0;
        } else if (!measure.selectFirstPending && measure.timer == 0 &&
                   ((GetAsyncKeyState(VK_LEFT) & 0x8000) || (GetAsyncKeyState(VK_RIGHT) & 0x8000))) {
            StartSelectFirstTimer();
        }
    }
    auto* record = reinterpret_cast<MenuItemRecord*>(item->itemData);
    if (record == nullptr) return 1;
    DrawingContext* context = AcquireDrawingContext(window, item->hDC, 0);
    if (context == nullptr) return 1;
    FontRecord* previousFont = SetCurrentFont(context, TheInterfaceFonts()->uiFont);
    // The state is read from the menu at drawing time, because an item may have been greyed or
    // checked since its record was made.
    record->state = GetMenuItemState(record->menu, static_cast<UINT>(record->position), MF_BYPOSITION);
    const bool disabled = (record->state & (MF_GRAYED | MF_DISABLED)) || (item->itemState & ODS_GRAYED);
    const RECT& r = item->rcItem;
    PenRecord* pen;
    uint32_t textColour, backColour;
    if (disabled) {
        textColour = kEmbossedGrey;
        backColour = SysColour(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
        pen = CachedPen(selected ? kPenShadow : kPenGreyText);
        FillRectangleWith(context, &r, CachedBrush(selected ? kBrushSelection : kBrushMenu));
    } else {
        textColour = SysColour(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        backColour = SysColour(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
        pen = CachedPen(selected ? kPenHighlightText : kPenMenuText);
        FillRectangleWith(context, &r, CachedBrush(selected ? kBrushSelection : kBrushMenu));
    }
    const uint32_t oldText = SetContextTextColour(context, textColour);
    const uint32_t oldBack = SetContextBackColour(context, backColour);
    const int iconColumn = IconColumnWidth();
    // Drawing needs the slot from measuring, since the shortcut's place depends on the widest
    // label of the whole column.
    const Column& column = measure.columns[FindMenuItemColumn(item->itemID)];
    // Disabled text is drawn without the opaque flag, so only the fill made above forms its
    // background.
    const uint32_t flags = disabled ? kClipped : kOpaqueClipped;
    if (record->label)
        DrawMnemonicText(context, r.left + iconColumn, r.top + 2, flags, &r, record->label,
                         static_cast<int>(std::strlen(record->label)), pen);
    // Shortcuts start at the same place throughout a column. With the left edge at 0, a widest
    // label of 90, an icon column of 23 and a check mark 16 wide, that is 90 + 23 + 8 = 121.
    if (record->shortcut)
        DrawMnemonicText(context, r.left + column.label + iconColumn + LOWORD(MenuCheckSize()) / 2, r.top + 2, flags,
                         &r, record->shortcut, static_cast<int>(std::strlen(record->shortcut)), pen);
    SetContextTextColour(context, oldText);
    SetContextBackColour(context, oldBack);
    // Pop-up items have command -1 and get neither icon nor check box.
    if (record->command >= 0) {
        // Centres the 17 by 17 box: an icon column of 23 leaves 3 on the left, and a row of 20
        // leaves 1 above.
        const int32_t x = r.left + (iconColumn - kIconBox) / 2, y = r.top + (r.bottom - r.top - kIconBox) / 2;
        const RECT box = {x, y, x + kIconBox, y + kIconBox};
        const bool checked = ((item->itemState & ODS_CHECKED) || (record->state & MF_CHECKED)) != 0;
        if (checked) FillRectangleWith(context, &box, CachedBrush(kBrushHighlight));
        HICON icon = GetCommandIcon(record->command, 1);
        // A checked command with an icon of its own shows that icon on the highlighted box; the
        // check icon stands in only when there is none.
        if (icon == nullptr && checked) icon = LoadAppIcon(nullptr, kIconMenuChecked);
        if (icon != nullptr) {
            const RECT clip = {box.left, box.top, box.right + 3, box.bottom + 3};
            DrawIconAt(context, x, y, icon, &clip, disabled ? 0 : 1);
            // The icon is fetched for each draw and destroyed here, so handles do not pile up as
            // the menu is redrawn.
            DestroyIcon(icon);
        }
    }
    SetCurrentFont(context, previousFont);
    ReleaseDrawingContext(context);
    return 1;
}

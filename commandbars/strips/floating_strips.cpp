/*
 * Gives a floating strip its own pop-up window, arranges the strip's controls in rows inside it
 * and paints its caption. CreateControlStrip makes the window and hands over to
 * LayOutFloatingStrip, which calls FlowFloatingStrip twice, first to measure and then to place,
 * and fits the window to the result. The strip's floatX, floatY, floatWidth and floatHeight carry
 * the geometry between calls: creation reads them, layout and RestoreFloatingStrip write them
 * back. The display flags choose between two looks that differ in close box, caption and control
 * spacing.
 */
#include "commandbars/strips/floating_strips.h"

#include "base/text/strings.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_layout.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_units.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr DWORD kFloatingStyle = 0x80040000;  // pop-up with a sizing frame
constexpr LONG kFloatingExStyle = 0x300;      // window edge and client edge
// Starting height of a row; a taller control raises it for its own row and the rows after it.
constexpr int32_t kRowHeight = 28;
// Caps the averaged width of a field, unless the field's own minimum is larger.
constexpr int32_t kWidestField = 500;

bool FlatCaption() { return (TheDisplayFacts()->displayFlags & (kDisplayFlat | kDisplayFlatHot)) != 0; }

void Line(DrawingContext* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    MovePenTo(context, x0, y0);
    DrawLineTo(context, x1, y1);
    DrawLineTo(context, x2, y2);
}

// A combo box is moved through its core, because its drop-down list has to be resized as well;
// other controls only need the new rectangle.
void PlaceFlowedControl(DialogRecord* record, StripData* strip, const StripItemDef& def, int32_t index,
                        const RECT& rect) {
    DialogItem& item = record->items[index];
    if (item.type == static_cast<int32_t>(kItemComboBox) && item.core != nullptr) {
        ComboBoxCore* combo = AsCombo(item.core);
        // The face width is zero during the move and the list resize, and gets the definition's
        // minimum only afterwards.
        combo->faceWidth = 0;
        item.rect = rect;
        item.core->rect = rect;
        SendToCore(&record->host, item.core, CTL_MOVE, 0, reinterpret_cast<LPARAM>(&item.rect));
        // The list is never narrower than def.width: with def.width 120, a face 90 wide still
        // drops a list of 120.
        const int32_t width = rect.right - rect.left > def.width ? rect.right - rect.left : def.width;
        RECT list = {0, 0, width, combo->listRect.bottom};
        SendToCore(&record->host, item.core, CBM_SETLISTSIZE, 0, reinterpret_cast<LPARAM>(&list));
        combo->faceWidth = def.minWidth;
        return;
    }
    SetItemRect(strip->dockedWindow, item.id, &rect);
}

}  // namespace

int32_t StripCaptionHeight() { return SmallCaptionHeight(); }

// Returns 0 with strip and record untouched when the window can't be created. Otherwise both are
// pointed at the new window before the layout, which reads strip->floatingWindow; the docked
// window is only hidden, not destroyed.
int CreateControlStrip(DialogRecord* record, StripData* strip) {
    HWND window =
        CreateAppWindow(kStripClassName, "Strip", kFloatingStyle, strip->floatX, strip->floatY, strip->floatWidth,
                        strip->floatHeight, strip->parent, nullptr, strip->instance, nullptr);
    if (window == nullptr) return 0;
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | kFloatingExStyle);
    strip->floatingWindow = window;
    record->host.window = window;
    strip->dockWord = (strip->dockWord & ~kDockSideMask) | kDockFloating;
    SetWindowLongW(window, kDialogRecordLong, reinterpret_cast<LONG_PTR>(record));
    ShowWindow(strip->dockedWindow, SW_HIDE);
    LayOutFloatingStrip(record, strip, 1);
    return 1;
}

// Walks the definitions from left to right and keeps the controls of one definition together in a
// row. With apply 0 it only measures; controls are moved only when apply and move are both set.
// area->right is the available width on entry and the full window width on return, so a caller
// must set it again or accept the new value. Returns 1 when the size differs from the strip's
// stored floating size.
int FlowFloatingStrip(DialogRecord* record, StripData* strip, const RECT* extras, RECT* area, int apply, int move) {
    const uint32_t flags = TheDisplayFacts()->displayFlags;
    const int32_t overlap = FlatCaption() ? 0 : 1;
    int32_t x = 2;
    int32_t top = StripCaptionHeight() + 2 + ((flags & (kDisplayFlat | kDisplayEtched | kDisplayFlatHot)) ? 1 : 0);
    int32_t rowHeight = kRowHeight, rowExtent = 0, widest = kStripButtonCell;
    const int32_t available = area->right;
    int item = 0;
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        const StripItemDef& def = strip->items[d];
        const int controls = ItemDefControlCount(def);
        if (controls == 0) continue;
        int32_t w = 0, h = 0;
        MeasureStripItemDef(record, def, &w, &h, 1);
        if (!IsButtonKind(def.kind)) {
            // A field takes the middle of its range: 100 to 300 gives 200, 300 to 900 gives 600
            // and is cut to 500, 600 to 800 gives 700 and falls back to its minimum of 600.
            w = (def.minWidth + def.maxWidth) / 2;
            if (w > kWidestField) w = def.minWidth > kWidestField ? def.minWidth : kWidestField;
        }
        // Three buttons 24 wide take 3 * 24 - 1 = 71 in the raised look and 72 in the flat one;
        // the 2 added after the wrap test is the gap to the next group.
        int32_t groupWidth = controls * w - overlap;
        if (x + groupWidth > available) {
            top += rowHeight;
            x = 2;
            rowExtent = 2;
        }
        groupWidth += 2;
        if (apply) {
            // A control 32 high in the raised look gives 31, above 28, so the row becomes 33 high.
            // rowHeight never shrinks again within the pass.
            rowExtent = rowHeight;
            if (h - overlap > rowExtent) rowExtent = h - overlap + 2;
            if (rowExtent > rowHeight) rowHeight = rowExtent;
        }
        int32_t left = x;
        // item runs in step with record->items, so it advances for each control even when nothing
        // is moved.
        for (int k = 0; k < controls; ++k, ++item) {
            // Centres the control in the row: a height of 22 in a row of 28 gives an offset of (28
            // - 22 + 1) / 2 = 3.
            RECT rect = {left, top + (rowHeight - h + 1) / 2, left + w, 0};
            rect.bottom = rect.top + h;
            if (apply && move && item < record->itemCount) PlaceFlowedControl(record, strip, def, item, rect);
            left = rect.right;
        }
        x += groupWidth;
        if (x > widest) widest = x;
    }
    // A measuring pass arrives here with 0, or 2 after a wrap, so the floor of one button cell
    // keeps the last row from collapsing.
    rowExtent += 1;
    if (rowExtent < kStripButtonCell) rowExtent = kStripButtonCell;
    area->right = extras->right + widest;
    area->bottom = extras->bottom + top + rowExtent;
    return area->right != strip->floatWidth || area->bottom != strip->floatHeight;
}

// Keeps the window's top left corner and adapts its size to the flowed controls. Returns 0 without
// doing anything when called again during a layout.
int LayOutFloatingStrip(DialogRecord* record, StripData* strip, int force) {
    // MoveWindow sends size messages before it returns; the flag stops a layout started from them
    // from recursing.
    if (strip->floatingLayoutBusy) return 0;
    strip->floatingLayoutBusy = 1;
    HWND window = strip->floatingWindow;
    RECT client = {}, frame = {};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    // What the frame adds around the client area, so that the flow can answer in window sizes.
    const RECT extras = {0, 0, (frame.right - frame.left) - (client.right - client.left),
                         (frame.bottom - frame.top) - (client.bottom - client.top)};
    RECT area = {0, 0, client.right - client.left, 0};
    int changed = FlowFloatingStrip(record, strip, &extras, &area, 0, 0);
    // The first layout of a window places its controls even if the measured size equals the stored
    // one.
    if (!(strip->floatingSized & 1)) changed = 1;
    area.bottom = 0;
    // area.right now holds the window width found by the measuring pass, and this pass flows
    // within it.
    FlowFloatingStrip(record, strip, &extras, &area, 1, force || changed);
    if (frame.right - frame.left != area.right || frame.bottom - frame.top != area.bottom)
        MoveWindow(window, frame.left, frame.top, area.right, area.bottom, TRUE);
    strip->floatingSized |= 1;
    strip->floatingLayoutBusy = 0;
    strip->floatX = frame.left;
    strip->floatY = frame.top;
    strip->floatWidth = area.right;
    strip->floatHeight = area.bottom;
    // The region belongs to the previous size; clearing the pointer after the delete also prevents
    // a second delete.
    if (record->backgroundRegion != nullptr) DeleteObject(record->backgroundRegion);
    record->backgroundRegion = nullptr;
    if (force || changed) {
        const int32_t height = area.bottom > StripCaptionHeight() ? area.bottom : StripCaptionHeight();
        RECT band = {client.left, client.top, area.right, height};
        InvalidateRect(window, &band, TRUE);
    }
    return force || changed;
}

// Takes only the position from floatingFrame; the window keeps its present size, which is stored
// with the position.
void RestoreFloatingStrip(StripData* strip) {
    if (strip->floatingWindow == nullptr) return;
    RECT frame = {};
    GetWindowRect(strip->floatingWindow, &frame);
    const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
    MoveWindow(strip->floatingWindow, strip->floatingFrame.left, strip->floatingFrame.top, width, height, TRUE);
    strip->floatX = strip->floatingFrame.left;
    strip->floatY = strip->floatingFrame.top;
    strip->floatWidth = width;
    strip->floatHeight = height;
}

// The flat look draws a raised box with a cross of two diagonals, the other look a bar two pixels
// thick.
void DrawCloseBox(DrawingContext* context, const RECT* r) {
    FillRectangleWith(context, r, CachedBrush(kBrushFace));
    if (FlatCaption()) {
        SetContextPen(context, CachedPen(kPenHighlight));
        Line(context, r->left, r->bottom - 1, r->left, r->top, r->right - 1, r->top);
        SetContextPen(context, CachedPen(kPenShadow));
        Line(context, r->right - 2, r->top + 1, r->right - 2, r->bottom - 1, r->left, r->bottom - 1);
        SetContextPen(context, CachedPen(kPenWindowText));
        Line(context, r->right - 1, r->top, r->right - 1, r->bottom, r->left - 1, r->bottom);
        MovePenTo(context, r->left + 2, r->bottom - 3);
        DrawLineTo(context, r->right - 3, r->top + 1);
        MovePenTo(context, r->left + 2, r->top + 2);
        DrawLineTo(context, r->right - 3, r->bottom - 2);
        return;
    }
    SetContextPen(context, CachedPen(kPenWindowText));
    // For a box from 0 to 14 the middle is 7, and the bar covers rows 6 and 7. The vertical line
    // lies at r->right, just outside the box, in the column that DrawStripCaption leaves free
    // before its text.
    const int32_t middle = r->top + (r->bottom - r->top) / 2;
    MovePenTo(context, r->right, r->top);
    DrawLineTo(context, r->right, r->bottom);
    MovePenTo(context, r->left + 2, middle - 1);
    DrawLineTo(context, r->right - 2, middle - 1);
    MovePenTo(context, r->left + 2, middle);
    DrawLineTo(context, r->right - 2, middle);
}

// The close box sits at the right end in the flat look and at the left end otherwise, and the name
// gets the remaining width. No separate fill is needed for the caption colour, as the opaque text
// output paints the whole text rectangle.
void DrawStripCaption(DrawingContext* context, const RECT* rect, const char* name, int active) {
    FontRecord* old = SetCurrentFont(context, TheInterfaceFonts()->smallDialogFont);
    SetContextBackColour(context, SysColour(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    SetContextTextColour(context, SysColour(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const bool flat = FlatCaption();
    RECT box = *rect, text = *rect;
    if (flat) {
        box.left = rect->right - CloseBoxWidth();
        text.right = box.left;
    } else {
        box.right = rect->left + CloseBoxWidth();
        text.left = box.right + 1;
    }
    DrawCloseBox(context, &box);
    if (!flat) {
        MovePenTo(context, rect->left, rect->bottom);
        DrawLineTo(context, rect->right, rect->bottom);
    }
    const int length = StrLen(name);
    int32_t width = 0, height = 0;
    MeasureText(context, name, length, &width, &height);
    int32_t x;
    if (flat || width >= text.right - text.left) {
        x = text.left + 1;
        text.bottom += 1;
    } else {
        // Centres between 0 and text.right, not within the text rectangle: with a right edge of
        // 200, a name 60 wide starts at 70. A name 180 wide would start at 10 and is pushed to
        // text.left if the close box reaches further.
        x = (text.right - width) / 2;
        if (x < text.left) x = text.left;
    }
    DrawFormattedText(context, x, -1, ETO_OPAQUE | ETO_CLIPPED, &text, name, length, nullptr, 0);
    SetCurrentFont(context, old);
}

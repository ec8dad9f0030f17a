// Interim service: list entries drawn with small square marks, until the control toolkit's list drawing is built.
#include "controls/listbox/marked_list_entry.h"

#include <cstring>

#include "controls/core/control_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kActionDraw = 1;
constexpr uint32_t kActionSelect = 2;
constexpr uint32_t kActionFocus = 4;
constexpr uint32_t kStateSelected = 1;
constexpr uint32_t kStateDisabled = 4;
constexpr uint32_t kStateFocus = 0x10;
constexpr uint32_t kDisabledText = 0xC0C0C0;
constexpr uint32_t kTextSolidBackground = 6;
constexpr int32_t kMarkSize = 6;

}  // namespace

// An action with the draw or select bit repaints the whole entry. A focus action alone adds just
// the focus frame, and only while the state has the focus bit. Without a context nothing is drawn,
// and the result is still 1.
int DrawMarkedListEntry(const DrawItemRecord* record, const char* text, int symbolMark, int styleMark,
                        FontRecord* font) {
    DrawingContext* c = record->context;
    if (!c) return 1;
    if (!(record->action & (kActionDraw | kActionSelect))) {
        if ((record->action & kActionFocus) && (record->state & kStateFocus)) DrawFocusRectangle(c, &record->rect);
        return 1;
    }
    const bool selected = (record->state & kStateSelected) != 0;
    // Selection is tested first, so an entry both selected and disabled gets the highlight text
    // colour.
    const uint32_t textColour = selected                                ? SysColour(COLOR_HIGHLIGHTTEXT)
                                : (record->state & kStateDisabled) != 0 ? kDisabledText
                                                                        : SysColour(COLOR_WINDOWTEXT);
    const RECT& r = record->rect;
    FillRectangleWith(c, &r, CachedBrush(selected ? kBrushSelection : kBrushWindowColour));
    // The context comes with the record and outlives this call, so font and colours are kept here
    // and put back after the text. previous means something only when a font was given.
    FontRecord* previous = font ? SetCurrentFont(c, font) : nullptr;
    const uint32_t oldText = SetContextTextColour(c, textColour);
    const uint32_t oldBack = SetContextBackColour(c, SysColour(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (text)
        DrawFormattedText(c, r.left + kListMarkGutter, r.top, kTextSolidBackground, &r, text,
                          static_cast<int>(std::strlen(text)), nullptr, 0);
    SetContextTextColour(c, oldText);
    SetContextBackColour(c, oldBack);
    if (font) SetCurrentFont(c, previous);
    // A style is a filled square, a symbol font a hollow one.
    const int32_t top = (r.top + r.bottom - kMarkSize) / 2, left = r.left + 3;
    // The mark follows the text because the text's solid background is given the whole row
    // rectangle, gutter included. It starts 3 pixels in and leaves 3 before the text: 3 + 6 + 3
    // fills the 12-pixel gutter. In a row from 0 to 16 it spans 5 to 11.
    BrushRecord* ink = CachedBrush(selected ? kBrushWhite : kBrushOwnWindowText);
    if (styleMark) FillDeviceRectangle(c, left, top, left + kMarkSize, top + kMarkSize, ink);
    if (symbolMark && !styleMark) FrameRectangle(c, left, top, left + kMarkSize, top + kMarkSize, 1, 1, ink);
    if (record->state & kStateFocus) DrawFocusRectangle(c, &record->rect);
    return 1;
}

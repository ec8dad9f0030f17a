/*
 * Paints one row of an owner-drawn list in an order that matters: the opaque text first, since it
 * fills the whole row, then the icon and the focus rectangle on top of it.
 */
#include "commandbars/strips/icon_list_items.h"

#include <cstring>

#include "controls/core/control_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// The action and state bits have the values of the Windows ODA_ and ODS_ flags.
constexpr uint32_t kActionDraw = 1;
constexpr uint32_t kActionSelect = 2;
constexpr uint32_t kActionFocus = 4;
constexpr uint32_t kStateSelected = 1;
constexpr uint32_t kStateFocus = 0x10;
constexpr uint32_t kTextOpaqueClipped = ETO_OPAQUE | ETO_CLIPPED;
constexpr int32_t kTextLeft = 22;
constexpr int32_t kIconLeft = 4;

}  // namespace

// A draw or select action repaints the row, a focus action alone only reaches the focus rectangle,
// and other actions draw nothing. The result is 1 in every case.
int DrawIconListItem(const DrawItemRecord* record, const char* text, int flags, HICON icon, FontRecord* font) {
    DrawingContext* c = record->context;
    if (!c) return 1;
    const RECT& r = record->rect;
    if (record->action & (kActionDraw | kActionSelect)) {
        FontRecord* previous = font ? SetCurrentFont(c, font) : nullptr;
        const bool selected = (record->state & kStateSelected) != 0;
        const uint32_t oldText = SetContextTextColour(c, SysColour(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const uint32_t oldBack = SetContextBackColour(c, SysColour(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // A missing text still has to be drawn as an empty one, because this output also paints
        // the background.
        const char* shown = text ? text : "";
        DrawFormattedText(c, r.left + kTextLeft, r.top, kTextOpaqueClipped, &r, shown,
                          static_cast<int>(std::strlen(shown)), nullptr, 0);
        SetContextTextColour(c, oldText);
        SetContextBackColour(c, oldBack);
        if (font) SetCurrentFont(c, previous);
        // The default icons are loaded for each entry and given back once drawn.
        HICON loaded =
            icon ? nullptr : LoadAppIcon(nullptr, (flags & kListEntryStyleIcon) ? kIconListStyle : kIconListFont);
        if (HICON shownIcon = icon ? icon : loaded) DrawIconAt(c, r.left + kIconLeft, r.top + 1, shownIcon, &r, 1);
        // Only an icon loaded here is destroyed; one passed in stays with the caller.
        if (loaded) DestroyIcon(loaded);
    } else if (!(record->action & kActionFocus)) {
        return 1;
    }
    if (record->state & kStateFocus) DrawFocusRectangle(c, &r);
    return 1;
}

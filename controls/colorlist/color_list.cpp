/*
 * Fills colour lists and draws their entries. AddColourNames walks the palette once for both
 * dialog items and strip items, with the caller's lambda doing the sending. Entries carry only a
 * name, so DrawColorListItem asks the control for the text and looks the colour up by it. The
 * entry that opens the colour dialog is likewise recognised by its text.
 */
#include "controls/colorlist/color_list.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "controls/colorlist/color_model.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/core/strip_item_hooks.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialogs.h"
#include "document/formats/palette.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kMoreColoursSize = 30;  // at most 29 characters
constexpr int32_t kSwatchRoom = 18;
constexpr int kWindowFrameBrush = 16;
constexpr uint32_t kRecordKindList = 2;
constexpr uint32_t kActionDraw = 1;
constexpr uint32_t kActionSelect = 2;
constexpr uint32_t kActionFocus = 4;
constexpr uint32_t kStateSelected = 1;
constexpr uint32_t kStateDisabled = 4;
constexpr uint32_t kStateFocus = 0x10;
constexpr uint32_t kDisabledText = 0xC0C0C0;
constexpr uint32_t kTextSolidBackground = 6;

// Adds the built-in names, then the user names, skipping emptied slots. ColorListIndexOfPosition
// counts in this same order, so a change here must be made there too.
template <typename Add>
int32_t AddColourNames(Add add, int withUserColours, int more) {
    const int32_t builtins = GetBuiltinColorCount();
    int32_t added = 0;
    for (int32_t i = 0; i < builtins; i++, added++) add(GetPaletteEntry(nullptr, i)->name);
    int32_t count = 0;
    const PaletteEntry* users = GetUserColorTable(&count);
    for (int32_t j = 0; withUserColours && j < count; j++)
        if (users[j].name[0]) {
            add(users[j].name);
            added++;
        }
    if (more) {
        char text[kMoreColoursSize];
        // This entry is left out of the returned count, which covers colours only.
        if (LoadResString(nullptr, kTextMoreColours, text, sizeof text) > 0) add(text);
    }
    return added;
}

// Loads the text with the same buffer size as AddColourNames, so a text that was cut when added is
// cut alike here and still matches.
bool IsMoreColoursEntry(const char* text) {
    char more[kMoreColoursSize];
    return LoadResString(nullptr, kTextMoreColours, more, sizeof more) > 0 && std::strcmp(text, more) == 0;
}

}  // namespace

int32_t FillColorList(HWND dialog, int controlId, uint32_t addMessage, int more) {
    if (!dialog) return 0;
    return AddColourNames(
        [&](const char* name) { SendItemMessage(dialog, controlId, addMessage, 0, reinterpret_cast<LPARAM>(name)); }, 1,
        more);
}

// User colours are added only when a user table exists.
int32_t FillStripColorList(HWND strip, int commandId, int more) {
    int32_t users = 0;
    const bool selected = GetUserColorTable(&users) != nullptr;
    return AddColourNames(
        [&](const char* name) { SendToStripItem(strip, commandId, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(name)); },
        selected, more);
}

int DrawColorListItem(HWND window, const DrawItemRecord* record, int inDialog) {
    DrawingContext* c = record->context;
    // A request for focus alone leaves text and swatch as they are. Nothing is drawn when the
    // focus goes away.
    if (!(record->action & (kActionDraw | kActionSelect))) {
        if ((record->action & kActionFocus) && (record->state & kStateFocus)) DrawFocusRectangle(c, &record->rect);
        return 1;
    }
    // Big enough for a colour name or the more-colours text, whichever the entry holds.
    char text[kPaletteNameSize + kMoreColoursSize] = "";
    ListTextBuffer buffer{text, sizeof text};
    const auto item = static_cast<int32_t>(record->itemIndex);
    // A negative index means there is no entry to ask for; the text stays empty and only an empty
    // frame is drawn.
    if (item >= 0) {
        const auto id = static_cast<int>(record->controlId);
        if (inDialog)
            SendItemMessage(window, id, record->controlKind == kRecordKindList ? LBM_GETTEXT : CBM_GETITEMTEXT,
                            static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&buffer));
        else
            SendToStripItem(window, id, CBM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&buffer));
    }
    // Gives -1 for an empty or unknown name, and then the swatch is framed but not filled.
    const int index = text[0] ? FindPaletteColor(nullptr, text) : -1;
    uint32_t textColour, backColour;
    if (record->state & kStateSelected) {
        textColour = SysColour(COLOR_HIGHLIGHTTEXT);
        backColour = SysColour(COLOR_HIGHLIGHT);
    } else {
        textColour = (record->state & kStateDisabled) ? kDisabledText : SysColour(COLOR_WINDOWTEXT);
        backColour = SysColour(COLOR_WINDOW);
    }
    const bool more = IsMoreColoursEntry(text);
    const RECT& r = record->rect;
    // The context belongs to the caller, so both old colours are kept and put back after the text.
    const uint32_t oldText = SetContextTextColour(c, textColour);
    const uint32_t oldBack = SetContextBackColour(c, backColour);
    // In a strip the name is written only when the rectangle starts at 0; elsewhere just the
    // swatch appears. The more-colours entry has no swatch, so its text starts further left.
    if (inDialog || r.left == 0)
        DrawFormattedText(c, r.left + 2 + (more ? 0 : kSwatchRoom), r.top, kTextSolidBackground, &r, text,
                          static_cast<int>(std::strlen(text)), nullptr, 0);
    SetContextTextColour(c, oldText);
    SetContextBackColour(c, oldBack);
    if (!more) {
        // With r.left at 0 the frame runs from 2 to 18 and the text starts at 20. The fill is
        // inset by one on each side, from 3 to 17, so it does not cover the frame.
        const RECT swatch{r.left + 2, r.top + 1, r.left + 18, r.bottom - 1};
        FrameRectangle(c, swatch.left, swatch.top, swatch.right, swatch.bottom, 1, 1, CachedBrush(kWindowFrameBrush));
        if (index >= 0) {
            const COLORREF colour = GetPaletteColor(nullptr, index);
            BrushRecord* brush = CreateBrushRecordFrom(kBrushStyleSolid, colour, nullptr, 0);
            if (brush) {
                FillDeviceRectangle(c, swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1, brush);
                FreeBrushRecord(brush);
            }
        }
    }
    // Drawn last, as the text background would otherwise paint over it.
    if (record->state & kStateFocus) DrawFocusRectangle(c, &record->rect);
    return 1;
}

// Always returns 1, so a caller cannot tell an unknown name from entry 0.
int GetColorOfName(const char* name, COLORREF* out) {
    const int index = FindPaletteColor(nullptr, name);
    *out = GetPaletteColor(nullptr, index < 0 ? 0 : index);
    return 1;
}

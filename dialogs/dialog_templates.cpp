/*
 * Turns packed dialog templates into live windows with their records and controls. A block is read
 * from the resource stream, its header and texts are parsed through a bounded cursor, and the
 * window and its record are made before the items, which need both. Each item read returns the
 * position of the next, so the items are walked strictly in order. The end of the block travels to
 * the item reader through a file-level variable set only around that walk. Dialogs and tabbed
 * pages share the same building step and differ in style, placement and height.
 */
#include "dialogs/dialog_templates.h"

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_units.h"
#include "dialogs/message_box_facts.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// The limits leave out the closing NUL, so each buffer is declared one larger.
constexpr int kDialogClassLimit = 19;
constexpr int kCaptionLimit = 127;
constexpr int kItemClassLimit = 15;
constexpr int kItemTextLimit = 511;
constexpr int kTemplateHeader = 14;  // style, count, unused byte, x, y, cx, cy
constexpr int kItemHeader = 14;      // x, y, cx, cy, id, style
constexpr uint32_t kCaptionBits = 0x00C00000;
constexpr uint32_t kPageStyle = WS_CHILD | WS_TABSTOP | kDialogPage;

// Reads a template inside its block: a damaged template ends the parse
// instead of reading past the block.
struct TemplateCursor {
    const uint8_t* at;
    const uint8_t* end;

    // Compares with the bytes left instead of forming at + n, which could point past the block. A
    // null position has nothing.
    bool Has(size_t n) const { return at && static_cast<size_t>(end - at) >= n; }
    // Copies a NUL-terminated text cut to limit characters and steps over all of it.
    bool Text(char* out, int limit) {
        int n = 0;
        while (at < end && *at) {
            // Characters beyond the limit are dropped but still stepped over: with limit 15, a
            // text of 20 characters stores 15 and moves the cursor 21 bytes, so the next field
            // stays aligned.
            if (out && n < limit) out[n++] = static_cast<char>(*at);
            at++;
        }
        if (out) out[n] = 0;
        // A text that reaches the end of the block without its NUL fails the parse, though out is
        // already terminated.
        if (at >= end) return false;
        at++;
        return true;
    }
};

struct ItemClass {
    const char* name;
    int32_t type;
};

constexpr ItemClass kItemClasses[] = {
    {"VLBUTTON", kItemButton},       {"VLCOMBOBOX", kItemComboBox},   {"VLLISTBOX", kItemListBox},
    {"VLEDIT", kItemEdit},           {"VLSTATIC", kItemStatic},       {"VLSCROLLBAR", kItemScrollBar},
    {"VLLISTHEAD", kItemListHeader}, {"VLRTFCONTROL", kItemRichText},
};

// Maps a class to an item type. A className below 0x10000 is no pointer but the type number
// itself, so it must be tested before any string comparison.
int32_t ItemTypeOf(const char* className, uint32_t style) {
    if (reinterpret_cast<uintptr_t>(className) < 0x10000)
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(className));
    for (const ItemClass& c : kItemClasses) {
        if (StrCmp(className, c.name) != 0) continue;
        // Group boxes share the button class and are told apart only by the low three style bits.
        if (c.type == static_cast<int32_t>(kItemButton) && (style & kButtonKindMask) == kButtonGroup)
            return kItemGroupBox;
        // Rich text is reported as a child window so that CreateDialogItem makes a real window for
        // it; the exact type is put back there.
        return c.type == kItemRichText ? kItemChildWindow : c.type;
    }
    // An unknown name is taken as a window class of its own.
    return kItemChildWindow;
}

// The length comes from the allocator, so a template must be the start of an allocated block, not
// a pointer into one or to static data.
size_t TemplateSize(const uint8_t* dialogTemplate) { return MemSize(const_cast<uint8_t*>(dialogTemplate)); }

// The items cursor points into the template block, so the block must outlive this structure.
struct ParsedTemplate {
    uint32_t style;
    int32_t itemCount;
    int16_t x, y, cx, cy;
    char className[kDialogClassLimit + 1];
    char caption[kCaptionLimit + 1];
    TemplateCursor items;
};

bool ParseTemplate(const uint8_t* dialogTemplate, ParsedTemplate* out) {
    TemplateCursor c = {dialogTemplate, dialogTemplate + TemplateSize(dialogTemplate)};
    if (!c.Has(kTemplateHeader)) return false;
    out->style = GetU32LE(c.at);
    // The count is a single byte, so a template holds at most 255 items.
    out->itemCount = c.at[4];
    out->x = static_cast<int16_t>(GetU16LE(c.at + 6));
    out->y = static_cast<int16_t>(GetU16LE(c.at + 8));
    out->cx = static_cast<int16_t>(GetU16LE(c.at + 10));
    out->cy = static_cast<int16_t>(GetU16LE(c.at + 12));
    c.at += kTemplateHeader;
    // Three texts follow the header in fixed order. The first is stepped over without being kept.
    if (!c.Text(nullptr, 0) || !c.Text(out->className, kDialogClassLimit) || !c.Text(out->caption, kCaptionLimit))
        return false;
    out->items = c;
    return true;
}

void FillBackground(HWND window) {
    DrawingContext* context = BeginDrawing(window);
    if (!context) return;
    RECT client = {};
    GetClientRect(window, &client);
    const bool face = (TheDisplayFacts()->displayFlags & kDisplayAllButClassic) != 0;
    FillRectangleWith(context, &client, CachedBrush(face ? kBrushOwnFace : kBrushWindowBackground));
    EndDrawing(window, context);
}

// Builds the items and the background region; false when an item fails (the
// caller destroys the window, which destroys the items made so far).
bool BuildItems(HWND window, DialogRecord* record, ParsedTemplate& parsed, HINSTANCE module) {
    GetClientRect(window, &record->clientRect);
    const RECT& c = record->clientRect;
    // Starts as the whole client area; combining each item by XOR takes its area out, leaving the
    // background that no control covers.
    HRGN region = CreateRectRgn(c.left, c.top, c.right, c.bottom);
    const uint8_t* at = parsed.items.at;
    for (int32_t i = 0; i < parsed.itemCount; i++) {
        at = ReadDialogItem(window, at, record, i, module);
        if (!at) {
            // The record does not own the region until the loop is done, so a failure here has to
            // delete it.
            if (region) DeleteObject(region);
            return false;
        }
        // A failed combine has already deleted the region and returns 0. The items are still
        // built, then without a background region.
        if (region) region = CombineItemRegion(region, record, i, RGN_XOR);
    }
    record->groupFirst = record->groupLast = -1;
    // The last item, or -1 when there are none.
    record->activeItem = record->itemCount - 1;
    record->backgroundRegion = region;
    return true;
}

// The end of the template block, remembered while its items are read.
const uint8_t* templateEnd = nullptr;

}  // namespace

// Reads a four-byte header, type then size, both little-endian, and then the block itself. The
// caller frees the result with MemFree.
uint8_t* ReadDialogTemplate(FileStream* stream) {
    uint8_t header[4];
    if (!stream || FileRead(header, 4, 1, stream) != 1) return nullptr;
    if (GetU16LE(header) != kResourceTypeDialog) return nullptr;
    const uint16_t size = GetU16LE(header + 2);
    // A block shorter than the fixed header could not be parsed, so it is refused before
    // allocating.
    if (size < kTemplateHeader) return nullptr;
    auto* block = static_cast<uint8_t*>(MemAlloc(size));
    if (!block) return nullptr;
    if (FileRead(block, size, 1, stream) != 1) {
        MemFree(block);
        return nullptr;
    }
    return block;
}

// Null when the resource is not found or is damaged; the stream is closed either way. The caller
// owns the block.
uint8_t* LoadDialogTemplate(HINSTANCE module, uint32_t templateId) {
    FileStream* stream = OpenResourceStream();
    if (!stream) return nullptr;
    uint8_t* block = nullptr;
    if (SeekResource(module, stream, templateId, kResourceTypeDialog)) block = ReadDialogTemplate(stream);
    CloseResourceStream(stream);
    return block;
}

namespace {

// The window of a dialog or a tabbed page with its record and items, initialised
// and shown; NULL (nothing left behind) when any of it cannot be made.
HWND MakeDialogWindow(HINSTANCE module, ParsedTemplate& parsed, uint32_t style, int32_t height, HWND parent,
                      POINT origin, DialogProc proc, bool page) {
    const int32_t width = DialogUnitsToPixelsX(parsed.cx) + 2 * SystemMetric(SM_CXDLGFRAME);
    HWND window = CreateAppWindow(parsed.className[0] ? parsed.className : kDialogClassName, parsed.caption, style,
                                  origin.x + DialogUnitsToPixelsX(parsed.x), origin.y + DialogUnitsToPixelsY(parsed.y),
                                  width, height, parent, nullptr, module, nullptr);
    if (!window) return nullptr;
    if (!page) {
        if (TheMessageBoxFacts()->messageBoxDepth > 0) {
            // A message box has its own buttons: no OK button in its caption.
            SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_CAPTIONOKBTN);
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        // Every dialog starts as modeless; RunModalDialog sets this back to 0 once it has the
        // window.
        SetWindowLongW(window, kDialogModelessLong, 1);
    }
    DialogRecord* record = CreateDialogRecord(window, parsed.itemCount, proc);
    if (!record) {
        DestroyWindow(window);
        return nullptr;
    }
    SetWindowLongW(window, kDialogRecordLong, reinterpret_cast<LONG_PTR>(record));
    // Must be -1 before the items are built, because CreateDialogItem records a default button
    // only while this is negative.
    record->defaultButton = -1;
    // The procedure hears WM_CREATE when the record is attached but its items are not yet made.
    CallDialogProc(record, window, WM_CREATE, 0, 0);
    // Set only after the WM_CREATE call: a dialog created inside that call would leave this null
    // again.
    templateEnd = parsed.items.end;
    const bool built = BuildItems(window, record, parsed, module);
    templateEnd = nullptr;
    if (!built) {
        // The window goes first, while this function still holds the record; the unlock comes last
        // because it may free it.
        DestroyWindow(window);
        UnlockDialogRecord(record);
        return nullptr;
    }
    // The conditional applies to the whole "or": 1 for a page or a window with the page bit, else
    // 0.
    const int fromFirst = page || (GetWindowLongW(window, GWL_STYLE) & kDialogPage) ? 1 : 0;
    // A zero answer means the procedure placed the focus itself. The count is read from the record
    // again, since the procedure may have changed it.
    if (CallDialogProc(record, window, WM_INITDIALOG, 0, 0) && record->itemCount > 0)
        FocusNextTabStop(record, fromFirst);
    ShowWindow(window, SW_SHOW);
    FillBackground(window);
    UpdateWindow(window);
    UnlockDialogRecord(record);
    return window;
}

struct DialogPlace {
    HWND parent;
    POINT origin;  // where the template's coordinates start, on the screen
};

// A dialog with an owner is a popup window owned by it, placed from the
// owner's client area: it takes the pen and keys while its owner and the
// owner's frame are disabled, and a small owner (a view, a page) neither
// clips nor shifts it.
DialogPlace PlaceDialog(HWND owner, uint32_t* style) {
    *style &= ~WS_CHILD;
    // Without an owner the template's coordinates count from the screen's corner.
    if (!owner) {
        *style &= ~WS_POPUP;
        return {nullptr, {0, 0}};
    }
    *style |= WS_POPUP;
    POINT origin = {0, 0};
    // Gives the screen position of the owner's client corner: with that at (20, 50), a template x
    // worth 10 pixels puts the dialog at 30.
    ClientToScreen(owner, &origin);
    return {owner, origin};
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE module, const uint8_t* dialogTemplate, HWND owner, DialogProc proc) {
    ParsedTemplate parsed = {};
    if (!dialogTemplate || !ParseTemplate(dialogTemplate, &parsed)) return nullptr;
    // The window stays hidden until MakeDialogWindow has built and initialised its items.
    uint32_t style = parsed.style & ~WS_VISIBLE;
    DialogPlace place = PlaceDialog(owner, &style);
    // A captionless dialog gets two more frame heights in place of the caption. With 100 pixels of
    // content, a frame of 3 and a caption of 24, the height is 130 with a caption and 112 without.
    const int32_t height = DialogUnitsToPixelsY(parsed.cy) + 2 * SystemMetric(SM_CYDLGFRAME) +
                           ((style & kCaptionBits) ? SystemMetric(SM_CYCAPTION) : 2 * SystemMetric(SM_CYDLGFRAME));
    HWND window = MakeDialogWindow(module, parsed, style, height, place.parent, place.origin, proc, false);
    if (!window) return nullptr;
    // Read after the window is made, since its procedure may have moved the focus by then.
    HWND focus = GetFocus();
    if (focus) SendMessageW(focus, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(focus), 0);
    SetFocus(window);
    return window;
}

HWND CreateDialogById(HINSTANCE module, uint32_t templateId, HWND owner, DialogProc proc) {
    uint8_t* block = LoadDialogTemplate(module, templateId);
    if (!block) return nullptr;
    HWND window = CreateDialogFromTemplate(module, block, owner, proc);
    // Freed only after creation returns, because the parse works directly in the block.
    MemFree(block);
    return window;
}

HWND CreatePageFromTemplate(HINSTANCE module, uint8_t* dialogTemplate, HWND parent, DialogProc proc) {
    // The size is checked before the style is written, as the write changes the caller's block.
    if (!dialogTemplate || TemplateSize(dialogTemplate) < kTemplateHeader) return nullptr;
    // A page ignores the style stored in its template: the block is overwritten, so it cannot
    // serve as an ordinary dialog template afterwards.
    PutU32LE(dialogTemplate, kPageStyle);
    ParsedTemplate parsed = {};
    if (!ParseTemplate(dialogTemplate, &parsed)) return nullptr;
    const int32_t height = DialogUnitsToPixelsY(parsed.cy) + 4 * SystemMetric(SM_CYDLGFRAME);
    // The origin is zero because a child window is placed relative to its parent's client area.
    HWND window = MakeDialogWindow(module, parsed, kPageStyle, height, parent, POINT{0, 0}, proc, true);
    if (window) SetFocus(window);
    return window;
}

HWND CreatePageById(HINSTANCE module, uint32_t templateId, HWND parent, DialogProc proc) {
    uint8_t* block = LoadDialogTemplate(module, templateId);
    if (!block) return nullptr;
    HWND window = CreatePageFromTemplate(module, block, parent, proc);
    MemFree(block);
    return window;
}

// Reads one item, creates it in slot index, and returns where the next one starts, or null when
// the data is cut short or the control cannot be made.
const uint8_t* ReadDialogItem(HWND, const uint8_t* itemData, DialogRecord* record, int32_t index, HINSTANCE module) {
    // Items read outside a template (control strips) are bounded by the largest resource.
    TemplateCursor c = {itemData, templateEnd ? templateEnd : itemData + 0xFFFF};
    if (!c.Has(kItemHeader)) return nullptr;
    const auto x = static_cast<int16_t>(GetU16LE(c.at));
    const auto y = static_cast<int16_t>(GetU16LE(c.at + 2));
    const auto cx = static_cast<int16_t>(GetU16LE(c.at + 4));
    const auto cy = static_cast<int16_t>(GetU16LE(c.at + 6));
    const uint16_t id = GetU16LE(c.at + 8);
    const uint32_t style = GetU32LE(c.at + 10);
    c.at += kItemHeader;
    char className[kItemClassLimit + 1];
    char text[kItemTextLimit + 1];
    if (!c.Text(className, kItemClassLimit) || !c.Text(text, kItemTextLimit) || !c.Has(1)) return nullptr;
    const uint8_t extra = *c.at++;
    // The count byte is followed by that many bytes, which are skipped unread. Checking them here
    // keeps the returned pointer within the bound: with a count of 3, the next item starts three
    // bytes after the count byte.
    if (!c.Has(extra)) return nullptr;
    if (!CreateDialogItem(record, className, text, style, DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y),
                          DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy), 0, id, module, index))
        return nullptr;
    return c.at + extra;
}

// Fills one slot with either a child window or a windowless core, never both. Returns 0 on
// failure, with the slot left empty. Positions are in pixels, and className may be a type number.
int CreateDialogItem(DialogRecord* record, const char* className, const char* text, uint32_t style, int32_t x,
                     int32_t y, int32_t cx, int32_t cy, int32_t comboWidth, int32_t controlId, HINSTANCE instance,
                     int32_t index) {
    if (index < 0 || index >= record->itemCount) return 0;
    // Whatever held the slot is destroyed first, so an index can be reused without leaking its
    // control.
    FreeDialogItem(record, index);
    DialogItem& item = record->items[index];
    int32_t type = ItemTypeOf(className, style);
    const RECT rect = {x, y, x + cx, y + cy};
    if (type == kItemChildWindow) {
        HWND child = CreateAppWindow(className, text, style | WS_CHILD, x, y, cx, cy, record->host.window,
                                     reinterpret_cast<HMENU>(static_cast<intptr_t>(controlId)), instance, nullptr);
        if (!child) return 0;
        ShowWindow(child, SW_SHOW);
        item.window = child;
        // A type number must not reach StrCmp, hence the test on the pointer's value first.
        if (reinterpret_cast<uintptr_t>(className) >= 0x10000 && StrCmp(className, "VLRTFCONTROL") == 0)
            type = kItemRichText;
    } else {
        // CreateControlCore has no parameter for this width, so it is handed over just before the
        // call.
        if (type == static_cast<int32_t>(kItemComboBox) && comboWidth)
            SetPendingComboFaceWidth(static_cast<uint16_t>(comboWidth));
        item.core = CreateControlCore(&record->host, text, &rect, static_cast<uintptr_t>(controlId), style,
                                      static_cast<uint32_t>(type), nullptr, DialogHostCallback);
        if (!item.core) return 0;
    }
    item.id = controlId;
    item.rect = rect;
    item.style = style;
    item.type = type;
    const uint32_t kind = style & kButtonKindMask;
    item.pushButton = type == static_cast<int32_t>(kItemButton) && (kind == kButtonPush || kind == kButtonDefault);
    // The first default push button wins; later ones leave the record's choice alone.
    if (type == static_cast<int32_t>(kItemButton) && kind == kButtonDefault && record->defaultButton < 0)
        record->defaultButton = index;
    return 1;
}

// Destroys the slot's control and clears the slot, so a second call on the same index does
// nothing. An index out of range is ignored.
void FreeDialogItem(DialogRecord* record, int32_t index) {
    if (index < 0 || index >= record->itemCount) return;
    DialogItem& item = record->items[index];
    if (item.core) SendToCore(&record->host, item.core, WM_DESTROY, 1, 0);
    // The child may already be gone, for instance destroyed along with its parent window.
    if (item.window && IsWindow(item.window)) DestroyWindow(item.window);
    item = DialogItem{};
}

/*
 * Holds the state of a static control and answers its messages. CreateStaticCore allocates the
 * core from the host's pool, and StaticHandler then serves every message for it. Text set
 * directly, from a resource or as a fitted path ends up in SetStaticText, which keeps a pool copy
 * owned by the control. Changes to text, icon or colour only invalidate an area, and the drawing
 * happens when WM_PAINT calls PaintStatic.
 */
#include "controls/static/static_core.h"

#include <cstring>

#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "platform/drawing/fit_path.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/display_kind.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {
constexpr uint32_t kInitialBackColour = 0x00FFFFFF;
// Taken off the control's width before a path is fitted: a control 100 wide leaves 93 for the
// path.
constexpr int32_t kPathMargin = 7;

StaticCore* AsStatic(ControlCore* core) { return reinterpret_cast<StaticCore*>(core); }

bool IsIconKind(const ControlCore* core) { return (core->style & 0xf) == kStaticIcon; }

// The area inside the border, so that a text change does not invalidate the border itself. A rect
// of 0,0,100,20 becomes 2,2,99,19 with a sunken edge and 1,1,99,19 with a plain classic border.
RECT TextInvalidArea(const StaticCore* control) {
    RECT r = control->head.rect;
    uint32_t style = control->head.style;
    bool bordered = (style & kStaticBordered) != 0;
    if ((style & kStaticSunkenEdge) || (bordered && (DisplayStyle() & kDisplayAllButClassic))) {
        r.left += 2;
        r.top += 2;
        r.right -= 1;
        r.bottom -= 1;
    } else if (bordered) {
        InflateRect(&r, -1, -1);
    }
    return r;
}

int SetStaticText(ControlHost* host, StaticCore* control, LPARAM lParam) {
    char loaded[kStaticTextBuffer];
    const char* text = reinterpret_cast<const char*>(lParam);
    // Values below 0x10000 cannot be string pointers and are taken as resource ids; 0 stands for
    // empty text.
    if (static_cast<uintptr_t>(lParam) < 0x10000) {
        loaded[0] = 0;
        if (lParam) LoadResString(StaticInstance(), static_cast<uint32_t>(lParam), loaded, sizeof loaded);
        text = loaded;
    }
    // Setting the same text again costs neither an allocation nor a repaint.
    if (control->text && strcmp(control->text, text) == 0) return 0;
    size_t length = strlen(text);
    auto* copy = static_cast<char*>(PoolAlloc(host->pool, static_cast<uint32_t>(length + 1)));
    // The old text is still in place here, so a failed allocation leaves the control as it was.
    // Freeing only after the copy also allows the new text to point into the old one.
    if (!copy) return 0;
    memcpy(copy, text, length + 1);
    PoolFree(control->text);
    control->text = copy;
    RECT area = TextInvalidArea(control);
    InvalidateCoreRect(host, &area, TRUE);
    return 0;
}

// Destroys the icon only if the control owns it. Clearing both fields makes a second call
// harmless, and controls of other kinds are left alone.
void ReleaseIcon(StaticCore* control) {
    if (!IsIconKind(&control->head)) return;
    if (control->ownsImage && control->image) DestroyIcon(control->image);
    control->image = nullptr;
    control->ownsImage = 0;
}

void SetPathText(ControlHost* host, StaticCore* control, WPARAM flags, LPARAM lParam) {
    if (static_cast<uintptr_t>(lParam) < 0x10000) {
        SetStaticText(host, control, lParam);
        return;
    }
    // A path given by pointer needs bit 0 of flags; without it the call does nothing. A resource
    // id has already been handled above, whatever the flags.
    if (!(flags & 1)) return;
    // Fitting changes the text in place, so it works on a local copy, cut to 511 characters.
    // SetStaticText makes its own copy, so this one may go when the function returns.
    char path[kStaticTextBuffer];
    StrCopyN(path, reinterpret_cast<const char*>(lParam), sizeof path - 1);
    path[sizeof path - 1] = 0;
    FontRecord* font = control->font ? control->font : TheInterfaceFonts()->dialogFont;
    int32_t width = control->head.rect.right - control->head.rect.left - kPathMargin;
    FitPathToWidth(host->window, font, path, width, (flags & 2) ? 1 : 0);
    SetStaticText(host, control, reinterpret_cast<LPARAM>(path));
}
}  // namespace

ControlCore* CreateStaticCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                              uint32_t style, ControlCore* ownerCore, HostCallback hostCallback) {
    // font, colourFlags, text and image are not set below, and SetStaticText reads text straight
    // away, so this relies on the pool handing out zeroed memory.
    auto* control = static_cast<StaticCore*>(PoolAlloc(host->pool, sizeof(StaticCore)));
    if (!control) return nullptr;
    control->head.itemType = kItemStatic;
    control->head.controlId = controlId;
    control->head.rect = *rect;
    control->head.style = style;
    control->head.ownerCore = ownerCore;
    control->head.handler = StaticHandler;
    control->head.hostCallback = hostCallback;
    control->backColour = kInitialBackColour;
    // Must follow the rect and style, from which SetStaticText works out the area to invalidate.
    // If the text cannot be stored, the control is still returned, without it.
    if (text) SetStaticText(host, control, reinterpret_cast<LPARAM>(text));
    return &control->head;
}

int StaticHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HostCallScope scope(host);
    StaticCore* control = AsStatic(core);
    switch (message) {
        case WM_DESTROY:
            // The icon goes first because it is reached through the core. Only a nonzero wParam
            // frees the text and the core as well, after which the caller's pointer is dead.
            ReleaseIcon(control);
            if (wParam) {
                PoolFree(control->text);
                PoolFree(control);
            }
            return 0;
        case WM_ENABLE:
            return EnableCore(host, core, static_cast<int>(wParam));
        case WM_SETTEXT:
            return SetStaticText(host, control, lParam);
        case WM_GETTEXT: {
            // Without text or room the buffer stays untouched, not even terminated.
            if (!control->text || wParam == 0) return 0;
            auto* buffer = reinterpret_cast<char*>(lParam);
            int n = static_cast<int>(strlen(control->text));
            // wParam counts the terminator: for "Hello" and a size of 4, "Hel" is copied and 3
            // returned.
            if (n > static_cast<int>(wParam) - 1) n = static_cast<int>(wParam) - 1;
            memcpy(buffer, control->text, n);
            buffer[n] = 0;
            return n;
        }
        case WM_PAINT:
            PaintStatic(host, control, reinterpret_cast<DrawingContext*>(wParam));
            return 0;
        case WM_CHAR:
            return NotifyHost(host, core, CTL_UNHANDLEDCHAR, wParam, lParam);
        case CTL_KEYDOWN:
            return NotifyHost(host, core, CTL_UNHANDLEDKEY, wParam, lParam);
        case CTL_SETFONT: {
            // The font is borrowed: WM_DESTROY does not free it, so it must outlive its use here.
            // A null one selects the dialog font.
            control->font = reinterpret_cast<FontRecord*>(wParam);
            if (DrawingContext* context = GetHostContext(host)) {
                FontMetrics metrics = {};
                if (GetFontMetrics(context, control->font ? control->font : TheInterfaceFonts()->dialogFont, &metrics))
                    core->rect.bottom = metrics.height;
            }
            return 0;
        }
        case CTL_MOVE:
            return MoveCore(host, core, reinterpret_cast<const RECT*>(lParam));
        case kStaticSetIcon:
            if (!IsIconKind(core)) return 0;
            ReleaseIcon(control);
            control->image = reinterpret_cast<HICON>(wParam);
            // A high word of 1 in lParam, as in 0x00010000, hands the icon over to the control;
            // otherwise the sender keeps it and must destroy it.
            control->ownsImage = ((lParam >> 16) & 0xFFFF) == 1 ? 1 : 0;
            InvalidateCoreRect(host, &core->rect, TRUE);
            return 0;
        case kStaticSetColour:
            // wParam 0 sets the background and any other value the text colour. The flag records
            // that a colour was given, since every colour value, 0 included, is a valid one.
            if (wParam == 0) {
                control->backColour = static_cast<uint32_t>(lParam);
                control->colourFlags |= kStaticBackSet;
            } else {
                control->textColour = static_cast<uint32_t>(lParam);
                control->colourFlags |= kStaticTextSet;
            }
            InvalidateCoreRect(host, &core->rect, TRUE);
            return 0;
        case kStaticSetPath:
            SetPathText(host, control, wParam, lParam);
            return 0;
        default:
            return 0;
    }
}

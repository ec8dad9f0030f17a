/*
 * Implements windowless buttons of several kinds: push, check, radio, three-state, group box and
 * owner-drawn. CreateButtonCore settles the style and image slots and installs ButtonHandler,
 * through which messages then reach the button. Pen, key and focus messages change the look and
 * are reported to the host as notifications; a click does not change the check state, which only
 * BTM_SETCHECK sets. Captions and the button itself come from the host's pool, while a bit mask
 * records which icons the button must destroy. LoadButtonImagesFromCaption fills the slots from a
 * number at the start of the caption, so it needs the caption in place first.
 */
#include "controls/button/button_core.h"

#include <cstring>

#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "base/text/scan_text.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {
// Captions loaded from resources are limited to this many bytes with the terminator; captions
// passed as a pointer may be longer.
constexpr int kResourceTextBuffer = 80;

// Which slot each consecutive icon of the caption's number fills, by kind.
constexpr int kPushFillOrder[] = {0, 2, 1};
// The icons come in the order unchecked, checked, disabled, unchecked pressed, checked pressed.
// CurrentImageSlot expects them in slots 0, 2, 4, 1 and 3, so the two must change together.
constexpr int kCheckFillOrder[] = {0, 2, 4, 1, 3};
// As for check boxes, with the third state in slot 5 and its pressed look in slot 6.
constexpr int kThreeStateFillOrder[] = {0, 2, 5, 4, 1, 3, 6};

// Valid only for cores made by CreateButtonCore, and only while head is the first member of
// ButtonCore.
ButtonCore* AsButton(ControlCore* core) { return reinterpret_cast<ButtonCore*>(core); }

int SetButtonCaption(ControlHost* host, ButtonCore* button, HINSTANCE module, LPARAM lParam) {
    char loaded[kResourceTextBuffer];
    const char* text = reinterpret_cast<const char*>(lParam);
    // A value below 0x10000 is a string resource number in module; anything else is a pointer to
    // the text.
    if (static_cast<uintptr_t>(lParam) < 0x10000) {
        LoadResString(module, static_cast<uint32_t>(lParam), loaded, sizeof loaded);
        text = loaded;
    }
    size_t length = strlen(text);
    // The copy is made before the old caption is freed. A failed allocation then leaves the old
    // caption in place, and the new text may even point into the old one.
    auto* copy = static_cast<char*>(PoolAlloc(host->pool, static_cast<uint32_t>(length + 1)));
    if (!copy) return -1;
    memcpy(copy, text, length + 1);
    PoolFree(button->caption);
    button->caption = copy;
    InvalidateCoreRect(host, &button->head.rect, TRUE);
    return 0;
}

// Destroys only the icons whose bit is set in ownedImages; the others belong to whoever supplied
// them.
void ReleaseOwnedImages(ButtonCore* button) {
    for (int i = 0; i < button->imageCount; i++) {
        if (!(button->ownedImages & (1u << i))) continue;
        DestroyIcon(button->images[i]);
        button->images[i] = nullptr;
        button->ownedImages &= ~(1u << i);
    }
}

void SetCheckState(ControlHost* host, ButtonCore* button, uint32_t value) {
    uint32_t kind = ButtonKind(button);
    // Values above 1 mean the third state, which only three-state buttons have. A 3 becomes 2
    // there, but 0 on a check box, not 1.
    if (value > 1) value = kind == kButtonThreeState ? 2 : 0;
    if (kind == kButtonPush || kind == kButtonGroup || kind == kButtonInvisible) return;
    if (button->checkState == value) return;
    button->checkState = static_cast<uint16_t>(value);
    RECT area = button->head.rect;
    // Only the image can change with the state, so the caption beside it is not redrawn. With left
    // at 10 and an image 16 wide, the area runs from 10 to 26.
    if ((IsImageButton(button) || IsGlyphButton(button)) && kind != kButtonDefault && button->imageWidth)
        area.right = area.left + button->imageWidth;
    InvalidateCoreRect(host, &area, TRUE);
}

// Swaps between push and default only; other kinds ignore the message.
void SetDefaultLook(ControlHost* host, ButtonCore* button, WPARAM isDefault) {
    uint32_t kind = ButtonKind(button);
    uint32_t newKind = kind;
    if (kind == kButtonPush && isDefault) newKind = kButtonDefault;
    if (kind == kButtonDefault && !isDefault) newKind = kButtonPush;
    if (newKind == kind) return;
    DrawingContext* context = GetHostContext(host);
    // Leaves the style alone when nothing can be painted, so that style and screen stay in step.
    if (!context) return;
    // The low three bits of the style hold the kind, so only they are replaced.
    button->head.style = (button->head.style & ~7u) | newKind;
    PaintButton(host, button, context);
}

void Repaint(ControlHost* host, ButtonCore* button) { PaintButton(host, button, nullptr); }

void PenDown(ControlHost* host, ButtonCore* button, LPARAM lParam) {
    // A tool bar button with a caption clicks as soon as the pen goes down, without waiting for
    // the pen to lift.
    bool clickOnPress = (button->head.style & kButtonToolBar) && button->caption;
    // Has to be read before the pressed bit is set below, or the click on press would never be
    // sent.
    bool wasPressed = (button->state & kButtonPressedLook) != 0;
    if (!(button->head.style & kButtonNoFocus)) NotifyHost(host, &button->head, CTL_FOCUSREQUEST, 1, 0);
    SetCoreCapture(host, &button->head);
    button->state |= kButtonTracking | kButtonPressedLook;
    Repaint(host, button);
    if (ButtonKind(button) == kButtonOwnerDraw)
        NotifyHost(host, &button->head, CTL_DISABLEDPRESS, button->head.controlId, lParam);
    // Runs the normal release path, which finds the pressed bit just set and so sends the click. A
    // button that already looked pressed sends no second one.
    if (clickOnPress && !wasPressed) ButtonHandler(host, &button->head, WM_LBUTTONUP, 0, lParam);
}

// While tracking, the pressed look follows the pen in and out of the button. Tracking itself stays
// on outside, so sliding back in presses the button again.
void PenMove(ControlHost* host, ButtonCore* button, LPARAM lParam) {
    SetAppCursor(TheControlLook()->dialogCursor ? TheControlLook()->dialogCursor : kArrowCursor);
    if (!(button->state & kButtonTracking)) return;
    bool inside = PtInRect(&button->head.rect, PenPoint(lParam));
    bool pressed = (button->state & kButtonPressedLook) != 0;
    // The toggle below is right only when the two differ; this also avoids repainting on every
    // move.
    if (inside == pressed) return;
    button->state ^= kButtonPressedLook;
    Repaint(host, button);
}

void PenUp(ControlHost* host, ButtonCore* button) {
    // Taken before the bits are cleared. Since PenMove drops the pressed look outside the button,
    // lifting the pen there sends no click.
    bool wasPressed = (button->state & kButtonPressedLook) != 0;
    ReleaseCoreCapture(host);
    button->state &= ~(kButtonTracking | kButtonPressedLook);
    if (!((button->head.style & kButtonToolBar) && button->caption)) Repaint(host, button);
    ReleaseHostContext(host);
    // The notification comes last, when capture, state and context are settled, and the button is
    // not touched after it.
    if (wasPressed) NotifyCommand(host, &button->head, kNotifyClicked, 0);
}

// Space sends a click with 0; on check and three-state buttons "-" sends 1 and "+" sends 2.
// Control characters are dropped, and other characters are offered to the host.
int TypedChar(ControlHost* host, ButtonCore* button, WPARAM wParam, LPARAM lParam) {
    uint32_t ch = wParam & 0xFF;
    if (ch < 32) return 0;
    uint32_t kind = ButtonKind(button);
    bool checkBox = kind == kButtonCheck || kind == kButtonThreeState;
    if (ch == ' ') return NotifyCommand(host, &button->head, kNotifyClicked, 0);
    if (checkBox && ch == '-') return NotifyCommand(host, &button->head, kNotifyClicked, 1);
    if (checkBox && ch == '+') return NotifyCommand(host, &button->head, kNotifyClicked, 2);
    return NotifyHost(host, &button->head, CTL_UNHANDLEDCHAR, wParam, lParam);
}

void FocusChanged(ControlHost* host, ButtonCore* button, bool focused) {
    bool had = (button->state & kButtonFocused) != 0;
    if (focused)
        button->state |= kButtonFocused;
    else
        button->state &= ~kButtonFocused;
    uint32_t kind = ButtonKind(button);
    // Push and default buttons are painted whole on each focus message. Other kinds only draw the
    // focus mark, and only if the state really changed, so a repeated message does not draw it
    // again.
    if (kind == kButtonPush || kind == kButtonDefault)
        Repaint(host, button);
    else if (had != focused)
        DrawButtonFocus(host, button, nullptr);
    NotifyCommand(host, &button->head, focused ? kNotifyFocusGained : kNotifyFocusLost, 0);
}
}  // namespace

ControlCore* CreateButtonCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                              uint32_t style, ControlCore* ownerCore, HostCallback hostCallback) {
    uint32_t kind = style & 7;
    uint16_t state = 0;
    uint8_t slots = 0;
    // Without image bits, push buttons get a frame, while check, radio and three-state buttons get
    // a built-in glyph. The image bits are then set for these as well.
    if (!(style & kButtonImageBits)) {
        if (kind == kButtonPush || kind == kButtonDefault) style |= kButtonFramed;
        if (kind == kButtonCheck || kind == kButtonThreeState) {
            state = kButtonCheckGlyph;
            style |= kButtonImageBits;
        }
        if (kind == kButtonRadio) {
            state = kButtonRadioGlyph;
            style |= kButtonImageBits;
        }
    } else if (kind == kButtonPush || kind == kButtonDefault) {
        slots = 3;
    } else if (kind == kButtonCheck || kind == kButtonRadio) {
        // With no slots, BTM_SETIMAGE refuses every icon and CurrentImageSlot answers -1.
        slots = (TheDisplayFacts()->displayFlags & kDisplayClassic) ? 5 : 0;
    } else if (kind == kButtonThreeState) {
        slots = 7;
    } else {
        // The remaining kinds cannot carry images, so the bits are removed.
        style &= ~kButtonImageBits;
    }
    auto* button = static_cast<ButtonCore*>(PoolAlloc(host->pool, sizeof(ButtonCore)));
    if (!button) return nullptr;
    button->head.itemType = kind == kButtonGroup ? kItemGroupBox : kItemButton;
    button->head.controlId = controlId;
    button->head.rect = *rect;
    button->head.style = style;
    button->head.ownerCore = ownerCore;
    button->head.handler = ButtonHandler;
    button->head.hostCallback = hostCallback;
    button->state = state;
    button->imageCount = slots;
    if (state) button->imageWidth = button->imageHeight = kGlyphSize;
    // A failure here is ignored: the button still exists, without its caption. A text value below
    // 0x10000 would be taken as a resource number.
    if (text) SetButtonCaption(host, button, nullptr, reinterpret_cast<LPARAM>(text));
    return &button->head;
}

// The result depends on the message: a count, a state, or 0 for messages that have none or are not
// known.
int ButtonHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HostCallScope scope(host);
    ButtonCore* button = AsButton(core);
    switch (message) {
        case WM_DESTROY:
            ReleaseOwnedImages(button);
            // With wParam 0 only the owned icons go and the button stays allocated. Otherwise its
            // memory is freed and the core must not be used again.
            if (wParam) {
                PoolFree(button->caption);
                PoolFree(button);
            }
            return 0;
        case WM_SETFOCUS:
            FocusChanged(host, button, true);
            return 0;
        case WM_KILLFOCUS:
            FocusChanged(host, button, false);
            return 0;
        case WM_ENABLE:
            return EnableCore(host, core, static_cast<int>(wParam));
        case WM_SETTEXT:
            return SetButtonCaption(host, button, reinterpret_cast<HINSTANCE>(wParam), lParam);
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<char*>(lParam);
            int size = static_cast<int>(wParam);
            if (size <= 0) return 0;
            const char* text = button->caption ? button->caption : "";
            int n = static_cast<int>(strlen(text));
            if (n > size - 1) n = size - 1;
            memcpy(buffer, text, n);
            buffer[n] = 0;
            // The result counts the terminator. "Open" read into 4 bytes gives "Ope" and returns
            // 4.
            return n + 1;
        }
        case WM_PAINT:
            PaintButton(host, button, reinterpret_cast<DrawingContext*>(wParam));
            return 0;
        case WM_CHAR:
            return TypedChar(host, button, wParam, lParam);
        case WM_MOUSEMOVE:
            PenMove(host, button, lParam);
            return 0;
        case WM_LBUTTONDOWN:
        // A double click counts as a second press, so quick repeated taps are not lost.
        case WM_LBUTTONDBLCLK:
            PenDown(host, button, lParam);
            return 0;
        case WM_LBUTTONUP:
            PenUp(host, button);
            return 0;
        case CTL_KEYDOWN:
            return NotifyHost(host, core, CTL_UNHANDLEDKEY, wParam, lParam);
        case CTL_SETFONT:
            // The font is only referred to, never freed here, so it must outlive its use by the
            // button.
            button->font = reinterpret_cast<FontRecord*>(wParam);
            InvalidateCoreRect(host, &core->rect, TRUE);
            return 0;
        case CTL_DISABLEDPRESS:
            if (ButtonKind(button) == kButtonOwnerDraw)
                NotifyHost(host, core, CTL_DISABLEDPRESS, core->controlId, lParam);
            return 0;
        case CTL_GETREGION:
            // A group box reports no region of its own.
            if (core->itemType == kItemGroupBox) return 0;
            SetRectRgn(reinterpret_cast<HRGN>(wParam), core->rect.left, core->rect.top, core->rect.right,
                       core->rect.bottom);
            return 1;
        case CTL_MOVE:
            return MoveCore(host, core, reinterpret_cast<const RECT*>(lParam));
        case BTM_GETCHECK:
            return button->checkState;
        case BTM_SETCHECK:
            SetCheckState(host, button, wParam & 0xFFFF);
            return 0;
        case BTM_SETDEFAULT:
            SetDefaultLook(host, button, wParam);
            return 0;
        case BTM_SETIMAGE: {
            // The low word of lParam is the slot. A nonzero high word hands the icon over to the
            // button, which will then destroy it.
            uint32_t slot = lParam & 0xFFFF;
            if (!IsImageButton(button) || slot >= button->imageCount) return 0;
            // An owned icon is destroyed before its slot is overwritten, since its handle is kept
            // nowhere else here.
            if (button->ownedImages & (1u << slot)) DestroyIcon(button->images[slot]);
            button->images[slot] = reinterpret_cast<HICON>(wParam);
            if ((lParam >> 16) & 0xFFFF)
                button->ownedImages |= 1u << slot;
            else
                button->ownedImages &= ~(1u << slot);
            InvalidateCoreRect(host, &core->rect, TRUE);
            return 0;
        }
        case BTM_SETIMAGESIZE:
            if (!IsImageButton(button)) return 0;
            // Width and height are kept in one byte each: lParam 0x00100020 means 32 wide and 16
            // high, and a size of 256 would become 0.
            button->imageWidth = static_cast<uint8_t>(lParam & 0xFF);
            button->imageHeight = static_cast<uint8_t>((lParam >> 16) & 0xFF);
            InvalidateCoreRect(host, &core->rect, TRUE);
            return 0;
        default:
            return 0;
    }
}

// Picks the icon for the present state, or -1 when there is none to draw. A checked, pressed check
// box gives 1 * 2 + 1 = 3; a pressed third state gives 2 * 2 + 1 + 1 = 6.
int CurrentImageSlot(const ButtonCore* button) {
    uint32_t kind = ButtonKind(button);
    bool disabled = IsCoreDisabled(&button->head), pressed = (button->state & kButtonPressedLook) != 0;
    int slot;
    if (kind == kButtonPush || kind == kButtonDefault)
        slot = disabled ? 2 : pressed ? 1 : 0;
    else if (kind == kButtonCheck || kind == kButtonRadio || kind == kButtonThreeState)
        slot = disabled ? 4 : button->checkState * 2 + (pressed ? 1 : 0) + (button->checkState == 2 ? 1 : 0);
    else
        return -1;
    if (slot >= button->imageCount) return -1;
    // A state without its own icon borrows the one in slot 0.
    if (!button->images[slot]) slot = 0;
    return button->images[slot] ? slot : -1;
}

void LoadButtonImagesFromCaption(ButtonCore* button) {
    if (!button->caption) return;
    int number = 0;
    const char* p = button->caption;
    if (*p < '0' || *p > '9') return;
    while (*p >= '0' && *p <= '9') p++;
    // The caption must begin with digits followed by a space. "120 Save" loads from icon 120 and
    // leaves "Save", while "3D View" and a bare "120" are left untouched.
    if (*p != ' ') return;
    ScanText(button->caption, "%d ", &number);
    // Source and target overlap, hence memmove; the added 1 carries the terminator along.
    memmove(button->caption, p + 1, strlen(p + 1) + 1);
    // An empty caption becomes null, because PenDown and PenUp test the pointer to tell whether
    // there is a caption.
    if (!button->caption[0]) {
        PoolFree(button->caption);
        button->caption = nullptr;
    }
    uint32_t kind = ButtonKind(button);
    const int* order = kind == kButtonThreeState                         ? kThreeStateFillOrder
                       : (kind == kButtonPush || kind == kButtonDefault) ? kPushFillOrder
                                                                         : kCheckFillOrder;
    int count = static_cast<int>((button->head.style & kButtonImageBits) >> 4);
    // Holds the number from the style down to the slots the button really has.
    if (count > button->imageCount) count = button->imageCount;
    for (int i = 0; i < count; i++) {
        // Icons are numbered consecutively. A push button with 120 and three icons puts 120 in
        // slot 0, 121 in slot 2 and 122 in slot 1.
        HICON icon = LoadAppIcon(ButtonInstance(), number + i);
        int slot = order[i];
        // A missing icon leaves its slot as it was, and the following ones still load.
        if (!icon) continue;
        button->images[slot] = icon;
        button->ownedImages |= 1u << slot;
    }
}

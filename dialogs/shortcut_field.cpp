/*
 * Turns key presses in an edit item into a shortcut and shows its description there.
 * ShortcutFieldFilter gets the key messages first: a key-down message brings combinations, WM_CHAR
 * brings Backspace and the plain second letter. Both change the two stored key codes and rewrite
 * the field from them, so the visible text is never the source of the value. The codes are shared
 * by all shortcut fields, so one field at a time can use them.
 */
#include "dialogs/shortcut_field.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_items.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// 0 means no key yet. kNoSecondKey in the second one switches two-key shortcuts off.
uint16_t shortcutFirstKey = 0;
uint16_t shortcutSecondKey = 0;

}  // namespace

uint16_t& ShortcutFirstKey() { return shortcutFirstKey; }
uint16_t& ShortcutSecondKey() { return shortcutSecondKey; }

namespace {

constexpr int kModifierNameSize = 15;
constexpr int kKeyNameSize = 20;
constexpr uint32_t kBackspaceRepeatBit = 0x10000;

struct KeyName {
    uint8_t virtualKey;
    uint16_t name;  // a resource text above 255, else one character
};

// Searched by virtual key. The keypad digits add 1 to 9 to kTextKeyNamePad0, so those ten texts
// must have consecutive numbers. F1 to F12 are not listed because FormatKeyName computes them.
const KeyName kKeyNames[] = {
    {0x13, kTextKeyNamePause},
    {0x08, kTextKeyNameBackspace},
    {0x09, kTextKeyNameTab},
    {0x03, kTextKeyNameCancel},
    {0x0D, kTextKeyNameEnter},
    {0x1B, kTextKeyNameEsc},
    {0x20, kTextKeyNameSpace},
    {0x21, kTextKeyNamePageUp},
    {0x22, kTextKeyNamePageDown},
    {0x23, kTextKeyNameEnd},
    {0x24, kTextKeyNameHome},
    {0x25, kTextKeyNameLeft},
    {0x26, kTextKeyNameUp},
    {0x27, kTextKeyNameRight},
    {0x28, kTextKeyNameDown},
    {0x2A, kTextKeyNamePrint},
    {0x2D, kTextKeyNameInsert},
    {0x2E, kTextKeyNameDelete},
    {0x60, kTextKeyNamePad0},
    {0x61, kTextKeyNamePad0 + 1},
    {0x62, kTextKeyNamePad0 + 2},
    {0x63, kTextKeyNamePad0 + 3},
    {0x64, kTextKeyNamePad0 + 4},
    {0x65, kTextKeyNamePad0 + 5},
    {0x66, kTextKeyNamePad0 + 6},
    {0x67, kTextKeyNamePad0 + 7},
    {0x68, kTextKeyNamePad0 + 8},
    {0x69, kTextKeyNamePad0 + 9},
    {0x6A, kTextKeyNamePadMultiply},
    {0x6B, kTextKeyNamePadAdd},
    {0x6D, kTextKeyNamePadSubtract},
    {0x6E, kTextKeyNamePadDecimal},
    {0x6F, kTextKeyNamePadDivide},
    {0x90, kTextKeyNameNumLock},
    {0x91, kTextKeyNameScrollLock},
    {0xBA, 0xDC},
    {0xBB, 0x2B},
    {0xBD, 0x2D},
    {0xBE, 0x2E},
    {0xBF, 0x23},
    {0xBC, 0x2C},
    {0xC0, 0xD6},
    {0xDB, 0xDF},
    {0xDC, 0x5E},
    {0xDD, 0xB4},
    {0xDE, 0xC4},
    {0xE2, 0x3C},
};

// The virtual keys of letters equal their capital characters, so one test serves both; a typed
// small letter must be made upper case first.
bool IsLetter(uint32_t c) { return c >= 'A' && c <= 'Z'; }

void AppendModifier(char* out, uint32_t textId) {
    char name[kModifierNameSize];
    if (LoadResString(nullptr, textId, name, sizeof name) > 0) StrCat(out, name);
}

// A key without a name is shown as its own character, 0x41 as "A". With silentModifiers, Shift,
// Ctrl, Alt and Caps Lock (16, 17, 18, 20) add nothing. Key 0 adds an empty string, which leaves
// the field blank when no shortcut is set.
void AppendKey(char* out, uint32_t virtualKey, bool silentModifiers) {
    char name[kKeyNameSize];
    if (FormatKeyName(name, virtualKey)) {
        StrCat(out, name);
        return;
    }
    if (silentModifiers && (virtualKey == 16 || virtualKey == 17 || virtualKey == 18 || virtualKey == 20)) return;
    const char c[2] = {static_cast<char>(virtualKey), 0};
    StrCat(out, c);
}

void RefreshField(HWND dialog, uint32_t controlId) {
    char text[kShortcutTextSize];
    FormatShortcutText(ShortcutFirstKey(), ShortcutSecondKey(), text);
    SendItemMessage(dialog, static_cast<int>(controlId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    SendItemMessage(dialog, static_cast<int>(controlId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Also true once the second key is set. The first key is then locked until Backspace clears it;
// with kNoSecondKey each new combination simply replaces the old one.
bool SecondKeyOffered() { return ShortcutFirstKey() != 0 && ShortcutSecondKey() != kNoSecondKey; }

}  // namespace

int FormatKeyName(char* buffer, uint32_t virtualKey) {
    buffer[0] = 0;
    for (const KeyName& k : kKeyNames) {
        if (k.virtualKey != virtualKey) continue;
        if (k.name > 255) return LoadResString(nullptr, k.name, buffer, kKeyNameSize) > 0;
        buffer[0] = static_cast<char>(k.name);
        buffer[1] = 0;
        return 1;
    }
    if (virtualKey >= 0x70 && virtualKey <= 0x7B) {
        // 0x74 - 0x6F is 5, giving "F5".
        FormatText(buffer, kKeyNameSize, "F%d", static_cast<int>(virtualKey - 0x6F));
        return 1;
    }
    return 0;
}

char* FormatShortcutText(uint16_t key, uint16_t second, char* out) {
    out[0] = 0;
    if (second == kNoSecondKey) second = 0;
    // Nothing is put between a modifier and the key here, so any separator has to be part of the
    // modifier's text.
    if (key & kDialogKeyAlt) AppendModifier(out, kTextKeyNameAlt);
    if (key & kDialogKeyCtrl) AppendModifier(out, kTextKeyNameCtrl);
    if (key & kDialogKeyShift) AppendModifier(out, kTextKeyNameShift);
    AppendKey(out, key & 0xFF, true);
    if (second) {
        StrCat(out, ",");
        AppendKey(out, second & 0xFF, false);
    }
    return out;
}

// F1 to F12 work alone, other keys need Ctrl or Alt, and Insert and Delete also accept Shift. So
// 0x241 (Ctrl+A) gives 1 and 0x141 (Shift+A) gives 0. Tab is refused with any modifier.
int IsShortcutKey(uint16_t key) {
    const uint32_t b = key & 0xFF;
    if (b == 0 || b == 16 || b == 17 || b == 18) return 0;
    if (b >= 0x70 && b <= 0x7B) return 1;
    if (b == 9) return 0;
    if (key & (kDialogKeyCtrl | kDialogKeyAlt)) return 1;
    if ((b == 0x2D || b == 0x2E) && (key & kDialogKeyShift)) return 1;
    return 0;
}

int ShortcutFieldFilter(HWND dialog, uint32_t controlId, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const uint32_t c = wParam & 0xFF;
        // Esc, Enter and Tab are left to the dialog. Every other character is used up below, even
        // if it changes nothing, so no typed text reaches the field.
        if (c == 27 || c == 13 || c == 9) return 0;
        if (c == 8 && !(lParam & kBackspaceRepeatBit)) {
            // Backspace goes back one step: the second key first, then the first.
            if (ShortcutSecondKey() != 0 && ShortcutSecondKey() != kNoSecondKey)
                ShortcutSecondKey() = 0;
            else if (ShortcutFirstKey())
                ShortcutFirstKey() = 0;
        } else if (SecondKeyOffered() && ShortcutSecondKey() == 0 && IsLetter(ShortcutFirstKey() & 0xFF) &&
                   IsLetter(static_cast<uint32_t>(CharToUpper(static_cast<int>(c))))) {
            ShortcutSecondKey() = static_cast<uint16_t>(CharToUpper(static_cast<int>(c)));
        }
        RefreshField(dialog, controlId);
        return 1;
    }
    if (message != CTL_KEYDOWN) return 0;
    const auto k = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
    // Compared together with the modifiers: plain Enter is passed on, but Ctrl+Enter (0x20D) is
    // recorded. 0x109 is Shift+Tab.
    if (k == 27 || k == 13 || k == 9 || k == 0x109 || !IsShortcutKey(k)) return 0;
    // Plain letters fail IsShortcutKey and come as WM_CHAR instead. A letter arriving here is held
    // with Ctrl or Alt, and the mask drops those modifiers from the second key.
    if (SecondKeyOffered()) {
        // A letter after a letter shortcut is its second key; once it is there,
        // more letters are ignored until Backspace takes it back.
        if (ShortcutSecondKey() == 0 && IsLetter(ShortcutFirstKey() & 0xFF) && IsLetter(k & 0xFF))
            ShortcutSecondKey() = k & 0xFF;
    } else {
        ShortcutFirstKey() = k;
    }
    RefreshField(dialog, controlId);
    return 1;
}

// Names of keys and shortcuts, as menus, lists and the shortcut fields show them.
#include "dialogs/shortcut_text.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kKeyNameSize = 20;
constexpr int kModifierNameSize = 15;

struct KeyName {
    uint8_t key;
    uint16_t name;  // a resource text above 255, else one character
};

// Each virtual key appears once, so the order is free. The keypad digits count up from
// kTextKeyKeypad0, so their ten texts must be numbered in sequence. Function keys are computed in
// FormatKeyName.
constexpr KeyName kKeyNames[] = {
    {0x13, kTextKeyPause},      {0x08, kTextKeyBackspace},  {0x09, kTextKeyTab},         {0x03, kTextKeyCancel},
    {0x0D, kTextKeyEnter},      {0x1B, kTextKeyEsc},        {0x20, kTextKeySpace},       {0x21, kTextKeyPageUp},
    {0x22, kTextKeyPageDown},   {0x23, kTextKeyEnd},        {0x24, kTextKeyHome},        {0x25, kTextKeyLeft},
    {0x26, kTextKeyUp},         {0x27, kTextKeyRight},      {0x28, kTextKeyDown},        {0x2A, kTextKeyPrint},
    {0x2D, kTextKeyInsert},     {0x2E, kTextKeyDelete},     {0x60, kTextKeyKeypad0},     {0x61, kTextKeyKeypad0 + 1},
    {0x62, kTextKeyKeypad0 + 2}, {0x63, kTextKeyKeypad0 + 3}, {0x64, kTextKeyKeypad0 + 4}, {0x65, kTextKeyKeypad0 + 5},
    {0x66, kTextKeyKeypad0 + 6}, {0x67, kTextKeyKeypad0 + 7}, {0x68, kTextKeyKeypad0 + 8}, {0x69, kTextKeyKeypad0 + 9},
    {0x6A, kTextKeyKeypadMultiply}, {0x6B, kTextKeyKeypadAdd}, {0x6D, kTextKeyKeypadSubtract},
    {0x6E, kTextKeyKeypadDecimal}, {0x6F, kTextKeyKeypadDivide}, {0x90, kTextKeyNumLock}, {0x91, kTextKeyScrollLock},
    {0xBA, 0xDC}, {0xBB, 0x2B}, {0xBD, 0x2D}, {0xBE, 0x2E}, {0xBF, 0x23}, {0xBC, 0x2C}, {0xC0, 0xD6},
    {0xDB, 0xDF}, {0xDC, 0x5E}, {0xDD, 0xB4}, {0xDE, 0xC4}, {0xE2, 0x3C},
};
// Adding or dropping a key means changing this number too.
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 47, "47 named keys");

// Appends behind the text already in out, which must be a buffer of kShortcutTextSize bytes: after
// 5 characters, FormatText is given the remaining 59.
void AppendModifier(char* out, uint32_t text) {
    char name[kModifierNameSize];
    LoadResString(nullptr, text, name, sizeof name);
    int length = StrLen(out);
    FormatText(out + length, static_cast<uint32_t>(kShortcutTextSize - length), "%s", name);
}

// A key with a name gets that name, another one its character, 0x41 as "A". modifierAlone
// suppresses only the character, so a key that has a name is still written.
void AppendKey(char* out, int key, bool modifierAlone) {
    char name[kKeyNameSize];
    int length = StrLen(out);
    if (FormatKeyName(name, key)) {
        FormatText(out + length, static_cast<uint32_t>(kShortcutTextSize - length), "%s", name);
    } else if (!modifierAlone) {
        FormatText(out + length, static_cast<uint32_t>(kShortcutTextSize - length), "%c", key);
    }
}

}  // namespace

int FormatKeyName(char* buffer, int virtualKey) {
    buffer[0] = 0;
    for (const KeyName& k : kKeyNames) {
        if (k.key != virtualKey) continue;
        // When the text of a listed key cannot be loaded the result is 0, the same as for a key
        // without a name.
        if (k.name > 255) return LoadResString(nullptr, k.name, buffer, kKeyNameSize) > 0;
        buffer[0] = static_cast<char>(k.name);
        buffer[1] = 0;
        return 1;
    }
    if (virtualKey >= 0x70 && virtualKey <= 0x7B) {
        // 0x70 gives "F1" and 0x7B gives "F12".
        FormatText(buffer, kKeyNameSize, "F%d", virtualKey - 0x6F);
        return 1;
    }
    return 0;
}

char* FormatShortcutText(uint16_t key, uint16_t second, char* out) {
    out[0] = 0;
    // Otherwise 0xFFFF would count as a second key and add a comma and key 0xFF.
    if (second == kNoSecondKey) second = 0;
    // The order is fixed as Alt, Ctrl, Shift, whatever was pressed first. Key 0x341 with second
    // 0x42 gives the Ctrl text, the Shift text and "A,B".
    if (key & 0x400) AppendModifier(out, kTextKeyAlt);
    if (key & 0x200) AppendModifier(out, kTextKeyCtrl);
    if (key & 0x100) AppendModifier(out, kTextKeyShift);
    const int vk = key & 0xFF;
    // Shift, Ctrl, Alt and Caps Lock (16, 17, 18, 20) have no name in the table, and their codes
    // are no readable characters.
    AppendKey(out, vk, vk == 16 || vk == 17 || vk == 18 || vk == 20);
    if (second) {
        int length = StrLen(out);
        FormatText(out + length, static_cast<uint32_t>(kShortcutTextSize - length), ",");
        AppendKey(out, second & 0xFF, false);
    }
    return out;
}

// Decides by exclusion, so the order matters: bare modifiers fail first, F1 to F12 pass with or
// without modifiers, and Tab fails before Ctrl or Alt (0x600) is looked at. Of the rest, Shift
// alone is enough only for Insert and Delete: 0x12E gives 1, 0x02E gives 0.
int IsShortcutKey(uint16_t key) {
    const int b = key & 0xFF;
    if (b == 0 || b == 16 || b == 17 || b == 18) return 0;
    if (b >= 0x70 && b <= 0x7B) return 1;
    if (b == 9) return 0;
    if (key & 0x600) return 1;
    return (b == 0x2D || b == 0x2E) && (key & 0x100) ? 1 : 0;
}

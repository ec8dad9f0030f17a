/*
 * Keeps the program's bullet symbols in one static table, which loading fills from the settings
 * and saving writes back. A dialog run works on its own copy: BeginBulletSlotChoice takes it,
 * FindBulletSlot may lend its first slot to an unmatched symbol, SetBulletSlotSymbol replaces
 * entries, and CommitBulletSlotChoice copies the slots back with a lent one restored. The choice
 * must be begun first, because the later steps rely on borrowedSlot being set.
 */
#include "document/numbering/bullet_symbols.h"

#include <cstring>

#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kDefaultCharacters[kBulletSlotCount] = {165, 169, 196, 224, 167, 222};
constexpr const char* kDefaultFont = "Symbol";

// These characters and kDefaultCharacters must stay in step, since loading and saving use only the
// latter.
BulletSymbol bulletSymbols[kBulletSlotCount] = {
    {165, "Symbol"}, {169, "Symbol"}, {196, "Symbol"}, {224, "Symbol"}, {167, "Symbol"}, {222, "Symbol"},
};

// The font is cleared before the copy, so it ends in a NUL even at 29 characters; for the same
// reason `font` must not point into the symbol itself.
void SetSymbol(BulletSymbol* symbol, uint32_t character, const char* font) {
    symbol->character = character;
    std::memset(symbol->font, 0, sizeof symbol->font);
    StrCopyN(symbol->font, font, kBulletFontSize - 1);
}

}  // namespace

BulletSymbol* TheBulletSymbols() { return bulletSymbols; }

void LoadBulletSymbols() {
    const char* section = ProfileTextNumber(kTextSectionBullets);
    for (int i = 0; i < kBulletSlotCount; ++i) {
        char key[16];
        FormatText(key, sizeof key, "Char%d", i + 1);
        bulletSymbols[i].character =
            static_cast<uint32_t>(ProfileGetInt(section, key, static_cast<int32_t>(kDefaultCharacters[i])));
        FormatText(key, sizeof key, "Font%d", i + 1);
        ProfileGetString(section, key, kDefaultFont, bulletSymbols[i].font, kBulletFontSize);
    }
}

void SaveBulletSymbols() {
    const char* section = ProfileTextNumber(kTextSectionBullets);
    for (int i = 0; i < kBulletSlotCount; ++i) {
        const BulletSymbol& symbol = bulletSymbols[i];
        char key[16];
        char value[16];
        FormatText(key, sizeof key, "Char%d", i + 1);
        FormatText(value, sizeof value, "%u", symbol.character);
        // A default is passed as nullptr instead of text; loading hands the same default to
        // ProfileGetInt.
        ProfileSetString(section, key, symbol.character == kDefaultCharacters[i] ? nullptr : value);
        FormatText(key, sizeof key, "Font%d", i + 1);
        ProfileSetString(section, key, StrCmp(symbol.font, kDefaultFont) == 0 ? nullptr : symbol.font);
    }
}

void BeginBulletSlotChoice(BulletSlotChoice* choice) {
    std::memcpy(choice->slots, bulletSymbols, sizeof choice->slots);
    choice->borrowedSlot = -1;
    choice->borrowedOriginal = BulletSymbol{};
}

int FindBulletSlot(uint32_t character, const char* font, BulletSlotChoice* choice) {
    for (int i = 0; i < kBulletSlotCount; ++i) {
        const BulletSymbol& slot = choice->slots[i];
        // The first match wins, ignoring the case of the font: 167 in "symbol" with the default
        // slots gives index 4, item 23.
        if (slot.character == character && StrCmpNoCase(slot.font, font) == 0) return kFirstBulletSlotItem + i;
    }
    // Only the first loan saves the original; a second unmatched symbol would otherwise save the
    // borrowed one in its place.
    if (choice->borrowedSlot < 0) {
        choice->borrowedSlot = 0;
        choice->borrowedOriginal = choice->slots[0];
    }
    SetSymbol(&choice->slots[0], character, font);
    return kFirstBulletSlotItem;
}

void SetBulletSlotSymbol(BulletSlotChoice* choice, int slot, uint32_t character, const char* font) {
    if (slot < 0 || slot >= kBulletSlotCount) return;
    SetSymbol(&choice->slots[slot], character, font);
    // The slot now holds the user's choice, so the commit must not put the old symbol back.
    if (choice->borrowedSlot == slot) choice->borrowedSlot = -1;
}

void CommitBulletSlotChoice(const BulletSlotChoice* choice) {
    std::memcpy(bulletSymbols, choice->slots, sizeof bulletSymbols);
    if (choice->borrowedSlot >= 0) bulletSymbols[choice->borrowedSlot] = choice->borrowedOriginal;
}

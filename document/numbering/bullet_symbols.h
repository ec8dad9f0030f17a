// The six user bullet symbols that the bullets-and-numbering dialog offers
// beside its built-in shapes: program-wide, kept in the settings file.
#pragma once
#include <cstdint>

constexpr int kBulletSlotCount = 6;
constexpr int kBulletFontSize = 30;  // at most 29 characters and the NUL
// Dialog item ids of the slots.
constexpr int kFirstBulletSlotItem = 19;

struct BulletSymbol {
    uint32_t character;
    char font[kBulletFontSize];
};

// The dialog's working copy of the slots, written back only on OK.
struct BulletSlotChoice {
    BulletSymbol slots[kBulletSlotCount];
    // A symbol of the selection that matched no slot is shown in a slot for
    // the run; the user's own symbol of that slot is kept to be put back.
    int32_t borrowedSlot;  // -1 none
    BulletSymbol borrowedOriginal;
};

BulletSymbol* TheBulletSymbols();
void LoadBulletSymbols();
void SaveBulletSymbols();

void BeginBulletSlotChoice(BulletSlotChoice* choice);
// The item (19 to 24) of the slot holding this character of this font; an
// unmatched symbol is shown in slot 1 for the run of the dialog.
int FindBulletSlot(uint32_t character, const char* font, BulletSlotChoice* choice);
// The symbol chooser's result for a slot (0 to 5): the user's own choice.
void SetBulletSlotSymbol(BulletSlotChoice* choice, int slot, uint32_t character, const char* font);
// The dialog ended with OK: the slots become the program's, except a slot
// that only showed the selection's symbol.
void CommitBulletSlotChoice(const BulletSlotChoice* choice);

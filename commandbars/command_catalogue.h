// The command catalogue: every command that may sit on a strip or be bound
// to a key, in its category, with its persistent button number and icon.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Bits of a catalogue entry's category word besides the category.
constexpr uint16_t kCatalogueCategoryMask = 0x0FFF;
constexpr uint16_t kCatalogueField = 0x4000;     // a list or edit field: no key is bound to it
constexpr uint16_t kCatalogueNoButton = 0x8000;  // never offered as a strip button

// The categories, in the order of the category table.
enum CatalogueCategoryId : uint16_t {
    kCategoryFile = 0,
    kCategoryEdit = 1,
    kCategoryView = 2,
    kCategoryFormat = 3,
    kCategoryInsert = 4,
    kCategoryObjects = 5,
    kCategoryTable = 6,
    kCategoryTools = 7,
    kCategoryHelp = 8,
    kCategoryUserTools = 9,
    kCategoryStatusFields = 10,
    kCategoryOutline = 11,
    kCategoryCursorKeys = 12,
    kCategoryMenuBar = 13,
};
constexpr int kCatalogueCategoryCount = 14;
// The strip definition whose buttons the customise mode offers.
constexpr int kCatalogueStrip = 2008;

struct CatalogueEntry {
    int16_t button;  // persistent number; the layout file stores it + 1
    uint16_t category;
    int16_t command;  // 0 ends the catalogue
    int16_t icon;     // icon id; for the menu buttons the caption's text id
    int16_t alternateCommand;
    int16_t alternateIcon;
};

// Bits of a category's lists.
constexpr uint8_t kCategoryInKeyboardDialogs = 0x1;
constexpr uint8_t kCategoryInCustomiseLists = 0x2;

struct CatalogueCategoryEntry {
    uint16_t name;  // text id; 0 ends the table
    uint8_t userTools;
    uint8_t lists;
};

void InstallCommandCatalogue();
int CatalogueStripId();
const CatalogueCategoryEntry* CatalogueCategories();

int IsCatalogueEnd(int index);
int NextCatalogueIndex(int index);
int CatalogueIndexOfCommand(int command);
int CatalogueIndexOfButton(int button);
int CatalogueButtonOfCommand(int command);
int CatalogueCommand(int index, int primary);
int CatalogueIcon(int index, int primary);
int CatalogueCategory(int index);
int IsKeyCommandEntry(int index, int category);
int IsStripButtonEntry(int index, int category);
int IsHelpOrCloseCommand(int command);
// The command's icon (the alternate one unless primary); a command without
// an icon gets the default icon unless primary. Each call makes an icon
// that the caller destroys.
HICON GetCommandIcon(int command, int primary);
HICON LoadCommandIcon(int iconId);
// The command's name into buffer; 0 when there is none.
int GetCommandLabel(int command, char* buffer, int size, int alternative);
// The text id of a menu button's caption: 7762 the menu, 7763-7772 the menus of the bar.
int MenuButtonTextId(int command);

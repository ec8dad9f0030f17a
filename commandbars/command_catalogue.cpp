// The command catalogue, its category table and the lookups over them.
#include "commandbars/command_catalogue.h"

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "commandbars/user_tools.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"

namespace {

constexpr CatalogueEntry kCatalogue[] = {
    {403, 0, 5620, 8022, 0, 0},
    {0, 0, 5600, 8021, 0, 0},
    {1, 0, 5601, 8015, 0, 0},
    {2, 0, 5603, 8016, 0, 0},
    {65, 0, 5605, 8017, 0, 0},
    {52, 0, 5609, 8063, 0, 0},
    {3, 0, 5610, 8061, 0, 0},
    {5, 0, 5612, 8032, 0, 0},
    {404, 0, 5621, 8034, 0, 0},
    {4, 0, 5613, 8033, 0, 0},
    {66, 0, 5614, 0, 0, 0},
    {68, 0, 1225, 0, 0, 0},
    {9, 1, 1204, 8013, 0, 0},
    {85, 1, 1205, 8014, 0, 0},
    {6, 1, 5701, 8010, 0, 0},
    {7, 1, 5702, 8011, 0, 0},
    {8, 1, 5703, 8012, 0, 0},
    {147, 1, 5704, 0, 0, 0},
    {69, 1, 5705, 8023, 0, 0},
    {148, 1, 5706, 0, 0, 0},
    {10, 1, 5707, 8048, 0, 0},
    {141, 1, 5708, 0, 0, 0},
    {11, 1, 5709, 8049, 0, 0},
    {71, 1, 5710, 0, 0, 0},
    {142, 1, 5711, 0, 0, 0},
    {70, 1, 5712, 8024, 0, 0},
    {402, 1, 6112, 8102, 0, 0},
    {88, 2 | kCatalogueField, 7705, 2033, 0, 0},
    {156, 2 | kCatalogueNoButton, 7117, 8097, 0, 0},
    {152, 2, 5800, 0, 0, 0},
    {153, 2, 5801, 0, 0, 0},
    {154, 2, 5802, 0, 0, 0},
    {151, 2, 5803, 0, 0, 0},
    {13, 2, 5805, 8044, 0, 0},
    {12, 2, 5806, 8043, 0, 0},
    {15, 2, 5807, 8045, 0, 0},
    {14, 2, 5812, 8009, 0, 0},
    {405, 2, 5826, 8046, 0, 0},
    {16, 2, 5811, 8047, 0, 0},
    {58, 2 | kCatalogueField, 7753, 8111, 0, 0},
    {325, 2, 6225, 8085, 0, 0},
    {155, 2, 1219, 0, 0, 0},
    {157, 2, 5813, 8100, 0, 0},
    {384, 2, 5819, 8101, 0, 0},
    {31, 2, 5816, 8098, 0, 0},
    {383, 2, 5825, 8099, 0, 0},
    {32, 2, 6300, 8060, 0, 0},
    {324, 2, 6224, 8086, 0, 0},
    {22, 3, 5900, 8055, 0, 0},
    {314, 3, 5902, 0, 0, 0},
    {23, 3, 5907, 8056, 0, 0},
    {17, 3, 5919, 8050, 0, 0},
    {20, 3, 5913, 8053, 0, 0},
    {160, 3, 5912, 0, 0, 0},
    {18, 3, 5914, 8051, 0, 0},
    {19, 3, 5916, 8052, 0, 0},
    {161, 3, 5915, 0, 0, 0},
    {158, 3, 5920, 0, 0, 0},
    {315, 3, 5917, 0, 0, 0},
    {316, 3, 5918, 0, 0, 0},
    {317, 3, 5922, 0, 0, 0},
    {318, 3, 5923, 0, 0, 0},
    {24, 3, 5007, 8037, 0, 0},
    {25, 3, 5008, 8038, 0, 0},
    {26, 3, 5009, 8039, 0, 0},
    {89, 3 | kCatalogueField, 7718, 2233, 0, 0},
    {334, 3 | kCatalogueNoButton, 5001, 0, 0, 0},
    {90, 3 | kCatalogueField, 7719, 2234, 0, 0},
    {333, 3 | kCatalogueNoButton, 5000, 0, 0, 0},
    {91, 3 | kCatalogueField, 7720, 2235, 0, 0},
    {335, 3 | kCatalogueNoButton, 5002, 0, 0, 0},
    {92, 3 | kCatalogueField, 7751, 2236, 0, 0},
    {336, 3 | kCatalogueNoButton, 5010, 0, 0, 0},
    {131, 3 | kCatalogueField, 7752, 6000, 0, 0},
    {337, 3 | kCatalogueNoButton, 5012, 0, 0, 0},
    {377, 3 | kCatalogueField, 7761, 6001, 0, 0},
    {378, 3 | kCatalogueNoButton, 5013, 0, 0, 0},
    {93, 3, 5903, 2000, 0, 0},
    {94, 3, 5904, 2003, 0, 0},
    {95, 3, 5905, 2006, 0, 0},
    {165, 3, 5906, 0, 0, 0},
    {371, 3, 5908, 0, 0, 0},
    {372, 3, 5909, 0, 0, 0},
    {373, 3, 5910, 0, 0, 0},
    {374, 3, 5911, 0, 0, 0},
    {96, 3 | kCatalogueField, 7724, 2009, 7760, 6007},
    {97, 3 | kCatalogueField, 7729, 2069, 7759, 6006},
    {330, 3, 5004, 0, 0, 0},
    {331, 3, 5005, 0, 0, 0},
    {332, 3, 5006, 0, 0, 0},
    {379, 3, 5925, 0, 0, 0},
    {380, 3, 5926, 0, 0, 0},
    {381, 3, 5927, 0, 0, 0},
    {382, 3, 5928, 0, 0, 0},
    {77, 4, 6000, 8027, 0, 0},
    {33, 4, 6001, 8025, 0, 0},
    {81, 4, 6002, 8030, 0, 0},
    {84, 4, 6003, 8029, 0, 0},
    {83, 4, 6004, 8031, 0, 0},
    {80, 4, 6005, 0, 0, 0},
    {167, 4, 6006, 0, 0, 0},
    {82, 4, 6009, 0, 0, 0},
    {27, 4, 6007, 8057, 0, 0},
    {28, 4, 6008, 8058, 0, 0},
    {78, 4, 6010, 8028, 0, 0},
    {166, 4, 6011, 0, 0, 0},
    {168, 4, 6012, 0, 0, 0},
    {169, 4, 6013, 0, 0, 0},
    {170, 4, 6014, 0, 0, 0},
    {171, 4, 6015, 0, 0, 0},
    {173, 4, 6009, 0, 0, 0},
    {79, 5, 6019, 8004, 0, 0},
    {21, 5, 6021, 8005, 0, 0},
    {172, 5, 6018, 0, 0, 0},
    {375, 5, 6017, 8003, 0, 0},
    {174, 5, 6030, 8007, 0, 0},
    {176, 5, 6032, 8008, 0, 0},
    {180, 5, 6026, 2048, 0, 0},
    {181, 5, 6027, 2051, 0, 0},
    {182, 5, 6028, 2054, 0, 0},
    {183, 5, 6029, 2057, 0, 0},
    {184, 5, 6016, 2039, 0, 0},
    {185, 5, 6020, 2042, 0, 0},
    {186, 5, 6022, 2060, 0, 0},
    {177, 5, 6033, 8000, 0, 0},
    {179, 5, 6035, 8001, 0, 0},
    {159, 5, 5921, 8095, 0, 0},
    {376, 5 | kCatalogueField, 5929, 8096, 0, 0},
    {322, 5, 6218, 8087, 0, 0},
    {115, 5, 5951, 2148, 0, 0},
    {143, 5, 5713, 2225, 0, 0},
    {144, 5, 5714, 0, 0, 0},
    {145, 5, 5715, 0, 0, 0},
    {146, 5, 5732, 0, 0, 0},
    {338, 5, 5730, 0, 0, 0},
    {339, 5, 5731, 0, 0, 0},
    {128, 6, 6100, 0, 0, 0},
    {129, 6, 6101, 8083, 0, 0},
    {130, 6, 6104, 8082, 0, 0},
    {189, 6, 6102, 0, 0, 0},
    {190, 6, 6108, 0, 0, 0},
    {191, 6, 6103, 0, 0, 0},
    {192, 6, 6109, 0, 0, 0},
    {193, 6, 6105, 0, 0, 0},
    {194, 6, 6106, 0, 0, 0},
    {195, 6, 6107, 0, 0, 0},
    {34, 7, 6200, 8026, 0, 0},
    {305, 7, 6210, 0, 0, 0},
    {306, 7, 6211, 0, 0, 0},
    {29, 7, 6205, 8041, 0, 0},
    {30, 7, 6204, 8042, 0, 0},
    {309, 7, 6223, 8079, 0, 0},
    {72, 7, 6203, 0, 0, 0},
    {73, 7, 6212, 0, 0, 0},
    {74, 7, 6209, 0, 0, 0},
    {75, 7, 6202, 0, 0, 0},
    {307, 7, 6213, 0, 0, 0},
    {308, 7, 6201, 0, 0, 0},
    {35, 7, 6208, 8062, 0, 0},
    {312, 7, 1217, 0, 0, 0},
    {313, 7, 1220, 0, 0, 0},
    {57, 7, 6304, 8073, 0, 0},
    {327, 7, 6037, 8088, 0, 0},
    {328, 7 | kCatalogueField, 6038, 8089, 0, 0},
    {329, 7, 6039, 8090, 0, 0},
    {346, 8, 1208, 0, 0, 0},
    {198, 8, 1240, 0, 0, 0},
    {301, 8, 1243, 0, 0, 0},
    {302, 8, 1244, 0, 0, 0},
    {303, 8, 1257, 0, 0, 0},
    {304, 8, 1256, 0, 0, 0},
    {199, 8, 1245, 0, 0, 0},
    {36, 9, 31025, 27000, 0, 0},
    {37, 9, 31026, 27001, 0, 0},
    {38, 9, 31027, 27002, 0, 0},
    {39, 9, 31028, 27003, 0, 0},
    {40, 9, 31029, 27004, 0, 0},
    {41, 9, 31030, 27005, 0, 0},
    {42, 9, 31031, 27006, 0, 0},
    {43, 9, 31032, 27007, 0, 0},
    {44, 9, 31033, 27008, 0, 0},
    {45, 9, 31034, 27009, 0, 0},
    {46, 9, 31035, 27010, 0, 0},
    {47, 9, 31036, 27011, 0, 0},
    {48, 9, 31037, 27012, 0, 0},
    {49, 9, 31038, 27013, 0, 0},
    {50, 9, 31039, 27014, 0, 0},
    {51, 9, 31040, 27015, 0, 0},
    {117, 10, 1, 2226, 0, 0},
    {118, 10, 7777, 2227, 0, 0},
    {119, 10, 7778, 2228, 0, 0},
    {120, 10, 7779, 2229, 0, 0},
    {121, 10, 7773, 2230, 0, 0},
    {122, 10, 7780, 2231, 0, 0},
    {123, 10, 7774, 2232, 0, 0},
    {98, 11, 7736, 2153, 0, 0},
    {99, 11, 7737, 2156, 0, 0},
    {100, 11, 7738, 2159, 0, 0},
    {101, 11, 7739, 2162, 0, 0},
    {102, 11, 7740, 2165, 0, 0},
    {103, 11, 7741, 2168, 7758, 6005},
    {361, 12, 7016, 0, 0, 0},
    {357, 12, 7010, 0, 0, 0},
    {351, 12, 7004, 0, 0, 0},
    {350, 12, 7003, 0, 0, 0},
    {348, 12, 7001, 0, 0, 0},
    {347, 12, 7000, 0, 0, 0},
    {359, 12, 7014, 0, 0, 0},
    {349, 12, 7002, 0, 0, 0},
    {353, 12, 7006, 0, 0, 0},
    {352, 12, 7005, 0, 0, 0},
    {360, 12, 7015, 0, 0, 0},
    {363, 12, 7018, 0, 0, 0},
    {354, 12, 7007, 0, 0, 0},
    {364, 12, 7019, 0, 0, 0},
    {355, 12, 7008, 0, 0, 0},
    {356, 12, 7009, 0, 0, 0},
    {362, 12, 7017, 0, 0, 0},
    {358, 12, 7013, 0, 0, 0},
    {365, 12, 7011, 0, 0, 0},
    {366, 12, 7012, 0, 0, 0},
    {367, 12, 5729, 0, 0, 0},
    {368, 12, 7116, 0, 0, 0},
    {447, 12, 7118, 0, 0, 0},
    {369, 12, 7020, 0, 0, 0},
    {399, 12, 7023, 0, 0, 0},
    {400, 12, 7021, 0, 0, 0},
    {401, 12, 7022, 0, 0, 0},
    {410, 12, 7024, 0, 0, 0},
    {412, 13, 7763, 16502, 20000, 8061},
    {413, 13, 7764, 16503, 20001, 8010},
    {414, 13, 7765, 16504, 20002, 8009},
    {415, 13, 7766, 16505, 20003, 8056},
    {416, 13, 7767, 16506, 20004, 8031},
    {417, 13, 7768, 16511, 20005, 8006},
    {418, 13, 7769, 16507, 20006, 8083},
    {419, 13, 7770, 16508, 20007, 8075},
    {421, 13, 7772, 16510, 20009, 8042},
    {422, 13, 20011, 8112, 0, 0},
    {423, 13, 20012, 8113, 0, 0},
    {0, 0, 0, 0, 0, 0},
};

constexpr int kCatalogueSize = sizeof kCatalogue / sizeof kCatalogue[0] - 1;
static_assert(kCatalogueSize == 240, "the catalogue holds 240 commands");

constexpr CatalogueCategoryEntry kCategories[] = {
    {kTextCategoryFile, 0, 3},       {kTextCategoryEdit, 0, 3},         {kTextCategoryView, 0, 3},
    {kTextCategoryFormat, 0, 3},     {kTextCategoryInsert, 0, 3},       {kTextCategoryObjects, 0, 3},
    {kTextCategoryTable, 0, 3},      {kTextCategoryTools, 0, 3},        {kTextCategoryHelp, 0, 1},
    {kTextCategoryUserTools, 1, 3},  {kTextCategoryStatusFields, 0, 2}, {kTextCategoryOutline, 0, 3},
    {kTextCategoryCursorKeys, 0, 1}, {kTextCategoryMenuBar, 0, 3},      {0, 0, 0},
};

constexpr uint16_t kDefaultCommandIcon = kIconCommandDefault;

const CatalogueEntry* installed = nullptr;
int catalogueStrip = 0;

bool InCatalogue(int index) { return installed && index >= 0 && index < kCatalogueSize; }

}  // namespace

void InstallCommandCatalogue() {
    installed = kCatalogue;
    catalogueStrip = kCatalogueStrip;
}

int CatalogueStripId() { return catalogueStrip; }

const CatalogueCategoryEntry* CatalogueCategories() { return kCategories; }

int IsCatalogueEnd(int index) { return !InCatalogue(index) || installed[index].command == 0; }

int NextCatalogueIndex(int index) { return index + 1; }

int CatalogueIndexOfCommand(int command) {
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i))
        if (installed[i].command == command) return i;
    return -1;
}

int CatalogueIndexOfButton(int button) {
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i))
        if (installed[i].button == button) return i;
    return -1;
}

int CatalogueButtonOfCommand(int command) {
    int index = CatalogueIndexOfCommand(command);
    return index < 0 ? -1 : installed[index].button;
}

int CatalogueCommand(int index, int primary) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    return !primary && e.alternateCommand ? e.alternateCommand : e.command;
}

int CatalogueIcon(int index, int primary) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    return !primary && e.alternateIcon ? e.alternateIcon : e.icon;
}

int CatalogueCategory(int index) {
    return InCatalogue(index) ? installed[index].category & kCatalogueCategoryMask : -1;
}

int IsKeyCommandEntry(int index, int category) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    if (category >= 0 && (e.category & kCatalogueCategoryMask) != category) return 0;
    return (e.category & kCatalogueField) ? 0 : 1;
}

int IsStripButtonEntry(int index, int category) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    if (category >= 0 && (e.category & kCatalogueCategoryMask) != category) return 0;
    return !(e.category & kCatalogueNoButton) && e.icon != 0;
}

int IsHelpOrCloseCommand(int command) { return command == 20011 || command == 20012; }

HICON LoadCommandIcon(int iconId) {
    if (iconId >= kFirstUserToolIcon && iconId < kFirstUserToolIcon + kUserToolCount) {
        HICON icon = LoadUserToolIcon(iconId - kFirstUserToolIcon);
        if (icon) return icon;
    }
    return LoadAppIcon(nullptr, iconId);
}

HICON GetCommandIcon(int command, int primary) {
    int index = CatalogueIndexOfCommand(command);
    int icon = index < 0 ? 0 : CatalogueIcon(index, primary);
    // The menu buttons keep a caption's text id where others keep an icon.
    if (index >= 0 && CatalogueCategory(index) == kCategoryMenuBar && primary) icon = 0;
    if (icon == 0) return primary ? nullptr : LoadAppIcon(nullptr, kDefaultCommandIcon);
    return LoadCommandIcon(icon);
}

int MenuButtonTextId(int command) {
    if (command == 7762) return 20010;
    if (command >= 7763 && command <= 7772) return 20000 + command - 7763;
    return command;
}

int GetCommandLabel(int command, char* buffer, int size, int alternative) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (command >= kFirstUserToolCommand && command < kFirstUserToolCommand + kUserToolCount)
        return GetUserToolLabel(command - kFirstUserToolCommand, buffer, size);
    int id = MenuButtonTextId(command);
    return LoadResStringEx(nullptr, static_cast<uint32_t>(id), buffer, static_cast<uint32_t>(size), alternative) > 0;
}

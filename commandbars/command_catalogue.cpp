// The command catalogue, its category table and the lookups over them.
#include "commandbars/command_catalogue.h"

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "commandbars/user_tools.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"

namespace {

// Each row gives the button number, the category with its flag bits, the command, its icon, and an
// alternate command and icon, 0 where there is none. Button numbers follow no order, so lookups
// walk the table from the top. Button 0 is a real one (kCommandNewFromTemplate), so only a command
// of 0 marks the closing row. A command may stand in two rows: kCommandBookmark has buttons 82 and
// 173, and a search by command gives the first. Rows of kCategoryMenuBar with a menu keep a
// caption's text id in the icon column and their icon in the alternate one.
constexpr CatalogueEntry kCatalogue[] = {
    {403, kCategoryFile, kCommandNewFromDefaultTemplate, 8022, 0, 0},
    {0, kCategoryFile, kCommandNewFromTemplate, 8021, 0, 0},
    {1, kCategoryFile, kCommandOpen, 8015, 0, 0},
    {2, kCategoryFile, kCommandSave, 8016, 0, 0},
    {65, kCategoryFile, kCommandSaveAs, 8017, 0, 0},
    {52, kCategoryFile, kCommandDocumentProperties, 8063, 0, 0},
    {3, kCategoryFile, kCommandDocumentManager, 8061, 0, 0},
    {5, kCategoryFile, kCommandPageSetup, 8032, 0, 0},
    {404, kCategoryFile, kCommandPrintDirectly, 8034, 0, 0},
    {4, kCategoryFile, kCommandPrint, 8033, 0, 0},
    {66, kCategoryFile, kCommandPrintWithData, 0, 0, 0},
    {68, kCategoryFile, kCommandExit, 0, 0, 0},
    {9, kCategoryEdit, kCommandUndo, 8013, 0, 0},
    {85, kCategoryEdit, kCommandRedo, 8014, 0, 0},
    {6, kCategoryEdit, kCommandCut, 8010, 0, 0},
    {7, kCategoryEdit, kCommandCopy, 8011, 0, 0},
    {8, kCategoryEdit, kCommandPaste, 8012, 0, 0},
    {147, kCategoryEdit, kCommandPasteSpecial, 0, 0, 0},
    {69, kCategoryEdit, kCommandDelete, 8023, 0, 0},
    {148, kCategoryEdit, kCommandSelectAll, 0, 0, 0},
    {10, kCategoryEdit, kCommandFind, 8048, 0, 0},
    {141, kCategoryEdit, kCommandReplace, 0, 0, 0},
    {11, kCategoryEdit, kCommandFindAgain, 8049, 0, 0},
    {71, kCategoryEdit, kCommandGoTo, 0, 0, 0},
    {142, kCategoryEdit, kCommandFollowHyperlink, 0, 0, 0},
    {70, kCategoryEdit, kCommandCalculate, 8024, 0, 0},
    {402, kCategoryEdit, kCommandConvertTextAndTable, 8102, 0, 0},
    {88, kCategoryView | kCatalogueField, kCommandSelectionTool, 2033, 0, 0},
    {156, kCategoryView | kCatalogueNoButton, kCommandTextOrObjectTool, 8097, 0, 0},
    {152, kCategoryView, kCommandPageLayout, 0, 0, 0},
    {153, kCategoryView, kCommandHeaderAndFooter, 0, 0, 0},
    {154, kCategoryView, kCommandDraft, 0, 0, 0},
    {151, kCategoryView, kCommandOutline, 0, 0, 0},
    {13, kCategoryView, kCommandZoom100, 8044, 0, 0},
    {12, kCategoryView, kCommandWholePage, 8043, 0, 0},
    {15, kCategoryView, kCommandPageWidth, 8045, 0, 0},
    {14, kCategoryView, kCommandZoomTool, 8009, 0, 0},
    {405, kCategoryView, kCommandPreviousZoom, 8046, 0, 0},
    {16, kCategoryView, kCommandZoom, 8047, 0, 0},
    {58, kCategoryView | kCatalogueField, kCommandZoomList, 8111, 0, 0},
    {325, kCategoryView, kCommandFormMode, 8085, 0, 0},
    {155, kCategoryView, kCommandControlStrips, 0, 0, 0},
    {157, kCategoryView, kCommandRuler, 8100, 0, 0},
    {384, kCategoryView, kCommandVerticalRuler, 8101, 0, 0},
    {31, kCategoryView, kCommandFormattingMarks, 8098, 0, 0},
    {383, kCategoryView, kCommandTextBoundaries, 8099, 0, 0},
    {32, kCategoryView, kCommandShowBookmarks, 8060, 0, 0},
    {324, kCategoryView, kCommandPicturesAsBoxes, 8086, 0, 0},
    {22, kCategoryFormat, kCommandFont, 8055, 0, 0},
    {314, kCategoryFormat, kCommandResetCharacterFormat, 0, 0, 0},
    {23, kCategoryFormat, kCommandParagraph, 8056, 0, 0},
    {17, kCategoryFormat, kCommandBulletsAndNumbering, 8050, 0, 0},
    {20, kCategoryFormat, kCommandBordersAndShading, 8053, 0, 0},
    {160, kCategoryFormat, kCommandTabs, 0, 0, 0},
    {18, kCategoryFormat, kCommandBorders, 8051, 0, 0},
    {19, kCategoryFormat, kCommandShading, 8052, 0, 0},
    {161, kCategoryFormat, kCommandLineStyle, 0, 0, 0},
    {158, kCategoryFormat, kCommandSection, 0, 0, 0},
    {315, kCategoryFormat, kCommandHyperlink, 0, 0, 0},
    {316, kCategoryFormat, kCommandRemoveHyperlink, 0, 0, 0},
    {317, kCategoryFormat, kCommandCharacterStyles, 0, 0, 0},
    {318, kCategoryFormat, kCommandParagraphStyles, 0, 0, 0},
    {24, kCategoryFormat, kCommandSingleLineSpacing, 8037, 0, 0},
    {25, kCategoryFormat, kCommandOneAndAHalfLineSpacing, 8038, 0, 0},
    {26, kCategoryFormat, kCommandDoubleLineSpacing, 8039, 0, 0},
    {89, kCategoryFormat | kCatalogueField, kCommandParagraphStyle, 2233, 0, 0},
    {334, kCategoryFormat | kCatalogueNoButton, kCommandSizeList, 0, 0, 0},
    {90, kCategoryFormat | kCatalogueField, kCommandFont7719, 2234, 0, 0},
    {333, kCategoryFormat | kCatalogueNoButton, kCommandFontList, 0, 0, 0},
    {91, kCategoryFormat | kCatalogueField, kCommandFontSize, 2235, 0, 0},
    {335, kCategoryFormat | kCatalogueNoButton, kCommandStyleList, 0, 0, 0},
    {92, kCategoryFormat | kCatalogueField, kCommandTextColour, 2236, 0, 0},
    {336, kCategoryFormat | kCatalogueNoButton, kCommandCharacterStyleList, 0, 0, 0},
    {131, kCategoryFormat | kCatalogueField, kCommandBackgroundColour, 6000, 0, 0},
    {337, kCategoryFormat | kCatalogueNoButton, kCommandColourList, 0, 0, 0},
    {377, kCategoryFormat | kCatalogueField, kCommandLanguage, 6001, 0, 0},
    {378, kCategoryFormat | kCatalogueNoButton, kCommandHighlightList, 0, 0, 0},
    {93, kCategoryFormat, kCommandBold, 2000, 0, 0},
    {94, kCategoryFormat, kCommandItalic, 2003, 0, 0},
    {95, kCategoryFormat, kCommandUnderline, 2006, 0, 0},
    {165, kCategoryFormat, kCommandStrikeout, 0, 0, 0},
    {371, kCategoryFormat, kCommandAlignLeft, 0, 0, 0},
    {372, kCategoryFormat, kCommandAlignRight, 0, 0, 0},
    {373, kCategoryFormat, kCommandCentre, 0, 0, 0},
    {374, kCategoryFormat, kCommandJustify, 0, 0, 0},
    {96, kCategoryFormat | kCatalogueField, kCommandAlignment, 2009, kCommandHighlightColour, 6007},
    {97, kCategoryFormat | kCatalogueField, kCommandTabKind, 2069, kCommandTabKindMenu, 6006},
    {330, kCategoryFormat, kCommandSmallerFont, 0, 0, 0},
    {331, kCategoryFormat, kCommandLargerFont, 0, 0, 0},
    {332, kCategoryFormat, kCommandDefaultFontSize, 0, 0, 0},
    {379, kCategoryFormat, kCommandBodyText, 0, 0, 0},
    {380, kCategoryFormat, kCommandHeading1, 0, 0, 0},
    {381, kCategoryFormat, kCommandHeading2, 0, 0, 0},
    {382, kCategoryFormat, kCommandHeading3, 0, 0, 0},
    {77, kCategoryInsert, kCommandDateAndTime, 8027, 0, 0},
    {33, kCategoryInsert, kCommandField, 8025, 0, 0},
    {81, kCategoryInsert, kCommandFormula, 8030, 0, 0},
    {84, kCategoryInsert, kCommandSymbol, 8029, 0, 0},
    {83, kCategoryInsert, kCommandFile, 8031, 0, 0},
    {80, kCategoryInsert, kCommandTextModules, 0, 0, 0},
    {167, kCategoryInsert, kCommandListTemplates, 0, 0, 0},
    {82, kCategoryInsert, kCommandBookmark, 0, 0, 0},
    {27, kCategoryInsert, kCommandHeader, 8057, 0, 0},
    {28, kCategoryInsert, kCommandFooter, 8058, 0, 0},
    {78, kCategoryInsert, kCommandFootnote, 8028, 0, 0},
    {166, kCategoryInsert, kCommandGoToFootnote, 0, 0, 0},
    {168, kCategoryInsert, kCommandColumnBreak, 0, 0, 0},
    {169, kCategoryInsert, kCommandColumnRegionBreak, 0, 0, 0},
    {170, kCategoryInsert, kCommandPageBreak, 0, 0, 0},
    {171, kCategoryInsert, kCommandSectionBreak, 0, 0, 0},
    {173, kCategoryInsert, kCommandBookmark, 0, 0, 0},
    {79, kCategoryObjects, kCommandPicture, 8004, 0, 0},
    {21, kCategoryObjects, kCommandTable, 8005, 0, 0},
    {172, kCategoryObjects, kCommandHorizontalRule, 0, 0, 0},
    {375, kCategoryObjects, kCommandInlineFrame, 8003, 0, 0},
    {174, kCategoryObjects, kCommandInsertCheckBox, 8007, 0, 0},
    {176, kCategoryObjects, kCommandInsertDropDown, 8008, 0, 0},
    {180, kCategoryObjects, kCommandLineTool, 2048, 0, 0},
    {181, kCategoryObjects, kCommandRectangleTool, 2051, 0, 0},
    {182, kCategoryObjects, kCommandRoundedRectangleTool, 2054, 0, 0},
    {183, kCategoryObjects, kCommandEllipseTool, 2057, 0, 0},
    {184, kCategoryObjects, kCommandTextFrameTool, 2039, 0, 0},
    {185, kCategoryObjects, kCommandPictureFrameTool, 2042, 0, 0},
    {186, kCategoryObjects, kCommandTableTool, 2060, 0, 0},
    {177, kCategoryObjects, kCommandCheckBoxFieldTool, 8000, 0, 0},
    {179, kCategoryObjects, kCommandDropDownFieldTool, 8001, 0, 0},
    {159, kCategoryObjects, kCommandObjectProperties, 8095, 0, 0},
    {376, kCategoryObjects | kCatalogueField, kCommandObjectNameList, 8096, 0, 0},
    {322, kCategoryObjects, kCommandObjectProperties6218, 8087, 0, 0},
    {115, kCategoryObjects, kCommandLinkTextFrames, 2148, 0, 0},
    {143, kCategoryObjects, kCommandGroup, 2225, 0, 0},
    {144, kCategoryObjects, kCommandBringForward, 0, 0, 0},
    {145, kCategoryObjects, kCommandSendBackward, 0, 0, 0},
    {146, kCategoryObjects, kCommandObjectList, 0, 0, 0},
    {338, kCategoryObjects, kCommandNextObject, 0, 0, 0},
    {339, kCategoryObjects, kCommandPreviousObject, 0, 0, 0},
    {128, kCategoryTable, kCommandRowFormat, 0, 0, 0},
    {129, kCategoryTable, kCommandCellFormat, 8083, 0, 0},
    {130, kCategoryTable, kCommandDeleteCells, 8082, 0, 0},
    {189, kCategoryTable, kCommandInsertRows, 0, 0, 0},
    {190, kCategoryTable, kCommandAppendRows, 0, 0, 0},
    {191, kCategoryTable, kCommandInsertColumns, 0, 0, 0},
    {192, kCategoryTable, kCommandAppendColumns, 0, 0, 0},
    {193, kCategoryTable, kCommandSelectTable, 0, 0, 0},
    {194, kCategoryTable, kCommandSelectRows, 0, 0, 0},
    {195, kCategoryTable, kCommandSelectColumns, 0, 0, 0},
    {34, kCategoryTools, kCommandDataSource, 8026, 0, 0},
    {305, kCategoryTools, kCommandDatabase, 0, 0, 0},
    {306, kCategoryTools, kCommandNewDatabaseTable, 0, 0, 0},
    {29, kCategoryTools, kCommandSpelling, 8041, 0, 0},
    {30, kCategoryTools, kCommandThesaurus, 8042, 0, 0},
    {309, kCategoryTools, kCommandWordDictionary, 8079, 0, 0},
    {72, kCategoryTools, kCommandTableOfContents, 0, 0, 0},
    {73, kCategoryTools, kCommandRefreshRecord, 0, 0, 0},
    {74, kCategoryTools, kCommandUserDictionary, 0, 0, 0},
    {75, kCategoryTools, kCommandBuildIndex, 0, 0, 0},
    {307, kCategoryTools, kCommandMarkIndexEntry, 0, 0, 0},
    {308, kCategoryTools, kCommandEditIndexEntries, 0, 0, 0},
    {35, kCategoryTools, kCommandOptions, 8062, 0, 0},
    {312, kCategoryTools, kCommandRefreshLists, 0, 0, 0},
    {313, kCategoryTools, kCommandKeyboard, 0, 0, 0},
    {57, kCategoryTools, kCommandCalculator, 8073, 0, 0},
    {327, kCategoryTools, kCommandPreviousRecord, 8088, 0, 0},
    {328, kCategoryTools | kCatalogueField, kCommandRecordNumber, 8089, 0, 0},
    {329, kCategoryTools, kCommandNextRecord, 8090, 0, 0},
    {346, kCategoryHelp, kCommandHelp, 0, 0, 0},
    {198, kCategoryHelp, kCommandHelpContents, 0, 0, 0},
    {301, kCategoryHelp, kCommandHelpOnTopic, 0, 0, 0},
    {302, kCategoryHelp, kCommandHelpIndex, 0, 0, 0},
    {303, kCategoryHelp, kCommandHelpIndexPage, 0, 0, 0},
    {304, kCategoryHelp, kCommandTips, 0, 0, 0},
    {199, kCategoryHelp, kCommandAboutQuillwerk, 0, 0, 0},
    {36, kCategoryUserTools, kFirstUserToolCommand, 27000, 0, 0},
    {37, kCategoryUserTools, kFirstUserToolCommand + 1, 27001, 0, 0},
    {38, kCategoryUserTools, kFirstUserToolCommand + 2, 27002, 0, 0},
    {39, kCategoryUserTools, kFirstUserToolCommand + 3, 27003, 0, 0},
    {40, kCategoryUserTools, kFirstUserToolCommand + 4, 27004, 0, 0},
    {41, kCategoryUserTools, kFirstUserToolCommand + 5, 27005, 0, 0},
    {42, kCategoryUserTools, kFirstUserToolCommand + 6, 27006, 0, 0},
    {43, kCategoryUserTools, kFirstUserToolCommand + 7, 27007, 0, 0},
    {44, kCategoryUserTools, kFirstUserToolCommand + 8, 27008, 0, 0},
    {45, kCategoryUserTools, kFirstUserToolCommand + 9, 27009, 0, 0},
    {46, kCategoryUserTools, kFirstUserToolCommand + 10, 27010, 0, 0},
    {47, kCategoryUserTools, kFirstUserToolCommand + 11, 27011, 0, 0},
    {48, kCategoryUserTools, kFirstUserToolCommand + 12, 27012, 0, 0},
    {49, kCategoryUserTools, kFirstUserToolCommand + 13, 27013, 0, 0},
    {50, kCategoryUserTools, kFirstUserToolCommand + 14, 27014, 0, 0},
    {51, kCategoryUserTools, kFirstUserToolCommand + 15, 27015, 0, 0},
    {117, kCategoryStatusFields, kCommandMessageField, 2226, 0, 0},
    {118, kCategoryStatusFields, kCommandLineAndColumnField, 2227, 0, 0},
    {119, kCategoryStatusFields, kCommandColumnsField, 2228, 0, 0},
    {120, kCategoryStatusFields, kCommandSectionField, 2229, 0, 0},
    {121, kCategoryStatusFields, kCommandPageField, 2230, 0, 0},
    {122, kCategoryStatusFields, kCommandClockField, 2231, 0, 0},
    {123, kCategoryStatusFields, kCommandInsertModeField, 2232, 0, 0},
    {98, kCategoryOutline, kCommandPromote, 2153, 0, 0},
    {99, kCategoryOutline, kCommandDemote, 2156, 0, 0},
    {100, kCategoryOutline, kCommandDemoteToBodyText, 2159, 0, 0},
    {101, kCategoryOutline, kCommandExpand, 2162, 0, 0},
    {102, kCategoryOutline, kCommandCollapse, 2165, 0, 0},
    {103, kCategoryOutline, kCommandOutlineLevel, 2168, kCommandShowOutlineLevel, 6005},
    {361, kCategoryCursorKeys, kCommandInsertMode, 0, 0, 0},
    {357, kCategoryCursorKeys, kCommandDeleteCharacter, 0, 0, 0},
    {351, kCategoryCursorKeys, kCommandLineStart, 0, 0, 0},
    {350, kCategoryCursorKeys, kCommandDocumentStart, 0, 0, 0},
    {348, kCategoryCursorKeys, kCommandLineEnd, 0, 0, 0},
    {347, kCategoryCursorKeys, kCommandDocumentEnd, 0, 0, 0},
    {359, kCategoryCursorKeys, kCommandPageUp, 0, 0, 0},
    {349, kCategoryCursorKeys, kCommandWindowTop, 0, 0, 0},
    {353, kCategoryCursorKeys, kCommandPageDown, 0, 0, 0},
    {352, kCategoryCursorKeys, kCommandWindowBottom, 0, 0, 0},
    {360, kCategoryCursorKeys, kCommandCharacterLeft, 0, 0, 0},
    {363, kCategoryCursorKeys, kCommandWordLeft, 0, 0, 0},
    {354, kCategoryCursorKeys, kCommandCharacterRight, 0, 0, 0},
    {364, kCategoryCursorKeys, kCommandWordRight, 0, 0, 0},
    {355, kCategoryCursorKeys, kCommandLineUp, 0, 0, 0},
    {356, kCategoryCursorKeys, kCommandParagraphUp, 0, 0, 0},
    {362, kCategoryCursorKeys, kCommandLineDown, 0, 0, 0},
    {358, kCategoryCursorKeys, kCommandNewParagraph, 0, 0, 0},
    {365, kCategoryCursorKeys, kCommandBackspace, 0, 0, 0},
    {366, kCategoryCursorKeys, kCommandTab, 0, 0, 0},
    {367, kCategoryCursorKeys, kCommandDeleteLine, 0, 0, 0},
    {368, kCategoryCursorKeys, kCommandDeleteWordRight, 0, 0, 0},
    {447, kCategoryCursorKeys, kCommandDeleteWordLeft, 0, 0, 0},
    {369, kCategoryCursorKeys, kCommandParagraphDown, 0, 0, 0},
    {399, kCategoryCursorKeys, kCommandNoBreakSpace, 0, 0, 0},
    {400, kCategoryCursorKeys, kCommandEnDash, 0, 0, 0},
    {401, kCategoryCursorKeys, kCommandEmDash, 0, 0, 0},
    {410, kCategoryCursorKeys, kCommandOptionalHyphen, 0, 0, 0},
    {412, kCategoryMenuBar, kCommandFileMenu, 16502, kCommandMenuBarFile, 8061},
    {413, kCategoryMenuBar, kCommandEditMenu, 16503, kCommandMenuBarEdit, 8010},
    {414, kCategoryMenuBar, kCommandViewMenu, 16504, kCommandMenuBarView, 8009},
    {415, kCategoryMenuBar, kCommandFormatMenu, 16505, kCommandMenuBarFormat, 8056},
    {416, kCategoryMenuBar, kCommandInsertMenu, 16506, kCommandMenuBarInsert, 8031},
    {417, kCategoryMenuBar, kCommandObjectsMenu, 16511, kCommandMenuBarObjects, 8006},
    {418, kCategoryMenuBar, kCommandTableMenu, 16507, kCommandMenuBarTable, 8083},
    {419, kCategoryMenuBar, kCommandToolsMenu, 16508, kCommandMenuBarTools, 8075},
    {421, kCategoryMenuBar, kCommandHelpMenu, 16510, kCommandMenuBarHelp, 8042},
    {422, kCategoryMenuBar, kCommandHelpButton, 8112, 0, 0},
    {423, kCategoryMenuBar, kCommandCloseButton, 8113, 0, 0},
    {0, 0, 0, 0, 0, 0},
};

// The closing row is not counted: 241 rows give 240, so the valid indexes run from 0 to 239.
constexpr int kCatalogueSize = sizeof kCatalogue / sizeof kCatalogue[0] - 1;
// Adding or removing a row stops the build here until the number is changed with it.
static_assert(kCatalogueSize == 240, "the catalogue holds 240 commands");

// Fourteen categories, each led by the text id of its name. CatalogueCategories hands out the bare
// pointer without a count, so the row of zeros has to stay last for a reader to find the end.
constexpr CatalogueCategoryEntry kCategories[] = {
    {kTextCategoryFile, 0, 3},       {kTextCategoryEdit, 0, 3},         {kTextCategoryView, 0, 3},
    {kTextCategoryFormat, 0, 3},     {kTextCategoryInsert, 0, 3},       {kTextCategoryObjects, 0, 3},
    {kTextCategoryTable, 0, 3},      {kTextCategoryTools, 0, 3},        {kTextCategoryHelp, 0, 1},
    {kTextCategoryUserTools, 1, 3},  {kTextCategoryStatusFields, 0, 2}, {kTextCategoryOutline, 0, 3},
    {kTextCategoryCursorKeys, 0, 1}, {kTextCategoryMenuBar, 0, 3},      {0, 0, 0},
};

// Shown for a command without any icon, but only when GetCommandIcon is asked with primary 0.
constexpr uint16_t kDefaultCommandIcon = kIconCommandDefault;

// Null until InstallCommandCatalogue has run; until then the lookups behave as if the catalogue
// were empty.
const CatalogueEntry* installed = nullptr;
int catalogueStrip = 0;

// The guard before rows are read. It turns down the closing row too, since index 240 is not below
// kCatalogueSize, and everything while no catalogue is installed, so a caller may pass on the -1
// of a failed search unchecked.
bool InCatalogue(int index) { return installed && index >= 0 && index < kCatalogueSize; }

}  // namespace

// Has to run before the first lookup. A second call sets the same two values again and does no
// harm, as the table is constant and nothing is allocated.
void InstallCommandCatalogue() {
    installed = kCatalogue;
    catalogueStrip = kCatalogueStrip;
}

// Gives 0 until the catalogue is installed.
int CatalogueStripId() { return catalogueStrip; }

// Unlike the command rows, the categories can be read before InstallCommandCatalogue has run.
const CatalogueCategoryEntry* CatalogueCategories() { return kCategories; }

// Ends the walks over the catalogue. Negative indexes, indexes past the last command and a
// catalogue not yet installed all count as the end, so a loop that tests this first never reads
// outside the table and simply runs no round when nothing is installed.
int IsCatalogueEnd(int index) { return !InCatalogue(index) || installed[index].command == 0; }

// Does not check the range: after 239 it gives 240, which IsCatalogueEnd reports as the end. Test
// the result before using it.
int NextCatalogueIndex(int index) { return index + 1; }

// Compares the main command only. A number that stands just in the alternate column, such as
// kCommandHighlightColour in the row of kCommandAlignment, is not found and gives -1. Where two
// rows share a command the upper one wins. Command 0 gives -1 as well, because the walk stops
// before the closing row.
int CatalogueIndexOfCommand(int command) {
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i))
        if (installed[i].command == command) return i;
    return -1;
}

// Button 0 is found like the others, at index 1. The way through the button keeps rows with the
// same command apart: 82 and 173 lead to different rows, though both hold kCommandBookmark.
int CatalogueIndexOfButton(int button) {
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i))
        if (installed[i].button == button) return i;
    return -1;
}

// The failure value is -1 and not 0, since 0 is the button of kCommandNewFromTemplate. It does not
// always reverse a search by button: button 173 gives kCommandBookmark, and that command gives
// button 82.
int CatalogueButtonOfCommand(int command) {
    int index = CatalogueIndexOfCommand(command);
    return index < 0 ? -1 : installed[index].button;
}

// With primary 0 the alternate command is preferred, and a row without one falls back to its main
// command. The row of button 96 gives kCommandAlignment with primary 1 and kCommandHighlightColour
// with primary 0; the row of button 93 gives kCommandBold both times. An index outside the
// catalogue gives 0, which no row uses as its command.
int CatalogueCommand(int index, int primary) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    return !primary && e.alternateCommand ? e.alternateCommand : e.command;
}

// Chooses as CatalogueCommand does, but tests the alternate icon by itself: button 103 gives 2168
// with primary 1 and 6005 with primary 0. A result of 0 means either a bad index or a row without
// an icon. For a menu button the main value is a text id and must not be loaded as an icon.
int CatalogueIcon(int index, int primary) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    return !primary && e.alternateIcon ? e.alternateIcon : e.icon;
}

// The mask takes off kCatalogueField and kCatalogueNoButton, so the result can be compared with
// the plain category constants. A bad index gives -1; handed on as a category to the two filters
// below, that would mean every category.
int CatalogueCategory(int index) {
    return InCatalogue(index) ? installed[index].category & kCatalogueCategoryMask : -1;
}

// Tells whether a row belongs in a list of commands for keys; a negative category accepts all of
// them. Rows marked kCatalogueField are left out, while those marked kCatalogueNoButton stay and
// need no icon. So for the fonts kCommandFontList (button 333) passes and the field
// kCommandFont7719 (button 90) does not.
int IsKeyCommandEntry(int index, int category) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    if (category >= 0 && (e.category & kCatalogueCategoryMask) != category) return 0;
    return (e.category & kCatalogueField) ? 0 : 1;
}

// The counterpart for buttons on the strips, with the same rule for a negative category. Here
// fields pass, and rows without an icon or marked kCatalogueNoButton do not: kCommandFont7719
// passes with 2234, kCommandPrintWithData fails for its icon of 0, and kCommandTextOrObjectTool
// fails for its flag although it has icon 8097. The menu buttons pass as well, because their text
// id is not 0 either.
int IsStripButtonEntry(int index, int category) {
    if (!InCatalogue(index)) return 0;
    const CatalogueEntry& e = installed[index];
    if (category >= 0 && (e.category & kCatalogueCategoryMask) != category) return 0;
    return !(e.category & kCatalogueNoButton) && e.icon != 0;
}

// These two share kCategoryMenuBar with the menu buttons, so the category alone does not tell them
// apart. In the catalogue they are the rows of that category without an alternate command.
int IsHelpOrCloseCommand(int command) { return command == kCommandHelpButton || command == kCommandCloseButton; }

// Ids in the user tool range are turned into a tool number counted from 0, and the tool's own icon
// is tried first. If there is none, the same id is loaded from the program's resources, like an id
// outside the range.
HICON LoadCommandIcon(int iconId) {
    if (iconId >= kFirstUserToolIcon && iconId < kFirstUserToolIcon + kUserToolCount) {
        HICON icon = LoadUserToolIcon(iconId - kFirstUserToolIcon);
        if (icon) return icon;
    }
    return LoadAppIcon(nullptr, iconId);
}

// Takes the main command of a row even when the alternate icon is wanted, since the search does
// not look at alternate commands. With primary set, a command that is unknown or has no icon gives
// null, so a caller must be ready for that; with primary 0 the default icon takes its place. For
// kCommandFileMenu primary 1 gives null, as 16502 is a text id, and primary 0 loads 8061.
HICON GetCommandIcon(int command, int primary) {
    int index = CatalogueIndexOfCommand(command);
    int icon = index < 0 ? 0 : CatalogueIcon(index, primary);
    // The menu buttons keep a caption's text id where others keep an icon.
    if (index >= 0 && CatalogueCategory(index) == kCategoryMenuBar && primary) icon = 0;
    // Only the alternate form falls back to the default icon. The help and close buttons also
    // arrive here with 0 when primary is set, because the test above goes by category; with
    // primary 0 their 8112 and 8113 are loaded.
    if (icon == 0) return primary ? nullptr : LoadAppIcon(nullptr, kDefaultCommandIcon);
    return LoadCommandIcon(icon);
}

// Maps a menu button to the text of its caption by its distance from kCommandFileMenu: the command
// two above it takes the text two above kTextCommandMenuBarFile. Both runs of constants must
// therefore keep the same order and the same gaps; a menu added to one of them alone would shift
// the captions after it.
int MenuButtonTextId(int command) {
    if (command == kCommandMenuButton) return kTextCommandMenuBarMenu;
    if (command >= kCommandFileMenu && command <= kCommandHelpMenu)
        return kTextCommandMenuBarFile + command - kCommandFileMenu;
    // For the other commands the command number is itself the id of the label text, so renumbering
    // a command means renumbering its string too.
    return command;
}

// User tools bring their own labels, the other commands take theirs from the string resources. The
// alternative is passed on to the resource lookup only and has no effect on a user tool. Without a
// buffer or room in it the result is 0 and nothing is written. The catalogue is not consulted, so
// labels can be had before it is installed.
int GetCommandLabel(int command, char* buffer, int size, int alternative) {
    if (!buffer || size <= 0) return 0;
    // Emptied before either source is asked, so that one that writes nothing leaves an empty
    // string and not the caller's old bytes.
    buffer[0] = 0;
    if (command >= kFirstUserToolCommand && command < kFirstUserToolCommand + kUserToolCount)
        return GetUserToolLabel(command - kFirstUserToolCommand, buffer, size);
    int id = MenuButtonTextId(command);
    // The length is reduced to 1 or 0: an empty or missing string counts as no label. For a user
    // tool the caller gets the result of GetUserToolLabel unchanged.
    return LoadResStringEx(nullptr, static_cast<uint32_t>(id), buffer, static_cast<uint32_t>(size), alternative) > 0;
}

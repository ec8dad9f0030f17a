/*
 * Checks the command catalogue by walking it from index 0 and by looking up single entries, their
 * icons and their labels. Indices, buttons and commands are three different numbers: the tests
 * turn a button into an index with Button() and hand that index to the other catalogue functions.
 * The catalogue is installed once for the suite, after the program resources are opened, and the
 * tests then only read it.
 */
#include "commandbars/command_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/program_resources.h"
#include "wince/api/gdi.h"

namespace {

class CommandCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        InstallCommandCatalogue();
    }
    static int Button(int button) { return CatalogueIndexOfButton(button); }
    // Takes the icon over: it is destroyed here, so a handle passed in must not be used
    // afterwards. A null handle is reported and not destroyed.
    static void ExpectIcon(HICON icon, int what) {
        EXPECT_NE(icon, nullptr) << what;
        if (icon) DestroyIcon(icon);
    }
};

}  // namespace

TEST_F(CommandCatalogue, HoldsEveryCommandOnceByButtonWithItsCategoryCounts) {
    int count = 0;
    std::set<int> buttons;
    int perCategory[kCatalogueCategoryCount] = {};
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i), count++) {
        // An entry whose command finds no button goes into the set as -1, so a second one of that
        // sort fails the insert unless its command is 6009. Other entries go in under their own
        // index.
        EXPECT_TRUE(buttons.insert(CatalogueButtonOfCommand(CatalogueCommand(i, 1)) == -1 ? -1 : i).second ||
                    CatalogueCommand(i, 1) == 6009);
        perCategory[CatalogueCategory(i)]++;
        char label[80];
        // Every command but the user tools has a name of its own.
        if (CatalogueCategory(i) != kCategoryUserTools) {
            EXPECT_NE(GetCommandLabel(CatalogueCommand(i, 1), label, sizeof label, 0), 0) << CatalogueCommand(i, 1);
        }
    }
    EXPECT_EQ(count, 240);
    // These add up to the 240 above: moving a command alters two figures here, adding one alters a
    // figure and the total.
    const int expected[] = {12, 15, 21, 46, 17, 25, 10, 19, 7, 16, 7, 6, 28, 11};
    for (int c = 0; c < kCatalogueCategoryCount; c++) EXPECT_EQ(perCategory[c], expected[c]) << c;
    EXPECT_EQ(CatalogueStripId(), 2008);
}

TEST_F(CommandCatalogue, LookupsByCommandButtonAndAlternate) {
    EXPECT_EQ(CatalogueButtonOfCommand(6009), 82);
    EXPECT_EQ(CatalogueCommand(Button(173), 1), 6009);
    EXPECT_EQ(CatalogueCommand(Button(412), 1), 7763);
    // The second argument chooses between two commands of one entry: button 412 gives 7763 with 1
    // and 20000 with 0.
    EXPECT_EQ(CatalogueCommand(Button(412), 0), 20000);
    EXPECT_EQ(CatalogueCommand(Button(422), 0), 20011);
    EXPECT_EQ(CatalogueIcon(Button(96), 0), 6007);
    EXPECT_EQ(CatalogueIcon(Button(96), 1), 2009);
    EXPECT_EQ(CatalogueCommand(-1, 1), 0);
    EXPECT_EQ(CatalogueIndexOfCommand(4321), -1);
    EXPECT_EQ(CatalogueButtonOfCommand(4321), -1);

    EXPECT_EQ(IsStripButtonEntry(Button(156), -1), 0) << "never a button";
    EXPECT_EQ(IsStripButtonEntry(Button(66), -1), 0) << "no icon";
    EXPECT_EQ(IsStripButtonEntry(Button(2), 0), 1);
    EXPECT_EQ(IsStripButtonEntry(Button(2), 1), 0) << "another category";
    EXPECT_EQ(IsKeyCommandEntry(Button(90), -1), 0) << "a list field";
    EXPECT_EQ(IsKeyCommandEntry(Button(9), 1), 1);
    EXPECT_EQ(IsHelpOrCloseCommand(20012), 1);
    EXPECT_EQ(IsHelpOrCloseCommand(7772), 0);
}

TEST_F(CommandCatalogue, IconsAndLabels) {
    EXPECT_EQ(GetCommandIcon(5614, 1), nullptr);
    ExpectIcon(GetCommandIcon(5614, 0), 5614);  // the default icon
    ExpectIcon(GetCommandIcon(5701, 1), 5701);
    // Every icon the catalogue names is among the program's pictures.
    for (int i = 0; !IsCatalogueEnd(i); i = NextCatalogueIndex(i)) {
        if (CatalogueCategory(i) == kCategoryMenuBar || CatalogueCategory(i) == kCategoryUserTools) continue;
        for (int primary : {0, 1}) {
            // An icon number of 0 means there is none to load.
            if (CatalogueIcon(i, primary))
                ExpectIcon(LoadCommandIcon(CatalogueIcon(i, primary)), CatalogueIcon(i, primary));
        }
    }

    char label[64];
    ASSERT_NE(GetCommandLabel(7765, label, sizeof label, 0), 0);
    char caption[64];
    LoadResString(nullptr, 20002, caption, sizeof caption);
    EXPECT_STREQ(label, caption) << "menu buttons are named by their captions";
    // A size of 4 leaves room for three characters and the closing zero.
    ASSERT_NE(GetCommandLabel(5701, label, 4, 0), 0);
    EXPECT_EQ(std::string(label).size(), 3u) << "cut to the buffer";
    // An unknown command also empties the buffer, which still held the cut label.
    EXPECT_EQ(GetCommandLabel(4321, label, sizeof label, 0), 0);
    EXPECT_STREQ(label, "");
}

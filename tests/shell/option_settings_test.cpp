/*
 * Checks how options travel between the shared option records and the general section of the
 * profile. SaveOptionSettings writes values that differ from their default and deletes the keys of
 * the others, and LoadOptionSettings turns a missing key back into the default. The default
 * language depends on more than its key: the loaded language table, the dictionary files on disk
 * and the interface language also decide it. Those tests therefore write and load the table before
 * they load the options, and free it at the end.
 */
#include "shell/option_settings.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/settings/profile_store.h"
#include "dialogs/message_box_facts.h"
#include "editing/text/option_values.h"
#include "language/language_table.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/language_table_image.h"
#include "views/option_saving.h"

namespace {

// Display options and option values are shared by the whole process, so the fixture copies both
// before a test and puts them back afterwards. The two option words start at 0, so bits found
// after loading were set by the loading.
class OptionSettings : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        saved_ = *TheDisplayOptions();
        savedValues_ = *TheOptionValues();
        TheDisplayOptions()->viewOptions = 0;
        TheDisplayOptions()->editOptions = 0;
    }
    void TearDown() override {
        *TheDisplayOptions() = saved_;
        *TheOptionValues() = savedValues_;
        ShellFixture::TearDown();
    }
    static std::string Stored(uint16_t key) {
        char value[64];
        // The fallback text tells an absent key from one that holds 0 or nothing.
        ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), "missing", value, 64);
        return value;
    }
    DisplayOptions saved_;
    OptionValues savedValues_;
};

TEST_F(OptionSettings, DefaultsLeaveNoKeysAndEachChangeStoresItsOwnForm) {
    LoadShellOptions(nullptr);
    LoadOptionSettings();
    // The bits add up to 0x050B here and to 0x601A for the view word. Comparing whole words also
    // catches a bit set in addition.
    EXPECT_EQ(TheDisplayOptions()->editOptions, 0x0001u | 0x0002u | 0x0008u | 0x0100u | 0x0400u);
    EXPECT_EQ(TheDisplayOptions()->viewOptions, 0x0008u | 0x0002u | 0x0010u | 0x2000u | 0x4000u);
    EXPECT_EQ(SaveOptionSettings(), 0);
    for (uint16_t key : {kTextKeyBackupCopies, kTextKeyAutosave, kTextKeyMarksShown, kTextKeyShowGuides,
                         kTextKeyUndoLimit, kTextKeyAutosaveMinutes, kTextKeySounds, kTextKeyScrollBarMode}) {
        EXPECT_EQ(Stored(key), "missing") << key;
    }
    TheDisplayOptions()->editOptions &= ~kGeneralAutosave;
    // 0x0500 holds the marks and is stored in decimal, as 1280. Bit 0x0080 hides the guides, so it
    // is stored inverted: ShowGuides becomes 0.
    TheDisplayOptions()->viewOptions |= 0x0500 | 0x0080;
    TheOptionValues()->undoLimit = 50;
    TheOptionValues()->autosaveMinutes = 3;
    // The sound switch lives in the message box facts, outside both option records, yet the same
    // save writes it.
    TheMessageBoxFacts()->soundsOn = 0;
    EXPECT_EQ(SaveOptionSettings(), 0);
    EXPECT_EQ(Stored(kTextKeyAutosave), "0");
    EXPECT_EQ(Stored(kTextKeyMarksShown), "1280");
    EXPECT_EQ(Stored(kTextKeyShowGuides), "0");
    EXPECT_EQ(Stored(kTextKeyUndoLimit), "50");
    EXPECT_EQ(Stored(kTextKeyAutosaveMinutes), "3");
    EXPECT_EQ(Stored(kTextKeySounds), "0");
    // Read back into cleared words, the same options come out.
    TheDisplayOptions()->viewOptions = 0;
    TheDisplayOptions()->editOptions = 0;
    LoadOptionSettings();
    EXPECT_FALSE(TheDisplayOptions()->editOptions & kGeneralAutosave);
    // The mask keeps the marks and the guides bit, 0x0500 + 0x0080 = 0x0580, and leaves the other
    // view bits out of the comparison.
    EXPECT_EQ(TheDisplayOptions()->viewOptions & 0x0F80u, 0x0580u);
    EXPECT_EQ(TheOptionValues()->autosaveMinutes, 3);
    // Switched on again, the key disappears.
    TheDisplayOptions()->editOptions |= kGeneralAutosave;
    // A 0 left in the profile would switch autosave off again at the next load.
    SaveOptionSettings();
    EXPECT_EQ(Stored(kTextKeyAutosave), "missing");
}

// The picture dialog's preview, written at exit, is read back from the key and section it went to.
TEST_F(OptionSettings, ThePicturePreviewOptionComesBackFromWhereItWasStored) {
    TheOptionValues()->picturePreview = 0;
    EXPECT_EQ(SaveExitOnlyOptions(), 0);
    EXPECT_EQ(Stored(kTextKeyPicturePreview), "0");
    // Set to the opposite of the stored value, so the 0 found after loading must come from the
    // profile.
    TheOptionValues()->picturePreview = 1;
    LoadOptionSettings();
    EXPECT_EQ(TheOptionValues()->picturePreview, 0);
    // Shown again, the default leaves no key.
    TheOptionValues()->picturePreview = 1;
    EXPECT_EQ(SaveExitOnlyOptions(), 0);
    EXPECT_EQ(Stored(kTextKeyPicturePreview), "missing");
    LoadOptionSettings();
    EXPECT_EQ(TheOptionValues()->picturePreview, 1);
}

// The view commands below the shell save through the writer the shell registers.
TEST_F(OptionSettings, TheViewCommandsSaveThroughTheShellsWriter) {
    TheDisplayOptions()->viewOptions |= kViewVerticalRuler;
    EXPECT_EQ(SaveOptions(), 0);
    EXPECT_EQ(Stored(kTextKeyVerticalRuler), "1");
}

TEST_F(OptionSettings, ADefaultLanguageWithoutItsFilesGivesWayToTheFirstListedOneWithThem) {
    // Nine languages in the program folder; those at table indexes 5 and 8
    // have their dictionary. The language list shows index 8 before index 5.
    std::vector<LanguageImage> languages;
    for (int i = 0; i < 9; ++i)
        languages.push_back({"L" + std::to_string(i), "l" + std::to_string(i) + ".dcn", "", ""});
    // LoadLanguageTable reads this file, so it has to be written first.
    folder_.write("language.inf", LanguageTableImage(languages));
    folder_.write("l5.dcn", "x");
    folder_.write("l8.dcn", "x");
    ASSERT_EQ(LoadLanguageTable(), 1);
    // Without a key, with 3 whose dictionary is missing, and with 42 beyond the nine entries, the
    // choice falls on 8. The stored 5 has its dictionary and is kept, although 8 is listed
    // earlier.
    const struct {
        const char* stored;
        int32_t settled;
    } cases[] = {{nullptr, 8}, {"5", 5}, {"3", 8}, {"42", 8}};
    for (const auto& c : cases) {
        // A null value deletes the key, which gives the case without a stored language.
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDefaultLanguage), c.stored);
        LoadOptionSettings();
        EXPECT_EQ(TheOptionValues()->defaultLanguage, c.settled) << (c.stored ? c.stored : "none");
        // Language 0 is the settled default.
        EXPECT_EQ(LanguageByIndex(0), LanguageByIndex(c.settled + 1)) << (c.stored ? c.stored : "none");
    }
    // With no language's files present the stored one stays.
    std::filesystem::remove(folder_.host("l5.dcn"));
    std::filesystem::remove(folder_.host("l8.dcn"));
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDefaultLanguage), "3");
    LoadOptionSettings();
    EXPECT_EQ(TheOptionValues()->defaultLanguage, 3);
    // The table is shared as well and would otherwise stay loaded for the tests that follow.
    FreeLanguageTable();
}

TEST_F(OptionSettings, UntilTheUserSetsOneTheDefaultLanguageIsTheInterfaces) {
    // German first, as in the program's table; each language has its dictionary.
    folder_.write("language.inf", LanguageTableImage({{"Deutsch", "g.dcn", "", "", 0x0407},
                                                      {"English (UK)", "b.dcn", "", "", 0x0809},
                                                      {"English (US)", "e.dcn", "", "", 0x0409}}));
    for (const char* file : {"g.dcn", "b.dcn", "e.dcn"}) folder_.write(file, "x");
    ASSERT_EQ(LoadLanguageTable(), 1);
    // Without a key, interface variants 2 and 0 settle on the entry with their own number, and
    // variant 1 settles on 0. A stored number wins over the interface, and a stored 0 counts as a
    // choice: variant 2 with 0 gives 0, not 2.
    const struct {
        int32_t interface;
        const char* stored;
        int32_t settled;
    } cases[] = {{2, nullptr, 2}, {0, nullptr, 0}, {1, nullptr, 0}, {2, "0", 0}, {2, "1", 1}, {0, "2", 2}};
    for (const auto& c : cases) {
        SetResourceLanguageVariant(c.interface);
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDefaultLanguage), c.stored);
        LoadOptionSettings();
        EXPECT_EQ(TheOptionValues()->defaultLanguage, c.settled) << c.interface << (c.stored ? c.stored : "none");
        // DefaultLanguageIndex has to agree with the option value after every load.
        EXPECT_EQ(DefaultLanguageIndex(), c.settled) << c.interface << (c.stored ? c.stored : "none");
    }
    // German chosen in an English interface is kept as the user's choice; the
    // interface's own language leaves no key, so it follows the interface.
    SetResourceLanguageVariant(2);
    TheOptionValues()->defaultLanguage = 0;
    EXPECT_EQ(SaveOptionSettings(), 0);
    EXPECT_EQ(Stored(kTextKeyDefaultLanguage), "0");
    // The key still holds the 0 of the previous save, so this save must delete it, not merely skip
    // writing.
    TheOptionValues()->defaultLanguage = 2;
    EXPECT_EQ(SaveOptionSettings(), 0);
    EXPECT_EQ(Stored(kTextKeyDefaultLanguage), "missing");
    FreeLanguageTable();
}

}  // namespace

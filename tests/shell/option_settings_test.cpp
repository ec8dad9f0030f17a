#include "shell/option_settings.h"

#include <string>

#include "base/settings/profile_store.h"
#include "resources/resource_ids.h"
#include "shell/display_options.h"
#include "tests/shell/shell_fixture.h"

namespace {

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
        ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), "missing", value, 64);
        return value;
    }
    DisplayOptions saved_;
    OptionValues savedValues_;
};

TEST_F(OptionSettings, DefaultsLeaveNoKeysAndEachChangeStoresItsOwnForm) {
    LoadShellOptions(nullptr);
    LoadOptionSettings();
    EXPECT_EQ(TheDisplayOptions()->editOptions, 0x0001u | 0x0002u | 0x0008u | 0x0100u | 0x0400u);
    EXPECT_EQ(TheDisplayOptions()->viewOptions, 0x0008u | 0x0002u | 0x0010u | 0x2000u | 0x4000u);
    EXPECT_EQ(SaveOptionSettings(), 0);
    for (uint16_t key : {kTextKeyBackupCopies, kTextKeyAutosave, kTextKeyMarksShown, kTextKeyShowGuides,
                         kTextKeyUndoLimit, kTextKeyAutosaveMinutes, kTextKeySounds, kTextKeyScrollBarMode}) {
        EXPECT_EQ(Stored(key), "missing") << key;
    }
    TheDisplayOptions()->editOptions &= ~kGeneralAutosave;
    TheDisplayOptions()->viewOptions |= 0x0500 | 0x0080;
    TheOptionValues()->undoLimit = 50;
    TheOptionValues()->autosaveMinutes = 3;
    TheAppRecord()->soundsOn = 0;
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
    EXPECT_EQ(TheDisplayOptions()->viewOptions & 0x0F80u, 0x0580u);
    EXPECT_EQ(TheOptionValues()->autosaveMinutes, 3);
    // Switched on again, the key disappears.
    TheDisplayOptions()->editOptions |= kGeneralAutosave;
    SaveOptionSettings();
    EXPECT_EQ(Stored(kTextKeyAutosave), "missing");
}

}  // namespace

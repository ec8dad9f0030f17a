// Insert > Field in the running program: the dialog offers the categories and
// their items, and the chosen field shows its result in the text as if it had
// been typed; the category used last is chosen again the next time.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "base/settings/registry_profile.h"
#include "tests/app/program_shots.h"
#include "wince/api/registry.h"

namespace {

// The first lines of the page.
constexpr RECT kTextRows{40, 100, 600, 160};

void ChooseLanguage(ProgramRun& run, const char* variant) {
    std::filesystem::create_directories(run.folder().host("config/quillwerk"));
    QwkSetRegistryFile(run.folder().host("config/quillwerk/registry.reg").c_str());
    RegProfileSet("Ostrabyte", "Language", variant);
    QwkSetRegistryFile(nullptr);
}

// Page numbers are the sixth category after numbering; their second item is roman.
const std::string kPageNumberRoman =
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nidle\nkey Tab\nkey Down\n";

TEST(ProgramInsertField, ThePageNumberChosenInTheDialogShowsOnThePage) {
    for (const char* variant : {"2", "0"}) {
        SCOPED_TRACE(variant);
        ProgramRun run;
        ChooseLanguage(run, variant);
        // Insert > Field: Alt+I, E in English; Alt+E, F in German, where F also
        // marks the footnote item and so only moves to the field item.
        const std::string menu =
            variant[0] == '0' ? "key Alt+E\nidle\nkey F\nidle\nkey Enter\n" : "key Alt+I\nidle\nkey E\n";
        EXPECT_EQ(run.Run("clock manual\nidle\ntext p.\n" + menu + "idle\n" + kPageNumberRoman +
                          "idle\nshot dialog.png\nkey Enter\nidle\nshot field.png\n" + menu +
                          "idle\nshot again.png\nkey Enter\nidle\nshot twice.png\nkill\n"),
                  9);
        EXPECT_EQ(run.Run("clock manual\nidle\ntext p.I\nidle\nshot typed.png\ntext 1\nidle\nshot typed2.png\nkill\n"),
                  9);
        KeepShots(run, std::string("program_insert_field_") + (variant[0] == '0' ? "de_" : "en_"),
                  {"dialog.png", "field.png", "again.png"});
        EXPECT_TRUE(Area(run, "dialog.png", kTextRows) != Area(run, "field.png", kTextRows));
        EXPECT_TRUE(Area(run, "field.png", kTextRows) == Area(run, "typed.png", kTextRows));
        // The dialog opens again on the page numbers, on their first item: OK
        // inserts a decimal page number.
        EXPECT_TRUE(Area(run, "twice.png", kTextRows) == Area(run, "typed2.png", kTextRows));
    }
}

// Insert > Date and Time puts the date in the chosen picture into the text,
// or a field that shows the same.
TEST(ProgramInsertField, TheDateAndTimeDialogInsertsTheDateAsTextOrAsAField) {
    for (const char* variant : {"2", "0"}) {
        SCOPED_TRACE(variant);
        ProgramRun run;
        ChooseLanguage(run, variant);
        const std::string menu = variant[0] == '0' ? "key Alt+E\nidle\nkey D\n" : "key Alt+I\nidle\nkey D\n";
        // The sixth picture is the date as year-month-day.
        const std::string choose = "idle\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nidle\n";
        EXPECT_EQ(run.Run("clock manual\nidle\nshot empty.png\n" + menu + choose +
                          "shot dialog.png\nkey Enter\nidle\nshot text.png\nkill\n"),
                  9);
        EXPECT_EQ(run.Run("clock manual\nidle\n" + menu + choose + "key Tab\nkey Space\nidle\nshot box.png\n" +
                          "key Enter\nidle\nshot field.png\nkill\n"),
                  9);
        KeepShots(run, std::string("program_date_time_") + (variant[0] == '0' ? "de_" : "en_"),
                  {"dialog.png", "box.png", "field.png"});
        EXPECT_TRUE(Area(run, "text.png", kTextRows) != Area(run, "empty.png", kTextRows));
        EXPECT_TRUE(Area(run, "field.png", kTextRows) == Area(run, "text.png", kTextRows));
    }
}

// The year as the program shows it now, in the host's local time.
std::string ThisYear() {
    const std::time_t now = std::time(nullptr);
    char year[8];
    std::strftime(year, sizeof year, "%Y", std::localtime(&now));
    return year;
}

// The picture buttons of both dialogs open the picture dialog: a picture of
// the user's own previews as it is written and is inserted as the last item.
TEST(ProgramInsertField, APictureOfTheUsersOwnIsPreviewedAndInserted) {
    for (const char* variant : {"2", "0"}) {
        SCOPED_TRACE(variant);
        ProgramRun run;
        ChooseLanguage(run, variant);
        const bool german = variant[0] == '0';
        const std::string dateTime = german ? "key Alt+E\nidle\nkey D\n" : "key Alt+I\nidle\nkey D\n";
        const std::string field = german ? "key Alt+E\nidle\nkey F\nidle\nkey Enter\n" : "key Alt+I\nidle\nkey E\n";
        // "Year" holds no letter of a picture's tokens: only yyyy becomes the year.
        const std::string picture = "key End\nkey Shift+Home\ntext Year yyyy\nidle\n";
        // The date and time dialog: the picture button after the list and the box.
        EXPECT_EQ(run.Run("clock manual\nidle\n" + dateTime + "idle\nkey Tab\nkey Tab\nkey Space\nidle\n" + picture +
                          "shot picture.png\nkey Enter\nidle\nshot chosen.png\nkey Enter\nidle\nshot text.png\nkill\n"),
                  9);
        // The field dialog's Date category, the tenth: its button is the picture button.
        std::string nineDown;
        for (int i = 0; i < 9; ++i) nineDown += "key Down\n";
        EXPECT_EQ(run.Run("clock manual\nidle\n" + field + "idle\n" + nineDown +
                          "idle\nkey Tab\nkey Tab\nkey Space\nidle\n" + picture +
                          "shot field_picture.png\nkey Enter\nidle\nshot field_chosen.png\nkey Enter\nidle\n"
                          "shot field.png\nkill\n"),
                  9);
        EXPECT_EQ(run.Run("clock manual\nidle\ntext Year " + ThisYear() + "\nidle\nshot typed.png\nkill\n"), 9);
        KeepShots(run, std::string("program_date_picture_") + (german ? "de_" : "en_"),
                  {"picture.png", "chosen.png", "field_picture.png", "field_chosen.png"});
        EXPECT_TRUE(Area(run, "text.png", kTextRows) == Area(run, "typed.png", kTextRows));
        EXPECT_TRUE(Area(run, "field.png", kTextRows) == Area(run, "typed.png", kTextRows));
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

// A check box at the start of the text, before "agreed".
const char kCheckBoxForm[] =
    "{\\rtf1 {\\field{\\*\\fldinst {FORMCHECKBOX }{\\*\\formfield{\\fftype1\\ffres0"
    "{\\*\\ffname Agreed}}}}{\\fldrslt}} agreed\\par}";

// A tap of the pen on the box of a check box in the text ticks it and a
// second tap clears it again; a tap on the text beside it only moves the
// cursor.
TEST(FormFieldProgram, ATapOnACheckBoxInTheTextTicksIt) {
    ProgramRun run;
    run.folder().write("work/form.rtf", kCheckBoxForm);
    // The box, as high as the font's letters, stands at the start of the first line, from (52, 116) to (64, 128).
    EXPECT_EQ(run.Run("clock manual\nidle\nshot before.png\ntap 100 122\nidle\nwait 1000\nshot beside.png\n"
                      "tap 58 122\nidle\nwait 1000\nshot ticked.png\ntap 58 122\nidle\nshot cleared.png\nkill\n",
                      {"form.rtf"}),
              9);
    KeepShots(run, "form_", {"before.png", "ticked.png"});
    const RECT inside = {54, 118, 62, 126};  // the box less its frame; the caret stays at its edges
    const std::vector<uint32_t> before = Area(run, "before.png", inside);
    EXPECT_EQ(Area(run, "beside.png", inside), before);
    EXPECT_NE(Area(run, "ticked.png", inside), before);
    EXPECT_EQ(Area(run, "cleared.png", inside), before);
}

namespace {

// Types an entry into the drop-down sheet's entry field and adds it.
std::string AddEntry(const char* entry) {
    return std::string("tap 234 173\nidle\nwait 1000\ntext ") + entry + "\ntap 386 172\nidle\nwait 1000\n";
}

// Draws a check box and a drop-down with their tools, each set up in its
// sheet as it opens: the box's caption, the list's three entries.
std::string InsertFieldsScript(const char* objectsMenu, const char* checkBoxKey, const char* dropDownKey) {
    return std::string("clock manual\nidle\n") + "key " + objectsMenu + "\nidle\nkey " + checkBoxKey +
           "\nidle\ntap 300 220\nidle\nshot box_sheet.png\ntap 300 215\ntext I agree\nidle\nshot box_caption.png\n" +
           "key Ctrl+Tab\nidle\nshot box_position.png\nkey Enter\nidle\n" + "key " + objectsMenu + "\nidle\nkey " +
           dropDownKey + "\nidle\ntap 300 280\nidle\nwait 1000\nshot list_sheet.png\n" + AddEntry("red") +
           AddEntry("green") + AddEntry("blue") +
           "shot list_entries.png\nkey Ctrl+Tab\nidle\nshot list_position.png\n" +
           "key Enter\nidle\nshot inserted.png\n";
}

}  // namespace

// Both fields are set up in their sheets, used in form mode (the box ticked
// by a tap, the list's second entry chosen from its menu), saved once form
// mode is left again (File > Save As: the document came as RTF), opened
// again and printed with what was chosen.
TEST(FormFieldProgram, FieldsSetUpInTheirSheetsAreUsedInFormModeSavedAndPrinted) {
    ProgramRun run;
    run.folder().write("work/form.rtf", "{\\rtf1 Please answer:\\par}");
    const std::string script = InsertFieldsScript("Alt+O", "C", "D") +
                               "key Alt+V\nidle\nkey F\nidle\ntap 305 227\nidle\nwait 1000\n"
                               "tap 315 289\nidle\nkey Down\nkey Down\nkey Enter\nidle\nshot used.png\n"
                               "key Alt+V\nidle\nkey F\nidle\nkey Alt+F\nidle\nkey A\nidle\ntext " +
                               DevicePath(run.folder().host("work")) +
                               "\nkey Enter\nidle\ntext form.qwd\nkey Enter\nidle\nkill\n";
    EXPECT_EQ(run.Run(script, {"form.rtf"}), 9);
    KeepShots(run, "form_fields_en_",
              {"box_sheet.png", "box_caption.png", "box_position.png", "list_sheet.png", "list_entries.png",
               "list_position.png", "inserted.png", "used.png"});
    ASSERT_FALSE(run.folder().read("work/form.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"form.qwd"}), 9);
    KeepShots(run, "form_fields_en_", {"reopened.png"});
    ASSERT_EQ(run.Run("kill\n", {"/P", "form.qwd"}), 0);
    const std::string printed = CommandOutput("pdftotext " + run.folder().host("work/form.pdf") + " - 2>/dev/null");
    if (printed.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(printed.find("I agree"), std::string::npos) << printed;
    EXPECT_NE(printed.find("green"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("blue"), std::string::npos) << printed;
}

// The sheets in German, for the eye.
TEST(FormFieldProgram, TheFieldSheetsOpenInGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    run.folder().write("work/form.rtf", "{\\rtf1 Bitte antworten:\\par}");
    EXPECT_EQ(run.Run(InsertFieldsScript("Alt+O", "K", "F") + "kill\n", {"form.rtf"}), 9);
    KeepShots(run, "form_fields_de_",
              {"box_sheet.png", "box_caption.png", "box_position.png", "list_sheet.png", "list_entries.png",
               "list_position.png", "inserted.png"});
    const RECT page = {0, 60, 640, 440};
    EXPECT_NE(Area(run, "box_sheet.png", page), Area(run, "inserted.png", page));
}

// Ctrl+S in form mode saves the form as it was filled in: the document came
// as RTF, so the save asks for the native file's name.
TEST(FormFieldProgram, CtrlSInFormModeSavesTheFilledInForm) {
    ProgramRun run;
    run.folder().write("work/form.rtf", kCheckBoxForm);
    const std::string script =
        "clock manual\nidle\nshot before.png\nkey Alt+V\nidle\nkey F\nidle\n"
        "tap 58 122\nidle\nwait 1000\nshot ticked.png\n" +
        SaveAsScript(run, "form.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script, {"form.rtf"}), 9);
    ASSERT_FALSE(run.folder().read("work/form.qwd").empty());
    EXPECT_EQ(RunReopened(run, "form.qwd"), 9);
    KeepShots(run, "form_save_", {"before.png", "ticked.png", "reopened.png"});
    const RECT inside = {54, 118, 62, 126};
    EXPECT_NE(Area(run, "ticked.png", inside), Area(run, "before.png", inside));
    EXPECT_EQ(Area(run, "reopened.png", inside), Area(run, "ticked.png", inside));
}

namespace {

// The check box, where its caption grows to and where the drop-down shows
// its entry, each as high as to hold them where the text tool's strips put
// the page and where the selection tool's (after Undo and Redo) do.
constexpr RECT kBox = {300, 190, 312, 240}, kLongerCaption = {356, 190, 440, 240}, kListEntry = {300, 250, 334, 300};

// Both fields' sheets opened again from their context menus (on the position
// page, shown last): the box ticked and given a longer caption, the list's
// first entry chosen. Each change shows, Undo takes back one at a time, Redo
// brings both back, and the saved file keeps them.
TEST(FormFieldProgram, TheFieldSheetsChangeTheFieldsWithUndoAndTheFileKeepsThem) {
    struct Language {
        const char* variant;  // the interface language chosen at an earlier start
        const char* checkBoxKey;
        const char* dropDownKey;  // the tools in the objects menu
        const char* propertiesKey;
        const char* tickedKey;
        const char* captionKey;
        const char* prefix;
    };
    for (const Language& l : {Language{"2", "C", "D", "O", "Alt+T", "Alt+C", "form_sheets_en_"},
                              Language{"0", "K", "F", "E", "Alt+A", "Alt+B", "form_sheets_de_"}}) {
        SCOPED_TRACE(l.prefix);
        ProgramRun run;
        ChooseLanguage(run, l.variant);
        run.folder().write("work/form.rtf", "{\\rtf1 Please answer:\\par}");
        const std::string deselect = "wait 1000\ntap 560 420\nidle\nwait 1000\n";
        const std::string properties = std::string("idle\nkey ") + l.propertiesKey + "\nidle\nkey Ctrl+Tab\nidle\n";
        const std::string script =
            InsertFieldsScript("Alt+O", l.checkBoxKey, l.dropDownKey) + deselect + "shot before.png\nhold 305 227\n" +
            properties + "shot box_sheet_again.png\nkey " + l.tickedKey + "\nidle\nkey " + l.captionKey +
            "\nidle\ntext I agree to all\nidle\nkey Enter\nidle\n" + deselect + "shot box_changed.png\nhold 305 287\n" +
            properties + "shot list_sheet_again.png\ntap 75 196\nidle\nkey Enter\nidle\n" + deselect +
            "shot list_changed.png\nkey Ctrl+Z\nidle\n" + deselect + "shot list_undone.png\nkey Ctrl+Z\nidle\n" +
            deselect + "shot box_undone.png\nkey Ctrl+Y\nidle\nkey Ctrl+Y\nidle\n" + deselect + "shot redone.png\n" +
            SaveAsScript(run, "form.qwd") + "kill\n";
        EXPECT_EQ(run.Run(script, {"form.rtf"}), 9);
        ASSERT_FALSE(run.folder().read("work/form.qwd").empty());
        EXPECT_EQ(RunReopened(run, "form.qwd"), 9);
        KeepShots(run, l.prefix,
                  {"before.png", "box_sheet_again.png", "box_changed.png", "list_sheet_again.png", "list_changed.png",
                   "list_undone.png", "box_undone.png", "redone.png", "reopened.png"});
        const auto look = [&](const char* shot) {
            return std::make_tuple(DarkPixels(run, shot, kBox), DarkPixels(run, shot, kLongerCaption),
                                   DarkPixels(run, shot, kListEntry));
        };
        const auto before = look("before.png"), changed = look("list_changed.png");
        EXPECT_NE(std::get<0>(changed), std::get<0>(before)) << "ticked";
        EXPECT_EQ(std::get<1>(before), 0);
        EXPECT_GT(std::get<1>(changed), 30) << "the longer caption";
        EXPECT_NE(std::get<2>(changed), std::get<2>(before)) << "the first entry shown";
        EXPECT_EQ(look("box_changed.png"),
                  std::make_tuple(std::get<0>(changed), std::get<1>(changed), std::get<2>(before)));
        EXPECT_EQ(look("list_undone.png"), look("box_changed.png"));
        EXPECT_EQ(look("box_undone.png"), before);
        EXPECT_EQ(look("redone.png"), changed);
        EXPECT_EQ(look("reopened.png"), changed);
    }
}

}  // namespace

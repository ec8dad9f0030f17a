// The options sheet's data exchange: the pages show the options, write back
// only on OK, and the file page refuses extensions the program cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/settings/default_extensions.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "dialogs/template_folder.h"
#include "editing/text/option_values.h"
#include "editing/undo/undo_history.h"
#include "language/typing_correction.h"
#include "layout/painter/display_options.h"
#include "shell/options_sheet.h"
#include "tests/shell/shell_dialogs.h"

namespace {

enum Page { kViewPage, kGeneralPage, kLanguagePage, kFilePage };

HWND PageWindow(HWND sheet, Page page) { return GetTabDialogData(sheet)->pages[page].window; }

// A button put in a state as a tap would, with the notice of the tap.
void Tick(HWND dialog, int id, int state) {
    SetItemCheck(dialog, id, state);
    SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id) | (2 << 16),
                 reinterpret_cast<LPARAM>(GetItemWindow(dialog, id)));
}

class OptionsSheetTest : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        saved_ = *TheDisplayOptions();
        savedValues_ = *TheOptionValues();
        savedUndoLimit_ = GetUndoLimit();
        LoadDefaultExtensions();
    }
    void TearDown() override {
        *TheDisplayOptions() = saved_;
        *TheOptionValues() = savedValues_;
        SetUndoLimit(savedUndoLimit_);
        ShellDialogs::TearDown();
    }
    // Runs the sheet; inside changes the pages' controls, then key ends it (Enter confirms).
    static int Run(const std::function<void(HWND sheet)>& inside, BYTE key) {
        int result = -1;
        WhileDialogRuns(
            [&](HWND sheet) {
                inside(sheet);
                QwkTestKey(key, 0);
            },
            [&] { result = RunOptionsDialog(nullptr, nullptr); });
        return result;
    }
    static std::string Stored(uint16_t key) {
        char value[64];
        ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), "(none)", value, sizeof value);
        return value;
    }

    DisplayOptions saved_;
    OptionValues savedValues_;
    int32_t savedUndoLimit_ = 0;
};

// Guides are ticked while shown: the check stands for the hidden-guides bit inverted.
void ShowGuidesAndCorrectWhileTyping(HWND sheet) {
    Tick(PageWindow(sheet, kViewPage), 116, 1);
    HWND language = PageWindow(sheet, kLanguagePage);
    CheckRadioInRange(language, 320, 322, 321);
    Tick(language, 321, 1);
}

TEST_F(OptionsSheetTest, OkWritesWhatChangedAndCancelNothing) {
    const uint32_t view = kViewHideGuides | kViewHorizontalRuler | kViewParagraphMarks;
    const uint32_t edit = kEditBackgroundSpelling | kGeneralAutosave | kGeneralModuleExpansion;
    struct Case {
        const char* what;
        std::function<void(HWND)> inside;
        BYTE key;
        int result;
        uint32_t view, edit;
    } cases[] = {
        {"OK untouched", [](HWND) {}, VK_RETURN, 1, view, edit},
        {"Cancel after changes", ShowGuidesAndCorrectWhileTyping, VK_ESCAPE, 0, view, edit},
        // Corrections and marks while typing exclude each other.
        {"OK after changes", ShowGuidesAndCorrectWhileTyping, VK_RETURN, 1, view & ~kViewHideGuides,
         (edit & ~kEditBackgroundSpelling) | kOptionCorrectWhileTyping},
    };
    for (const Case& c : cases) {
        TheDisplayOptions()->viewOptions = view;
        TheDisplayOptions()->editOptions = edit;
        EXPECT_EQ(Run(c.inside, c.key), c.result) << c.what;
        EXPECT_EQ(TheDisplayOptions()->viewOptions, c.view) << c.what;
        EXPECT_EQ(TheDisplayOptions()->editOptions, c.edit) << c.what;
    }
    // Confirmed, the options are in the settings at once.
    EXPECT_EQ(Stored(kTextKeyShowGuides), "(none)");
    EXPECT_EQ(Stored(kTextKeyTypingAids), "1");
    EXPECT_EQ(Stored(kTextKeySpellWhileTyping), "(none)");
}

TEST_F(OptionsSheetTest, GeneralPageValuesGoBackOnOk) {
    TheOptionValues()->quoteStyle = 1;
    TheOptionValues()->fontListFlag = 0;
    EXPECT_EQ(Run(
                  [](HWND sheet) {
                      HWND page = PageWindow(sheet, kGeneralPage);
                      SendItemMessage(page, 224, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("25"));
                      SendItemMessage(page, 217, CBM_SELECTITEM, 0, 0);
                      Tick(page, 218, 1);
                  },
                  VK_RETURN),
              1);
    EXPECT_EQ(TheOptionValues()->undoLimit, 25);
    EXPECT_EQ(TheOptionValues()->quoteStyle, 0);
    EXPECT_EQ(TheOptionValues()->fontListFlag, 1);
    EXPECT_EQ(Stored(kTextKeyUndoLimit), "25");
    EXPECT_EQ(Stored(kTextKeyQuoteStyle), "0");
}

// An extension goes into file patterns and the file-type registration: only
// one to three letters are taken; the built-in one, in any case, deletes the key.
TEST_F(OptionsSheetTest, FilePageTakesOnlyExtensionsOfOneToThreeLetters) {
    struct Case {
        const char* typed;
        bool refused;
        const char* extension;
        const char* stored;
    } cases[] = {
        {"d.c", true, "qwd", "(none)"}, {"rtfx", true, "qwd", "(none)"}, {"", true, "qwd", "(none)"},
        {"a*", true, "qwd", "(none)"},  {"RTF", false, "rtf", "rtf"},    {"QWD", false, "qwd", "(none)"},
    };
    for (const Case& c : cases) {
        const int boxes = LastMessageBox()->count;
        const int result = Run(
            [&](HWND sheet) {
                SendItemMessage(PageWindow(sheet, kFilePage), 411, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
            },
            VK_RETURN);
        // Refused, the sheet stays open until the loop with nothing left cancels it.
        EXPECT_EQ(result, c.refused ? 0 : 1) << c.typed;
        EXPECT_EQ(LastMessageBox()->count - boxes, c.refused ? 1 : 0) << c.typed;
        EXPECT_STREQ(DocumentExtension(), c.extension) << c.typed;
        EXPECT_EQ(Stored(kTextKeyDocumentExtension), c.stored) << c.typed;
    }
}

// The template folder is taken only when it names a folder that exists; the
// one shown, with or without its closing backslash, stays as it is.
TEST_F(OptionsSheetTest, FilePageTakesOnlyATemplateFolderThatExists) {
    std::filesystem::create_directories(folder_.host("forms"));
    const std::string forms = folder_.text("forms") + "\\";
    ASSERT_EQ(SetTemplateFolder(folder_.text().c_str()), 1);
    const std::string first = TemplatesFolder();
    struct Case {
        std::string typed;
        bool refused;
        std::string folder;
    } cases[] = {
        {folder_.text("missing"), true, first},
        {folder_.text("settings.ini"), true, first},
        {first.substr(0, first.size() - 1), false, first},
        {folder_.text("forms"), false, forms},
    };
    folder_.write("settings.ini", "");
    for (const Case& c : cases) {
        const int boxes = LastMessageBox()->count;
        const int result = Run(
            [&](HWND sheet) {
                SendItemMessage(PageWindow(sheet, kFilePage), 420, WM_SETTEXT, 0,
                                reinterpret_cast<LPARAM>(c.typed.c_str()));
            },
            VK_RETURN);
        EXPECT_EQ(result, c.refused ? 0 : 1) << c.typed;
        EXPECT_EQ(LastMessageBox()->count - boxes, c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(TemplatesFolder(), c.folder) << c.typed;
    }
}

TEST_F(OptionsSheetTest, ReformDialogChangesItsValuesOnlyOnOk) {
    for (BYTE key : {VK_ESCAPE, VK_RETURN}) {
        int32_t mode = 2, strict = 0;
        int shown = 0;
        WhileDialogRuns(
            [&](HWND dialog) {
                shown = static_cast<int>(SendItemMessage(dialog, 11, BTM_GETCHECK, 0, 0));
                CheckRadioInRange(dialog, 10, 12, 12);
                Tick(dialog, 12, 1);
                Tick(dialog, 13, 1);
                QwkTestKey(key, 0);
            },
            [&] { EXPECT_EQ(RunReformOptionsDialog(frame_, &mode, &strict), 1); });
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(mode, key == VK_RETURN ? 3 : 2);
        EXPECT_EQ(strict, key == VK_RETURN ? 1 : 0);
    }
}

}  // namespace

/*
 * Drives the password dialogs by typing into them while they are open. One test saves a document
 * under two passwords and reloads it with right, wrong and cancelled answers; the others call the
 * entry prompt and the confirmation dialog directly. Since those calls block until the dialog
 * ends, the input comes from a callback handed to WhileDialogRuns, and the checks follow once the
 * call has returned. The fixture swaps the program's global settings folder for one of its own
 * during each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "controls/edit/edit_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/password_entry.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/password.h"
#include "platform/windows/window_utils.h"
#include "tests/support/dialog_host.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class PasswordDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
        // The old folder has to be copied out first, because the next line overwrites the same
        // global buffer; TearDown copies it back.
        std::strcpy(savedSettingsFolder_, TheProgramFolders()->settingsFolder);
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(settings_.path()).c_str());
        SetProfileFileNames();
    }
    // The file names are set again after the folder is restored, in the same order as in SetUp, so
    // that they don't go on naming the test's folder.
    void TearDown() override {
        std::strcpy(TheProgramFolders()->settingsFolder, savedSettingsFolder_);
        SetProfileFileNames();
    }

    static void Text(const char* text) {
        // Each char becomes one UTF-16 unit without any code page conversion, so the texts have to
        // be plain ASCII.
        std::u16string wide(text, text + std::strlen(text));
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }
    // Types the text (or cancels for NULL) into the dialog that opens in run.
    static void Answer(const char* typed, const std::function<void()>& run, HWND* shown = nullptr) {
        WhileDialogRuns(
            [typed, shown](HWND dialog) {
                if (shown) *shown = dialog;
                if (typed) Text(typed);
                // Only a null pointer cancels. An empty string types nothing but still presses
                // Enter, which the last confirmation case below relies on.
                QwkTestKey(typed ? VK_RETURN : VK_ESCAPE, 0);
            },
            run);
    }

    HostFolder folder_, settings_;
    // Takes its size from the global's own array, so the copies fit in both directions.
    char savedSettingsFolder_[sizeof TheProgramFolders()->settingsFolder] = {};
};

TEST_F(PasswordDialogs, AProtectedDocumentOpensWithTheRightPasswordOnly) {
    DocumentPtr source = MakeEmptyDocument();
    // The first password opens for reading only, the second with full access, as the first two
    // cases below expect.
    SetPasswordState(&source->password, "Secret", "Changes");
    source->fileSettings.cipherWord = 0x0101;  // as protecting a document sets it: the text is enciphered
    const std::string path = folder_.text("locked.qwd");
    ASSERT_EQ(SaveDocument(source.get(), path.c_str()), 1);
    struct Case {
        const char* typed;
        int loads;
        uint16_t access;
    } cases[] = {
        {"Secret", 1, kPasswordReadOnlyAccess},
        {"Changes", 1, kPasswordFullAccess},
        {"secret", 0, 0},  // letter case counts
        {"Secret ", 0, 0},
        {nullptr, 0, 0},  // cancelled
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so that no access flags are left from an earlier load.
        DocumentPtr target = MakeEmptyDocument();
        // Starts nonzero, so a case that expects a refusal passes only if the load has run and
        // answered 0.
        int loaded = -1;
        Answer(c.typed, [&] { loaded = LoadDocument(target.get(), path.c_str(), kLoadNative, 0); });
        EXPECT_EQ(loaded != 0, c.loads != 0) << (c.typed ? c.typed : "(cancel)");
        if (c.loads) {
            // The mask drops unrelated flags. Comparing both access bits at once means that an
            // extra one fails the case as well.
            EXPECT_EQ(target->password.accessFlags & (kPasswordReadOnlyAccess | kPasswordFullAccess), c.access)
                << c.typed;
        }
    }
}

TEST_F(PasswordDialogs, ThePromptShowsStarsAndGivesBackAtMostThirtyCharacters) {
    HWND shown = nullptr;
    // Old content in the buffer shows that the dialog's answer replaces it.
    char typed[kPasswordTextSize] = "stale";
    uint32_t style = 0;
    WhileDialogRuns(
        [&](HWND dialog) {
            shown = dialog;
            style = GetItemStyle(dialog, 10);
            // Forty digits are typed, but the text that comes back below holds only the first
            // thirty.
            Text("0123456789012345678901234567890123456789");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { EXPECT_EQ(RunPasswordEntryDialog(kDialogPasswordOpening, typed, sizeof typed), 1); });
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(style & kEditPassword);
    EXPECT_STREQ(typed, "012345678901234567890123456789");

    // Six bytes have room for five characters and the terminator, so "Secret" comes back as
    // "Secre".
    char small[6] = "stale";
    Answer("Secret", [&] { EXPECT_EQ(RunPasswordEntryDialog(kDialogPasswordSaving, small, sizeof small), 1); });
    EXPECT_STREQ(small, "Secre");
    // Cancelling answers 0 and also empties the buffer, so the "Secre" of the previous call is
    // gone.
    Answer(nullptr, [&] { EXPECT_EQ(RunPasswordEntryDialog(kDialogPasswordSaving, small, sizeof small), 0); });
    EXPECT_STREQ(small, "");
}

TEST_F(PasswordDialogs, ConfirmationNeedsTheSameTextAndShowsItsTexts) {
    std::string caption, prompt, second;
    WhileDialogRuns(
        [&](HWND dialog) {
            // One buffer serves three reads, so each text is copied to its string before the next
            // read overwrites it.
            char text[128] = "";
            GetWindowTextNarrow(dialog, text, sizeof text);
            caption = text;
            SendItemMessage(dialog, 10, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            prompt = text;
            SendItemMessage(dialog, 12, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            second = text;
            Text("Changes");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] {
            EXPECT_EQ(ConfirmPassword(nullptr, "Changes", kTextConfirmPasswordCaption, kTextConfirmWritePassword,
                                      kTextConfirmReadPassword),
                      1);
        });
    EXPECT_EQ(caption, "Confirm password");
    EXPECT_EQ(prompt, "Repeat the password for changes:");
    EXPECT_EQ(second, "Repeat the password for opening:");

    // The answer is 1 only for identical text: another letter case, an added character and a
    // cancel all give 0, while an empty entry matches an empty password.
    struct Case {
        const char *expected, *typed;
        int result;
    } cases[] = {
        {"Changes", "changes", 0},
        {"Changes", "Changes!", 0},
        {"Changes", nullptr, 0},
        {"", "", 1},
    };
    for (const Case& c : cases)
        Answer(c.typed, [&] {
            EXPECT_EQ(ConfirmPassword(nullptr, c.expected, kTextConfirmPasswordCaption, kTextConfirmReadPassword, 0),
                      c.result)
                << (c.typed ? c.typed : "(cancel)");
        });
}

}  // namespace

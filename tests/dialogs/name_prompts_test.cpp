/*
 * Drives the prompts that ask for a name, whether new, for a rename or for a copy, and checks the
 * name buffer, the result and the calls to the validator. Keys are queued before a prompt starts,
 * since it returns only when its dialog is done. Two validators stand in for real ones: one
 * records the names and gives a preset answer, the other reads the prompt line from the open
 * dialog. Their findings are kept in globals because a validator receives nothing but the name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/name_prompts.h"

#include "dialogs/dialog_items.h"
#include "platform/windows/help.h"
#include "tests/shell/shell_dialogs.h"

namespace {

std::vector<std::string> checked;
std::string promptLine;
// Returned by RecordingValidator: 1 accepts the name, 0 refuses it and leaves the dialog open.
int answer = 1;

int RecordingValidator(const char* name) {
    checked.push_back(name);
    return answer;
}

// Reads the prompt line of the dialog in front while it checks the name.
int PromptLineValidator(const char*) {
    char text[100] = "";
    // The validator is called while the dialog is still open, so its prompt line, item 10, can be
    // read from the active window.
    SendItemMessage(GetActiveWindow(), 10, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    promptLine = text;
    return 1;
}

class NamePrompts : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        checked.clear();
        answer = 1;
    }
    // Selects the edit field's text and types over it, then presses Enter.
    static void Enter(const std::string& text) {
        // Selecting from Home to End and deleting clears the old name even when the new text is
        // empty, so Enter("") really leaves an empty field.
        QwkTestKey(VK_HOME, 0);
        QwkTestKey(VK_END, QWK_MOD_SHIFT);
        QwkTestKey(VK_DELETE, 0);
        Type(text);
        QwkTestKey(VK_RETURN, 0);
    }
};

TEST_F(NamePrompts, ANewNameIsCheckedCutToTheBufferAndTheHelpTopicRestored) {
    SetHelpTopic(4711);
    // Eight bytes hold seven characters and the terminator, so "Heading Extra" is cut to
    // "Heading". The validator still sees the full name.
    char name[8] = "Style";
    Enter("Heading Extra");
    EXPECT_EQ(PromptForName(nullptr, name, sizeof name, 0, kTextProductName, 5801, RecordingValidator), 1);
    EXPECT_STREQ(name, "Heading");
    EXPECT_EQ(checked, (std::vector<std::string>{"Heading Extra"}));
    EXPECT_EQ(GetHelpTopic(), 4711);
}

TEST_F(NamePrompts, TheSameNameInOtherLettersPassesWithoutTheValidator) {
    char name[24] = "Letter";
    Enter("LETTER");
    EXPECT_EQ(PromptForRename(nullptr, name, sizeof name, 0, 0, RecordingValidator), 1);
    EXPECT_STREQ(name, "LETTER");
    EXPECT_TRUE(checked.empty());
    // Unchanged: OK alone.
    QwkTestKey(VK_RETURN, 0);
    // The buffer now holds "LETTER" from the rename, and a plain Return confirms it unchanged, so
    // the validator is skipped again.
    EXPECT_EQ(PromptForCopyName(nullptr, name, sizeof name, 0, 0, RecordingValidator), 1);
    EXPECT_TRUE(checked.empty());
}

TEST_F(NamePrompts, ARefusedNameKeepsTheDialogOpenAndCancelChangesNothing) {
    char name[24] = "Memo";
    answer = 0;
    Enter("Taken");
    // The refusal keeps the dialog open, so a second key is needed to end it; without the Escape
    // the prompt would still be waiting.
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(PromptForName(nullptr, name, sizeof name, 0, kTextProductName, 0, RecordingValidator), 0);
    EXPECT_EQ(checked, (std::vector<std::string>{"Taken"}));
    EXPECT_STREQ(name, "Memo");
    // OK on an emptied field gives no name.
    Enter("");
    answer = 1;
    EXPECT_EQ(PromptForName(nullptr, name, sizeof name, 0, kTextProductName, 0, nullptr), 0);
    // Unlike a cancel, OK on an empty field does write to the buffer, though the result is 0 in
    // both cases.
    EXPECT_STREQ(name, "");
}

TEST_F(NamePrompts, ThePromptLineShowsItsTextOrTheCurrentName) {
    // The prompts take different arguments, so captureless lambdas bring them to one signature and
    // a single loop can run them.
    const struct {
        int (*prompt)(char* name, int32_t size);
        const char* line;
    } cases[] = {
        {[](char* name, int32_t size) {
             return PromptForName(nullptr, name, size, 0, kTextNewTextModulePrompt, 0, PromptLineValidator);
         },
         "&Name of the new text module:"},
        {[](char* name, int32_t size) { return PromptForRename(nullptr, name, size, 0, 0, PromptLineValidator); },
         "Memo"},
        {[](char* name, int32_t size) { return PromptForCopyName(nullptr, name, size, 0, 0, PromptLineValidator); },
         "Memo"},
    };
    for (const auto& c : cases) {
        char name[24] = "Memo";
        // This text stays if the validator is never called. The typed name must differ from "Memo"
        // by more than case, or the check would be skipped.
        promptLine = "(not checked)";
        Enter("Letter");
        EXPECT_EQ(c.prompt(name, sizeof name), 1) << c.line;
        EXPECT_EQ(promptLine, c.line);
    }
}

}  // namespace

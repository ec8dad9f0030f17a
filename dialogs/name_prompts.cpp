/*
 * Asks for a name in a small field dialog and writes it back to the caller's buffer only when it
 * was accepted. The three public functions differ in template and prompt line and meet in
 * RunPrompt, which switches the help topic for the time of the dialog. RunNamePrompt then loads
 * the field table, puts the buffer's text into the edit record and runs the dialog with
 * NamePromptCallback. On OK the callback asks CheckName, whose answer decides whether the dialog
 * may end. The caller's buffer also serves as the starting text for that check, so it must stay
 * unchanged until the dialog is over.
 */
#include "dialogs/name_prompts.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kPromptLabel = 10;
constexpr int kNameEdit = 11;
constexpr int kPromptSize = 100;

struct PromptRequest {
    uint32_t captionText;
    const char* startingText;
    NameValidator validator;
};

struct NamePrompt {
    const char* promptText;
    char* result;
    int32_t resultSize;
    PromptRequest* request;
    // Points into the loaded field table, so it is valid only until RunNamePrompt frees that
    // table.
    FieldRecord* nameField;
    int32_t accepted;
};

// The starting name passes without asking the validator, and case is ignored, so "Report" can
// become "report" even if the validator refuses names already in use. Without a validator every
// name passes.
int32_t CheckName(NamePrompt* prompt) {
    const char* name = prompt->nameField->text;
    const PromptRequest* request = prompt->request;
    if (request->startingText != nullptr && StrCmpNoCase(name, request->startingText) == 0) return 1;
    if (request->validator != nullptr) return request->validator(name) != 0 ? 1 : 0;
    return 1;
}

LRESULT NamePromptCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* prompt = reinterpret_cast<NamePrompt*>(extra);
    switch (message) {
        case WM_INITDIALOG:
            // The label is a windowless control: it has no window of its own to be given the text.
            if (prompt->promptText != nullptr)
                SendItemMessage(dialog, kPromptLabel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(prompt->promptText));
            return 0;
        case kFieldsWritten:
            // A caption number of 0, or one that cannot be loaded, keeps the template's caption.
            if (prompt->request->captionText != 0) {
                char caption[kPromptSize] = "";
                if (LoadResString(TheProgramFacts()->instance, prompt->request->captionText, caption, sizeof caption) >
                    0)
                    SetWindowTextNarrow(dialog, caption);
            }
            return 0;
        case WM_COMMAND:
            // Cancel lets the dialog end with accepted still 0, which is how RunNamePrompt knows
            // to leave the buffer alone.
            if (LOWORD(wParam) == 2) return 1;
            if (LOWORD(wParam) != 1) return 0;
            prompt->accepted = CheckName(prompt);
            // Returning 0 for a refused name keeps the dialog open for another try.
            return prompt->accepted;
        default:
            return 0;
    }
}

// Returns 1 only for an accepted name that is not empty. An accepted empty name does empty the
// buffer but returns 0, as cancelling and failing do.
int RunNamePrompt(HWND owner, uint32_t templateNumber, const char* promptText, char* buffer, int32_t size,
                  PromptRequest* request) {
    if (buffer == nullptr || size <= 0) return 0;
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, templateNumber, &count);
    if (table == nullptr) return 0;
    NamePrompt prompt = {promptText, buffer, size, request, FindFieldRecord(table, count, kNameEdit), 0};
    int result = 0;
    // The edit record must bring its own text buffer; decimals holds the size of that buffer. With
    // 40, at most 39 characters of the starting name are taken and the last byte ends the text.
    if (prompt.nameField != nullptr && prompt.nameField->text != nullptr && prompt.nameField->decimals > 0) {
        const int capacity = prompt.nameField->decimals;
        StrCopyN(prompt.nameField->text, buffer, static_cast<size_t>(capacity - 1));
        prompt.nameField->text[capacity - 1] = 0;
        const int end = RunFieldDialog(instance, templateNumber, owner, NamePromptCallback, table, count,
                                       reinterpret_cast<LPARAM>(&prompt));
        // An end code of 0 or -1 counts as no answer, whatever the last check said.
        if (end != 0 && end != -1 && prompt.accepted) {
            // The caller's buffer may be smaller than the field's, so the name is cut to size - 1
            // characters. It must be copied before the table is freed.
            StrCopyN(buffer, prompt.nameField->text, static_cast<size_t>(size - 1));
            buffer[size - 1] = 0;
            result = buffer[0] != 0 ? 1 : 0;
        }
    }
    MemFree(table);
    return result;
}

int RunPrompt(HWND owner, uint32_t templateNumber, const char* promptText, char* buffer, int32_t size,
              uint32_t captionText, int32_t helpTopic, NameValidator validator) {
    // The earlier topic is put back after the dialog, whatever the outcome.
    const int32_t previousTopic = SetHelpTopic(helpTopic);
    PromptRequest request = {captionText, buffer, validator};
    const int result = RunNamePrompt(owner, templateNumber, promptText, buffer, size, &request);
    SetHelpTopic(previousTopic);
    return result;
}

}  // namespace

int PromptForName(HWND owner, char* buffer, int32_t size, uint32_t captionText, uint32_t promptText, int32_t helpTopic,
                  NameValidator validator) {
    // The dialog is given a pointer to this local text, which works because RunPrompt returns only
    // after the dialog has ended. A missing resource leaves the prompt line empty.
    char prompt[kPromptSize] = "";
    LoadResString(TheProgramFacts()->instance, promptText, prompt, sizeof prompt);
    return RunPrompt(owner, kDialogNamePrompt, prompt, buffer, size, captionText, helpTopic, validator);
}

int PromptForRename(HWND owner, char* buffer, int32_t size, uint32_t captionText, int32_t helpTopic,
                    NameValidator validator) {
    // The buffer is both prompt and starting text; it is rewritten only after the dialog has
    // closed.
    return RunPrompt(owner, kDialogRenamePrompt, buffer, buffer, size, captionText, helpTopic, validator);
}

int PromptForCopyName(HWND owner, char* buffer, int32_t size, uint32_t captionText, int32_t helpTopic,
                      NameValidator validator) {
    // Differs from PromptForRename only in the template.
    return RunPrompt(owner, kDialogCopyNamePrompt, buffer, buffer, size, captionText, helpTopic, validator);
}

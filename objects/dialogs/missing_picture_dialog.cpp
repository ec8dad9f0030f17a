/*
 * Puts two questions about linked pictures to the user. For a missing file the field table is
 * loaded once, the file's name is set into its text, and the dialog runs in a loop that
 * MissingFileCallback ends with the id of the clicked button. Skipping or cancelling leaves the
 * loop at once, while a search that finds no file comes back to the question. The question about
 * an outside picture is a single yes-or-no box.
 */
#include "objects/dialogs/missing_picture_dialog.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_box_facts.h"
#include "dialogs/message_boxes.h"
#include "editing/text/option_values.h"
#include "objects/dialogs/picture_file_dialog.h"
#include "objects/interface/picture_objects.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kQuestionRecord = 0;
constexpr int kSkipButton = 10;
constexpr int kSkipAllButton = 11;
constexpr int kSearchButton = 12;
constexpr int kLastButton = 13;
constexpr uint32_t kClicked = 2;
constexpr int kFormatSize = 256;

// A click on one of the buttons 10 to 13 ends the dialog with that id, which the loop in
// AskForMissingLinkedFile then compares. OK and Cancel answer 1 without ending the dialog here.
LRESULT MissingFileCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM) {
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    if (id >= kSkipButton && id <= kLastButton && HIWORD(wParam) == kClicked) {
        EndFieldDialog(dialog, id);
        return 0;
    }
    return id == IDOK || id == IDCANCEL ? 1 : 0;
}

}  // namespace

int AskForMissingLinkedFile(char* path, HWND owner, const char* documentPath) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogMissingLinkedFile, &count);
    if (!table) return kMissingPictureCancel;
    FieldRecord& question = table[kQuestionRecord];
    char format[kFormatSize] = "", name[kMaxPathLength + 1];
    FileNameOfPath(path, name);
    // The field decimals serves as the size of the text buffer. The text is emptied first, so a
    // string that fails to load leaves an empty question.
    if (question.text && question.decimals > 0) {
        question.text[0] = 0;
        if (LoadResString(instance, kTextLinkedFileMissing, format, sizeof format) > 0)
            FormatText(question.text, question.decimals, format, name);
    }
    int result = kMissingPictureCancel;
    for (;;) {
        // Shown as a message box is: its own buttons, no OK in the caption.
        TheMessageBoxFacts()->messageBoxDepth++;
        const int ended =
            RunFieldDialog(instance, kDialogMissingLinkedFile, owner, MissingFileCallback, table, count, 0);
        // Lowered before the result is looked at, so each way out of the loop leaves the depth as
        // it was and the picture-file dialog runs outside it.
        TheMessageBoxFacts()->messageBoxDepth--;
        // A question that cannot be shown lets the reading go on without the picture.
        if (ended == kSkipButton || ended < 0) {
            result = kMissingPictureSkip;
            break;
        }
        if (ended == kSkipAllButton) {
            result = kMissingPictureSkipAll;
            break;
        }
        // Button 13 and other results end here with kMissingPictureCancel, set before the loop.
        if (ended != kSearchButton) break;
        int copy = (TheOptionValues()->objectOptions & kPictureOptionCopyToFolder) ? kPictureCopyOn : kPictureCopyOff;
        // A document path without a backslash names no folder to copy into, so the copy choice is
        // unavailable whatever the option says.
        if (!documentPath || !StrFindChar(documentPath, '\\')) copy = kPictureCopyUnavailable;
        question.flags |= kFieldRefresh;
        if (RunPictureFileDialog(owner, path, nullptr, &copy, documentPath, nullptr, 0)) {
            result = kMissingPicturePathChanged;
            break;
        }
    }
    // The same table serves every pass, so it is freed only after the loop.
    MemFree(table);
    return result;
}

int AskToReadOutsidePicture(const char* path, HWND owner) {
    return ShowFormattedMessageBox(owner, kTextReadOutsidePicture, kTextMessageCaption, MB_YESNO | MB_ICONQUESTION,
                                   path) == IDYES
               ? 1
               : 0;
}

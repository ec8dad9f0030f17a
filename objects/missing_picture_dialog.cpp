// Interim service: missing-picture dialog with a typed path, until frames, pictures and drawing objects are built.
#include "objects/missing_picture_dialog.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/message_boxes.h"
#include "pictures/pictures.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kMessageItem = 10;
constexpr int kPathItem = 12;
constexpr int kUsePathButton = 13;
constexpr int kSkipAllButton = 14;
constexpr int kMessageSize = 512;

// The picture the running dialog asks about; the dialog is modal, one at a time.
PictureRef* askedPicture;

void ShowQuestion(HWND dialog) {
    char format[kMessageSize], message[kMessageSize];
    if (LoadResString(nullptr, kTextPictureMissing, format, sizeof format) <= 0) return;
    FormatText(message, sizeof message, format, askedPicture->path);
    SendItemMessage(dialog, kMessageItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(message));
    SendItemMessage(dialog, kPathItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(askedPicture->path));
}

// The typed path replaces the picture's only when a picture file is there.
void UseTypedPath(HWND dialog) {
    char typed[kPicturePathSize] = {};
    SendItemMessage(dialog, kPathItem, WM_GETTEXT, sizeof typed - 1, reinterpret_cast<LPARAM>(typed));
    PictureRef candidate = *askedPicture;
    StrCopy(candidate.path, typed);
    candidate.embeddedOffset = 0;
    if (!typed[0] || LoadPictureData(nullptr, &candidate) != 0) {
        ShowErrorBox(dialog, kTextNoPictureAtPath);
        FocusItem(dialog, kPathItem);
        return;
    }
    StrCopy(askedPicture->path, typed);
    EndModalDialog(dialog, kMissingPicturePathChanged);
}

LRESULT MissingPictureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        ShowQuestion(dialog);
        // Enter goes on without the picture; the path field is reached by its label.
        FocusItem(dialog, IDOK);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    // Escape reaches Cancel without a click; the other buttons act when clicked.
    if (LOWORD(wParam) != IDCANCEL && HIWORD(wParam) != kNotifyClicked) return 0;
    switch (LOWORD(wParam)) {
        case IDOK:
            EndModalDialog(dialog, kMissingPictureContinue);
            break;
        case IDCANCEL:
            EndModalDialog(dialog, kMissingPictureCancel);
            break;
        case kSkipAllButton:
            EndModalDialog(dialog, kMissingPictureSkipAll);
            break;
        case kUsePathButton:
            UseTypedPath(dialog);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

int RunMissingPictureDialog(PictureRef* picture, HWND owner, const char*) {
    PictureRef* outer = askedPicture;
    askedPicture = picture;
    const int32_t answer = RunDialog(nullptr, kDialogMissingPicture, owner, MissingPictureProc);
    askedPicture = outer;
    // A dialog that cannot be shown lets the load go on without the picture.
    return answer < 0 ? kMissingPictureContinue : answer;
}

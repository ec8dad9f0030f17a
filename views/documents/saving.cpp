/*
 * Saves a document under its own or a new name, and asks about unsaved changes. SaveIfModified
 * puts the question and hands a Yes to SaveDocumentAs, which settles name and format, with a
 * dialog where needed, and calls WriteSaveFormat. That function sends native formats to
 * WriteNative and the others to an exporter. The document's paths may change before the file is
 * written, so SaveDocumentAs keeps the old path and puts it back when the dialog is cancelled or
 * the write fails.
 */
#include "views/documents/saving.h"

#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "docfile/document_save.h"
#include "docfile/password.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_commands.h"
#include "interchange/interchange.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/documents/document_history.h"
#include "views/documents/document_titles.h"
#include "views/documents/file_dialogs.h"
#include "wince/api/user.h"

namespace {

const char* RecentSection() { return ProfileTextNumber(kTextSectionRecentFiles); }

// The formats after which the document counts as the file just written; any other code is an
// export.
bool IsNativeCode(int code) { return code == kSaveNative || code == kSaveTemplate || code == kSaveOlderNative; }

// The cipher bit counts by itself, even when both password strings are empty.
bool HasPasswords(const Document* document) {
    return document->password.readPassword[0] != 0 || document->password.writePassword[0] != 0 ||
           (document->fileSettings.cipherWord & kCipherTextEnciphered) != 0;
}

void RestorePaths(Document* document, const char* oldPath) {
    StrCopyN(document->path, oldPath, kDocumentPathSize - 1);
    StrCopyN(document->fileSettings.sourcePath, oldPath, sizeof document->fileSettings.sourcePath - 1);
}

// The native writer; the undo history goes only once the file is safely written.
int WriteNative(Document* document, DocumentView* view, const char* name, int code, const char* oldPath) {
    // The older form has no place for passwords: they are dropped only when
    // the user agrees.
    if (code == kSaveOlderNative && HasPasswords(document) &&
        ShowMessageBox(view->window, kTextOlderFormDropsPasswords, kTextMessageCaption, MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
        return 0;
    HWND frame = TheProgramFacts()->frameWindow;
    SetBusyState(frame, kTextSavingDocument);
    if (document->flags & kDocHasOwnDataFields)
        ReformatDocument(document, view);
    else
        FormatQueuedFlows(document, view);
    const int saved = code == kSaveOlderNative ? SaveDocumentCompatible(document, name) : SaveDocument(document, name);
    // Ends the busy state before the result is tested, so a failed save does not leave it on.
    SetBusyState(nullptr, 0);
    // A failed write leaves the undo history, the title and the recovery entry as they were.
    if (!saved) return 0;
    ClearDocumentUndo(document);
    // The document now is the file just written, also when no name was asked for.
    DocumentFileSettings& settings = document->fileSettings;
    StrCopyN(settings.sourcePath, name, sizeof settings.sourcePath - 1);
    settings.sourceFormat = static_cast<int16_t>(code);
    document->fileType = code;
    // While this is set, SaveDocumentAs turns every save into a save under a new name, so it is
    // cleared once a name has been written.
    settings.mustRename = 0;
    SetDocumentTitle(document, view->window, name, kTextTitleSuffix);
    // The entry is looked up under the old path, because after a save under a new name
    // document->path already holds the new one.
    ForgetRecoveryEntry(oldPath, document->number);
    return 1;
}

}  // namespace

int WriteSaveFormat(Document* document, DocumentView* view, const char* name, int code, const char* oldPath) {
    if (IsNativeCode(code)) return WriteNative(document, view, name, code, oldPath);
    // An export writes the whole text too: what the layout has not reached yet
    // (of a document just reopened, still in its file) is laid out first.
    FormatQueuedFlows(document, view);
    uint32_t failureText = 0;
    int written = 0;
    switch (code) {
        case kSaveText:
        case kSaveDosText:
            written = ExportTextFile(document, name, code == kSaveDosText ? kTextDos : kTextEightBit, &failureText);
            break;
        case kSaveRtf:
            written = WriteRtfDocument(document, name, kRtfModeOrdinary, &failureText);
            break;
        default:
            // No outside converter or export filter is installed: nothing
            // would be written, so the save is refused rather than reported done.
            ShowMessageBox(view->window, kTextNoConverterForFormat, kTextMessageCaption, MB_OK | MB_ICONSTOP);
            return 0;
    }
    // The exporter may fail without giving a reason; then no message appears here, but the 0 still
    // tells the caller to put the paths back.
    if (!written && failureText) ShowErrorBox(nullptr, failureText);
    return written;
}

int SaveDocumentAs(Document* document, DocumentView* view, int command) {
    // Comes before anything is changed, so a refusal leaves the document untouched.
    if (!CheckDocumentAccess(&document->password, kCheckAskWritePassword)) return 0;
    DocumentFileSettings& settings = document->fileSettings;
    char oldPath[kDocumentPathSize];
    StrCopy(oldPath, document->path);
    int code = kSaveNative;
    if (document->fileType == kFileTypeTemplate) {
        code = kSaveTemplate;
    } else if (document->fileType == kFileTypeConverter) {
        code = kSaveConverter;
        // The converted file's source path becomes the name proposed in the dialog, since name is
        // copied from document->path below. oldPath has to be saved before this.
        StrCopyN(document->path, settings.sourcePath, kDocumentPathSize - 1);
    }
    if (settings.mustRename) command = kCommandSaveAs;
    char name[kDocumentPathSize];
    StrCopy(name, document->path);
    // A native or template document with a path is saved without asking. One without a path, or of
    // another file type, gets the dialog even on a plain save.
    const bool prompt = document->path[0] == 0 || command == kCommandSaveAs ||
                        (document->fileType != kFileTypeNative && document->fileType != kFileTypeTemplate);
    if (prompt) {
        // The dialog receives the proposed name and format and returns the chosen ones in the same
        // variables.
        if (!RunSaveAsDialog(view, name, &code)) {
            RestorePaths(document, oldPath);
            return 0;
        }
        StrCopyN(settings.sourcePath, name, sizeof settings.sourcePath - 1);
        settings.sourceFormat = static_cast<int16_t>(code);
        // After an export to a type that is neither native nor template, the next plain save asks
        // for a name again.
        document->fileType = code;
        if (TheProgramFacts()->frameWindow) UpdateWindow(TheProgramFacts()->frameWindow);
        // An export is a copy: the document keeps its native name.
        if (IsNativeCode(code)) StrCopy(document->path, name);
    }
    if (!WriteSaveFormat(document, view, name, code, oldPath)) {
        RestorePaths(document, oldPath);
        return 0;
    }
    // Only a successful save reaches the recent files list, and an export is listed under its own
    // name and format.
    if (settings.sourcePath[0] != 0) RecordRecentFile(RecentSection(), settings.sourcePath, settings.sourceFormat);
    return 1;
}

// Returns kSaveGoOn when nothing is modified or the answer is No. On Yes, a zero maySave only
// reports the answer; otherwise the result is that of SaveDocumentAs, 0 when the save was
// cancelled or failed.
int SaveIfModified(Document* document, DocumentView* view, int maySave) {
    DocumentFileSettings& settings = document->fileSettings;
    if (document->path[0] != 0) {
        // A temporary file the document was read from is no place to return to.
        if (StrFindString(settings.sourcePath, ".TMP") != nullptr)
            StrCopyN(settings.sourcePath, document->path, sizeof settings.sourcePath - 1);
        // Runs before the modified test, so a document that was only read is listed too.
        RecordRecentFile(RecentSection(), settings.sourcePath, settings.sourceFormat);
    }
    if (!document->modified) return kSaveGoOn;
    char title[kDocumentTitleSize];
    MakeDocumentTitle(document->path, title, kTextTitleSuffix, document->number);
    const int answer = ShowFormattedMessageBox(view != nullptr ? view->window : nullptr, kTextSaveChangesPrompt,
                                               kTextMessageCaption, MB_YESNOCANCEL | MB_ICONQUESTION, title);
    if (answer == IDYES) return maySave ? SaveDocumentAs(document, view, 0) : kSaveAnsweredYes;
    if (answer == IDNO) {
        // The changes are given up here, so their recovery entry goes as well. Cancelling keeps
        // it.
        ForgetRecoveryEntry(document->path, document->number);
        return kSaveGoOn;
    }
    return kSaveCancelled;
}

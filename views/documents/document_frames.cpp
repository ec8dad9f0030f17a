/*
 * Opens documents and templates in frames of their own or in an existing view, and offers to start
 * the database companion attached to them. OpenDocumentFrame creates the document first, hands it
 * to the new frame window, then acquires the view found through that frame and loads into it with
 * OpenIntoView. NewDocumentFromTemplate either takes that route or reloads the view it is given,
 * after asking about unsaved changes. Whether a file can serve as a template is decided from its
 * header alone, before anything is loaded.
 */
#include "views/documents/document_frames.h"

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "dialogs/dialogs.h"
#include "dialogs/template_folder.h"
#include "docfile/native_format.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "document/model/document_view.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/display_options.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/documents/companion_programs.h"
#include "views/documents/document_titles.h"
#include "views/documents/file_commands.h"
#include "views/documents/open_into_view.h"
#include "views/documents/saving.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

constexpr int kPathSize = 261;
constexpr int kHeaderSize = 12;
constexpr int kDirectoryHeadSize = 10;
constexpr int kDirectoryEntrySize = 8;
constexpr uint16_t kSummaryChunk = 23;
constexpr int kSummarySize = 556;
constexpr int kSummaryCommentOffset = 300;
constexpr int16_t kDataSourceWithWindow = 5;
// Child, visible, clipping its children, with both scroll bars; it also clips
// its siblings, so that dialogs of the main window stay above the page.
constexpr int kFrameStyle = 0x52300000 | WS_CLIPSIBLINGS;
constexpr int kDocumentMenuState = 20000;

// Closes the stream on every way out of the scope that holds it. A null stream is allowed, so the
// result of OpenStream can be put in before it is tested.
struct StreamCloser {
    FileStream* stream;
    ~StreamCloser() {
        if (stream) FileClose(stream);
    }
};

bool ReadBytes(FileStream* stream, uint8_t* buffer, int size) { return FileRead(buffer, 1, size, stream) == size; }

// The comment of the summary chunk, carriage returns left out.
bool ReadSummaryComment(FileStream* stream, char* comment) {
    // The directory is read from where the stream stands: the caller has just taken the 12 header
    // bytes, so the head lies at offset 12 and its entries follow from offset 22.
    uint8_t head[kDirectoryHeadSize];
    if (!ReadBytes(stream, head, kDirectoryHeadSize) || GetU32LE(head) != kDirectorySignature) return false;
    const int count = GetU16LE(head + 8);
    for (int i = 0; i < count; ++i) {
        uint8_t entry[kDirectoryEntrySize];
        if (!ReadBytes(stream, entry, kDirectoryEntrySize)) return false;
        // The first summary entry ends the search, because the seek to its absolute offset leaves
        // the directory.
        if (GetU16LE(entry) != kSummaryChunk) continue;
        uint8_t summary[kSummarySize];
        if (FileSeek(stream, static_cast<int32_t>(GetU32LE(entry + 4)), 0) != 0 ||
            !ReadBytes(stream, summary, kSummarySize))
            return false;
        char* out = comment;
        // The text may fill the chunk to its end without a zero. From 300 to 556 that is up to 256
        // characters, so the caller's buffer needs 257 bytes with the terminator.
        for (int k = kSummaryCommentOffset; k < kSummarySize && summary[k] != 0; ++k) {
            if (summary[k] != '\r') *out++ = static_cast<char>(summary[k]);
        }
        *out = 0;
        return true;
    }
    // A directory without a summary chunk is still a success; the comment stays the empty string
    // the caller put there.
    return true;
}

void ClearSummary(Document* document) {
    DocumentSummary* summary = document->summary;
    if (summary == nullptr) return;
    summary->title[0] = summary->subject[0] = summary->author[0] = 0;
    summary->keywords[0] = summary->comment[0] = 0;
}

// A frame whose view could not be made: the frame goes, and the document with
// it unless its view window already took it along.
HWND FailFrame(HWND frame, Document* document, bool documentOwned) {
    // The window goes first, while the document it was created with still exists. With
    // documentOwned true the document must not be destroyed here a second time.
    if (frame != nullptr) DestroyWindow(frame);
    if (!documentOwned) DestroyDocument(document);
    ActivateFrontView();
    SetBusyState(nullptr, 0);
    return nullptr;
}

// The path with its file name in the letter case the folder stores it in.
void TakeStoredLetterCase(const char* path, char* out) {
    // The buffer must hold kPathSize bytes; a longer path is cut to 260 characters and terminated
    // by hand.
    StrCopyN(out, path, kPathSize - 1);
    out[kPathSize - 1] = 0;
    FindRecord found = {};
    if (FindFirstMatch(out, &found, 0) == 0) {
        char* slash = StrFindLastChar(out, '\\');
        char* name = slash != nullptr ? slash + 1 : out;
        // The stored name is taken only when it differs in nothing but case, as "REPORT.DOC" and
        // "Report.doc" do. A match under another name leaves the path as given, and equal length
        // lets the copy fit in place.
        if (StrCmpNoCase(name, found.name) == 0) StrCopy(name, found.name);
    }
    EndFindMatch(&found);
}

}  // namespace

int ReadTemplateComment(const char* path, char* comment) {
    StreamCloser file{OpenStream(path, "rb")};
    if (file.stream == nullptr) return 0;
    uint8_t header[kHeaderSize];
    if (!ReadBytes(file.stream, header, kHeaderSize) || GetU32LE(header) != kDocumentMagic ||
        GetU16LE(header + 6) != kFileKindDocument)
        return 0;
    // With a null comment only the header is judged, which is how callers test for a usable
    // template.
    if (comment == nullptr) return 1;
    comment[0] = 0;
    return ReadSummaryComment(file.stream, comment) ? 1 : 0;
}

HWND DocumentDialogOwner(HWND window) {
    HWND main = TheProgramFacts()->frameWindow;
    return main != nullptr ? main : window;
}

void DefaultTemplatePath(char* path) {
    char name[kPathSize] = {};
    GetLastTemplateName(name, sizeof name);
    // No separator is added between the two parts, so the folder text has to bring its own.
    FormatText(path, kPathSize, "%s%s", TemplatesFolder(), name);
}

HWND OpenDocumentFrame(const char* path, int format, int fromTemplate) {
    char templatePath[kPathSize] = {};
    char storedPath[kPathSize] = {};
    if (fromTemplate) {
        if (path != nullptr && path[0] != 0)
            StrCopyN(templatePath, path, kPathSize - 1);
        else
            DefaultTemplatePath(templatePath);
        // A file that is no template gives an empty document.
        if (!ReadTemplateComment(templatePath, nullptr)) templatePath[0] = 0;
        path = templatePath;
    } else if (path != nullptr && path[0] != 0) {
        // A file already shown in a view is not loaded twice: the caller gets the frame around
        // that view, and no document is created.
        if (HWND shown = FindViewByFile(path, nullptr)) return GetParent(shown);
        TakeStoredLetterCase(path, storedPath);
        path = storedPath;
    }
    ProgramFacts* program = TheProgramFacts();
    SetBusyState(program->frameWindow, kTextPleaseWait);
    Document* document = CreateDocument(nullptr, 0);
    if (document == nullptr) {
        SetBusyState(nullptr, 0);
        return nullptr;
    }
    document->flags |= kDocOpenedInFrame;
    // Without a layout device the document keeps the font context it was created with.
    if (LayoutDevice() != nullptr) document->fontContext = LayoutDevice();
    RECT client = {};
    if (program->frameWindow != nullptr) GetClientRect(program->frameWindow, &client);
    // The document travels as the creation parameter, and the view window is read back from the
    // frame's window data right afterwards.
    HWND frame = CreateAppWindow(kDocumentFrameClass, "Document Frame", kFrameStyle, 0, 0, client.right, client.bottom,
                                 program->frameWindow, nullptr, program->instance, document);
    if (frame == nullptr) return FailFrame(nullptr, document, false);
    HWND viewWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow));
    DocumentView* view = viewWindow != nullptr ? AcquireWindowViewDC(viewWindow) : nullptr;
    // If the view window already has a view, destroying the frame disposes of the document too;
    // the last argument tells FailFrame which case holds.
    if (view == nullptr) return FailFrame(frame, document, ViewOfWindow(viewWindow) != nullptr);
    view->underConstruction = 0;
    SetBusyState(nullptr, 0);
    if (!OpenIntoView(document, view, path, format, fromTemplate, 1, 0)) {
        // The document is closed while its view still exists, and the view's context is released
        // before the frame is destroyed.
        QueryCloseDocument(document, view);
        ReleaseViewDC(view);
        DestroyWindow(frame);
        ActivateFrontView();
        return nullptr;
    }
    if (document->menuBar != nullptr && document->menuBar != TheCommandBarRecord()->currentMenu)
        SetFrameMenu(document->menuBar, 0, kDocumentMenuState);
    // A new child window lies below its siblings: the document opened shows
    // above those already open, as it takes the keys.
    BringWindowToTop(frame);
    SendMessageW(viewWindow, WM_SIZE, 0, 0);
    SetFocus(viewWindow);
    // This has to follow the load, or the template's own title, author and comment would stay in
    // the new document.
    if (fromTemplate) ClearSummary(document);
    ReleaseViewDC(view);
    SetFocus(viewWindow);
    return frame;
}

int NewDocumentFromTemplate(const char* path, Document* document, DocumentView* view, int ownFrame) {
    if (ownFrame || view == nullptr) {
        // An empty path asks for a plain empty document here, with fromTemplate 0; passing 1 with
        // no path would pick the default template instead.
        HWND frame = path != nullptr && path[0] != 0 ? OpenDocumentFrame(path, 0, 1) : OpenDocumentFrame(nullptr, 0, 0);
        if (frame != nullptr) OpenAttachedDatabase(frame);
        return frame != nullptr ? 1 : 0;
    }
    // Asked before the load replaces the view's contents; cancelling leaves the document and view
    // as they are.
    if (SaveIfModified(document, view, 1) == kSaveCancelled) return 0;
    // A file that is no template gives an empty document here as in a frame.
    const bool valid = path != nullptr && path[0] != 0 && ReadTemplateComment(path, nullptr);
    OpenIntoView(document, view, valid ? path : nullptr, 0, 1, 1, 0);
    OpenAttachedDatabase(GetParent(view->window));
    // 1 is returned only for a new frame. Reusing the view gives 0 both here and after a cancelled
    // save, so 0 does not mean failure.
    return 0;
}

int NewDocumentFromDefaultTemplate(Document* document, DocumentView* view) {
    char path[kPathSize];
    DefaultTemplatePath(path);
    // The option chooses between a new frame and the current view, but a null view gets a new
    // frame either way.
    return NewDocumentFromTemplate(path, document, view,
                                   (TheDisplayOptions()->editOptions & kGeneralNewDocumentWindow) != 0);
}

void OpenAttachedDatabase(HWND frame) {
    if (frame == nullptr) return;
    HWND viewWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow));
    // From here on the view's context is held, also while the question is on screen, and is
    // released at the end whatever the answer.
    DocumentView* view = viewWindow != nullptr ? AcquireWindowViewDC(viewWindow) : nullptr;
    if (view == nullptr) return;
    const Document* document = view->document;
    // The question is put only for a path that names an existing file, not a folder, with a kind
    // above 0. Kind 5 then starts the companion with 1 as its last argument, other kinds with 0.
    if (document->databasePath[0] != 0 && document->databaseKind > 0 && FileExists(document->databasePath) &&
        !IsFolder(document->databasePath)) {
        // The path comes from the template: the user decides whether a program starts on it.
        if (ShowFormattedMessageBox(viewWindow, kTextStartCompanionQuestion, kTextProgramName,
                                    MB_YESNO | MB_ICONQUESTION, document->databasePath) == IDYES)
            StartDatabaseCompanion(0, document->databasePath, document->databaseKind == kDataSourceWithWindow);
    }
    ReleaseViewDC(view);
}

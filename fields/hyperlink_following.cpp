#include "fields/hyperlink_following.h"

#include "base/files/file_search.h"
#include "base/resources/message_reports.h"
#include "base/system/processes.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/formatting/char_reading.h"
#include "editing/formatting/selection_apply.h"
#include "editing/undo/undo_records.h"
#include "fields/go_to_position.h"
#include "fields/hyperlinks.h"
#include "formatdialogs/character_format_sheet.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"
#include "views/documents/document_frames.h"
#include "views/documents/open_into_view.h"
#include "views/documents/saving.h"
#include "views/window/document_frame.h"
#include "views/window/format_strip.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

constexpr int kDetectFormat = -1;
constexpr int16_t kNoHyperlink = static_cast<int16_t>(0x8000);

// The device's names of the desktop programs; the device starts them with
// an argument vector, never through a shell.
int LaunchDesktopProgram(int program, const char* address) {
    const char* const arguments[] = {address};
    return StartProgramWithArguments(program == kLinkToMail ? "tmail.exe" : "iexplore.exe", arguments, 1) >=
                   kProcessStarted
               ? 1
               : 0;
}

int AskToFollow(HWND owner, const char* address) {
    return ReportFormattedMessage(owner, kTextFollowLinkQuestion, kTextProgramName, MB_YESNO | MB_ICONQUESTION,
                                  address) == IDYES;
}

LinkFollowHooks hooks = DefaultLinkFollowHooks();

// The text after a prefix (letter case ignored), NULL when the address does
// not begin with it.
const char* AfterPrefix(const char* address, const char* prefix) {
    const int length = StrLen(prefix);
    if (StrCmpNoCaseN(address, prefix, length) != 0) return nullptr;
    return address + length;
}

bool HasScheme(const char* address) {
    for (const char* at = address; *at; ++at) {
        if (*at == ':') return at[1] == '/' && at[2] == '/';
        const char letter = static_cast<char>(*at | 0x20);
        if (letter < 'a' || letter > 'z') return false;
    }
    return false;
}

// What became of opening a linked document.
enum LinkedOpening { kLinkedCancelled, kLinkedOpened, kLinkedMissing };

// Opens the linked document: in a window of its own (into *frame) when the
// option gives documents their own windows, else in the view after the save
// question.
LinkedOpening OpenLinkedDocument(Document* document, DocumentView* view, const char* address, HWND* frame) {
    char path[kDocumentPathSize];
    ResolveLinkPath(document, address, path);
    // No path, or no file, must never leave a new untitled document in place of this one.
    if (!path[0] || !FileExists(path)) {
        ReportFormattedMessage(view->window, kTextCannotOpenNamedFile, kTextProgramName, MB_OK | MB_ICONSTOP,
                               path[0] ? path : address);
        return kLinkedMissing;
    }
    if (TheDisplayOptions()->editOptions & kGeneralNewDocumentWindow) {
        *frame = OpenDocumentFrame(path, kDetectFormat, 0);
        return *frame ? kLinkedOpened : kLinkedCancelled;
    }
    if (SaveIfModified(document, view, 1) == kSaveCancelled) return kLinkedCancelled;
    return OpenIntoView(document, view, path, kDetectFormat, 0, 1, 0) ? kLinkedOpened : kLinkedCancelled;
}

// Jumps to the anchor in the view of the window the document opened in.
int GoToAnchorInFrame(HWND frame, const char* anchor) {
    HWND window = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow));
    DocumentView* shown = window ? AcquireWindowViewDC(window) : nullptr;
    if (!shown) return 0;
    GoToPosition(shown, anchor);
    ReleaseViewDC(shown);
    return 1;
}

}  // namespace

LinkFollowHooks DefaultLinkFollowHooks() { return {AskToFollow, LaunchDesktopProgram}; }

void SetLinkFollowHooks(const LinkFollowHooks& given) { hooks = given; }

int FollowHyperlink(Document* document, DocumentView* view, const HyperlinkEntry* entry) {
    const char* address = entry->address;
    if (address[0]) {
        if (!hooks.confirm(view->window, address)) return 1;
        const char* rest = AfterPrefix(address, "http://");
        if (!rest) rest = AfterPrefix(address, "https://");
        if (rest && *rest) {
            hooks.launch(kLinkToBrowser, address);
            return 1;
        }
        rest = AfterPrefix(address, "mailto:");
        if (rest && *rest) {
            hooks.launch(kLinkToMail, address);
            return 1;
        }
        // Other kinds of address would hand outside text to other programs.
        if (HasScheme(address)) {
            ReportFormattedMessage(view->window, kTextLinkNotFollowed, kTextProgramName, MB_OK | MB_ICONSTOP, address);
            return 1;
        }
        HWND frame = nullptr;
        const LinkedOpening opening = OpenLinkedDocument(document, view, address, &frame);
        // A document not found has no place of the anchor: this one's is not it.
        if (opening != kLinkedOpened) return opening == kLinkedMissing ? 1 : 0;
        if (frame) return entry->anchor[0] ? GoToAnchorInFrame(frame, entry->anchor) : 1;
    }
    if (entry->anchor[0]) GoToPosition(view, entry->anchor);
    return 1;
}

int EditHyperlink(TextFlow* flow, DocumentView* view) {
    Document* document = view->document;
    if (view->charFormatStale) SyncCharFormatControls(document, view);
    CharFormat change = view->charFormat;
    const int result =
        RunCharacterFormatSheet(view->window, document, view, &change, nullptr, 0, kCharacterSheetHyperlink);
    if (result & kCharacterSheetFormatChanged) ApplyCharAttribute(flow, view, kCharAttrHyperlink, change.hyperlink, 0);
    CloseUndoRecord(document);
    return result;
}

int RemoveHyperlink(TextFlow* flow, DocumentView* view) {
    Document* document = view->document;
    if (view->charFormatStale) SyncCharFormatControls(document, view);
    const HyperlinkEntry blank = {};
    const int result = ApplyCharAttribute(flow, view, kCharAttrHyperlink, AddHyperlink(document, &blank), 0);
    CloseUndoRecord(document);
    return result;
}

int FollowHyperlinkAtCursor(Document* document, DocumentView* view, TextFlow*) {
    CharFormat format = {};
    if (!GetSelectionCharFormat(document, view, &format)) format = CharFormat{};
    view->charFormat = format;
    if (document->hyperlinks.count == 0) return 0;
    const int16_t link = format.hyperlink;
    if (link == kNoHyperlink || link < 0 || link >= document->hyperlinks.count) return 1;
    // A copy: opening a document replaces the table.
    const HyperlinkEntry entry = document->hyperlinks.records[link];
    FollowHyperlink(document, view, &entry);
    return 1;
}

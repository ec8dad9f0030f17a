/*
 * Finds the view that shows a file and builds the titles of document windows. FindViewByFile walks
 * the shared view list; SetDocumentTitle combines MakeDocumentTitle's text with a state mark,
 * stores title and folder in the command bar record and then has the main title redrawn. Untitled
 * documents are told apart by a counter that lasts as long as the program runs.
 */
#include "views/documents/document_titles.h"

#include "base/files/paths.h"
#include "base/files/wide_path.h"
#include "base/resources/resource_file.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

int32_t untitledDocumentCounter = 0;

}  // namespace

// Returned by reference, so a caller can set the counter as well as read it.
int32_t& UntitledDocumentCounter() { return untitledDocumentCounter; }

namespace {

constexpr int kSuffixSize = 41;
constexpr int kMarkSize = 80;

// A file converted from another form is known by the file it came from as
// well; plain text and RTF loads are known only by their own name.
bool SourceNamesFile(const Document* document) {
    const int16_t format = document->fileSettings.sourceFormat;
    return format <= kFileTypeTemplate || format == kFileTypeConverter;
}

}  // namespace

int32_t NextUntitledNumber() { return ++UntitledDocumentCounter(); }

HWND FindViewByFile(const char* path, const DocumentView* excluded) {
    if (path == nullptr) return nullptr;
    for (DocumentView* view = ViewListHead(); view != nullptr; view = view->nextView) {
        const Document* document = view->document;
        // Documents without a path are passed over, even when they have a source path.
        if (view == excluded || document == nullptr || document->path[0] == 0) continue;
        if (StrCmpNoCase(path, document->path) == 0) return view->window;
        if (SourceNamesFile(document) && StrCmpNoCase(path, document->fileSettings.sourcePath) == 0)
            return view->window;
    }
    return nullptr;
}

void MakeDocumentTitle(const char* path, char* title, uint32_t suffixText, int32_t number) {
    HINSTANCE instance = TheProgramFacts()->instance;
    char suffix[kSuffixSize] = {};
    LoadResString(instance, suffixText, suffix, sizeof suffix);
    char name[kDocumentTitleSize] = {};
    if (path != nullptr && path[0] != 0) {
        FileNameOfPath(path, name);
    } else {
        char untitled[kSuffixSize] = {};
        LoadResString(instance, kTextUntitledName, untitled, sizeof untitled);
        // An untitled name N with number 3 and suffix S becomes "N 3 (S)"; without a suffix it is
        // "N 3".
        FormatText(name, sizeof name, "%s %d", untitled, number);
    }
    if (suffix[0] != 0)
        FormatText(title, kDocumentTitleSize, "%s (%s)", name, suffix);
    else
        StrCopyN(title, name, kDocumentTitleSize - 1);
    title[kDocumentTitleSize - 1] = 0;
}

void SetDocumentTitle(Document* document, HWND, const char* path, uint32_t suffixText) {
    // A document with neither number nor path has nothing to be named by, so the present title
    // stays.
    if (document->number == 0 && (path == nullptr || path[0] == 0)) return;
    // The extra room is for the mark: at most 260 characters of title, 79 of mark and the
    // terminator make 340 bytes of the 341.
    char title[kDocumentTitleSize + kMarkSize];
    MakeDocumentTitle(path, title, suffixText, document->number);
    uint32_t mark = 0;
    // Read-only comes before form mode, so a document that is both shows only the read-only mark.
    if (document->fileSettings.mustRename || !(document->password.accessFlags & kPasswordFullAccess))
        mark = kTextTitleReadOnlyMark;
    else if (document->options & kDocFormMode)
        mark = kTextTitleFormMark;
    if (mark != 0) {
        char text[kMarkSize] = {};
        LoadResString(TheProgramFacts()->instance, mark, text, sizeof text);
        StrCat(title, text);
    }
    CommandBarRecord* bars = TheCommandBarRecord();
    StrCopyN(bars->documentTitle, title, sizeof bars->documentTitle - 1);
    bars->documentTitle[sizeof bars->documentTitle - 1] = 0;
    // An untitled document is saved in the documents folder unless told otherwise.
    char folder[kMaxPathLength + 1];
    if (path != nullptr && path[0] != 0)
        FolderOfPath(path, folder);
    else
        StrCopy(folder, kDocumentsFolder);
    ShownPathOf(folder, bars->documentFolder, sizeof bars->documentFolder);
    SetTrailingBackslash(bars->documentFolder, 1);
    // Comes last, once both title and folder are in the record.
    UpdateMainTitle();
}

int IsViewListEmpty() { return ViewListHead() == nullptr ? 1 : 0; }

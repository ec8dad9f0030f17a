/*
 * Fills the information page's records from the document and takes the edited summary back.
 * DataToControls keeps two copies of the summary: working, which later receives the typed texts,
 * and reference, which stays as loaded. ControlsToData reads the texts into working and stores it
 * in the document if SummaryChanged finds a difference. As reference is not updated then, the
 * sheet can still call SummaryChanged afterwards and get the same answer.
 */
#include "formatdialogs/document_info_page.h"

#include <cstring>

#include "base/files/paths.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "fields/fields.h"
#include "language/language.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Records 2 to 6 are the five summary fields, in the order Fields lists them; the page needs a
// table of at least eight records.
enum InfoRecord { kNameRecord, kFolderRecord, kFirstSummaryRecord, kLastChangeRecord = 7, kInfoRecordCount };

constexpr int kSummaryFields = 5;
constexpr int kLastChangeItem = 18;
constexpr int kLastChangeLabel = 19;
constexpr int kUntitledSize = 40;
constexpr int kDateTextSize = 31;
constexpr int kOnTextSize = 11;

struct SummaryField {
    char* text;
    int size;
};

// The entries point into s itself, so writing through them changes s, and s must outlive them.
void Fields(DocumentSummary& s, SummaryField out[kSummaryFields]) {
    out[0] = {s.title, kSummaryTitleSize};
    out[1] = {s.subject, kSummarySubjectSize};
    out[2] = {s.author, kSummaryAuthorSize};
    out[3] = {s.keywords, kSummaryKeywordsSize};
    out[4] = {s.comment, kSummaryCommentSize};
}

// Copies source into the record's buffer (or a field), cut to fit and terminated.
void Fill(char* target, int size, const char* source) {
    if (!target || size <= 0) return;
    StrCopyN(target, source ? source : "", static_cast<size_t>(size - 1));
    target[size - 1] = 0;
}

}  // namespace

// Builds the editor and the time apart and joins them last; either may be empty. The out buffer
// needs room for at least one byte, as it is emptied first.
void LastChangeText(const Document* document, char* out, int size) {
    out[0] = 0;
    char editor[kEditorNameSize * 2 + 2] = "";
    const char* last = document->lastEditorName ? document->lastEditorName : "";
    const char* first = document->lastEditorFirstName ? document->lastEditorFirstName : "";
    FormatText(editor, sizeof editor, "%s%s%s", first, first[0] ? " " : "", last);
    char time[kDateTextSize + 8] = "";
    if (document->modifiedTime != 0) {
        TimeRecord clock;
        DateRecord date;
        SplitTimeStamp(document->modifiedTime, &clock, &date);
        char picture[kDatePictureSize];
        LongDatePicture(picture);
        char day[kDateTextSize] = "";
        FormatDateTime(picture, day, sizeof day, &date, &clock, DefaultLanguageIndex(), 0);
        // Hour and minute are padded to two digits, so 9 and 5 give 09:05.
        FormatText(time, sizeof time, "%s %2.2u:%2.2u", day, static_cast<unsigned>(clock.hour),
                   static_cast<unsigned>(clock.minute));
    }
    if (editor[0] == 0 && time[0] == 0) return;
    char on[kOnTextSize] = "";
    // The joining text is loaded when both halves exist, so a lone editor or time stands without
    // it.
    if (time[0] && editor[0]) LoadResString(TheProgramFacts()->instance, kTextLastChangeOn, on, sizeof on);
    FormatText(out, static_cast<uint32_t>(size), "%s%s%s", editor, on, time);
}

DocumentInfoPage::DocumentInfoPage() : document(nullptr), working(), reference(), lastChange() {}

int DocumentInfoPage::DataToControls() {
    if (!document || !fieldTable || fieldCount < kInfoRecordCount) return 0;
    // A document without a summary shows empty fields; none is created for it here.
    working = document->summary ? *document->summary : DocumentSummary{};
    reference = working;
    FieldRecord* t = fieldTable;
    LastChangeText(document, lastChange, sizeof lastChange);
    // For text records decimals holds the size of the text buffer, which Fill takes as its limit.
    Fill(t[kLastChangeRecord].text, t[kLastChangeRecord].decimals, lastChange);
    if (document->path[0]) {
        char name[kMaxPathLength + 1] = "", folder[kMaxPathLength + 1] = "";
        FileNameOfPath(document->path, name);
        FolderOfPath(document->path, folder);
        Fill(t[kNameRecord].text, t[kNameRecord].decimals, name);
        Fill(t[kFolderRecord].text, t[kFolderRecord].decimals, folder);
    } else {
        // A document with no path gets a bracketed name ending in its number, and an empty folder.
        char untitled[kUntitledSize] = "";
        LoadResString(TheProgramFacts()->instance, kTextUntitledName, untitled, sizeof untitled);
        char name[kUntitledSize + 16];
        FormatText(name, sizeof name, "[%s %d]", untitled, static_cast<int>(document->number));
        Fill(t[kNameRecord].text, t[kNameRecord].decimals, name);
        Fill(t[kFolderRecord].text, t[kFolderRecord].decimals, "");
    }
    SummaryField fields[kSummaryFields];
    Fields(working, fields);
    for (int i = 0; i < kSummaryFields; ++i)
        Fill(t[kFirstSummaryRecord + i].text, t[kFirstSummaryRecord + i].decimals, fields[i].text);
    return 1;
}

int DocumentInfoPage::ControlsToData() {
    if (!document || !fieldTable || fieldCount < kInfoRecordCount) return 0;
    SummaryField fields[kSummaryFields];
    Fields(working, fields);
    for (int i = 0; i < kSummaryFields; ++i)
        Fill(fields[i].text, fields[i].size, fieldTable[kFirstSummaryRecord + i].text);
    // A summary unchanged leaves the document as it was, even one that has none yet.
    if (!SummaryChanged()) return 1;
    DocumentSummary* summary = EnsureDocumentSummary(document);
    if (!summary) return 0;
    *summary = working;
    return 1;
}

int DocumentInfoPage::SummaryChanged() const {
    SummaryField now[kSummaryFields], before[kSummaryFields];
    Fields(const_cast<DocumentSummary&>(working), now);
    Fields(const_cast<DocumentSummary&>(reference), before);
    // strncmp stops at the terminator, so leftover bytes behind a shorter text do not count as a
    // change.
    for (int i = 0; i < kSummaryFields; ++i)
        if (std::strncmp(now[i].text, before[i].text, static_cast<size_t>(now[i].size)) != 0) return 1;
    return 0;
}

LRESULT DocumentInfoPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Shows or hides the last change and its label once the fields are written, then lets the base
    // class handle the message too.
    if (message == kFieldsWritten) {
        const int show = lastChange[0] != 0;
        ShowItem(window, kLastChangeItem, show);
        ShowItem(window, kLastChangeLabel, show);
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}

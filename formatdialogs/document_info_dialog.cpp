// Interim service: the document information as one field dialog, until the document dialogs are built.
#include "formatdialogs/document_info_dialog.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kNameRecord = 0;
constexpr int kFolderRecord = 1;
constexpr int kFirstSummaryRecord = 2;
constexpr int kSummaryFields = 5;
constexpr int kLabelSize = 40;

struct SummaryField {
    char* text;
    int size;
};

void Fill(char* target, int size, const char* source) {
    StrCopyN(target, source, static_cast<size_t>(size - 1));
    target[size - 1] = 0;
}

}  // namespace

int RunDocumentInfoDialog(HWND owner, Document* document, DocumentView*) {
    if (document == nullptr) return 0;
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogDocumentInfo, &count);
    if (table == nullptr) return 0;
    if (count < kFirstSummaryRecord + kSummaryFields) {
        MemFree(table);
        return 0;
    }
    DocumentSummary shown = {};
    if (document->summary != nullptr) shown = *document->summary;
    const DocumentSummary before = shown;
    const SummaryField fields[kSummaryFields] = {{shown.title, kSummaryTitleSize},
                                                 {shown.subject, kSummarySubjectSize},
                                                 {shown.author, kSummaryAuthorSize},
                                                 {shown.keywords, kSummaryKeywordsSize},
                                                 {shown.comment, kSummaryCommentSize}};
    char name[kMaxPathLength + 1] = "", folder[kMaxPathLength + 1] = "";
    if (document->path[0] != 0) {
        FileNameOfPath(document->path, name);
        FolderOfPath(document->path, folder);
    } else {
        char untitled[kLabelSize] = "";
        LoadResString(instance, kTextUntitledName, untitled, sizeof untitled);
        FormatText(name, sizeof name, "[%s %d]", untitled, static_cast<int>(document->number));
    }
    table[kNameRecord].text = name;
    table[kFolderRecord].text = folder;
    for (int i = 0; i < kSummaryFields; ++i) {
        FieldRecord& f = table[kFirstSummaryRecord + i];
        if (f.text != nullptr && f.decimals > 0) Fill(f.text, f.decimals, fields[i].text);
    }
    const int end = RunFieldDialog(instance, kDialogDocumentInfo, owner, nullptr, table, count, 0);
    int confirmed = 0;
    if (end > 0) {
        for (int i = 0; i < kSummaryFields; ++i) {
            const FieldRecord& f = table[kFirstSummaryRecord + i];
            Fill(fields[i].text, fields[i].size, f.text != nullptr ? f.text : "");
        }
        DocumentSummary* summary = EnsureDocumentSummary(document);
        if (summary != nullptr) {
            *summary = shown;
            const char* earlier[kSummaryFields] = {before.title, before.subject, before.author, before.keywords,
                                                   before.comment};
            bool changed = false;
            for (int i = 0; i < kSummaryFields; ++i) changed = changed || StrCmp(earlier[i], fields[i].text) != 0;
            if (changed) MarkDocumentChanged(document);
            confirmed = 1;
        }
    }
    MemFree(table);
    return confirmed;
}

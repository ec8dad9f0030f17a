#include "document/model/file_settings.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "document/model/document.h"

namespace {

constexpr int16_t kDefaultContentsLevels = 10;

}  // namespace

void InitDocumentFileSettings(DocumentFileSettings* settings) {
    std::memset(settings, 0, sizeof *settings);
    settings->zoom = kDefaultZoom;
    settings->fieldSeparator = ',';
    settings->contentsLevels = kDefaultContentsLevels;
}

void ReleaseDocumentFileSettings(DocumentFileSettings* settings) {
    MemFree(settings->printerName);
    MemFree(settings->indexEntries);
    MemFree(settings->textPairs);
    MemFree(settings->summary);
    InitDocumentFileSettings(settings);
}

int SetDocumentSummary(Document* document, const DocumentSummary* summary) {
    DocumentFileSettings& settings = document->fileSettings;
    if (!summary) {
        MemFree(settings.summary);
        settings.summary = nullptr;
        return 1;
    }
    if (!settings.summary) {
        settings.summary = static_cast<DocumentSummary*>(MemAlloc(sizeof(DocumentSummary)));
        if (!settings.summary) return 0;
    }
    std::memcpy(settings.summary, summary, sizeof *summary);
    return 1;
}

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
    InitDocumentFileSettings(settings);
}

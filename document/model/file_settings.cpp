/*
 * Fills a document's file settings with their defaults and frees the blocks they own, ending in
 * the same default state.
 */
#include "document/model/file_settings.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "document/model/document.h"

// Overwrites the pointers without freeing them, so settings already in use go through
// ReleaseDocumentFileSettings.
void InitDocumentFileSettings(DocumentFileSettings* settings) {
    std::memset(settings, 0, sizeof *settings);
    settings->zoom = kDefaultZoom;
    settings->fieldSeparator = ',';
    settings->gridX = kDefaultGridStep;
    settings->gridY = kDefaultGridStep;
    settings->snapOptions = kSnapToGuides;
    settings->snapDistance = kDefaultSnapDistance;
}

void FreeTextPairTable(TextPairTable* table) {
    // Each pair has two strings: a pairCount of 3 frees entries 0 to 5.
    for (int i = 0; table->strings && i < 2 * table->pairCount; ++i) MemFree(table->strings[i]);
    MemFree(table->strings);
    MemFree(table->lengths);
    *table = TextPairTable{};
}

void ReleaseDocumentFileSettings(DocumentFileSettings* settings) {
    MemFree(settings->printerName);
    FreeTextPairTable(&settings->textPairs);
    InitDocumentFileSettings(settings);
}

// What the user last set up in the find and replace dialog, kept for the
// rest of the program run: the dialog opens with it and Find Again repeats
// the search without a dialog.
#pragma once
#include <cstdint>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"

struct Document;
struct ParagraphDialogState;

constexpr int kFindTextLimit = 200;

// Last search kind.
constexpr uint8_t kNoSearch = 0;
constexpr uint8_t kSearchFromFindPage = 1;
constexpr uint8_t kSearchFromReplacePage = 2;

struct FindState {
    uint8_t lastSearchKind;
    uint8_t useFindCharFormat;
    uint8_t useFindParaFormat;
    uint8_t ignoreCase;
    uint8_t wholeWords;
    uint8_t backwards;
    uint8_t allFlows;
    char findText[kFindTextLimit + 1];
    Document* document;  // of the last dialog; compared, never used
    CharFormat findCharFormat;
    ParaFormat findParaFormat;
    ParagraphDialogState* findParaDetails;  // the program's own two records
    char replacementText[kFindTextLimit + 1];
    CharFormat replaceCharFormat;
    ParaFormat replaceParaFormat;
    ParagraphDialogState* replaceParaDetails;
};

FindState* TheFindState();
// Empties the remembered formats and forgets the document.
void ResetFindState();
// Called when a document goes: its formats are not offered to another.
void ForgetFindDocument(const Document* document);

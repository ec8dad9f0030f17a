// The general option settings of section General: read at start-up, written
// at exit and whenever the options change. A key is stored only while its
// option differs from the default.
#pragma once
#include <cstdint>

// Bits of the general options (DisplayOptions::editOptions).
constexpr uint32_t kGeneralKeepBackup = 0x0001;
constexpr uint32_t kGeneralNewDocumentWindow = 0x0002;
constexpr uint32_t kGeneralAutosave = 0x0100;
constexpr uint32_t kGeneralAskDocumentInfo = 0x0800;
// Typing aids: corrections and text modules while typing.
constexpr uint32_t kGeneralTypingAids = 0x0004;
constexpr uint32_t kGeneralModuleExpansion = 0x0008;

// OptionValues::quoteStyle: 0 no typographic quotes; 1 German low-high
// quotes, 2 guillemets pointing inwards, 4 guillemets pointing outwards,
// 3 (and any other value) English quotes.
constexpr int32_t kQuotesGerman = 1;
constexpr int32_t kQuotesGuillemetsInward = 2;
constexpr int32_t kQuotesEnglish = 3;
constexpr int32_t kQuotesGuillemetsOutward = 4;

struct OptionValues {
    int32_t autosaveMinutes;
    int32_t defaultLanguage;
    int32_t reformValue;
    int32_t reformFlag;
    int32_t quoteStyle;
    int32_t fontListFlag;
    uint16_t objectOptions;
    int32_t objectValue;
    int32_t findFlag;
    int32_t printValue;
    int32_t fileValue;
    int32_t undoLimit;
};

OptionValues* TheOptionValues();

// Reads the options (the general and display words are OR-ed with what is
// stored); key LockStrips goes to the application record.
void LoadOptionSettings();
// Reads the shell's own options and the frame title (260 characters) from
// section General; the undo limit goes to the undo history.
void LoadShellOptions(char* frameTitle);
// Write the options; the number of keys that could not be written.
int SaveShellOptions();
int SaveOptionSettings();
// The options written only at exit (objects, find and replace).
int SaveExitOnlyOptions();

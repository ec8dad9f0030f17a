// What a document keeps for its native file beyond the model's own records:
// the settings and small tables the file stores, and the state of the file it
// was loaded from or is saved to.
#pragma once
#include <cstdint>

struct Document;

constexpr int kStoredPrinterNameSize = 140;
constexpr int kProtectionPasswordSize = 16;
constexpr uint16_t kDefaultZoom = 1200;

// `saveFlags`
constexpr uint16_t kSaveCopy = 0x2;    // autosave: the document stays as it is
constexpr uint16_t kSaveFailed = 0x4;  // also set by the protection page

// `cipherWord`: low byte protection, second byte the text cipher.
constexpr uint32_t kCipherTextEnciphered = 0x0100;
constexpr uint32_t kCipherProtected = 0x0101;  // a protected file: both bytes set

// A table of text pairs that files carry: a word, then 2 x pairCount strings
// of the lengths given (length 0 = no string).
struct TextPairTable {
    uint16_t word;
    uint16_t pairCount;
    uint16_t* lengths;  // 2 x pairCount, NULL while the table is empty
    char** strings;     // 2 x pairCount, each NULL or a block of its length
};

// A new document's object grid: 236 units both ways (16.16), snapping to the
// guide lines on, pulled from 8 device pixels away.
constexpr int32_t kDefaultGridStep = 236 << 16;
constexpr uint8_t kSnapToGuides = 0x01;  // of snapOptions
constexpr uint8_t kDefaultSnapDistance = 8;

struct DocumentFileSettings {
    // Options chunk: zoom mode (low byte) with the saved view mode, and zoom.
    uint16_t zoomWord;
    uint16_t zoom;
    // Object grid: distances in 16.16 document units and the snap options.
    int32_t gridX;
    int32_t gridY;
    uint8_t snapToGrid;
    uint8_t snapOptions;
    uint8_t snapDistance;
    uint8_t snapToMargins;
    char* printerName;  // kStoredPrinterNameSize bytes, NULL when none was stored
    uint32_t fieldSeparator;
    uint16_t codePageKind;  // of the texts being read; 1 = DOS
    uint16_t contentsOptions;
    int16_t outlineWord;
    // The text pairs: kept and written back unchanged.
    TextPairTable textPairs;
    char protectionPassword[kProtectionPasswordSize];
    int32_t dataSourceRecord;
    uint32_t cipherWord;

    // The recent-files entry and the file state.
    int16_t sourceFormat;
    char sourcePath[266];
    int32_t mustRename;
    uint16_t saveFlags;
    int32_t skipMissingPictures;
    uint32_t nextPageToBind;  // the first page record whose paragraph is still in the open file
    int32_t openFileSize;     // of the open file, when the text is read on demand
    // The open file's directory version and writer's build, by which the
    // paragraphs read on demand are read.
    uint16_t openFileMajor;
    uint16_t openFileMinor;
    uint32_t openFileWriter;
    int32_t fetchFailed;  // a paragraph could not be read back: never save over the file
};

// The settings of a new document.
void InitDocumentFileSettings(DocumentFileSettings* settings);
// Frees the strings of a text pair table and empties it.
void FreeTextPairTable(TextPairTable* table);
// Frees the blocks the settings own and leaves them as for a new document.
void ReleaseDocumentFileSettings(DocumentFileSettings* settings);

// The values of the general options that editing, reading and the views
// read: typographic quotes, the default language, autosave, the undo limit.
// The start-up code reads them from the settings and writes them back.
#pragma once
#include <cstdint>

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
    int32_t picturePreview;  // the picture-file dialog shows the selected picture
};

OptionValues* TheOptionValues();

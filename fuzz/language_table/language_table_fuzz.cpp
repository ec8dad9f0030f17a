// A damaged language table ("language.inf"): it loads whole or not at all,
// and every record's texts are read inside the record.
#include <cstdint>
#include <cstring>

#include "base/system/program_folders.h"
#include "fuzz/support/fuzz_support.h"
#include "language/language_table.h"

// Points the program folder at the scratch device before loading, so the input is the table that
// gets read, then asks for texts whether or not the load succeeded and frees the table before the
// next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    std::strcpy(TheProgramFolders()->programFolder, (scratch.device() + "\\").c_str());
    scratch.write("language.inf", data, size);
    const int loaded = LoadLanguageTable();
    FUZZ_CHECK((loaded == 1) == (LanguageCount() > 0));
    FUZZ_CHECK(LanguageCount() <= 100);
    // Runs beyond the table on purpose: a count of 3 asks for 0 to 4, and an empty table still
    // gets 0 and 1.
    for (int language = 0; language <= LanguageCount() + 1; ++language) {
        const LanguageRecord* record = LanguageByIndex(language);
        char text[41];
        for (LanguageText field : {kLanguageCode, kLanguageDisplayName, kLanguageSpellingFile, kLanguageHyphenationFile,
                                   kLanguageHyphenationLibrary, kLanguageUserFile, kLanguageThesaurusFile}) {
            LanguageField(record, field, text);
            FUZZ_CHECK(std::strlen(text) <= 40);
        }
    }
    LanguageFilesPresent("Deutsch", 0, 1);
    FreeLanguageTable();
    return 0;
}

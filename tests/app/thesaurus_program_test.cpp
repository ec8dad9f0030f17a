// Tools > Thesaurus... in the running program: the meanings and synonyms of
// the word at the cursor; Replace puts the chosen synonym in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/proofing_run.h"

namespace {

void PrepareThesaurus(ProgramRun& run) {
    PrepareProofing(run);
    for (const char* name : {"english.thn", "german.thn"})
        std::filesystem::copy_file(std::string(QWK_PROGRAM_DIR) + "/" + name, run.folder().host("program/") + name);
}

}  // namespace

// The cursor inside "happy": its word is looked up; a meaning chosen shows its
// synonyms, and Replace puts the first of them in the word's place.
constexpr char kCursorInWord[] = "text a happy day\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\n";

TEST(ThesaurusProgram, ASynonymReplacesTheWord) {
    struct Case {
        const char* interfaceLanguage;
        const char* steps;
        const char* line;
    } cases[] = {
        {nullptr,
         "key Alt+X\nidle\nkey T\nidle\nshot thesaurus.png\ntap 170 215\nidle\nshot meaning.png\ntap 355 349\nidle\n",
         "a glad day"},
        // The first synonym of the first meaning, without the thesaurus's mark of how it relates.
        {nullptr, "key Alt+X\nidle\nkey T\nidle\ntap 355 349\nidle\n", "a blessed day"},
        // Close changes nothing.
        {nullptr, "key Alt+X\nidle\nkey T\nidle\nkey Esc\nidle\n", "a happy day"},
        {"0", "key Alt+W\nidle\nkey T\nidle\nshot thesaurus_de.png\nkey Esc\nidle\n", "a happy day"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        PrepareThesaurus(run);
        EXPECT_EQ(LastLineAfter(run, std::string(kCursorInWord) + c.steps, "thesaurus_",
                                {"thesaurus.png", "meaning.png", "thesaurus_de.png"}),
                  c.line)
            << c.steps;
    }
}

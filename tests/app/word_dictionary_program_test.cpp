// Tools > Word Dictionary... in the running program: the entries of the
// German-English dictionary that hold the word at the cursor, and a
// translation put in the word's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/proofing_run.h"

namespace {

void PrepareWordDictionary(ProgramRun& run) {
    PrepareProofing(run);
    std::filesystem::copy_file(std::string(QWK_PROGRAM_DIR) + "/euro.thn", run.folder().host("program/euro.thn"));
}

constexpr char kCursorInGermanWord[] = "text ein Haus\nkey Left\n";

}  // namespace

// "Haus" is looked up; its English translations are listed, and Replace puts
// the first in its place, capitalised as the word was. Close changes nothing; the German dialog speaks German.
TEST(WordDictionaryProgram, ATranslationReplacesTheWord) {
    struct Case {
        const char* interfaceLanguage;
        const char* steps;
        const char* line;
    } cases[] = {
        {nullptr, "key Alt+X\nidle\nkey W\nidle\nshot dictionary.png\ntap 355 361\nidle\n", "ein House"},
        {nullptr, "key Alt+X\nidle\nkey W\nidle\nkey Esc\nidle\n", "ein Haus"},
        {"0", "key Alt+W\nidle\nkey W\nidle\nshot dictionary_de.png\nkey Esc\nidle\n", "ein Haus"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        PrepareWordDictionary(run);
        EXPECT_EQ(LastLineAfter(run, std::string(kCursorInGermanWord) + c.steps, "word_dictionary_",
                                {"dictionary.png", "dictionary_de.png"}),
                  c.line)
            << c.steps;
    }
}

// With English switched off in the languages menu the translations go,
// Replace changes nothing, and the setting is kept for the next run.
TEST(WordDictionaryProgram, LanguagesSwitchedOffStayOff) {
    ProgramRun run;
    PrepareWordDictionary(run);
    const std::string steps =
        "key Alt+X\nidle\nkey W\nidle\ntap 193 361\nidle\nshot languages.png\ntap 175 384\nidle\n"
        "shot english_off.png\ntap 355 361\nidle\n";
    EXPECT_EQ(LastLineAfter(run, std::string(kCursorInGermanWord) + steps, "word_dictionary_",
                            {"languages.png", "english_off.png"}),
              "ein Haus");
    // The next run still shows no English: Replace has nothing to put in.
    EXPECT_EQ(LastLineAfter(run, std::string(kCursorInGermanWord) + "key Alt+X\nidle\nkey W\nidle\ntap 355 361\nidle\n",
                            "word_dictionary_", {}),
              "ein Haus");
}

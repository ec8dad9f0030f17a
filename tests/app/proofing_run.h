// Whole-program runs of the proofing tools: the dictionaries in the program
// folder, US English as the default language, and the last line of the text
// read back through the desktop's clipboard.
#pragma once
#include <initializer_list>
#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

// The table index of US English, whose dictionary the build makes.
constexpr char kUnitedStatesEnglish[] = "7";
// The table index of (Castilian) Spanish, whose dictionary the build makes too.
constexpr char kSpanish[] = "9";

inline void PrepareProofing(ProgramRun& run) {
    run.AddProofingFiles();
    run.SetGeneralSetting(kTextKeyDefaultLanguage, kUnitedStatesEnglish);
}

// Plays the script's lines into a new document, then gives the last line of
// its text; those of the shots that were taken are kept under the prefix.
inline std::string LastLineAfter(ProgramRun& run, const std::string& lines, const std::string& prefix,
                                 std::initializer_list<const char*> shots) {
    const int code = run.Run("clock manual\nidle\n" + lines +
                             "idle\nkey Ctrl+End\nkey Shift+Home\nkey Ctrl+C\nidle\ndesktop-save line.txt\nkill\n");
    if (code != 9) return "(the run ended with " + std::to_string(code) + ")";
    for (const char* shot : shots)
        if (std::filesystem::exists(run.folder().host(std::string("work/") + shot))) KeepShots(run, prefix, {shot});
    return run.folder().read("work/line.txt");
}

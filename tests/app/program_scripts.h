// Pieces of device scripts and set-ups that several whole-program tests share.
#pragma once
#include <filesystem>
#include <string>

#include "base/settings/registry_profile.h"
#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"
#include "wince/api/registry.h"

// The lines that press a key (a combination such as "Ctrl+C" too) and wait until the program is idle.
inline std::string KeyScript(const std::string& key) { return "key " + key + "\nidle\n"; }

// The line that takes the screenshot name.png.
inline std::string ShotScript(const std::string& name) { return "shot " + name + ".png\n"; }

// The lines that save the document as name (by its extension) in folder (the
// name field takes what fits it, so the folder goes first).
inline std::string SaveAsScript(const std::string& folder, const std::string& name) {
    return "key Ctrl+S\nidle\ntext " + folder + "\nkey Enter\nidle\ntext " + name + "\nkey Enter\nidle\n";
}

// The lines that save the document as name (by its extension) in the run's work folder.
inline std::string SaveAsScript(const ProgramRun& run, const char* name) {
    return SaveAsScript(DevicePath(run.folder().host("work")), name);
}

// The lines that undo and redo the last change, each followed by after (a
// tap that clears the selection, say) and a screenshot (undone.png,
// redone.png), and then save the document as name.
inline std::string UndoRedoSaveScript(const ProgramRun& run, const char* name, const std::string& after = "") {
    return "key Ctrl+Z\nidle\n" + after + "shot undone.png\nkey Ctrl+Y\nidle\n" + after + "shot redone.png\n" +
           SaveAsScript(run, name);
}

// Starts the program again on the saved file name and takes reopened.png; the exit code.
inline int RunReopened(ProgramRun& run, const char* name) {
    return run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {name});
}

// The language the user chose at an earlier start ("0" German, "2" English), in the program's registry.
inline void ChooseLanguage(const ProgramRun& run, const char* variant) {
    std::filesystem::create_directories(run.folder().host("config/quillwerk"));
    QwkSetRegistryFile(run.folder().host("config/quillwerk/registry.reg").c_str());
    RegProfileSet("Ostrabyte", "Language", variant);
    QwkSetRegistryFile(nullptr);
}

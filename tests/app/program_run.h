// Runs the built qwk32 as a user would, headless, driven by a device script:
// the program folder is copied into a fresh folder, and the user's folders
// (settings and registry under config/quillwerk, desktop entries, the channel
// between running copies, temporary files, the home folder) live in that
// folder too.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"

extern char** environ;

// A run starts as a user who has started the program before (the first-start
// questions answered, tips switched off), unless it is a first start.
enum class StartKind { kReturningUser, kFirstStart };

// What a shell command writes to its standard output (the PDF tools read the printed files).
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Whether the PDF tools are there to read the printed files.
inline bool HavePdfText() { return !CommandOutput("command -v pdftotext").empty(); }

// The text of one page of a printed file.
inline std::string PdfPageText(const std::string& pdf, int page) {
    return CommandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
}

// The number of pages of a printed file; 0 when it cannot be read.
inline int PdfPages(const std::string& pdf) {
    const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

class ProgramRun {
public:
    explicit ProgramRun(StartKind kind = StartKind::kReturningUser) {
        namespace fs = std::filesystem;
        fs::create_directories(folder_.host("program"));
        for (const char* name : {"qwk32", "qwk32.uwr", "qwk32.dwr", "qwk32.nwr", "KDV.cf0"}) {
            fs::copy_file(std::string(QWK_PROGRAM_DIR) + "/" + name, folder_.host("program/") + name);
        }
        fs::copy(std::string(QWK_PROGRAM_DIR) + "/images", folder_.host("program/images"), fs::copy_options::recursive);
        for (const char* sub : {"config", "data", "run", "tmp", "work"}) fs::create_directories(folder_.host(sub));
        if (kind == StartKind::kReturningUser) WriteReturningUserSettings();
    }
    const HostFolder& folder() const { return folder_; }
    std::vector<std::string> extraEnvironment;  // NAME=value entries each start adds
    std::string program() const { return folder_.host("program/qwk32"); }

    // Starts the program with the script's lines and arguments; returns its pid.
    // With errorsName, what it writes to its standard error goes to that file of the folder.
    pid_t Start(const std::string& scriptName, const std::string& script, std::vector<std::string> arguments = {},
                const std::string& errorsName = "") {
        folder_.write(scriptName, script);
        std::vector<std::string> environment = {
            "QWK_DISPLAY=headless",
            "QWK_SCRIPT=" + folder_.host(scriptName),
            "XDG_CONFIG_HOME=" + folder_.host("config"),
            "XDG_DATA_HOME=" + folder_.host("data"),
            "XDG_RUNTIME_DIR=" + folder_.host("run"),
            "TMPDIR=" + folder_.host("tmp"),
            "HOME=" + folder_.host("work"),
            "ASAN_OPTIONS=detect_leaks=1",
        };
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            if (entry.rfind("PATH=", 0) == 0 || entry.rfind("LSAN_OPTIONS=", 0) == 0 ||
                entry.rfind("QWK_LOCALE=", 0) == 0)
                environment.push_back(entry);
        }
        arguments.insert(arguments.begin(), program());
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.host("work").c_str());
        if (!errorsName.empty())
            posix_spawn_file_actions_addopen(&actions, 2, folder_.host(errorsName).c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // The exit code, or -1 when the program had to be stopped after the time limit.
    // The limit only catches a program that hangs: under the sanitizers on a
    // loaded machine a short run can take half a minute.
    static int Wait(pid_t pid, int seconds = 90) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Run(const std::string& script, std::vector<std::string> arguments = {}) {
        pid_t pid = Start("script.txt", script, std::move(arguments));
        return pid > 0 ? Wait(pid) : -1;
    }

    // The language table, the spelling dictionaries and the hyphenation
    // library with its patterns join the program folder (not the thesauri).
    void AddProofingFiles() {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(QWK_PROGRAM_DIR)) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (name == "language.inf" || name == "libqwkhyph.so" || extension == ".dcn" || extension == ".hyp")
                fs::copy_file(entry.path(), folder_.host("program/") + name);
        }
    }

    // One setting of the General section of a returning user's settings.
    void SetGeneralSetting(int key, const char* value) {
        OpenUserSettings();
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), value);
        FlushResourceCaches();
    }

    // One setting of the user's settings as the program left them; fallback when it is missing.
    std::string Setting(int section, int key, const char* fallback = "") {
        OpenUserSettings();
        char value[300];
        ProfileGetString(ProfileTextNumber(section), ProfileTextNumber(key), fallback, value, sizeof value);
        FlushResourceCaches();
        return value;
    }

private:
    void OpenUserSettings() {
        FlushResourceCaches();
        OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion);
        CreateAppRecords(nullptr, nullptr, nullptr, nullptr);
        std::snprintf(TheProgramFolders()->settingsFolder, sizeof TheProgramFolders()->settingsFolder, "%s",
                      DeviceFolderName(folder_.host("config/quillwerk")).c_str());
        SetProfileFileNames();
    }

    // The user's settings file, written by the program's own settings layer.
    void WriteReturningUserSettings() {
        std::filesystem::create_directories(folder_.host("config/quillwerk"));
        std::filesystem::copy_file(folder_.host("program/KDV.cf0"), folder_.host("config/quillwerk/KDV.cfg"));
        OpenUserSettings();
        ProfileSetString(ProfileTextNumber(kTextSectionUserPrivate), ProfileTextNumber(kTextKeyUserFirstName),
                         "Tester");
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyTipsAtStart), "0");
        FlushResourceCaches();
    }

    HostFolder folder_;
};

// Start-up of the whole program: from starting qwk32 to its first painted
// main window with an untitled document. The device script's first line is
// played only when the program first waits for input, with everything shown
// and painted; the line ends the process at once.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

void StartUpToFirstPaint(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "qwk-startup-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    for (const char* sub : {"config", "data", "run", "tmp"}) fs::create_directories(folder + "/" + sub);
    std::ofstream(folder + "/script.txt") << "kill\n";
    std::vector<std::string> environment = {"QWK_DISPLAY=headless",
                                            "QWK_SCRIPT=" + folder + "/script.txt",
                                            "XDG_CONFIG_HOME=" + folder + "/config",
                                            "XDG_DATA_HOME=" + folder + "/data",
                                            "XDG_RUNTIME_DIR=" + folder + "/run",
                                            "TMPDIR=" + folder + "/tmp",
                                            "HOME=" + folder};
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = std::string(QWK_PROGRAM_DIR) + "/qwk32";
    char* argv[] = {program.data(), nullptr};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("qwk32 did not start");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 9) {
            state.SkipWithError("qwk32 did not reach its first wait for input");
            break;
        }
        state.SetIterationTime(elapsed.count());
    }
    fs::remove_all(folder);
}
BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

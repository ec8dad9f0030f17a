/*
 * Forks a second process with a window of its own and checks which window calls reach it from
 * here. Two pipes join the processes: ready tells the parent that the window exists, and report
 * carries back what the window procedure received. WM_CLOSE ends the peer's message loop, and its
 * exit code tells whether it went well.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "window_fixture.h"

namespace {

// Set in the child after the fork, because a window procedure has no parameter to pass it in.
int report_fd = -1;

LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lparam);
        // The length comes from cbData, so a terminator inside the data is reported too.
        std::string line =
            std::to_string(cds->dwData) + ":" + std::string(static_cast<const char*>(cds->lpData), cds->cbData) + "\n";
        if (write(report_fd, line.data(), line.size()) < 0) _exit(3);
        return 42;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The other copy: one top-level window, a message loop, gone on WM_CLOSE.
[[noreturn]] void RunPeer(int ready_fd) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = u"QwkIpcPeer";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"QwkIpcPeer", u"peer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Written after the window exists, so the parent's search cannot come too early.
    if (w == nullptr || write(ready_fd, "r", 1) != 1) _exit(2);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    // _exit skips the exit handlers and buffered output the child inherited from the test process.
    _exit(0);
}

std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
}

}  // namespace

TEST_F(WindowTest, FindWindowAndCopyDataReachAnotherProcess) {
    char folder[] = "/tmp/qwk-ipc-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Set before the fork so that both processes use the same folder.
    setenv("XDG_RUNTIME_DIR", folder, 1);
    QwkTestUseManualClock(FALSE);
    int ready[2], report[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        report_fd = report[1];
        RunPeer(ready[1]);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    EXPECT_EQ(FindWindowW(u"QwkIpcPeer", u"other title"), nullptr);
    HWND peer = FindWindowW(u"qwkipcpeer", u"peer");
    ASSERT_NE(peer, nullptr);
    EXPECT_FALSE(IsWindow(peer));  // not a window of this process
    // sizeof counts the terminator as well, and the reported line is compared with it included.
    const char path[] = "\\My Documents\\letter.qwk";
    COPYDATASTRUCT cds{1131, sizeof(path), const_cast<char*>(path)};
    EXPECT_EQ(SendMessageW(peer, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 42);
    EXPECT_EQ(ReadLine(report[0]), "1131:" + std::string(path, sizeof(path)));
    EXPECT_EQ(SendMessageW(peer, WM_USER + 9, 0, 0), 0);  // messages that carry pointers do not cross
    EXPECT_TRUE(ShowWindow(peer, SW_SHOW));

    // A folder others could write to is not trusted.
    std::string sockets = std::string(folder) + "/quillwerk";
    chmod(sockets.c_str(), 0777);
    EXPECT_EQ(FindWindowW(u"QwkIpcPeer", nullptr), nullptr);
    chmod(sockets.c_str(), 0700);

    // The default handling destroys the window, WM_DESTROY posts the quit message, and the loop
    // ends in _exit(0).
    SendMessageW(peer, WM_CLOSE, 0, 0);
    int status = 0;
    // Waiting first makes sure the process is gone before the last search.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FindWindowW(u"QwkIpcPeer", nullptr), nullptr);  // gone with its process
    QwkTestUseManualClock(TRUE);
    std::filesystem::remove_all(folder);
}

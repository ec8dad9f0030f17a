// Messages between running copies: FindWindowW looks at this process's
// top-level windows, then asks the other copies of the same user over
// sockets in a private folder ($XDG_RUNTIME_DIR/quillwerk, mode 0700).
// Every connection's peer must be the same user; every length is checked.
// Only WM_COPYDATA (with its data carried along) and messages without
// pointers cross; a window of another copy is a handle of this table.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wince/kernel/device_path.h"
#include "wince/user/clock.h"
#include "wince/user/message_queue.h"
#include "wince/user/remote_window.h"
#include "wince/user/text_util.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// Requests leave through RemoteSend, RemotePost, RemoteShow and FindRemoteWindow, which build the
// bytes and hand them to Request. That opens a fresh connection, sends one request and reads back
// one 64-bit result. In the other copy ServeIpc accepts the connection and ServeConnection reads
// the fields in the order they were written, so writer and reader have to change together.
// ListenForOtherCopies must have run in a process before ServeIpc can do anything there. The
// handle table and the listening socket are plain globals with no lock around them.
constexpr uint32_t kMagic = 0x314B5751;  // "QWK1"
constexpr uint32_t kFind = 1, kSend = 2, kPost = 3, kShow = 4;
// Counted in UTF-16 units, not bytes; the sender checks it before connecting and ReadText checks
// it again before allocating.
constexpr uint32_t kMaxName = 256;
constexpr uint32_t kMaxData = 1u << 20;
// Both timeouts bound a single wait for the socket, not a whole transfer, so a peer that keeps
// trickling bytes can take longer in total.
constexpr int kReplyTimeoutMs = 30000;
constexpr int kRequestTimeoutMs = 2000;
// A remote handle is this base plus four times the index in the table below; Lookup undoes the
// sum. The value needs 64-bit pointers.
constexpr uintptr_t kRemoteBase = static_cast<uintptr_t>(0x7E0000000000ull);

struct RemoteWindow {
    pid_t pid;
    uint64_t id;
};
// The position in this vector is part of handles already given out, so entries are appended and
// must not be removed or reordered. Appending can move the storage, so a pointer from Lookup does
// not outlive the next RemoteHandle.
std::vector<RemoteWindow> remotes;
int listen_fd = -1;
// The process that opened listen_fd. After a fork the child has a copy of the descriptor but
// another pid, and comparing the two tells them apart.
pid_t listen_pid = 0;

// ---- bytes on the wire, little-endian, field by field ----
struct Writer {
    std::string bytes;
    // Low byte first whatever the host order: kMagic goes out as 51 57 4B 31 in hex.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // The length in units, then two bytes a unit, with no terminator: "Hi" becomes 02 00 00 00 48
    // 00 69 00.
    void text(const std::u16string& t) {
        u32(static_cast<uint32_t>(t.size()));
        for (char16_t c : t) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    }
};

// An interrupted poll starts again with the full timeout. A hang-up or socket error also counts as
// ready, and the send or recv that follows then reports it.
bool WaitFd(int fd, short events, int timeout_ms) {
    pollfd p{fd, events, 0};
    int r;
    do r = poll(&p, 1, timeout_ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

bool SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (!WaitFd(fd, POLLOUT, kRequestTimeoutMs)) return false;
        // MSG_NOSIGNAL turns a vanished peer into an error return; without it SIGPIPE would end
        // this process by default. A short send is normal, so the loop goes on from done.
        ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* out, size_t size, int timeout_ms) {
    auto* p = static_cast<char*>(out);
    size_t done = 0;
    while (done < size) {
        if (!WaitFd(fd, POLLIN, timeout_ms)) return false;
        ssize_t n = recv(fd, p + done, size - done, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the peer closed before size bytes arrived, which counts as failure just like
        // an error; out may then be partly filled.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadU32(int fd, uint32_t* v, int timeout_ms = kRequestTimeoutMs) {
    unsigned char b[4];
    if (!ReadAll(fd, b, 4, timeout_ms)) return false;
    *v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool ReadU64(int fd, uint64_t* v, int timeout_ms = kRequestTimeoutMs) {
    uint32_t lo, hi;
    // The low half comes first, matching Writer::u64: lo = 2 and hi = 5 give 0x0000000500000002.
    if (!ReadU32(fd, &lo, timeout_ms) || !ReadU32(fd, &hi, timeout_ms)) return false;
    *v = lo | (static_cast<uint64_t>(hi) << 32);
    return true;
}

bool ReadText(int fd, std::u16string* t) {
    uint32_t n;
    // The length is tested before it sizes the buffer, so a peer can make this allocate at most
    // 512 bytes.
    if (!ReadU32(fd, &n) || n > kMaxName) return false;
    std::string raw(static_cast<size_t>(n) * 2, '\0');
    if (!ReadAll(fd, raw.data(), raw.size(), kRequestTimeoutMs)) return false;
    t->resize(n);
    // The casts to unsigned char matter where char is signed: the bytes E9 00 would otherwise
    // sign-extend to FFE9 instead of 00E9.
    for (uint32_t i = 0; i < n; ++i) {
        (*t)[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                        (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    }
    return true;
}

// The kernel supplies the credentials, so the peer cannot claim another user id in its own bytes.
// Both the connecting and the accepting side ask.
bool PeerIsMe(int fd) {
    ucred cred{};
    socklen_t len = sizeof(cred);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// The private folder of this user's sockets; empty when there is none.
std::string SocketFolder() { return wince::RuntimeFolder(); }

bool SocketAddress(const std::string& path, sockaddr_un* addr) {
    // The test is >= because the terminating zero, copied below as the extra byte, must fit in
    // sun_path too.
    if (path.size() >= sizeof(addr->sun_path)) return false;
    std::memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Returns a connected descriptor that the caller must close, or -1.
int ConnectTo(pid_t pid) {
    std::string folder = SocketFolder();
    if (folder.empty()) return -1;
    sockaddr_un addr;
    std::string path = folder + "/" + std::to_string(pid) + ".sock";
    if (!SocketAddress(path, &addr)) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || !PeerIsMe(fd)) {
        // Refused means the socket file is there but nobody listens on it; removing it keeps later
        // searches from trying that pid again.
        if (errno == ECONNREFUSED) unlink(path.c_str());  // a copy that ended without tidying up
        close(fd);
        return -1;
    }
    return fd;
}

std::vector<pid_t> OtherCopies() {
    std::vector<pid_t> pids;
    std::string folder = SocketFolder();
    if (folder.empty()) return pids;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return pids;
    while (dirent* e = readdir(dir)) {
        char* end = nullptr;
        long pid = std::strtol(e->d_name, &end, 10);
        // The whole name has to be a positive number followed by exactly ".sock": "1234.sock"
        // gives 1234, while "12x.sock" leaves "x.sock" and is skipped. The own pid is left out so
        // that a search does not connect to itself.
        if (pid > 0 && end != nullptr && std::strcmp(end, ".sock") == 0 && pid != getpid()) {
            pids.push_back(static_cast<pid_t>(pid));
        }
    }
    closedir(dir);
    return pids;
}

// Sends one request and reads the 8-byte result; false when the copy is gone.
// A patient request waits for its answer as long as the copy lives: the work
// it asks for (a print handed over) takes as long as it takes.
bool Request(pid_t pid, const std::string& bytes, int64_t* result, bool patient = false) {
    int fd = ConnectTo(pid);
    if (fd < 0) return false;
    uint64_t r = 0;
    bool ok = SendAll(fd, bytes);
    // Every 30 seconds without an answer the pid is probed with signal 0, which delivers nothing;
    // ESRCH means the process is gone and ends the wait. An impatient request skips this loop and
    // gives up after the single timeout in ReadU64.
    while (ok && patient && !WaitFd(fd, POLLIN, kReplyTimeoutMs))
        if (kill(pid, 0) != 0 && errno == ESRCH) ok = false;
    ok = ok && ReadU64(fd, &r, kReplyTimeoutMs);
    close(fd);
    // The caller's variable is written on success alone, so its initial value survives a failure.
    if (ok) *result = static_cast<int64_t>(r);
    return ok;
}

// The same window in the same copy gets the same handle each time, so callers can compare handles.
// The third entry, index 2, is kRemoteBase + 8.
HWND RemoteHandle(pid_t pid, uint64_t id) {
    for (size_t i = 0; i < remotes.size(); ++i) {
        if (remotes[i].pid == pid && remotes[i].id == id) return reinterpret_cast<HWND>(kRemoteBase + i * 4);
    }
    remotes.push_back(RemoteWindow{pid, id});
    return reinterpret_cast<HWND>(kRemoteBase + (remotes.size() - 1) * 4);
}

const RemoteWindow* Lookup(HWND hwnd) {
    uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
    // The first test also keeps the subtraction from wrapping below zero; the remainder test
    // rejects values between two handles.
    if (v < kRemoteBase || (v - kRemoteBase) % 4 != 0) return nullptr;
    size_t index = (v - kRemoteBase) / 4;
    return index < remotes.size() ? &remotes[index] : nullptr;
}

// Asked on both sides: before sending, and again in ServeMessage, which does not rely on the
// sender having asked.
bool MessageMayCross(UINT message) {
    return message == WM_COPYDATA || message == WM_CLOSE || message == WM_NULL || message == WM_COMMAND;
}

// A null class or title matches anything. Class names compare without regard to case, titles
// exactly, so an empty title finds a window with empty text. Windows being destroyed are passed
// over.
HWND FindLocal(LPCWSTR class_name, LPCWSTR title) {
    for (Window* w : Desktop()->children) {
        if (w->destroying) continue;
        if (class_name != nullptr) {
            if (IS_INTRESOURCE(class_name)) {
                if (w->cls->atom != static_cast<ATOM>(reinterpret_cast<uintptr_t>(class_name))) continue;
            } else if (!EqualNoCase(w->cls->name, class_name)) {
                continue;
            }
        }
        if (title != nullptr && w->text != title) continue;
        return w->handle;
    }
    return nullptr;
}

std::string MessageRequest(uint32_t kind, uint64_t id, UINT message, WPARAM wparam, LPARAM lparam) {
    Writer w;
    w.u32(kMagic);
    w.u32(kind);
    w.u64(id);
    w.u32(message);
    w.u64(wparam);
    if (message == WM_COPYDATA) {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        // Without a data pointer the size goes out as 0 whatever cbData says, since the receiver
        // waits for exactly as many bytes as are announced.
        uint32_t size = cds != nullptr && cds->lpData != nullptr ? cds->cbData : 0;
        w.u64(cds != nullptr ? cds->dwData : 0);
        w.u32(size);
        if (size > 0) w.bytes.append(static_cast<const char*>(cds->lpData), size);
    } else {
        // For WM_COMMAND lparam can hold a control's window handle, which has no meaning in the
        // other process, so 0 goes instead.
        w.u64(static_cast<uint64_t>(message == WM_COMMAND ? 0 : lparam));
    }
    return w.bytes;
}

// ---- the receiving side ----
int64_t ServeMessage(int fd, bool posted) {
    uint64_t id, wparam;
    uint32_t message;
    if (!ReadU64(fd, &id) || !ReadU32(fd, &message) || !ReadU64(fd, &wparam) || !MessageMayCross(message)) return 0;
    HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
    Window* w = FromHandle(hwnd);
    if (message == WM_COPYDATA) {
        uint64_t data_id;
        uint32_t size;
        if (!ReadU64(fd, &data_id) || !ReadU32(fd, &size) || size > kMaxData) return 0;
        std::string data(size, '\0');
        if (size > 0 && !ReadAll(fd, data.data(), size, kRequestTimeoutMs)) return 0;
        if (w == nullptr || !IsTopLevel(w)) return 0;
        // The block lives in data, which is freed on return; the window procedure must copy what
        // it wants to keep. That is why this message is sent and not posted. wparam is passed as 0
        // because the sender's window handle would mean nothing here.
        COPYDATASTRUCT cds{static_cast<ULONG_PTR>(data_id), size, size > 0 ? data.data() : nullptr};
        return SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }
    uint64_t lparam;
    if (!ReadU64(fd, &lparam) || w == nullptr || !IsTopLevel(w)) return 0;
    if (posted) return PostMessageW(hwnd, message, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
    return SendMessageW(hwnd, message, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
}

void ServeConnection(int fd) {
    uint32_t magic, kind;
    int64_t result = 0;
    // A stranger, a wrong magic or an unknown kind gets no reply; closing the connection makes the
    // requester's read fail.
    if (!PeerIsMe(fd) || !ReadU32(fd, &magic) || magic != kMagic || !ReadU32(fd, &kind)) return;
    if (kind == kFind) {
        std::u16string cls, title;
        uint32_t has_class, has_title;
        if (!ReadU32(fd, &has_class) || (has_class && !ReadText(fd, &cls)) || !ReadU32(fd, &has_title) ||
            (has_title && !ReadText(fd, &title))) {
            return;
        }
        HWND found = FindLocal(has_class ? cls.c_str() : nullptr, has_title ? title.c_str() : nullptr);
        // The handle's value serves as the window's id on the wire and comes back in later
        // requests; 0 says nothing was found.
        result = static_cast<int64_t>(reinterpret_cast<uintptr_t>(found));
    } else if (kind == kSend || kind == kPost) {
        result = ServeMessage(fd, kind == kPost);
    } else if (kind == kShow) {
        uint64_t id;
        uint32_t command;
        if (!ReadU64(fd, &id) || !ReadU32(fd, &command)) return;
        HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
        Window* w = FromHandle(hwnd);
        // The command is unsigned here, so a negative one fails the upper bound as well: -1
        // arrives as 0xFFFFFFFF.
        if (w == nullptr || !IsTopLevel(w) || command > SW_RESTORE) return;
        ShowWindow(hwnd, static_cast<int>(command));
        if (command != SW_HIDE) SetActiveWindow(hwnd);
        result = 1;
    } else {
        return;
    }
    Writer reply;
    reply.u64(static_cast<uint64_t>(result));
    SendAll(fd, reply.bytes);
}

}  // namespace

// Can be called repeatedly: it returns early if this process already listens, and opens a socket
// of its own in a forked child. On failure listen_fd stays -1 and ServeIpc returns false.
void ListenForOtherCopies() {
    if (listen_fd >= 0 && listen_pid == getpid()) return;
    if (listen_fd >= 0) close(listen_fd);  // inherited from the parent of a fork
    listen_fd = -1;
    std::string folder = SocketFolder();
    if (folder.empty()) return;
    sockaddr_un addr;
    std::string path = folder + "/" + std::to_string(getpid()) + ".sock";
    if (!SocketAddress(path, &addr)) return;
    // The listener must be non-blocking: ServeIpc accepts until none is left, and a blocking
    // accept would hang there.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // A file left by an earlier process with the same pid would make bind fail with "address in
    // use".
    unlink(path.c_str());
    // The mode is narrowed before listen, so no connection can be taken while the file has wider
    // permissions.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 8) != 0) {
        close(fd);
        return;
    }
    listen_fd = fd;
    listen_pid = getpid();
    static bool tidy_registered = false;
    if (!tidy_registered) {
        tidy_registered = true;
        std::atexit([] {
            // A forked child inherits this handler as well; the pid test limits the clean-up to a
            // process that opened its own socket.
            if (listen_fd >= 0 && listen_pid == getpid()) {
                std::string f = SocketFolder();
                if (!f.empty()) unlink((f + "/" + std::to_string(getpid()) + ".sock").c_str());
            }
        });
    }
}

// Waits up to timeout_ms for a first connection, then serves all that are queued, one after
// another on the calling thread. The window procedures run inside this call. True means something
// was accepted, even if its request was refused.
bool ServeIpc(int timeout_ms) {
    if (listen_fd < 0 || listen_pid != getpid()) return false;
    if (!WaitFd(listen_fd, POLLIN, timeout_ms)) return false;
    bool served = false;
    for (;;) {
        int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        ServeConnection(fd);
        close(fd);
        served = true;
    }
    return served;
}

bool IsRemoteWindow(HWND hwnd) { return Lookup(hwnd) != nullptr; }

// A result of 0 can be the window's own answer or a failure to reach it; the caller cannot tell
// which.
LRESULT RemoteSend(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const RemoteWindow* r = Lookup(hwnd);
    if (r == nullptr || !MessageMayCross(message)) return 0;
    if (message == WM_COPYDATA) {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (cds != nullptr && cds->cbData > kMaxData) return 0;
    }
    int64_t result = 0;
    return Request(r->pid, MessageRequest(kSend, r->id, message, wparam, lparam), &result, message == WM_COPYDATA)
               ? result
               : 0;
}

BOOL RemotePost(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const RemoteWindow* r = Lookup(hwnd);
    // WM_COPYDATA is refused because its receiver handles it while the requester waits, which a
    // post does not promise.
    if (r == nullptr || message == WM_COPYDATA || !MessageMayCross(message)) return FALSE;
    int64_t result = 0;
    return Request(r->pid, MessageRequest(kPost, r->id, message, wparam, lparam), &result) && result != 0;
}

BOOL RemoteShow(HWND hwnd, int command) {
    const RemoteWindow* r = Lookup(hwnd);
    if (r == nullptr) return FALSE;
    Writer w;
    w.u32(kMagic);
    w.u32(kShow);
    w.u64(r->id);
    w.u32(static_cast<uint32_t>(command));
    int64_t result = 0;
    return Request(r->pid, w.bytes, &result) && result != 0;
}

HWND FindRemoteWindow(LPCWSTR class_name, LPCWSTR title) {
    // Atoms mean nothing in another process: only names cross.
    if (class_name != nullptr && IS_INTRESOURCE(class_name)) return nullptr;
    Writer w;
    w.u32(kMagic);
    w.u32(kFind);
    w.u32(class_name != nullptr);
    if (class_name != nullptr) w.text(class_name);
    w.u32(title != nullptr);
    if (title != nullptr) w.text(title);
    // ReadText would refuse a longer name in every copy, so none is contacted.
    if ((class_name && std::u16string(class_name).size() > kMaxName) ||
        (title && std::u16string(title).size() > kMaxName)) {
        return nullptr;
    }
    // The first copy with a match wins, and readdir gives no fixed order, so with several matches
    // the choice is arbitrary. A copy that fails to answer is skipped.
    for (pid_t pid : OtherCopies()) {
        int64_t found = 0;
        if (Request(pid, w.bytes, &found) && found != 0) return RemoteHandle(pid, static_cast<uint64_t>(found));
    }
    return nullptr;
}

}  // namespace wince::user

using namespace wince::user;

HWND FindWindowW(LPCWSTR class_name, LPCWSTR title) {
    // A window of this process takes precedence, and no socket is touched when there is one.
    if (HWND local = FindLocal(class_name, title)) return local;
    return FindRemoteWindow(class_name, title);
}

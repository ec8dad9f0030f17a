// Timers: WM_TIMER for a window, or a TIMERPROC called on dispatch. Setting
// an id again replaces the timer; a due timer is reported once however late.
#include <vector>

#include "wince/user/clock.h"
#include "wince/user/message_queue.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// Keeps timers in one list and answers two questions: which timer is due now, and how long until
// the next one. SetTimer adds an entry or re-arms a matching one, TakeDueTimer turns a due entry
// into a WM_TIMER message and moves its due time on, and KillTimer and KillWindowTimers drop
// entries. Times are 32-bit milliseconds from NowMs.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    uint32_t interval;
    uint32_t due;
    TIMERPROC proc;
};

std::vector<Timer> timers;
UINT_PTR next_thread_timer_id = 1;

// The signed difference keeps the test right when the clock wraps: due 0xFFFFFFF0 and now 0x10
// differ by 32, so the timer is due.
bool Due(const Timer& t, uint32_t now) { return static_cast<int32_t>(now - t.due) >= 0; }

}  // namespace

bool TakeDueTimer(HWND filter, MSG* out, bool remove) {
    uint32_t now = NowMs();
    for (Timer& t : timers) {
        if (!Due(t, now)) continue;
        // A thread timer has no window, so a non-null filter skips it.
        if (filter != nullptr && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
        POINT pt{};
        GetCursorPos(&pt);
        *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, pt};
        // Counting from now drops missed periods: due 1000, interval 100, taken at 1350 gives
        // 1450.
        if (remove) t.due = now + t.interval;
        return true;
    }
    return false;
}

// Gives -1 with no timers and 0 when one is already due.
int MsUntilNextTimer() {
    if (timers.empty()) return -1;
    uint32_t now = NowMs();
    int best = -1;
    for (const Timer& t : timers) {
        int wait = Due(t, now) ? 0 : static_cast<int>(t.due - now);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void KillWindowTimers(HWND hwnd) {
    std::erase_if(timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace wince::user

using namespace wince::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc) {
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr) return 0;
    if (milliseconds == 0) milliseconds = 1;
    if (hwnd == nullptr) {
        // Thread timers get an id of their own unless an existing one is named.
        bool known = false;
        for (const Timer& t : timers) known |= (t.hwnd == nullptr && t.id == id && id != 0);
        if (!known) id = next_thread_timer_id++;
    }
    uint32_t due = NowMs() + milliseconds;
    for (Timer& t : timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = milliseconds;
            t.due = due;
            t.proc = proc;
            return hwnd == nullptr ? id : (id != 0 ? id : 1);
        }
    }
    timers.push_back(Timer{hwnd, id, milliseconds, due, proc});
    return hwnd == nullptr ? id : (id != 0 ? id : 1);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto before = timers.size();
    std::erase_if(timers, [hwnd, id](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return timers.size() != before;
}

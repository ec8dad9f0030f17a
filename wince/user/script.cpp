// The script's lines (blank lines and lines starting with '#' are skipped):
//   key Ctrl+S | key Shift+Tab | key Enter   a key with its modifiers
//   keydown Shift | keyup Shift             a key pressed or let go alone (a
//                                           modifier held over pen lines)
//   text Hello world                        typed characters (UTF-8)
//   tap 120 80 | down x y | move x y | up x y   the pen, in screen pixels
//   idle                                    waits for the program once more
//   wait 1500                               lets that many milliseconds pass
//   clock manual                            from now on time passes only by wait lines,
//                                           at once (timers of minutes in a test)
//   shot out.png                            saves the screen as a PNG file
//   desktop Some text                       another program puts the text on the
//                                           desktop's clipboard (UTF-8)
//   desktop-save out.txt                    saves the desktop clipboard's text (UTF-8)
//   quit                                    closes the active window, as its close box does
//   kill                                    ends the process at once, as a crash would
// A line the device does not understand, or the end of the script, ends the
// process with exit code 2 and says why on the standard error stream.
#include "wince/user/script.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "wince/api/user.h"
#include "wince/display/display.h"
#include "wince/kernel/utf8.h"
#include "wince/user/clock.h"
#include "wince/user/input_queue.h"

namespace wince::user {
namespace {

constexpr int kScriptFailed = 2;
constexpr int kKilled = 9;

struct Script {
    bool opened = false;
    std::ifstream file;
    int line_number = 0;
    uint32_t resume_at = 0;
    bool waiting = false;
};

Script& TheScript() {
    static Script script;
    if (!script.opened) {
        script.opened = true;
        const char* path = std::getenv("QWK_SCRIPT");
        if (path != nullptr && *path != 0 && display::IsHeadless()) {
            script.file.open(path);
            if (!script.file) {
                std::fprintf(stderr, "qwk script: cannot open %s\n", path);
                _exit(kScriptFailed);
            }
        }
    }
    return script;
}

[[noreturn]] void Fail(const Script& script, const std::string& why) {
    std::fprintf(stderr, "qwk script line %d: %s\n", script.line_number, why.c_str());
    std::fflush(stderr);
    _exit(kScriptFailed);
}

struct KeyName {
    const char* name;
    uint8_t key;
};

const KeyName kKeys[] = {
    {"Enter", VK_RETURN},  {"Return", VK_RETURN}, {"Esc", VK_ESCAPE},    {"Escape", VK_ESCAPE},
    {"Tab", VK_TAB},       {"Space", VK_SPACE},   {"Back", VK_BACK},     {"Backspace", VK_BACK},
    {"Delete", VK_DELETE}, {"Del", VK_DELETE},    {"Insert", VK_INSERT}, {"Home", VK_HOME},
    {"End", VK_END},       {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT}, {"Left", VK_LEFT},
    {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},     {"Minus", VK_OEM_MINUS},
};

bool SameNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// "Ctrl+Shift+S" -> the modifiers and the key; false when a part is unknown.
bool ParseKey(const std::string& text, bool* shift, bool* ctrl, bool* alt, uint8_t* key) {
    *shift = *ctrl = *alt = false;
    size_t start = 0;
    for (;;) {
        size_t plus = text.find('+', start);
        // A '+' at the end is the key itself ("Ctrl++").
        if (plus == std::string::npos || plus + 1 == text.size()) break;
        std::string part = text.substr(start, plus - start);
        if (SameNoCase(part, "Shift"))
            *shift = true;
        else if (SameNoCase(part, "Ctrl") || SameNoCase(part, "Control"))
            *ctrl = true;
        else if (SameNoCase(part, "Alt"))
            *alt = true;
        else
            return false;
        start = plus + 1;
    }
    std::string name = text.substr(start);
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return *key = static_cast<uint8_t>(c), true;
        return false;
    }
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return *key = static_cast<uint8_t>(VK_F1 + n - 1), true;
    }
    for (const KeyName& k : kKeys) {
        if (SameNoCase(name, k.name)) return *key = k.key, true;
    }
    return false;
}

void PlayKey(const Script& script, const std::string& text) {
    bool shift, ctrl, alt;
    uint8_t key;
    if (!ParseKey(text, &shift, &ctrl, &alt, &key)) Fail(script, "unknown key \"" + text + "\"");
    if (shift) QueueKey(VK_SHIFT, true);
    if (ctrl) QueueKey(VK_CONTROL, true);
    if (alt) QueueKey(VK_MENU, true);
    QueueKey(key, true);
    QueueKey(key, false);
    if (alt) QueueKey(VK_MENU, false);
    if (ctrl) QueueKey(VK_CONTROL, false);
    if (shift) QueueKey(VK_SHIFT, false);
}

// A key alone, pressed or let go: a modifier by its name, or any key of a key line.
void PlayKeyEdge(const Script& script, const std::string& name, bool down) {
    bool shift, ctrl, alt;
    uint8_t key = SameNoCase(name, "Shift")                                 ? VK_SHIFT
                  : SameNoCase(name, "Ctrl") || SameNoCase(name, "Control") ? VK_CONTROL
                  : SameNoCase(name, "Alt")                                 ? VK_MENU
                                                                            : 0;
    if (key == 0 && (!ParseKey(name, &shift, &ctrl, &alt, &key) || shift || ctrl || alt))
        Fail(script, "unknown key \"" + name + "\"");
    QueueKey(key, down);
}

// tap: a press and release of the button at the point.
void PlayPen(const Script& script, PenAction action, PenButton button, const std::string& argument, bool tap) {
    int x = 0, y = 0;
    char rest = 0;
    if (std::sscanf(argument.c_str(), "%d %d %c", &x, &y, &rest) != 2) Fail(script, "expected two numbers");
    if (tap) {
        QueuePen(PenAction::Down, button, x, y);
        QueuePen(PenAction::Up, button, x, y);
    } else {
        QueuePen(action, button, x, y);
    }
}

void Quit() {
    HWND window = GetActiveWindow();
    while (window != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
    if (window == nullptr) window = GetForegroundWindow();
    if (window != nullptr)
        PostMessageW(window, WM_CLOSE, 0, 0);
    else
        PostQuitMessage(0);
}

}  // namespace

bool ScriptRunning() { return TheScript().file.is_open(); }

bool PlayScriptStep() {
    Script& script = TheScript();
    if (!script.file.is_open()) return false;
    if (script.waiting) {
        if (static_cast<int32_t>(NowMs() - script.resume_at) < 0) return false;
        script.waiting = false;
    }
    std::string line;
    for (;;) {
        if (!std::getline(script.file, line)) Fail(script, "the script ended without quit or kill");
        ++script.line_number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] != '#') {
            line = line.substr(first);
            break;
        }
    }
    size_t blank = line.find(' ');
    std::string verb = line.substr(0, blank);
    std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (verb == "key") {
        PlayKey(script, argument);
    } else if (verb == "keydown" || verb == "keyup") {
        PlayKeyEdge(script, argument, verb == "keydown");
    } else if (verb == "text") {
        for (char16_t c : wince::Utf8ToUtf16(argument)) QueueChar(c);
    } else if (verb == "tap") {
        PlayPen(script, PenAction::Down, PenButton::Left, argument, true);
    } else if (verb == "hold") {
        // A tap-and-hold arrives as the right button.
        PlayPen(script, PenAction::Down, PenButton::Right, argument, true);
    } else if (verb == "down" || verb == "move" || verb == "up") {
        PenAction action = verb == "down" ? PenAction::Down : verb == "up" ? PenAction::Up : PenAction::Move;
        PlayPen(script, action, PenButton::Left, argument, false);
    } else if (verb == "idle") {
        // Played only when the program waits: nothing more to do.
    } else if (verb == "wait") {
        char* end = nullptr;
        long ms = std::strtol(argument.c_str(), &end, 10);
        if (argument.empty() || *end != 0 || ms < 0 || ms > 3600000) Fail(script, "expected milliseconds");
        if (ManualClock()) {
            AdvanceClock(static_cast<uint32_t>(ms));
        } else {
            script.resume_at = NowMs() + static_cast<uint32_t>(ms);
            script.waiting = true;
        }
    } else if (verb == "clock") {
        if (argument != "manual") Fail(script, "expected clock manual");
        SetManualClock(true);
    } else if (verb == "shot") {
        if (argument.empty() || !display::SaveScreenPng(argument.c_str())) Fail(script, "cannot save " + argument);
    } else if (verb == "desktop") {
        if (!display::SetDesktopText(argument)) Fail(script, "the screen has no desktop clipboard");
    } else if (verb == "desktop-save") {
        std::string text;
        if (argument.empty() || !display::GetDesktopText(&text)) Fail(script, "the desktop clipboard holds no text");
        std::ofstream out(argument, std::ios::binary);
        out << text;
        if (!out) Fail(script, "cannot save " + argument);
    } else if (verb == "quit") {
        Quit();
    } else if (verb == "kill") {
        std::fflush(nullptr);
        _exit(kKilled);
    } else {
        Fail(script, "unknown line \"" + line + "\"");
    }
    return true;
}

}  // namespace wince::user

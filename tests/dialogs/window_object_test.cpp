/*
 * Tests how window objects route messages through their maps to member functions. Probe and
 * Derived log each handler that runs, so a test can check both the answer and the path a message
 * took: the object's own entries first, then those of its base class, and finally DefaultHandler.
 * Further tests cover the one-time late initialization and the answers of DialogObject. The last
 * one creates real windows and checks how an object registered for a control id gets attached to
 * its window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/objects/key_value_array.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/window_object.h"
#include "platform/windows/window_utils.h"
#include "tests/support/dialog_host.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kOddSignatureMessage = WM_USER + 5;
constexpr UINT kLateMessage = WM_USER + 6;

// Passed by address in lParam. The map entry for such a record is chosen by its code, not by
// wParam.
struct NotifyRecord {
    uint32_t window, id, code;
};

// Writes a line to calls for each handler that runs, with its arguments where that matters.
class Probe : public WindowObject {
public:
    const MessageMap* GetMessageMap() override;
    // No handler here answers -7, so that result shows that no entry took the message.
    LRESULT DefaultHandler(UINT, WPARAM, LPARAM) override {
        calls.push_back("default");
        return -7;
    }
    // Hands its argument back and counts the call, so a repeated initialization would show in
    // hooks.
    WindowObject* LateInit(WindowObject* argument) override {
        hooks++;
        return argument;
    }
    void OnMenu() { calls.push_back("menu"); }
    void OnRange() { calls.push_back("range"); }
    // Answers 42 for both ids, though the cases below expect that value to get through only for id
    // 1.
    LRESULT OnButton(int id) {
        calls.push_back("button " + std::to_string(id));
        return 42;
    }
    LRESULT OnNotify(LPARAM) {
        calls.push_back("notify");
        return 5;
    }
    void OnMove(int x, int y) { calls.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    LRESULT OnLate() {
        calls.push_back("base late");
        return 1;
    }

    std::vector<std::string> calls;
    int hooks = 0;
};

const MessageMap* Probe::GetMessageMap() {
    // Static, because the caller keeps using the map after this function returns. An entry gives
    // the message, the first and last id, the code and the handler; the number in angle brackets
    // is the signature that decides how the arguments are unpacked. MapEnd closes the list.
    static MessageMapEntry entries[] = {
        MapEntry<1>(WM_COMMAND, 10, 10, 8, &Probe::OnMenu),
        MapEntry<1>(WM_COMMAND, 20, 22, 8, &Probe::OnRange),
        MapEntry<18>(WM_COMMAND, 1, 2, 2, &Probe::OnButton),
        MapEntry<13>(kControlNotifyRecord, 0, 0, 77, &Probe::OnNotify),
        MapEntry<5>(WM_MOVE, 0, 0, 0, &Probe::OnMove),
        {kOddSignatureMessage, 0, 0, 0, 19, {}},
        MapEntry<7>(kLateMessage, 0, 0, 0, &Probe::OnLate),
        MapEnd(),
    };
    static const MessageMap map = {RootMessageMap(), entries};
    return &map;
}

// A class whose own map comes before its base class's.
class Derived : public Probe {
public:
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {MapEntry<7>(kLateMessage, 0, 0, 0, &Derived::OnOwnLate), MapEnd()};
        // The link to the base map makes unmatched messages go on to Probe's entries. The call has
        // to name Probe, as otherwise this function would call itself.
        static const MessageMap map = {Probe::GetMessageMap(), entries};
        return &map;
    }
    LRESULT OnOwnLate() {
        calls.push_back("own late");
        return 2;
    }
};

TEST(WindowObjectTest, MapEntriesMatchTheirMessagesIdsAndCodes) {
    NotifyRecord notify77 = {0, 5, 77}, notify78 = {0, 5, 78};
    // MAKEWPARAM puts the id in the low word and the code in the high word. So (1, 2) is item 1
    // with code 2 and fits the entry for ids 1 to 2 with code 2, while (1, 3) misses it by the
    // code alone.
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        const char* call;
    } cases[] = {
        {WM_COMMAND, 10, 0, 0, "menu"},                    // code 0 reaches the menu entry of its first id
        {WM_COMMAND, 21, 0, -7, "default"},                // but not one of a range's other ids
        {WM_COMMAND, MAKEWPARAM(2, 2), 0, 0, "button 2"},  // the handler runs, only OK passes its answer
        {WM_COMMAND, MAKEWPARAM(1, 2), 0, 42, "button 1"},
        {WM_COMMAND, MAKEWPARAM(1, 3), 0, -7, "default"},  // another code
        {kControlNotifyRecord, 0, reinterpret_cast<LPARAM>(&notify77), 5, "notify"},
        {kControlNotifyRecord, 0, reinterpret_cast<LPARAM>(&notify78), -7, "default"},
        {WM_MOVE, 0, MAKELPARAM(30, 40), 0, "move 30,40"},
        {kOddSignatureMessage, 0, 0, -7, "default"},  // an unknown signature matches nothing
        {WM_USER + 9, 0, 0, -7, "default"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so its log must hold exactly one line; the size is asserted
        // before that line is read.
        Probe probe;
        EXPECT_EQ(probe.DispatchMessageMap(nullptr, c.message, c.wParam, c.lParam), c.result) << c.call;
        ASSERT_EQ(probe.calls.size(), 1u) << c.call;
        EXPECT_EQ(probe.calls[0], c.call);
    }
}

TEST(WindowObjectTest, DerivedMapComesFirstAndFallsBackToItsBase) {
    Derived derived;
    // Both classes have an entry for this message: 2 comes from Derived, while Probe's handler
    // would have answered 1.
    EXPECT_EQ(derived.DispatchMessageMap(nullptr, kLateMessage, 0, 0), 2);
    // Only Probe's map has this command. Its handler returns nothing, so the answer is 0.
    EXPECT_EQ(derived.DispatchMessageMap(nullptr, WM_COMMAND, 10, 0), 0);
    EXPECT_EQ(derived.calls, (std::vector<std::string>{"own late", "menu"}));
}

TEST(WindowObjectTest, LateInitRunsOnceAndNoProxiesLeaveTheSelector) {
    Probe probe;
    EXPECT_EQ(EnsureLateInit(&probe), &probe);
    // The second call gives the same object but doesn't run LateInit again, which the count of 1
    // below confirms.
    EXPECT_EQ(EnsureLateInit(&probe), &probe);
    EXPECT_EQ(probe.hooks, 1);
    int32_t selector = kProxyCount;
    EXPECT_EQ(probe.GetProxyMap(&selector), nullptr);
    // An object without proxies answers null and leaves the request as it was.
    EXPECT_EQ(selector, kProxyCount);
}

TEST(WindowObjectTest, DialogClassAnswersWhatNoEntryTakes) {
    DialogObject dialog;
    EXPECT_EQ(dialog.DispatchMessageMap(nullptr, WM_COMMAND, 1, 0), 1);  // OK may end the dialog
    EXPECT_EQ(dialog.DispatchMessageMap(nullptr, kFieldPageMayEnd, 0, 0), 1);
    // Item 1 again, but with code 2: only code 0 counts as OK, so the answer is 0.
    EXPECT_EQ(dialog.DispatchMessageMap(nullptr, WM_COMMAND, MAKEWPARAM(1, 2), 0), 0);
    EXPECT_EQ(dialog.DispatchMessageMap(nullptr, WM_COMMAND, 2, 0), 0);
    EXPECT_EQ(dialog.DispatchMessageMap(nullptr, WM_PAINT, 0, 0), 0);
}

LRESULT CALLBACK Parent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowObjectTest, ChildWindowFindsTheObjectRegisteredForItsId) {
    PrepareDialogTests();
    // Window classes last for the whole process, so they are registered just once even when the
    // test is repeated.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW served = {};
        served.lpfnWndProc = ObjectWindowProc;
        served.cbWndExtra = 8;
        served.lpszClassName = u"TestServed";
        WNDCLASSW parent = {};
        parent.lpfnWndProc = Parent;
        parent.lpszClassName = u"TestServedParent";
        registered = RegisterClassW(&served) && RegisterClassW(&parent);
    }
    HWND parent =
        CreateWindowExW(0, u"TestServedParent", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    Probe probe;
    // Has to come before the window is created, because the link is made during creation. For a
    // child window the menu argument carries the control id, here the same 77.
    SetPendingWindowObject(77, &probe);
    HWND child = CreateWindowExW(0, u"TestServed", u"", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(77)), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(probe.window, child);
    EXPECT_EQ(probe.ownerWindow, parent);
    // Creation has used up the registration, so a later window with this id would not get the same
    // object.
    EXPECT_EQ(GetPendingWindowObject(77), nullptr);
    // Messages sent during creation may already have been logged.
    probe.calls.clear();
    EXPECT_EQ(SendMessageW(child, kLateMessage, 0, 0), 1);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"base late"});

    // A window whose object was never registered gets the default procedure.
    HWND stray = CreateWindowExW(0, u"TestServed", u"abc", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(78)), nullptr, nullptr);
    ASSERT_NE(stray, nullptr);
    // No object was registered for 78. The length 3 of "abc" shows that the default procedure
    // handled the window's text.
    EXPECT_EQ(SendMessageW(stray, WM_GETTEXTLENGTH, 0, 0), 3);
    // The child goes while probe still exists, since its window procedure works with that object.
    DestroyWindow(child);
    DestroyWindow(stray);
    DestroyWindow(parent);
    PumpProgramLoop();
}

}  // namespace

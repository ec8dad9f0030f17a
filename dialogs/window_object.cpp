/*
 * Routes a window's messages to member functions of the object that serves it. ObjectWindowProc
 * attaches the object to window long 0 at WM_CREATE and looks it up there for later messages.
 * WindowProcEntry then takes the window's handles from the first message, and DispatchMessageMap
 * searches the class's map and its bases for a matching entry. CallHandler unpacks the parameters
 * in the shape the entry's signature names; a message without an entry goes to DefaultHandler.
 */
#include "dialogs/window_object.h"

#include "base/objects/key_value_array.h"
#include "wince/api/user.h"

namespace {

const MessageMapEntry rootEntries[] = {{0, 0, 0, 0, 0, {}}};
const MessageMap rootMap = {nullptr, rootEntries};

constexpr uint32_t kNotifyFromMenu = 8;  // matches a command with code 0 for its first id alone

bool EntryMatches(const MessageMapEntry& entry, UINT message, WPARAM wParam, LPARAM lParam) {
    if (entry.message != message) return false;
    if (message == WM_COMMAND) {
        const uint32_t id = LOWORD(wParam), code = HIWORD(wParam);
        if (entry.notifyCode == code && entry.firstId <= id && id <= entry.lastId) return true;
        // With ids 100 to 110 and notify code 8, a command with code 0 matches for id 100 but not
        // for 105; code 8 itself matches the whole range through the test above.
        return code == 0 && entry.notifyCode == kNotifyFromMenu && id == entry.firstId && id <= entry.lastId;
    }
    if (message == kControlNotifyRecord) {
        const auto* record = reinterpret_cast<const uint32_t*>(lParam);
        // The id range plays no part here, and a null record matches no entry.
        return record && entry.notifyCode == record[2];
    }
    return true;
}

// Reads the union member that MapEntry wrote for the same signature; reading it under another
// signature would call the handler with the wrong parameters.
template <uint32_t S>
typename MapSignature<S>::Type HandlerOf(const MessageMapEntry& entry) {
    return MapSignature<S>::Get(entry.handler);
}

// The halves come out as 0 to 65535 without sign extension: a packed -1 arrives as 65535.
int Lo(LPARAM value) { return LOWORD(value); }
int Hi(LPARAM value) { return HIWORD(value); }

// Signatures 11, 13 and 18 answer 0 for every command but OK.
LRESULT OkOnly(UINT message, WPARAM wParam, LRESULT result) {
    // The handler has already run, since its result is an argument here; just the answer is
    // replaced.
    return message == WM_COMMAND && LOWORD(wParam) != 1 ? 0 : result;
}

// 1 when the signature is known; *result receives the dispatcher's answer.
int CallHandler(WindowObject* o, const MessageMapEntry& e, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
    *result = 0;
    // Signatures 1 to 6 and 17 call handlers without a result, so the 0 set above is their answer.
    switch (e.signature) {
        case 1:
            (o->*HandlerOf<1>(e))();
            return 1;
        case 2:
            (o->*HandlerOf<2>(e))(w);
            return 1;
        case 3:
            (o->*HandlerOf<3>(e))(l);
            return 1;
        case 4:
            (o->*HandlerOf<4>(e))(w, l);
            return 1;
        case 5:
            (o->*HandlerOf<5>(e))(Lo(l), Hi(l));
            return 1;
        case 6:
            (o->*HandlerOf<6>(e))(w, Lo(l), Hi(l));
            return 1;
        case 7:
            *result = (o->*HandlerOf<7>(e))();
            return 1;
        case 8:
        case 12:
            *result = (o->*HandlerOf<8>(e))(w);
            return 1;
        case 9:
            *result = (o->*HandlerOf<9>(e))(l);
            return 1;
        case 10:
        case 14:
            *result = (o->*HandlerOf<10>(e))(w, l);
            return 1;
        case 11:
            *result = OkOnly(message, w, (o->*HandlerOf<11>(e))());
            return 1;
        case 13:
            *result = OkOnly(message, w, (o->*HandlerOf<13>(e))(l));
            return 1;
        case 15:
            *result = (o->*HandlerOf<15>(e))(Lo(l), Hi(l));
            return 1;
        case 16:
            *result = (o->*HandlerOf<16>(e))(w, Lo(l), Hi(l));
            return 1;
        // The low word of wParam is the command id; the notify code in the high word is dropped.
        case 17:
            (o->*HandlerOf<17>(e))(Lo(static_cast<LPARAM>(w)));
            return 1;
        case 18:
            *result = OkOnly(message, w, (o->*HandlerOf<18>(e))(Lo(static_cast<LPARAM>(w))));
            return 1;
        default:
            return 0;
    }
}

}  // namespace

const MessageMap* RootMessageMap() { return &rootMap; }

WindowObject::WindowObject()
    : self(this), module(nullptr), ownerWindow(nullptr), window(nullptr), lateInitDone(0), mode(0) {}

WindowObject::~WindowObject() = default;

WindowObject* WindowObject::LateInit(WindowObject* argument) { return argument; }

LRESULT WindowObject::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Maps are searched from the object's own class towards the root and the first match wins, so a
// derived class's entry hides its base's.
LRESULT WindowObject::DispatchMessageMap(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageMapEntry* e = map->entries; e && e->message; e++) {
            if (!EntryMatches(*e, message, wParam, lParam)) continue;
            LRESULT result = 0;
            // An unknown signature ends the search; the base maps are not tried.
            if (!CallHandler(this, *e, message, wParam, lParam, &result))
                return DefaultHandler(message, wParam, lParam);
            return result;
        }
    }
    return DefaultHandler(message, wParam, lParam);
}

LRESULT WindowObject::WindowProcEntry(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    // Done before dispatch because DefaultHandler passes the stored window on, not the one of the
    // message.
    if (!window) {
        window = w;
        ownerWindow = GetParent(w);
        module = reinterpret_cast<HINSTANCE>(GetWindowLongW(w, GWL_HINSTANCE));
    }
    return DispatchMessageMap(w, message, wParam, lParam);
}

FieldRecord* WindowObject::GetFieldTable(int32_t) { return nullptr; }

const MessageMap* WindowObject::GetMessageMap() { return RootMessageMap(); }

ControlProxy* WindowObject::GetProxyMap(int32_t*) { return nullptr; }

LRESULT ChildWindowObject::DispatchMessageMap(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Borrows the table of the parent window's object. ownerWindow is filled by the first message, so
// this is of use after that.
FieldRecord* ChildWindowObject::GetFieldTable(int32_t pageIndex) {
    auto* parent = reinterpret_cast<WindowObject*>(GetWindowLongW(ownerWindow, kWindowObjectLong));
    return parent ? parent->GetFieldTable(pageIndex) : nullptr;
}

LRESULT ChildWindowObject::Attach(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObject::WindowProcEntry(w, message, wParam, lParam);
}

WindowObject* EnsureLateInit(WindowObject* object) {
    if (object->lateInitDone) return object;
    WindowObject* result = object->LateInit(object);
    // Set after the hook returns, so a LateInit that called EnsureLateInit on the same object
    // would run again.
    object->lateInitDone = 1;
    return result;
}

void BindProxies(WindowObject* object) {
    int32_t selector = kProxyBindAll;
    object->GetProxyMap(&selector);
}

LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // For a child window the menu field of CREATESTRUCT carries the child id.
        const auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(create ? create->hMenu : nullptr));
        if (ObjectRoot* pending = GetPendingWindowObject(id)) {
            auto* object = static_cast<WindowObject*>(pending);
            SetWindowLongW(window, kWindowObjectLong, reinterpret_cast<LONG_PTR>(object));
            RemovePendingWindowObject(id);
        }
    }
    // Read after the binding above, so the object receives its own WM_CREATE. Messages that come
    // earlier, and windows with no registered object, get the default handling.
    auto* object = reinterpret_cast<WindowObject*>(GetWindowLongW(window, kWindowObjectLong));
    if (!object) return DefWindowProcW(window, message, wParam, lParam);
    return object->WindowProcEntry(window, message, wParam, lParam);
}

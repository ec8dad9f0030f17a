// The root of the window classes: an object that serves one window and hands
// its messages to member functions through per-class message maps, and the
// window procedure that ties object-backed child windows to their objects.
#pragma once
#include <cstdint>

#include "base/objects/object_root.h"
#include "wince/api/types.h"

class ControlProxy;
class WindowObject;
struct FieldRecord;

// A handler in the shape its signature calls it (see MapSignature).
union MapHandler {
    void (WindowObject::*none)();
    void (WindowObject::*w)(WPARAM);
    void (WindowObject::*l)(LPARAM);
    void (WindowObject::*wl)(WPARAM, LPARAM);
    void (WindowObject::*loHi)(int, int);
    void (WindowObject::*wLoHi)(WPARAM, int, int);
    void (WindowObject::*id)(int);
    LRESULT (WindowObject::*rNone)();
    LRESULT (WindowObject::*rW)(WPARAM);
    LRESULT (WindowObject::*rL)(LPARAM);
    LRESULT (WindowObject::*rWl)(WPARAM, LPARAM);
    LRESULT (WindowObject::*rLoHi)(int, int);
    LRESULT (WindowObject::*rWLoHi)(WPARAM, int, int);
    LRESULT (WindowObject::*rId)(int);
};

struct MessageMapEntry {
    UINT message;  // 0 ends a table
    uint32_t firstId;
    uint32_t lastId;
    uint32_t notifyCode;
    uint32_t signature;  // 1 to 18: how the handler is called
    MapHandler handler;
};

struct MessageMap {
    const MessageMap* base;  // NULL for the root map
    const MessageMapEntry* entries;
};

// The map of every class that has none of its own.
const MessageMap* RootMessageMap();

// Selectors of GetProxyMap besides a proxy's index.
constexpr int32_t kProxyBindAll = -1;
constexpr int32_t kProxyCount = -2;

// Window long 0 of an object-backed window holds its object.
constexpr int kWindowObjectLong = 0;

// Private messages of the class library besides the field engine's.
constexpr UINT kControlNotifyRecord = 1323;  // lParam: a record whose third word is the notify code

class WindowObject : public ObjectRoot {
public:
    WindowObject();
    ~WindowObject() override;

    virtual WindowObject* LateInit(WindowObject* argument);
    virtual LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT WindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual FieldRecord* GetFieldTable(int32_t pageIndex);
    virtual const MessageMap* GetMessageMap();
    virtual ControlProxy* GetProxyMap(int32_t* selector);

    WindowObject* self;
    HINSTANCE module;
    HWND ownerWindow;
    HWND window;
    int32_t lateInitDone;
    int32_t mode;  // 1: runs a field-table dialog
};

// A child window that handles its messages in code of its own, not a map.
class ChildWindowObject : public WindowObject {
public:
    ChildWindowObject() = default;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    FieldRecord* GetFieldTable(int32_t pageIndex) override;
    virtual LRESULT Attach(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Runs the late-initialisation hook once; its result, or the object when it ran before.
WindowObject* EnsureLateInit(WindowObject* object);
void BindProxies(WindowObject* object);
// The window procedure of window classes whose windows are served by an
// object registered (SetPendingWindowObject) under the child id before creation.
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Answers a GetProxyMap selector from a class's proxies (in member order)
// and their control ids.
ControlProxy* AnswerProxySelector(WindowObject* owner, int32_t* selector, ControlProxy* const* proxies,
                                  const int32_t* ids, int32_t count);

// How each signature calls its handler: the slot of MapHandler it uses.
template <uint32_t S>
struct MapSignature;
#define QWK_MAP_SIGNATURE(S, SLOT)                                          \
    template <>                                                             \
    struct MapSignature<S> {                                                \
        typedef decltype(MapHandler::SLOT) Type;                            \
        static Type& Slot(MapHandler& handler) { return handler.SLOT; }     \
        static Type Get(const MapHandler& handler) { return handler.SLOT; } \
    };
QWK_MAP_SIGNATURE(1, none)
QWK_MAP_SIGNATURE(2, w)
QWK_MAP_SIGNATURE(3, l)
QWK_MAP_SIGNATURE(4, wl)
QWK_MAP_SIGNATURE(5, loHi)
QWK_MAP_SIGNATURE(6, wLoHi)
QWK_MAP_SIGNATURE(7, rNone)
QWK_MAP_SIGNATURE(8, rW)
QWK_MAP_SIGNATURE(9, rL)
QWK_MAP_SIGNATURE(10, rWl)
QWK_MAP_SIGNATURE(11, rNone)
QWK_MAP_SIGNATURE(12, rW)
QWK_MAP_SIGNATURE(13, rL)
QWK_MAP_SIGNATURE(14, rWl)
QWK_MAP_SIGNATURE(15, rLoHi)
QWK_MAP_SIGNATURE(16, rWLoHi)
QWK_MAP_SIGNATURE(17, id)
QWK_MAP_SIGNATURE(18, rId)
#undef QWK_MAP_SIGNATURE

// One entry of a class's table: the handler must have the shape its
// signature calls, which the compiler checks here.
template <uint32_t S, class C, class H>
MessageMapEntry MapEntry(UINT message, uint32_t firstId, uint32_t lastId, uint32_t notifyCode, H C::*handler) {
    MessageMapEntry entry = {message, firstId, lastId, notifyCode, S, {}};
    MapSignature<S>::Slot(entry.handler) = static_cast<typename MapSignature<S>::Type>(handler);
    return entry;
}
// The entry that ends a table.
inline MessageMapEntry MapEnd() { return {0, 0, 0, 0, 0, {}}; }

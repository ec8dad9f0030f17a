// The command table: for every command id the handler that runs, its
// argument pattern, and the conditions under which the command is available.
// Menus, context menus, strip buttons and keys all ask it.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct TextFlow;

// Requirement bits of CommandEntry::requirements; bits 8-14 hold the state class.
constexpr uint16_t kNeedsTextTool = 0x0001;             // a text tool without object selection
constexpr uint16_t kRefusedInHeaderView = 0x0004;       // refused in view mode 1
constexpr uint16_t kEditableTextInHeaderView = 0x0008;  // view mode 1: a text tool must stand in an editable flow
constexpr uint16_t kEditableFlowInHeaderView = 0x0010;  // view mode 1: the flow must be editable
constexpr uint16_t kAllowedInFormMode = 0x0040;
constexpr uint16_t kAllowedWhenHosted = 0x0080;  // in a document hosted by a dialog control
constexpr uint16_t kRefusedInProtectedText = 0x8000;
constexpr int kStateClassShift = 8;
constexpr uint16_t kStateClassMask = 0x7F00;

// Which arguments a handler takes: W window, D document, V view, L flow,
// P parameter, X lParam. The call kinds of the table map onto these.
enum class HandlerShape : uint8_t {
    kNone,
    kW,
    kV,
    kDV,
    kLV,
    kDVL,
    kWDV,
    kVP,
    kP,
    kDVP,
    kLVP,
    kLVPP,
    kDVLP,
    kVPP,
    kWP,
    kLVPX
};

typedef int (*HandlerW)(HWND);
typedef int (*HandlerV)(DocumentView*);
typedef int (*HandlerDV)(Document*, DocumentView*);
typedef int (*HandlerLV)(TextFlow*, DocumentView*);
typedef int (*HandlerDVL)(Document*, DocumentView*, TextFlow*);
typedef int (*HandlerWDV)(HWND, Document*, DocumentView*);
typedef int (*HandlerVP)(DocumentView*, int);
typedef int (*HandlerP)(int);
typedef int (*HandlerDVP)(Document*, DocumentView*, int);
typedef int (*HandlerLVP)(TextFlow*, DocumentView*, int);
typedef int (*HandlerLVPP)(TextFlow*, DocumentView*, int, int);
typedef int (*HandlerDVLP)(Document*, DocumentView*, TextFlow*, int);
typedef int (*HandlerVPP)(DocumentView*, int, int);
typedef int (*HandlerWP)(HWND, int);
typedef int (*HandlerLVPX)(TextFlow*, DocumentView*, int, LPARAM);

// The handler of an entry; its shape says which member is set. An entry of
// a call kind other than 0 without a handler belongs to a part of the
// program not built yet and is never available.
struct CommandHandler {
    HandlerShape shape;
    union {
        const void* none;
        HandlerW w;
        HandlerV v;
        HandlerDV dv;
        HandlerLV lv;
        HandlerDVL dvl;
        HandlerWDV wdv;
        HandlerVP vp;
        HandlerP p;
        HandlerDVP dvp;
        HandlerLVP lvp;
        HandlerLVPP lvpp;
        HandlerDVLP dvlp;
        HandlerVPP vpp;
        HandlerWP wp;
        HandlerLVPX lvpx;
    };
    constexpr CommandHandler() : shape(HandlerShape::kNone), none(nullptr) {}
    constexpr CommandHandler(HandlerW f) : shape(HandlerShape::kW), w(f) {}
    constexpr CommandHandler(HandlerV f) : shape(HandlerShape::kV), v(f) {}
    constexpr CommandHandler(HandlerDV f) : shape(HandlerShape::kDV), dv(f) {}
    constexpr CommandHandler(HandlerLV f) : shape(HandlerShape::kLV), lv(f) {}
    constexpr CommandHandler(HandlerDVL f) : shape(HandlerShape::kDVL), dvl(f) {}
    constexpr CommandHandler(HandlerWDV f) : shape(HandlerShape::kWDV), wdv(f) {}
    constexpr CommandHandler(HandlerVP f) : shape(HandlerShape::kVP), vp(f) {}
    constexpr CommandHandler(HandlerP f) : shape(HandlerShape::kP), p(f) {}
    constexpr CommandHandler(HandlerDVP f) : shape(HandlerShape::kDVP), dvp(f) {}
    constexpr CommandHandler(HandlerLVP f) : shape(HandlerShape::kLVP), lvp(f) {}
    constexpr CommandHandler(HandlerLVPP f) : shape(HandlerShape::kLVPP), lvpp(f) {}
    constexpr CommandHandler(HandlerDVLP f) : shape(HandlerShape::kDVLP), dvlp(f) {}
    constexpr CommandHandler(HandlerVPP f) : shape(HandlerShape::kVPP), vpp(f) {}
    constexpr CommandHandler(HandlerWP f) : shape(HandlerShape::kWP), wp(f) {}
    constexpr CommandHandler(HandlerLVPX f) : shape(HandlerShape::kLVPX), lvpx(f) {}
};

struct CommandEntry {
    uint16_t id;
    CommandHandler handler;
    uint16_t requirements;  // requirement bits | state class << 8
    uint16_t callKind;      // 0-27
    int16_t parameter;
};

// The handler shape that a call kind needs.
constexpr HandlerShape ShapeOfCallKind(int kind) {
    switch (kind) {
        case 1:
            return HandlerShape::kW;
        case 2:
        case 3:
            return HandlerShape::kV;
        case 4:
            return HandlerShape::kDV;
        case 5:
            return HandlerShape::kLV;
        case 6:
            return HandlerShape::kDVL;
        case 7:
            return HandlerShape::kWDV;
        case 8:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            return HandlerShape::kVP;
        case 9:
            return HandlerShape::kP;
        case 15:
        case 16:
            return HandlerShape::kDVP;
        case 17:
        case 18:
        case 19:
            return HandlerShape::kLVP;
        case 20:
            return HandlerShape::kLVPP;
        case 21:
        case 22:
            return HandlerShape::kDVLP;
        case 23:
        case 24:
            return HandlerShape::kVPP;
        case 25:
            return HandlerShape::kWP;
        case 27:
            return HandlerShape::kLVPX;
        default:
            return HandlerShape::kNone;
    }
}

// The table and its size.
const CommandEntry* CommandTableEntries();
int CommandTableSize();
// The index of the first entry with the id, or -1.
int FindCommandIndex(uint16_t id);

// 1 when the entry's command is available in the view (or without one), else 0.
int IsCommandEnabled(DocumentView* view, int index);
// The answer of the first entry with the id; 1 when no entry has it.
int IsCommandIdEnabled(DocumentView* view, uint16_t id);
// The state class test of an entry (class 0 accepts).
int TestCommandStateClass(DocumentView* view, int stateClass);
// Runs a command of the view; the handled flag is in the high half of the result.
int32_t ExecuteCommand(Document* document, DocumentView* view, WPARAM wParam, LPARAM lParam);

// A document hosted by a dialog control, not shown in a document frame.
bool IsViewHosted(const DocumentView* view);

// The view that issued the last strip command; menus without a view clear it.
DocumentView* StripCommandView();
void SetStripCommandView(DocumentView* view);

// The command table: for every command id the handler that runs, its
// argument pattern, and the conditions under which the command is available.
// Menus, context menus, strip buttons and keys all ask it.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct TextFlow;

// The tips dialog is the program's: its start-up code registers it. Unregistered,
// the Tips command shows nothing.
struct TipsHooks {
    int (*runTipsDialog)(HWND owner, int onRequest);
};
void SetTipsHooks(const TipsHooks& hooks);

// The options sheet edits the program's settings, which the start-up code
// owns and registers it. Unregistered, the Options command shows nothing.
struct OptionsSheetHooks {
    int (*runOptionsDialog)(Document* document, DocumentView* view);
};
void SetOptionsSheetHooks(const OptionsSheetHooks& hooks);

// The data-source commands are the data sources' own: they register them.
// Unregistered, the commands do nothing.
struct DataSourceCommandHooks {
    int (*runListTemplates)(Document* document, DocumentView* view);
    int (*newDatabaseTable)(Document* document, DocumentView* view);
};
void SetDataSourceCommandHooks(const DataSourceCommandHooks& hooks);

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

// The state classes: the test of the view, its selection and its document
// that must pass for a command to be available (TestCommandStateClass).
enum class StateClass : uint8_t {
    kAlways = 0,
    kMainTextOrFrame = 1,
    kCanFindAgain = 2,
    kTextOrObjectTool = 3,
    kPlacedObjectsSelected = 4,
    kLineStyleObjects = 5,
    kBorderObjects = 6,
    kShadingObjects = 7,
    kObjectForProperties = 8,
    kHeaderOfPage = 9,
    kInMainText = 10,
    kInMainTextOrTable = 11,
    kPrinting = 12,  // passes always
    kHasDataSource = 13,
    kInTable = 15,
    kHasNotes = 17,
    kFooterOfPage = 18,
    kPageBreakPlace = 19,
    kNotInCell = 20,
    kPageView = 22,
    kHyperlinkToFollow = 23,
    kGroupOrObjectsSelected = 24,
    kCalculable = 25,
    kDeletable = 26,
    kPastable = 27,
    kUndoable = 28,
    kHyperlinkAtCursor = 30,
    kRedoable = 31,
    kFiling = 33,  // passes always
    kHasObjects = 35,
    kNever = 37,
    kCharacterFormatTarget = 38,
    kHasTwoObjects = 39,
    kTextSelectionInMainTextOrTable = 52,
    kTableOrCells = 53,
    kTableOrTextSelection = 54,
    kInMainTextForFile = 55,
    kZoomToGoBackTo = 58,
};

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

// How a command's handler is called, named by the arguments it passes (the
// letters of HandlerShape). Kinds that pass the same arguments are told apart
// by their number.
enum class CallKind : uint16_t {
    kNone = 0,  // no handler: the caller of the command answers it
    kW = 1,
    kV2 = 2,
    kV3 = 3,
    kDV = 4,
    kLV = 5,
    kDVL = 6,
    kWDV = 7,
    kVP8 = 8,
    kStripP = 9,  // a strip command: its view is remembered, the caret hidden
    kVP10 = 10,
    kVP11 = 11,
    kVP12 = 12,
    kVListSelection = 13,  // the view and the low half of lParam
    kVP14 = 14,
    kDVP15 = 15,
    kDVP16 = 16,
    kLVP17 = 17,
    kLVP18 = 18,
    kLVP19 = 19,
    kLVPOne = 20,  // the parameter and 1
    kDVLP21 = 21,
    kDVLP22 = 22,
    kVPNoCapture = 23,  // the parameter and 0
    kVPCapture = 24,    // the parameter and 1
    kWP = 25,
    kLVPX = 27,
};

struct CommandEntry {
    uint16_t id;
    CommandHandler handler;
    uint16_t requirements;  // requirement bits | state class << 8
    CallKind callKind;
    int16_t parameter;
};

// The handler shape that a call kind needs.
constexpr HandlerShape ShapeOfCallKind(CallKind kind) {
    switch (kind) {
        case CallKind::kW:
            return HandlerShape::kW;
        case CallKind::kV2:
        case CallKind::kV3:
            return HandlerShape::kV;
        case CallKind::kDV:
            return HandlerShape::kDV;
        case CallKind::kLV:
            return HandlerShape::kLV;
        case CallKind::kDVL:
            return HandlerShape::kDVL;
        case CallKind::kWDV:
            return HandlerShape::kWDV;
        case CallKind::kVP8:
        case CallKind::kVP10:
        case CallKind::kVP11:
        case CallKind::kVP12:
        case CallKind::kVListSelection:
        case CallKind::kVP14:
            return HandlerShape::kVP;
        case CallKind::kStripP:
            return HandlerShape::kP;
        case CallKind::kDVP15:
        case CallKind::kDVP16:
            return HandlerShape::kDVP;
        case CallKind::kLVP17:
        case CallKind::kLVP18:
        case CallKind::kLVP19:
            return HandlerShape::kLVP;
        case CallKind::kLVPOne:
            return HandlerShape::kLVPP;
        case CallKind::kDVLP21:
        case CallKind::kDVLP22:
            return HandlerShape::kDVLP;
        case CallKind::kVPNoCapture:
        case CallKind::kVPCapture:
            return HandlerShape::kVPP;
        case CallKind::kWP:
            return HandlerShape::kWP;
        case CallKind::kLVPX:
            return HandlerShape::kLVPX;
        case CallKind::kNone:
            return HandlerShape::kNone;
    }
    return HandlerShape::kNone;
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
// The state class test of an entry (kAlways accepts).
int TestCommandStateClass(DocumentView* view, StateClass stateClass);
// Runs a command of the view; the handled flag is in the high half of the result.
int32_t ExecuteCommand(Document* document, DocumentView* view, WPARAM wParam, LPARAM lParam);

// A document hosted by a dialog control, not shown in a document frame.
bool IsViewHosted(const DocumentView* view);

// The view that issued the last strip command; menus without a view clear it.
DocumentView* StripCommandView();
void SetStripCommandView(DocumentView* view);

// The edit field core: an 8-bit text laid out in one line or in wrapped
// lines, drawn into its host, edited by keys, pen and clipboard, with one
// step of undo. Its text, line table and undo snapshot are heap blocks that
// the core gives back on WM_DESTROY, so that a field holds texts of any
// length; the record itself lives in the host's pool.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

struct FontRecord;

typedef int32_t (*EditKeyFilter)(HWND window, uint32_t controlId, uint32_t message, WPARAM wParam, LPARAM lParam);
typedef int32_t (*EditWordBreakFunction)(const char* text, int32_t pos, int32_t length);

// Style bits.
constexpr uint32_t kEditAutoHScroll = 0x00000004;
constexpr uint32_t kEditAutoVScroll = 0x00000008;
constexpr uint32_t kEditMultiLine = 0x00000020;
constexpr uint32_t kEditWantReturn = 0x00000040;
constexpr uint32_t kEditKeepSelection = 0x00000080;
constexpr uint32_t kEditReadOnly = 0x00000100;
constexpr uint32_t kEditLowerCase = 0x00000200;
constexpr uint32_t kEditUpperCase = 0x00000400;
constexpr uint32_t kEditPassword = 0x00001000;
constexpr uint32_t kEditSpinPartner = 0x00002000;
constexpr uint32_t kEditOverwrite = 0x00004000;
constexpr uint32_t kEditHScrollBar = 0x00100000;
constexpr uint32_t kEditVScrollBar = 0x00200000;
constexpr uint32_t kEditBorder = 0x00800000;
// State bits.
constexpr uint16_t kEditTracking = 0x0001;
constexpr uint16_t kEditCaretWanted = 0x0002;
constexpr uint16_t kEditPressPending = 0x0004;
constexpr uint16_t kEditPressFocusing = 0x0008;
constexpr uint16_t kEditBackSet = 0x0010;
constexpr uint16_t kEditTextSet = 0x0020;
constexpr uint16_t kEditSelBackSet = 0x0040;
constexpr uint16_t kEditSelTextSet = 0x0080;
constexpr uint16_t kEditEndAffinity = 0x0100;
constexpr uint16_t kEditEndRequest = 0x0200;
constexpr uint16_t kEditHBarShown = 0x0400;
constexpr uint16_t kEditVBarShown = 0x0800;
constexpr uint16_t kEditUserScrolled = 0x1000;
constexpr uint16_t kEditCaretInView = 0x2000;
constexpr uint16_t kEditOwnerFrame = 0x4000;

constexpr int32_t kEditLeftMargin = 2;
constexpr int32_t kEditTopMargin = 2;
constexpr uint32_t EDIT_SCROLL_TIMER = 0x7002;
constexpr uint32_t kEditScrollMs = 25;
constexpr int kEditTextCursor = 2114;

// Notifications (WM_COMMAND high half).
constexpr uint32_t kEditRefused = 2;
constexpr uint32_t kEditChanged = 3;
constexpr uint32_t kEditSelectionMoved = 4;

struct EditUndoSnapshot;

struct EditCore {
    ControlCore head;
    RECT textRect;
    int32_t hasFocus;
    FontRecord* font;
    uint8_t fontFirstChar;
    uint8_t fontCharCount;
    uint8_t fontDefaultIndex;
    const int32_t* widthTable;
    int32_t pressPos;
    char* text;
    uint32_t textCapacity;  // usable bytes of the text block
    WPARAM lastPenW;
    LPARAM lastPenL;
    int32_t autoScrollOn;
    uint32_t textColour, backColour, selBackColour, selTextColour;
    int32_t hScroll;
    int32_t topLine;
    uint16_t maxLength;
    int32_t length;
    int32_t lineCount;
    int32_t caret;
    int32_t selExtent;
    EditUndoSnapshot* undo;
    int32_t modified;
    uint16_t state;
    int32_t avgCharWidth;
    int32_t lineHeight;
    int32_t ascent;
    int32_t textWidth, textHeight;
    int32_t caretX, caretY;
    EditKeyFilter keyFilter;
    int32_t* lineStarts;
    uint32_t lineCapacity;  // entries the line table holds
    EditWordBreakFunction wordBreak;
    int32_t widestLine;
    ControlCore* hScrollBar;
    ControlCore* vScrollBar;
    int32_t sentHPos, sentVPos, sentHRange, sentVRange;
    int32_t widthTableUses;
};

// The one undo step: the view state and the whole text before an edit.
struct EditUndoSnapshot {
    int32_t hScroll, topLine;
    uint16_t maxLength;
    int32_t length, lineCount, caret, selExtent;
    uint8_t closed;
    uint8_t kind;  // 1 delete, 2 typing, 3 replace, 4 cut, 5 copy, 6 paste
    char* text;
};

ControlCore* CreateEditCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId, uint32_t style,
                            ControlCore* ownerCore, HostCallback hostCallback);
int EditCoreHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);
int32_t EditWordBreak(const char* text, int32_t pos, int32_t length);

inline bool IsMultiLine(const EditCore* e) { return (e->head.style & kEditMultiLine) != 0; }
inline int32_t SelectionStart(const EditCore* e) { return e->selExtent < 0 ? e->caret + e->selExtent : e->caret; }
inline int32_t SelectionEnd(const EditCore* e) { return e->selExtent > 0 ? e->caret + e->selExtent : e->caret; }

// Layout and geometry (edit_layout.cpp).
void AcquireEditWidths(ControlHost* host, EditCore* e);
void ReleaseEditWidths(EditCore* e);
int32_t EditCharWidth(const EditCore* e, unsigned char c);
void ReadEditFontMetrics(ControlHost* host, EditCore* e, DrawingContext* context);
void ComputeEditTextRect(EditCore* e);
void LayoutEditLines(ControlHost* host, EditCore* e, int force);
// After the text changed at pos by delta characters (negative: removed),
// lays out again only the lines around the change.
void RelayoutEditAfterChange(ControlHost* host, EditCore* e, int32_t pos, int32_t delta);
int32_t EditLineFromPos(const EditCore* e, int32_t pos);
int32_t EditLineStart(const EditCore* e, int32_t line);
int32_t EditLineLength(const EditCore* e, int32_t pos);
int32_t EditLineEnd(const EditCore* e, int32_t line);  // end of the line's visible characters
int32_t EditXOfPos(const EditCore* e, int32_t pos);
int32_t EditYOfPos(const EditCore* e, int32_t pos);
int32_t EditHitTest(ControlHost* host, EditCore* e, int32_t x, int32_t y);
int32_t EditPosFromX(EditCore* e, int32_t x, int32_t lineStart);
int32_t EditLineEndAdjust(EditCore* e, int32_t pos);
int32_t EditLinesPerPage(const EditCore* e);
void PlaceEditCaret(ControlHost* host, EditCore* e, int32_t pos);
void UpdateEditCaretPos(ControlHost* host, EditCore* e);
void ShowEditCaret(ControlHost* host, EditCore* e);
void HideEditCaret(ControlHost* host, EditCore* e);
int32_t EditScrollLeft(ControlHost* host, EditCore* e, int32_t count, int32_t pos);
int32_t EditScrollRight(ControlHost* host, EditCore* e, int32_t count, int32_t pos);
void ScrollEditToPos(ControlHost* host, EditCore* e, int32_t pos);
void UpdateEditScrollBars(ControlHost* host, EditCore* e);
void SyncEditScrollBars(ControlHost* host, EditCore* e);
void ResizeEdit(ControlHost* host, EditCore* e);
int EditScrollBarCallback(ControlHost* host, ControlCore* bar, uint32_t code, WPARAM wParam, LPARAM lParam);
// Frees the heap blocks of the field (text, lines, undo).
void FreeEditBlocks(EditCore* e);

// Editing (edit_editing.cpp).
int InsertEditChar(ControlHost* host, EditCore* e, unsigned char c);
int InsertEditText(ControlHost* host, EditCore* e, const char* text, int32_t count);
void DeleteEditSelection(ControlHost* host, EditCore* e);
int DeleteEditChar(ControlHost* host, EditCore* e, int backwards);
void EditTypeChar(ControlHost* host, EditCore* e, unsigned char c);
void SaveEditUndo(ControlHost* host, EditCore* e, int coalesce, int kind);
void CloseEditUndo(EditCore* e);
void UndoEdit(ControlHost* host, EditCore* e);
void FreeEditUndo(EditCore* e);
void CopyEditSelection(ControlHost* host, EditCore* e);
void PasteEdit(ControlHost* host, EditCore* e);
void CutEdit(ControlHost* host, EditCore* e);
void CopyEdit(ControlHost* host, EditCore* e);
void PasteEditCommand(ControlHost* host, EditCore* e);
// notify 0: the field's first text, which is no change to report.
int EditSetText(ControlHost* host, EditCore* e, const char* text, int notify = 1);
void ReplaceEditSelection(ControlHost* host, EditCore* e, const char* text);
int NotifyEditCommand(ControlHost* host, EditCore* e, uint32_t code);

// Keys, selection and pen (edit_input.cpp).
void EditKeyDown(ControlHost* host, EditCore* e, uint32_t key);
int32_t SetEditSelection(ControlHost* host, EditCore* e, int32_t start, int32_t end);
void ExtendEditSelection(ControlHost* host, EditCore* e, int32_t delta);
void CollapseEditSelection(ControlHost* host, EditCore* e);
void SetEditCaret(ControlHost* host, EditCore* e, int32_t pos);
void EditTextHome(ControlHost* host, EditCore* e, int shift);
int32_t ScanEditWord(const char* text, int32_t length, int32_t pos, int forward, int withBlanks);
void EditPen(ControlHost* host, EditCore* e, uint32_t message, WPARAM wParam, LPARAM lParam);

// Painting (edit_paint.cpp).
void PaintEdit(ControlHost* host, EditCore* e, DrawingContext* context);
void RepaintEdit(ControlHost* host, EditCore* e);
void InvalidateEditRange(ControlHost* host, EditCore* e, int32_t from, int32_t to);
void InvalidateEditSelection(ControlHost* host, EditCore* e);
void InvalidateEditLines(ControlHost* host, EditCore* e, int32_t firstLine, int32_t lastLine);

// The "VLEDIT" window class.
LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int RegisterEditClass(HINSTANCE instance);

/*
 * Turns pen and mouse messages into column resizing, button presses and drags over several
 * columns. A stroke starts with a hit test that leaves the column in hotColumn; pen down then
 * enters the resizing or pressing mode and takes the capture, moves go to the tracker for that
 * mode, and pen up or WM_CANCELMODE ends it. hotColumn, penMode and the track limits live in the
 * header and carry the stroke from one message to the next. The owner hears of the steps through
 * NotifyHeader and can refuse or stop a resize by answering nonzero.
 */
#include "controls/core/control_messages.h"
#include "controls/listheader/header_pen_mode.h"
#include "controls/listheader/list_header_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

// Reach of a divider to either side, taken from the system's frame thickness along the header's
// axis.
int32_t GrabWidth(const ListHeaderCore* header) {
    return SystemMetric(IsVerticalHeader(header) ? SM_CYFRAME : SM_CXFRAME);
}

// Gives null when hotColumn is -1 or past the end, so callers can test one pointer instead of the
// range.
HeaderColumn* Hot(ListHeaderCore* header) {
    return header->hotColumn >= 0 && header->hotColumn < header->columnCount ? &header->columns[header->hotColumn]
                                                                             : nullptr;
}

struct AxisHit {
    int32_t code;    // 0 nowhere, 1 divider, 2 hidden divider, 3 column body
    int32_t column;  // -1 nowhere
};

// The walk shared by the pen's hit test and the owner's: p starts at the
// displayed start of column 0; hiddenWidth is the widest column that counts
// as hidden.
AxisHit WalkColumns(const ListHeaderCore* header, int32_t pos, int32_t p, int32_t z, int32_t hiddenWidth) {
    // With widths 50, 0 and 40, p = 0, z = 3 and hiddenWidth 0, position 46 is the body of column
    // 0, 47 to 50 its divider, 51 to 53 the hidden divider of column 1, and 54 the body of column
    // 2. A position past the last column's end leaves the loop as nowhere.
    for (int32_t i = 0; i < header->columnCount; i++) {
        if (pos <= p + z) {
            // Skips the hidden columns that begin here. If there are some, the last of them is
            // reported, so pulling right of the edge opens it, while the left side still resizes
            // the visible column before it.
            int32_t j = i;
            while (j < header->columnCount && header->columns[j].width <= hiddenWidth) j++;
            // Every divider, the first one too, is grabbed on both sides.
            if (j - 1 < 0) return AxisHit{0, -1};
            return AxisHit{j == i ? 1 : 2, j - 1};
        }
        // p goes to the start of the grab zone before this column's end, and z is added back below
        // so that it stands on the next column's start.
        p += header->columns[i].width - z;
        if (pos < p) return AxisHit{3, i};
        p += z;
        if (pos <= p) return AxisHit{1, i};
    }
    return AxisHit{0, -1};
}

// UpdateWindow paints before it returns, so the column's pressed flag has to be set before this is
// called.
void InvalidateNow(ControlHost* host, const RECT* rect) {
    InvalidateRect(host->window, rect, TRUE);
    UpdateWindow(host->window);
}

// Right and bottom edges count as inside, unlike in PtInRect.
bool Inside(const RECT& r, int32_t x, int32_t y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// Prepares a resize of hotColumn and returns 1 once it has the capture. trackPos is the column's
// current end and trackMin its start, so a width cannot go below zero: with widths 50, 60 and 40
// unscrolled from 0 and column 1 hot, they are 110 and 50.
int BeginColumnTrack(ControlHost* host, ListHeaderCore* header) {
    header->penMode = kHeaderIdle;
    RECT r;
    GetHeaderInnerRect(header, &r);
    const bool vertical = IsVerticalHeader(header);
    int32_t base = (vertical ? r.top - header->vOffset : r.left - header->hOffset);
    header->trackPos = header->trackMin = base;
    int32_t total = 0;
    for (int32_t i = 0; i < header->columnCount; i++) {
        const int32_t width = header->columns[i].width;
        if (i < header->hotColumn) header->trackMin += width;
        if (i <= header->hotColumn) header->trackPos += width;
        total += width;
    }
    if (vertical) {
        if (header->vOffset != 0) {
            // The length of columns hidden below the bottom edge. A scrolled header may shrink a
            // column by no more than this, or empty space would open at the bottom: 300 in total,
            // 200 visible and an offset of 80 leave 20.
            int32_t overhang = total + header->head.rect.top - header->head.rect.bottom - header->vOffset;
            if (overhang < 0) overhang = 0;
            if (header->trackMin < header->trackPos - overhang) header->trackMin = header->trackPos - overhang;
        }
        header->trackMax = r.bottom;
    } else {
        // When the column starts left of the visible part, the divider still stops at the visible
        // edge.
        if (header->trackMin < r.left) header->trackMin = r.left;
        header->trackMax = r.right;
    }
    // A nonzero answer refuses the resize. No capture has been taken and the mode is still idle,
    // so nothing has to be undone.
    if (NotifyHeader(host, header, LHN_BEGINTRACK, header->hotColumn, 0, Hot(header))) return 0;
    SetCoreCapture(host, &header->head);
    header->penMode = kHeaderResizing;
    return 1;
}

// The owner is told while the mode is still resizing; the mode is cleared before the capture goes.
void EndColumnTrack(ControlHost* host, ListHeaderCore* header) {
    NotifyHeader(host, header, LHN_ENDTRACK, header->hotColumn, 0, Hot(header));
    header->penMode = kHeaderIdle;
    ReleaseCoreCapture(host);
}

// Moves the divider to the pen, held within trackMin and trackMax, and changes the width by the
// difference. With trackPos 110 and trackMin 50, a pen at 30 counts as 50, so a column 60 wide
// goes to 0.
void TrackColumnDivider(ControlHost* host, ListHeaderCore* header, int32_t position) {
    if (position < header->trackMin) position = header->trackMin;
    if (position > header->trackMax) position = header->trackMax;
    const int32_t d = position - header->trackPos;
    HeaderColumn* column = Hot(header);
    if (d == 0 || !column) return;
    // The width is stored before the redraw, which paints from it; the old width is worked back as
    // width minus d.
    column->width += d;
    RedrawHeaderAxis(host, header, header->hotColumn, column->width - d, column->width, 0);
    header->trackPos = position;
    // A nonzero answer ends the stroke at once, and the width reached so far stays.
    if (NotifyHeader(host, header, LHN_TRACK, header->hotColumn, d, Hot(header))) EndColumnTrack(host, header);
}

void SetPressed(HeaderColumn* column, bool pressed) {
    column->format = pressed ? static_cast<uint16_t>(column->format | LHF_PRESSED)
                             : static_cast<uint16_t>(column->format & ~LHF_PRESSED);
}

// Presses hotColumn and takes the capture, or returns 0 when there is no such column.
int BeginColumnPress(ControlHost* host, ListHeaderCore* header) {
    const bool vertical = IsVerticalHeader(header);
    // EndColumnPress leaves a dragged range pressed in this style, so the range from the last drag
    // is cleared here, before a new one begins.
    if (header->head.style & LHS_DRAGCOLUMNS) {
        int32_t edge = vertical ? header->head.rect.top - header->vOffset : header->head.rect.left - header->hOffset;
        for (int32_t i = 0; i < header->columnCount; i++) {
            HeaderColumn& column = header->columns[i];
            const int32_t start = edge;
            edge += column.width;
            if (!(column.format & LHF_PRESSED)) continue;
            SetPressed(&column, false);
            RECT span = header->head.rect;
            if (vertical) {
                span.top = start;
                span.bottom = edge;
            } else {
                span.left = start;
                span.right = edge;
            }
            InvalidateNow(host, &span);
        }
    }
    HeaderColumn* hot = Hot(header);
    if (!hot) return 0;
    SetPressed(hot, true);
    header->penMode = kHeaderPressing;
    GetHeaderColumnRect(header, header->hotColumn, &header->pressedRect);
    InvalidateNow(host, &header->pressedRect);
    if (header->head.style & LHS_DRAGCOLUMNS) {
        // hotColumn stays the fixed end of the range for the whole drag, while dragTarget follows
        // the pen.
        NotifyHeader(host, header, LHN_BEGINDRAG, header->hotColumn, 0, Hot(header));
        header->dragTarget = header->hotColumn;
    }
    SetCoreCapture(host, &header->head);
    return 1;
}

// Finds the column by its bounds alone, with no grab zones. A position before the first column
// gives 0, one past the last gives -1.
int32_t HeaderColumnAtPoint(const ListHeaderCore* header, int32_t x, int32_t y) {
    const bool vertical = IsVerticalHeader(header);
    const int32_t pos = vertical ? y : x;
    int32_t edge = HeaderColumnStart(header, 0) - HeaderOffset(header);
    for (int32_t i = 0; i < header->columnCount; i++) {
        edge += header->columns[i].width;
        if (pos < edge) return i;
    }
    return -1;
}

// Without LHS_DRAGCOLUMNS the button goes up and down as the pen leaves and enters its rectangle.
// With it, the columns from hotColumn to the one under the pen are pressed; past the last column
// the range stays as it was.
void TrackColumnPress(ControlHost* host, ListHeaderCore* header, int32_t x, int32_t y) {
    HeaderColumn* hot = Hot(header);
    if (!hot) return;
    if (!(header->head.style & LHS_DRAGCOLUMNS)) {
        const bool inside = Inside(header->pressedRect, x, y);
        if (inside == ((hot->format & LHF_PRESSED) != 0)) return;
        SetPressed(hot, inside);
        InvalidateNow(host, &header->pressedRect);
        return;
    }
    const int32_t target = HeaderColumnAtPoint(header, x, y);
    if (target < 0 || target == header->dragTarget) return;
    const int32_t old = header->dragTarget;
    header->dragTarget = target;
    GetHeaderColumnRect(header, target, &header->pressedRect);
    // Only columns between the old and the new target can change. With hotColumn 2 and the target
    // going from 5 to 1, the loop covers 1 to 5: it presses 1, leaves 2 and releases 3 to 5.
    const int32_t low = target < old ? target : old, high = target < old ? old : target;
    const int32_t from = header->hotColumn < target ? header->hotColumn : target;
    const int32_t to = header->hotColumn < target ? target : header->hotColumn;
    for (int32_t i = low; i <= high; i++) {
        HeaderColumn& column = header->columns[i];
        const bool pressed = i >= from && i <= to;
        if (pressed == ((column.format & LHF_PRESSED) != 0)) continue;
        SetPressed(&column, pressed);
        RECT rect;
        GetHeaderColumnRect(header, i, &rect);
        InvalidateNow(host, &rect);
    }
    NotifyHeader(host, header, LHN_DRAGOVER, target, 0, &header->columns[target]);
}

// button is 0 for the pen, 1 for the right and 2 for the middle button, the same numbers that
// double clicks use.
int NotifyColumnClick(ControlHost* host, ListHeaderCore* header, int32_t button) {
    if (header->hotColumn >= 0) NotifyHeader(host, header, LHN_COLUMNCLICK, header->hotColumn, button, nullptr);
    return 0;
}

// Ends a press. A plain button is released and counts as clicked only if the point is within
// pressedRect; a drag just sends LHN_ENDDRAG and keeps its columns pressed.
void EndColumnPress(ControlHost* host, ListHeaderCore* header, int32_t x, int32_t y) {
    header->penMode = kHeaderIdle;
    HeaderColumn* hot = Hot(header);
    if (header->head.style & LHS_DRAGCOLUMNS) {
        NotifyHeader(host, header, LHN_ENDDRAG, header->hotColumn, 0, hot);
    } else if (hot) {
        if (hot->format & LHF_PRESSED) {
            SetPressed(hot, false);
            InvalidateNow(host, &header->pressedRect);
        }
        if (Inside(header->pressedRect, x, y))
            NotifyHeader(host, header, LHN_COLUMNCLICK, header->hotColumn, 0, Hot(header));
    }
    ReleaseCoreCapture(host);
}

// A negative value means switched off for a stroke, with the old mode kept as its magnitude: 2
// becomes -2 and then 2 again. Calling this twice, or with mode 0, changes nothing.
void RestoreHeaderPenMode() {
    HeaderPenMode* headerPen = TheHeaderPenMode();
    if (headerPen->headerPenMode < 0) headerPen->headerPenMode = -headerPen->headerPenMode;
}

// wParam carries the hit code, and hotColumn must still hold the column from the hit test that
// gave it. Codes other than dividers and columns go to the default handling.
int HeaderPenDown(ControlHost* host, ListHeaderCore* header, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const auto code = static_cast<int32_t>(wParam);
    int captured = 0;
    if (code == LHHT_DIVIDER || code == LHHT_HIDDENDIVIDER || code == LHHT_VDIVIDER || code == LHHT_VHIDDENDIVIDER)
        captured = BeginColumnTrack(host, header);
    else if (code == LHHT_COLUMN)
        captured = BeginColumnPress(host, header);
    else
        return static_cast<int>(DefWindowProcW(host->window, message, wParam, lParam));
    // Translation stops only for a stroke whose moves and release come back
    // through the capture: a press that took nothing must not leave it off.
    HeaderPenMode* headerPen = TheHeaderPenMode();
    if (captured && headerPen->headerPenMode > 0) headerPen->headerPenMode = -headerPen->headerPenMode;
    return 0;
}

// The pen mode comes back first, before the owner is told anything. With no stroke under way the
// release is reported as a click on hotColumn, if there is one.
int HeaderPenUp(ControlHost* host, ListHeaderCore* header, int32_t x, int32_t y) {
    RestoreHeaderPenMode();
    if (header->penMode == kHeaderResizing)
        EndColumnTrack(host, header);
    else if (header->penMode == kHeaderPressing)
        EndColumnPress(host, header, x, y);
    else
        NotifyColumnClick(host, header, 0);
    return 0;
}

int NotifyDoubleClick(ControlHost* host, ListHeaderCore* header, uint32_t message, int32_t code) {
    const int32_t button = message == LHM_MIDDLEDOUBLE ? 2 : message == LHM_RIGHTDOUBLE ? 1 : 0;
    NotifyHeader(host, header, code == LHHT_COLUMN ? LHN_COLUMNDOUBLECLICK : LHN_DIVIDERDOUBLECLICK, header->hotColumn,
                 button, nullptr);
    return 0;
}

// Ends whatever stroke is running as a release would, and passes WM_CANCELMODE on in either case.
int CancelHeaderPen(ControlHost* host, ListHeaderCore* header) {
    if (header->penMode == kHeaderResizing) {
        EndColumnTrack(host, header);
        RestoreHeaderPenMode();
    } else if (header->penMode == kHeaderPressing) {
        // The point (-1, -1) lies outside a rectangle whose left or top is zero or more, so the
        // button comes up without a click being sent.
        EndColumnPress(host, header, -1, -1);
        RestoreHeaderPenMode();
    }
    return static_cast<int>(DefWindowProcW(host->window, WM_CANCELMODE, 0, 0));
}

}  // namespace

// Takes x and y in screen coordinates and, besides giving the code, sets hotColumn for the pen
// down that follows.
int32_t HeaderPenHitTest(ControlHost* host, ListHeaderCore* header, int32_t x, int32_t y) {
    // During a resize hotColumn must keep naming the column being resized, so the test leaves
    // before touching it.
    if (header->penMode & kHeaderResizing) return LHHT_NOWHERE;
    header->hotColumn = -1;
    RECT inner;
    GetHeaderInnerRect(header, &inner);
    POINT corner{inner.left, inner.top};
    ClientToScreen(host->window, &corner);
    const bool vertical = IsVerticalHeader(header);
    const int32_t z = GrabWidth(header);
    const int32_t p = vertical ? corner.y - header->vOffset : corner.x - header->hOffset;
    // Columns no wider than the grab zone count as hidden here, since they have no body left to
    // hit.
    AxisHit hit = WalkColumns(header, vertical ? y : x, p, z, z);
    header->hotColumn = hit.column;
    switch (hit.code) {
        case 1:
            return vertical ? LHHT_VDIVIDER : LHHT_DIVIDER;
        case 2:
            return vertical ? LHHT_VHIDDENDIVIDER : LHHT_HIDDENDIVIDER;
        case 3:
            if (header->head.style & LHS_BUTTONS) return LHHT_COLUMN;
            // Without LHS_BUTTONS a column body cannot be pressed, so it must not stay hot either.
            header->hotColumn = -1;
            return LHHT_NOWHERE;
        default:
            return LHHT_NOWHERE;
    }
}

// The owner's test works in window coordinates and leaves hotColumn alone, so it can be called in
// the middle of a stroke.
int32_t HitTestListHeader(const ListHeaderCore* header, HeaderHitTestRecord* record) {
    const bool vertical = IsVerticalHeader(header);
    const int32_t p = vertical ? header->head.rect.top - header->vOffset : header->head.rect.left - header->hOffset;
    // Only columns of width zero count as hidden here, so a narrow column can get another answer
    // than from the pen's test.
    AxisHit hit = WalkColumns(header, vertical ? record->y : record->x, p, GrabWidth(header), 0);
    // Indexed by the code from WalkColumns, so the order must follow AxisHit.
    static constexpr int32_t kFlags[] = {LHHF_NOWHERE, LHHF_ONDIVIDER, LHHF_ONHIDDENDIVIDER, LHHF_ONCOLUMN};
    record->flags = hit.column < 0 ? LHHF_NOWHERE : kFlags[hit.code];
    record->column = hit.column;
    return hit.column;
}

// Sends each message to its step of the stroke. The point is in screen coordinates for
// LHM_PENHITTEST and in window coordinates for moves and releases. Moves outside a stroke go to
// the default handling.
int HandleHeaderPen(ControlHost* host, ListHeaderCore* header, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const POINT point = PenPoint(lParam);
    switch (message) {
        case LHM_PENHITTEST:
            return HeaderPenHitTest(host, header, point.x, point.y);
        case LHM_PENDOWN:
            return HeaderPenDown(host, header, message, wParam, lParam);
        case LHM_PENDOUBLE:
        case LHM_RIGHTDOUBLE:
        case LHM_MIDDLEDOUBLE:
            return NotifyDoubleClick(host, header, message, static_cast<int32_t>(wParam));
        case WM_MOUSEMOVE:
            if (header->penMode == kHeaderResizing) {
                TrackColumnDivider(host, header, IsVerticalHeader(header) ? point.y : point.x);
                return 0;
            }
            if (header->penMode == kHeaderPressing) {
                TrackColumnPress(host, header, point.x, point.y);
                return 0;
            }
            return static_cast<int>(DefWindowProcW(host->window, message, wParam, lParam));
        case WM_LBUTTONUP:
            return HeaderPenUp(host, header, point.x, point.y);
        case WM_RBUTTONUP:
            return NotifyColumnClick(host, header, 1);
        case WM_MBUTTONUP:
            return NotifyColumnClick(host, header, 2);
        case WM_CANCELMODE:
            return CancelHeaderPen(host, header);
        default:
            return 0;
    }
}

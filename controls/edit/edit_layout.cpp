/*
 * Splits the text of an EditCore into lines, converts between text positions, lines and pixels,
 * and scrolls and places the caret by the results. LayoutEditLines fills lineStarts from scratch
 * and RelayoutEditAfterChange patches it after an edit; both update the scroll bars, which can
 * change the text area and force another layout. Measuring reads a shared width table and belongs
 * between AcquireEditWidths and ReleaseEditWidths. PlaceEditCaret and ScrollEditToPos move the
 * view, SyncEditScrollBars tells the bars, and the bars' own messages come back through
 * EditScrollBarCallback.
 */
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/edit/edit_core.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// In a text area narrower than this, in pixels, no lines are laid out and lineCount stays 0.
constexpr int32_t kMinLayoutWidth = 16;
constexpr uint32_t kLineBlock = 16;

// Room for count line starts; false when memory is short.
bool ReserveLines(EditCore* e, uint32_t count) {
    if (count <= e->lineCapacity) return true;
    // Rounds up to whole blocks: a count of 17 gives (17 + 15) / 16 * 16 = 32.
    uint32_t capacity = (count + kLineBlock - 1) / kLineBlock * kLineBlock;
    auto* grown = static_cast<int32_t*>(MemRealloc(e->lineStarts, capacity * sizeof(int32_t)));
    // Covers the first allocation, when there is no block to grow yet. If memory is short the old
    // array and its capacity stay valid.
    if (!grown && !e->lineStarts) grown = static_cast<int32_t*>(MemAlloc(capacity * sizeof(int32_t)));
    if (!grown) return false;
    e->lineStarts = grown;
    e->lineCapacity = capacity;
    return true;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The start of the line after the one starting at start, or -1 when that
// line runs to the end of the text.
int32_t NextLineStart(const EditCore* e, int32_t start, int32_t available, int32_t* lineWidth) {
    const char* t = e->text;
    // With kEditAutoHScroll lines end only at line end characters; without it they also wrap at
    // the available width.
    const bool wrap = !(e->head.style & kEditAutoHScroll);
    int32_t width = 0;
    for (int32_t i = start; i < e->length; i++) {
        char c = t[i];
        // The CR of a CR LF pair is passed over, so the line ends once, at the LF. Looking at t[i
        // + 1] needs a readable byte behind the last character.
        if (c == '\r' && t[i + 1] == '\n') continue;
        if (IsLineEnd(c)) {
            *lineWidth = width;
            return i + 1;
        }
        int32_t w = EditCharWidth(e, static_cast<unsigned char>(c));
        // A space never starts a wrap, so blanks may hang over the right edge instead of opening
        // the next line.
        if (wrap && width + w > available && c != ' ') {
            *lineWidth = width;
            if (i == start) return i + 1;  // a line takes at least one character
            int32_t brk = i;
            int32_t lastWord = -1;
            // Walks from word to word to find the last word start that still fits. In "aaa bbb"
            // with characters 10 wide and 50 available, the overflow comes at 5; the walk gives 4,
            // then 7, so the next line starts at 4.
            for (int32_t scan = start;;) {
                int32_t next = e->wordBreak(t, scan, e->length);
                // A wordBreak that does not advance also ends the walk, which would otherwise loop
                // forever.
                if (next <= scan || next > i) break;
                lastWord = next;
                scan = next;
            }
            // With no word start inside the line the word itself is cut at the character that did
            // not fit.
            if (lastWord > start) brk = lastWord;
            return brk;
        }
        width += w;
    }
    *lineWidth = width;
    return -1;
}

int32_t AvailableWidth(const EditCore* e) { return e->textWidth - kEditLeftMargin; }

// Keeps the horizontal bar's range: how far the widest line reaches past the text area.
void NoteLineWidth(EditCore* e, int32_t width) {
    if (!e->hScrollBar || !(e->head.style & kEditAutoHScroll)) return;
    int32_t reach = width + kEditLeftMargin + e->avgCharWidth - e->textWidth;
    if (reach > e->widestLine) e->widestLine = reach;
}

// Counts whole lines only: a height of 50 with lines of 16 gives 3.
int32_t VisibleLines(const EditCore* e) { return e->lineHeight > 0 ? e->textHeight / e->lineHeight : 0; }

void SendToBar(ControlHost* host, ControlCore* bar, uint32_t message, WPARAM wParam, LPARAM lParam) {
    SendToCore(host, bar, message, wParam, lParam);
}

void EditHScroll(ControlHost* host, EditCore* e, uint32_t code, int32_t amount) {
    int32_t step = e->avgCharWidth > 0 ? e->avgCharWidth : 1;
    int32_t target = e->hScroll;
    // Codes 0 and 1 move by one average character, 2 and 3 by the width of the text area, and 4
    // goes to a given position.
    switch (code) {
        case 0:
            target -= step;
            break;
        case 1:
            target += step;
            break;
        case 2:
            target -= e->textWidth;
            break;
        case 3:
            target += e->textWidth;
            break;
        case 4:
            target = amount;
            break;
        default:
            return;
    }
    if (target > e->widestLine) target = e->widestLine;
    if (target < 0) target = 0;
    HideEditCaret(host, e);
    // Set before the caret is placed: in a multi-line field ScrollToShow then leaves the view
    // alone instead of pulling it back to the caret.
    e->state |= kEditUserScrolled;
    if (target != e->hScroll) {
        e->hScroll = target;
        SyncEditScrollBars(host, e);
        PlaceEditCaret(host, e, e->caret);
        RepaintEdit(host, e);
    }
    ShowEditCaret(host, e);
}

void EditVScroll(ControlHost* host, EditCore* e, uint32_t code, int32_t amount) {
    int32_t page = VisibleLines(e);
    int32_t delta = 0;
    switch (code) {
        case 0:
            delta = amount ? -amount : -1;
            break;
        case 1:
            delta = amount ? amount : 1;
            break;
        case 2:
            delta = -page;
            break;
        case 3:
            delta = page;
            break;
        case 4:
            // Code 4 carries an absolute line, turned into a distance so that the limits below
            // serve all codes.
            delta = amount - e->topLine;
            break;
        default:
            break;
    }
    HideEditCaret(host, e);
    e->state |= kEditUserScrolled;
    int32_t top = e->topLine + delta;
    // The last page stays full: 20 lines with 6 visible give a maxTop of 14, so a page down from
    // 12 ends at 14, not 18. With fewer lines than a page it is 0.
    int32_t maxTop = e->lineCount - page > 0 ? e->lineCount - page : 0;
    if (top > maxTop) top = maxTop;
    if (top < 0) top = 0;
    if (top != e->topLine) {
        e->topLine = top;
        SyncEditScrollBars(host, e);
        PlaceEditCaret(host, e, e->caret);
        RepaintEdit(host, e);
    }
    ShowEditCaret(host, e);
}

// Moves `bar` so that it takes the right (vertical) or bottom (horizontal) strip of the field.
void SetBarShown(EditCore* e, bool vertical, bool shown) {
    // The same amount is taken off for showing and put back for hiding, so this may run only when
    // the shown state really changes; two calls the same way would shift the text area twice.
    const int32_t width = ScrollArrowSize() - 1;
    if (vertical) {
        e->state = shown ? (e->state | kEditVBarShown) : (e->state & ~kEditVBarShown);
        e->textRect.right += shown ? -width : width;
        e->textWidth += shown ? -width : width;
    } else {
        e->state = shown ? (e->state | kEditHBarShown) : (e->state & ~kEditHBarShown);
        e->textRect.bottom += shown ? -width : width;
        e->textHeight += shown ? -width : width;
    }
}
}  // namespace

// Returns the start of the next word: "ab  cd" from 0 gives 4. Only a space separates here, so
// line end characters count as part of a word. This is the break function that CreateEditCore
// installs.
int32_t EditWordBreak(const char* text, int32_t pos, int32_t length) {
    while (pos < length && text[pos] != ' ') pos++;
    while (pos < length && text[pos] == ' ') pos++;
    return pos;
}

// Calls are counted, so nested pairs share one table and only the outermost builds it. Without a
// drawing context the table stays null and EditCharWidth uses the average width.
void AcquireEditWidths(ControlHost* host, EditCore* e) {
    if (e->widthTableUses++ > 0) return;
    DrawingContext* context = GetHostContext(host);
    FontRecord* font = e->font;
    if (context && !font) font = context->currentFont;
    e->widthTable = context ? BuildCharWidthTable(context, font, 0, 1) : nullptr;
}

void ReleaseEditWidths(EditCore* e) {
    if (--e->widthTableUses > 0) return;
    // Sets the count back to 0, so a release without a matching acquire cannot leave it negative.
    e->widthTableUses = 0;
    e->widthTable = nullptr;
}

int32_t EditCharWidth(const EditCore* e, unsigned char c) {
    // A password field is measured as it is shown, with one star for each character.
    if (e->head.style & kEditPassword) c = '*';
    if (!e->widthTable) return e->avgCharWidth;
    uint32_t index = static_cast<uint32_t>(c - e->fontFirstChar) & 0xFF;
    // The table starts at the font's first character: with a first character of 32, 'A' (65) has
    // index 33. Outside the font's range CR and LF take no room in a multi-line field, and other
    // codes get the default character's width.
    if (c < e->fontFirstChar || index >= e->fontCharCount) {
        if (IsMultiLine(e) && (c == '\r' || c == '\n')) return 0;
        return e->widthTable[e->fontDefaultIndex];
    }
    return e->widthTable[index];
}

void ReadEditFontMetrics(ControlHost*, EditCore* e, DrawingContext* context) {
    FontMetrics m = {};
    FontRecord* font = e->font ? e->font : context->currentFont;
    GetFontMetrics(context, font, &m);
    e->fontFirstChar = static_cast<uint8_t>(m.firstChar > 255 ? 255 : m.firstChar);
    uint32_t count = m.charCount > 255 ? 255 : m.charCount;
    e->fontCharCount = static_cast<uint8_t>(count);
    e->fontDefaultIndex = static_cast<uint8_t>(m.defaultChar - m.firstChar);
    // Height and average width are kept at 1 or more because the hit test and the scrolling divide
    // by them.
    e->lineHeight = m.height ? m.height : 1;
    e->ascent = m.ascent;
    e->avgCharWidth = m.averageWidth ? m.averageWidth : 1;
}

// Sets textRect and textWidth but not textHeight, which the caller has to work out itself.
void ComputeEditTextRect(EditCore* e) {
    e->textRect = e->head.rect;
    if (e->head.style & kEditBorder) {
        int inset = (DisplayStyle() & kDisplayClassic) ? 1 : 2;
        InflateRect(&e->textRect, -inset, -inset);
    }
    e->textWidth = e->textRect.right - e->textRect.left;
}

// Builds the bars first, then the head, the font metrics, the colours and last the text. Flags are
// added with |= and several fields are not set at all, so the pool memory must come zeroed.
// Returns null when a step fails.
ControlCore* CreateEditCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId, uint32_t style,
                            ControlCore* ownerCore, HostCallback hostCallback) {
    auto* e = static_cast<EditCore*>(PoolAlloc(host->pool, sizeof(EditCore)));
    if (!e) return nullptr;
    const uint32_t look = DisplayStyle();
    const bool border = (style & kEditBorder) != 0;
    RECT r = *rect;
    if (!(look & kDisplayClassic) && border) {
        r.right++;
        r.bottom++;
    }
    const int32_t barWidth = ScrollArrowSize();
    if (style & kEditVScrollBar) {
        RECT bar = r;
        if (!border) bar.right++;
        bar.left = bar.right - barWidth;
        // With both bars each one stops short of the corner, so that they do not overlap.
        if (style & kEditHScrollBar) bar.bottom -= barWidth;
        if (border) {
            if (look & kDisplayRaised) {
                bar.left--;
                bar.right--;
                bar.top++;
            } else if (look & (kDisplayFlatLooks | kDisplayEtched)) {
                bar.top += 2;
            }
            bar.bottom -= 2;
        }
        // The bar gets the address of e->head as its owner, which EditScrollBarCallback turns back
        // into the EditCore. The head's fields are still unfilled at this point.
        e->vScrollBar = CreateControlCore(host, nullptr, &bar, controlId, kScrollVertical, kItemScrollBar, &e->head,
                                          EditScrollBarCallback);
        if (!e->vScrollBar) {
            PoolFree(e);
            return nullptr;
        }
    }
    if (style & kEditHScrollBar) {
        RECT bar = r;
        if (!border) bar.bottom++;
        bar.top = bar.bottom - barWidth;
        if (style & kEditVScrollBar) bar.right -= barWidth;
        if (border && !(look & kDisplayClassic)) {
            bar.left--;
            bar.right--;
            bar.top++;
            bar.bottom--;
        }
        e->hScrollBar =
            CreateControlCore(host, nullptr, &bar, controlId, 0, kItemScrollBar, &e->head, EditScrollBarCallback);
        if (!e->hScrollBar) {
            PoolFree(e);
            return nullptr;
        }
    }
    e->head.itemType = kItemEdit;
    e->head.controlId = controlId;
    e->head.rect = r;
    e->head.style = style;
    e->head.ownerCore = ownerCore;
    e->head.handler = EditCoreHandler;
    e->head.hostCallback = hostCallback;
    ComputeEditTextRect(e);
    DrawingContext* context = BeginDrawing(host->window);
    if (!context) {
        PoolFree(e);
        return nullptr;
    }
    e->font = TheInterfaceFonts()->dialogFont;
    ReadEditFontMetrics(host, e, context);
    EndDrawing(host->window, context);
    e->textColour = SysColour(COLOR_WINDOWTEXT);
    if (style & kEditReadOnly) {
        e->backColour = SysColour(COLOR_BTNFACE);
        e->state |= kEditBackSet;
    } else {
        e->backColour = SysColour(COLOR_WINDOW);
    }
    e->selBackColour = SysColour(COLOR_HIGHLIGHT);
    e->selTextColour = SysColour(COLOR_HIGHLIGHTTEXT);
    e->textWidth = e->textRect.right - e->textRect.left;
    e->textHeight = e->textRect.bottom - e->textRect.top;
    e->caretX = kEditLeftMargin;
    e->caretY = kEditTopMargin;
    e->wordBreak = EditWordBreak;
    e->state |= kEditCaretInView;
    // No real position or range is -1, so the first update sends its values to the bars.
    e->sentHPos = e->sentVPos = e->sentHRange = e->sentVRange = -1;
    // A live field has a text block even when it is empty, so code that reads text needs no null
    // check for that case.
    e->text = static_cast<char*>(MemAlloc(1));
    if (!e->text) {
        PoolFree(e);
        return nullptr;
    }
    e->textCapacity = 1;
    if (text) {
        HostCallScope scope(host);
        // Comes last because the layout behind it needs the text area, the font metrics and the
        // break function set above.
        EditSetText(host, e, text, 0);
    }
    return &e->head;
}

void FreeEditBlocks(EditCore* e) {
    FreeEditUndo(e);
    MemFree(e->text);
    MemFree(e->lineStarts);
    e->text = nullptr;
    e->lineStarts = nullptr;
    e->lineCapacity = 0;
    e->textCapacity = 0;
    e->length = 0;
    e->lineCount = 0;
}

void LayoutEditLines(ControlHost* host, EditCore* e, int force) {
    if (!IsMultiLine(e)) return;
    // Without wrapping the width does not affect where lines break, so lines that already exist
    // are kept unless force is set.
    if (!force && (e->head.style & kEditAutoHScroll) && e->lineCount) return;
    const int32_t oldCount = e->lineCount;
    // The count and the sum of the old starts stand in for a copy of the array, to tell below
    // whether a repaint is needed.
    int64_t oldSum = 0;
    for (int32_t i = 0; i < oldCount; i++) oldSum += e->lineStarts[i];
    e->widestLine = 0;
    const int32_t available = AvailableWidth(e);
    int32_t count = 0;
    int64_t sum = 0;
    if (available >= kMinLayoutWidth && e->length > 0) {
        AcquireEditWidths(host, e);
        bool ok = ReserveLines(e, kLineBlock);
        int32_t start = 0, width = 0;
        if (ok) e->lineStarts[count++] = 0;
        while (ok && (start = NextLineStart(e, start, available, &width)) >= 0) {
            NoteLineWidth(e, width);
            if (!ReserveLines(e, count + 1)) {
                ok = false;
                break;
            }
            e->lineStarts[count++] = start;
            sum += start;
        }
        // The call that returned -1 still measured the last line, so its width is noted here.
        if (ok) NoteLineWidth(e, width);
        // When memory runs short the layout is dropped as a whole. The position helpers take a
        // lineCount of 0 as one line starting at 0.
        if (!ok) count = 0;
        ReleaseEditWidths(e);
    }
    // Must be stored before the bars are updated, since their range comes from lineCount. That
    // update may call this method again when the vertical bar appears or goes.
    e->lineCount = count;
    UpdateEditScrollBars(host, e);
    SyncEditScrollBars(host, e);
    if (count != oldCount || sum != oldSum) InvalidateCoreRect(host, &e->textRect, FALSE);
}

// Expects the text and length to be changed already: pos is where the change began and delta the
// number of characters added, or negative for those removed.
void RelayoutEditAfterChange(ControlHost* host, EditCore* e, int32_t pos, int32_t delta) {
    if (!IsMultiLine(e)) return;
    const int32_t available = AvailableWidth(e);
    const int32_t oldCount = e->lineCount;
    if (oldCount == 0 || e->length == 0 || available < kMinLayoutWidth) {
        LayoutEditLines(host, e, 1);
        return;
    }
    // Old line starts at or after the end of the changed stretch stay
    // valid, shifted by delta, once a new line starts where one of them does.
    const int32_t oldChangeEnd = pos + (delta < 0 ? -delta : 0);
    int32_t line = 0;
    {
        int32_t lo = 0, hi = oldCount - 1;
        while (lo < hi) {
            int32_t mid = (lo + hi + 1) / 2;
            if (e->lineStarts[mid] <= pos)
                lo = mid;
            else
                hi = mid - 1;
        }
        // Starts one line above the change, because a shortened word may now fit at the end of the
        // line before.
        line = lo > 0 ? lo - 1 : 0;
    }
    int32_t firstOld = line + 1;
    while (firstOld < oldCount && e->lineStarts[firstOld] < oldChangeEnd) firstOld++;
    // New starts of the lines from `line` on, until they meet an old one.
    int32_t fresh[64];
    int32_t freshCount = 0;
    int32_t start = e->lineStarts[line], width = 0;
    int32_t resync = -1;
    AcquireEditWidths(host, e);
    while (true) {
        int32_t next = NextLineStart(e, start, available, &width);
        NoteLineWidth(e, width);
        if (next < 0) break;
        while (firstOld < oldCount && e->lineStarts[firstOld] + delta < next) firstOld++;
        // A break depends only on the text from the line start on, so once a new start meets a
        // shifted old one, the remaining old lines hold as they are.
        if (firstOld < oldCount && e->lineStarts[firstOld] + delta == next) {
            resync = firstOld;
            break;
        }
        // When 64 new starts are not enough, a full layout takes over; lineStarts is still
        // untouched here.
        if (freshCount == static_cast<int32_t>(sizeof fresh / sizeof fresh[0])) {
            ReleaseEditWidths(e);
            LayoutEditLines(host, e, 1);
            return;
        }
        fresh[freshCount++] = next;
        start = next;
    }
    ReleaseEditWidths(e);
    const int32_t tail = resync >= 0 ? oldCount - resync : 0;
    const int32_t newCount = line + 1 + freshCount + tail;
    if (!ReserveLines(e, static_cast<uint32_t>(newCount))) {
        LayoutEditLines(host, e, 1);
        return;
    }
    int32_t firstChanged = -1;
    if (tail) {
        // The tail has to move before the new starts are written, as they may land on entries it
        // still needs. The two stretches can overlap, hence memmove.
        memmove(e->lineStarts + line + 1 + freshCount, e->lineStarts + resync, tail * sizeof(int32_t));
        for (int32_t i = line + 1 + freshCount; i < newCount; i++) e->lineStarts[i] += delta;
    }
    for (int32_t i = 0; i < freshCount; i++) {
        int32_t at = line + 1 + i;
        // These slots lie below the moved tail and still hold the old starts, so the comparison
        // shows the first line that really differs.
        if (firstChanged < 0 && (at >= oldCount || e->lineStarts[at] != fresh[i])) firstChanged = at;
        e->lineStarts[at] = fresh[i];
    }
    // Here the new starts match the old ones, but the tail has moved to other line numbers, so the
    // repaint begins there.
    if (firstChanged < 0 && resync >= 0 && resync != line + 1 + freshCount) firstChanged = line + 1 + freshCount;
    e->lineCount = newCount;
    if (newCount != oldCount) {
        UpdateEditScrollBars(host, e);
        // With another line count everything below shifts, so the repaint runs to the end. It
        // begins one line earlier, because a moved start also changes where the line above ends.
        InvalidateEditLines(host, e, firstChanged >= 0 ? firstChanged - 1 : line, INT32_MAX);
    } else if (firstChanged >= 0) {
        InvalidateEditLines(host, e, firstChanged - 1, line + 1 + freshCount);
    }
    SyncEditScrollBars(host, e);
}

int32_t EditLineFromPos(const EditCore* e, int32_t pos) {
    if (!e->lineStarts || e->lineCount == 0) return 0;
    if (e->state & kEditEndAffinity) pos--;
    int32_t lo = 0, hi = e->lineCount - 1;
    while (lo < hi) {
        // Rounding up makes lo = mid advance, so the loop ends with the last line that starts at
        // or before pos.
        int32_t mid = (lo + hi + 1) / 2;
        if (e->lineStarts[mid] <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int32_t EditLineStart(const EditCore* e, int32_t line) {
    if (line <= 0 || !e->lineStarts || e->lineCount == 0) return 0;
    if (line >= e->lineCount) line = e->lineCount - 1;
    return e->lineStarts[line];
}

int32_t EditLineEnd(const EditCore* e, int32_t line) {
    int32_t start = EditLineStart(e, line);
    // Trailing control characters, CR and LF among them, do not belong to the line; trailing
    // spaces do. The last line runs to the end of the text.
    int32_t end = line + 1 < e->lineCount ? e->lineStarts[line + 1] : e->length;
    while (end > start && static_cast<unsigned char>(e->text[end - 1]) < 32) end--;
    return end;
}

int32_t EditLineLength(const EditCore* e, int32_t pos) {
    int32_t line = EditLineFromPos(e, pos);
    return EditLineEnd(e, line) - EditLineStart(e, line);
}

namespace {
int32_t RunWidth(const EditCore* e, int32_t from, int32_t to) {
    int32_t width = 0;
    for (int32_t i = from; i < to; i++) width += EditCharWidth(e, static_cast<unsigned char>(e->text[i]));
    return width;
}
}  // namespace

int32_t EditXOfPos(const EditCore* e, int32_t pos) {
    int32_t start, base = 0;
    if (IsMultiLine(e)) {
        start = EditLineStart(e, EditLineFromPos(e, pos));
        // In a multi-line field hScroll is a pixel offset and shifts the result; in a single-line
        // field it is the index of the first character shown, so measuring starts there.
        if (e->head.style & kEditAutoHScroll) base = -e->hScroll;
    } else {
        start = (e->head.style & kEditAutoHScroll) ? e->hScroll : 0;
    }
    int32_t end = pos;
    while (end > start && IsLineEnd(e->text[end - 1])) end--;
    return base + kEditLeftMargin + RunWidth(e, start, end);
}

int32_t EditYOfPos(const EditCore* e, int32_t pos) {
    if (!IsMultiLine(e)) return 0;
    // The result is relative to the top of textRect and turns negative for lines above the view.
    int32_t top = (e->head.style & kEditAutoVScroll) ? e->topLine : 0;
    return kEditTopMargin + (EditLineFromPos(e, pos) - top) * e->lineHeight;
}

// With starts 0 and 6 and the end request set, position 6 becomes 5, which stays on the upper
// line. A position that starts no line comes back unchanged, but clears the request.
int32_t EditLineEndAdjust(EditCore* e, int32_t pos) {
    bool lineStart = false;
    if (e->lineStarts && pos > 0) {
        int32_t lo = 0, hi = e->lineCount - 1;
        while (lo < hi) {
            int32_t mid = (lo + hi + 1) / 2;
            if (e->lineStarts[mid] <= pos)
                lo = mid;
            else
                hi = mid - 1;
        }
        lineStart = lo > 0 && e->lineStarts[lo] == pos;
    }
    if (lineStart && (e->state & kEditEndRequest)) return pos - 1;
    if (!lineStart) e->state &= ~kEditEndRequest;
    return pos;
}

int32_t EditHitTest(ControlHost* host, EditCore* e, int32_t x, int32_t y) {
    x -= e->textRect.left;
    y -= e->textRect.top;
    // A point outside is pulled to the nearest edge, so a drag beyond the field still gives a
    // position.
    if (x < 0) x = 0;
    if (x > e->textWidth) x = e->textWidth;
    int32_t from, to, x0 = 0;
    AcquireEditWidths(host, e);
    if (IsMultiLine(e)) {
        y -= kEditTopMargin;
        if (y < 0) y = 0;
        if (y > e->textHeight) y = e->textHeight;
        int32_t line = e->topLine + y / e->lineHeight;
        if (line > e->lineCount - 1) line = e->lineCount - 1;
        if (line < 0) line = 0;
        from = EditLineStart(e, line);
        // Without a layout both ends are 0 and the hit lands on position 0.
        to = e->lineCount ? EditLineEnd(e, line) : 0;
        if (e->head.style & kEditAutoHScroll) x0 = -e->hScroll;
    } else {
        from = (e->head.style & kEditAutoHScroll) ? e->hScroll : 0;
        to = e->length;
    }
    int32_t left = x0 + kEditLeftMargin, pos = from;
    while (pos < to) {
        int32_t w = EditCharWidth(e, static_cast<unsigned char>(e->text[pos]));
        // The left half of a character gives the position before it: with left 20 and width 8, x
        // 23 stays in front and 24 goes behind.
        if (x < left + w / 2) break;
        left += w;
        pos++;
    }
    ReleaseEditWidths(e);
    if (pos == to && IsMultiLine(e)) pos = EditLineEndAdjust(e, pos);
    return pos;
}

// x counts from the margin without hScroll, as Vertical measures it. The nearer edge of the
// character wins, and a tie goes to the right. The caller has to hold the width table.
int32_t EditPosFromX(EditCore* e, int32_t x, int32_t lineStart) {
    int32_t line = EditLineFromPos(e, lineStart);
    int32_t end = EditLineEnd(e, line);
    int32_t left = kEditLeftMargin, pos = lineStart;
    if (x < left) return lineStart;
    while (pos < end) {
        int32_t w = EditCharWidth(e, static_cast<unsigned char>(e->text[pos]));
        if (left + w > x) {
            if (x - left >= left + w - x) return pos + 1 == end ? EditLineEndAdjust(e, pos + 1) : pos + 1;
            return pos;
        }
        left += w;
        pos++;
    }
    return EditLineEndAdjust(e, end);
}

int32_t EditLinesPerPage(const EditCore* e) { return VisibleLines(e); }

// count means characters in a single-line field and average widths in a multi-line one. Only the
// offset and the bars change here; repainting is up to the caller.
int32_t EditScrollLeft(ControlHost* host, EditCore* e, int32_t count, int32_t pos) {
    if (!(e->head.style & kEditAutoHScroll)) return 0;
    int32_t result;
    if (!IsMultiLine(e)) {
        e->hScroll = e->hScroll > count ? e->hScroll - count : 0;
        result = kEditLeftMargin + RunWidth(e, e->hScroll, pos);
    } else {
        e->hScroll -= count * e->avgCharWidth;
        if (e->hScroll < 0) e->hScroll = 0;
        result = 0;
    }
    SyncEditScrollBars(host, e);
    return result;
}

int32_t EditScrollRight(ControlHost* host, EditCore* e, int32_t count, int32_t pos) {
    if (!(e->head.style & kEditAutoHScroll)) return 0;
    int32_t result;
    if (!IsMultiLine(e)) {
        e->hScroll += count;
        if (e->hScroll > e->length) e->hScroll = e->length;
        result = kEditLeftMargin + RunWidth(e, e->hScroll, pos);
    } else {
        e->hScroll += count * e->avgCharWidth;
        result = count * e->avgCharWidth + kEditLeftMargin;
    }
    SyncEditScrollBars(host, e);
    return result;
}

namespace {
// Scrolls so that pos is in view; true when the field scrolled.
bool ScrollToShow(ControlHost* host, EditCore* e, int32_t pos, int32_t* x, int32_t* y, bool strict) {
    bool scrolled = false;
    if (IsMultiLine(e)) {
        *x = EditXOfPos(e, pos);
        *y = EditYOfPos(e, pos);
        // x and y are already filled in, so the caller can place the caret even though the view
        // stays where the user put it.
        if (e->state & kEditUserScrolled) return false;
        if ((e->head.style & kEditAutoHScroll) && (*x <= 0 || *x >= e->textWidth)) {
            int32_t overflow = *x <= 0 ? -*x : *x - e->textWidth;
            // One step more than the whole ones brings pos inside: at x 215 with textWidth 200 and
            // an average of 6, 15 / 6 + 1 = 3 steps scroll 18 pixels.
            int32_t steps = overflow / e->avgCharWidth + 1;
            if (*x <= 0)
                EditScrollLeft(host, e, steps, pos);
            else
                EditScrollRight(host, e, steps, pos);
            *x = EditXOfPos(e, pos);
            scrolled = true;
        }
        if ((e->head.style & kEditAutoVScroll) && (*y < 0 || *y >= e->textHeight - e->lineHeight)) {
            int32_t bottom = e->textHeight - e->lineHeight;
            int32_t overflow = *y < 0 ? -*y : *y - bottom;
            // Rounded up to whole lines: 14 pixels too low with lines of 16 scroll one line.
            // Exactly at the limit this is 0 and nothing moves.
            int32_t lines = (overflow + e->lineHeight - 1) / e->lineHeight;
            int32_t before = e->topLine;
            if (*y >= 0)
                e->topLine += lines;
            else
                e->topLine = e->topLine < lines ? 0 : e->topLine - lines;
            *y = EditYOfPos(e, pos);
            scrolled |= e->topLine != before;
        }
        return scrolled;
    }
    if (pos < e->hScroll && (e->head.style & kEditAutoHScroll)) {
        EditScrollLeft(host, e, e->hScroll - pos, pos);
        scrolled = true;
    }
    int32_t start = (e->head.style & kEditAutoHScroll) ? e->hScroll : 0;
    *x = kEditLeftMargin + RunWidth(e, start, pos);
    // Drops one character at a time on the left until pos fits, and stops at the latest when pos
    // itself is the first one shown. With strict, a position right on the edge counts as outside.
    while ((e->head.style & kEditAutoHScroll) && e->hScroll < pos &&
           (strict ? *x >= e->textWidth : *x > e->textWidth)) {
        EditScrollRight(host, e, 1, pos);
        *x = kEditLeftMargin + RunWidth(e, e->hScroll, pos);
        scrolled = true;
    }
    *y = 0;
    return scrolled;
}
}  // namespace

// Works out caretX and caretY for pos but does not store pos in e->caret. The end request has to
// become the affinity flag first, since ScrollToShow looks up the line through EditLineFromPos.
void PlaceEditCaret(ControlHost* host, EditCore* e, int32_t pos) {
    AcquireEditWidths(host, e);
    if (IsMultiLine(e))
        e->state = (e->state & ~kEditEndAffinity) | ((e->state & kEditEndRequest) ? kEditEndAffinity : 0);
    int32_t x = 0, y = 0;
    bool scrolled = ScrollToShow(host, e, pos, &x, &y, false);
    e->caretX = x;
    e->caretY = y;
    ReleaseEditWidths(e);
    SyncEditScrollBars(host, e);
    UpdateEditCaretPos(host, e);
    if (scrolled) RepaintEdit(host, e);
}

// Brings a position such as the moving end of a selection into view. Its x and y are dropped,
// because the caret itself belongs at e->caret and is placed again after the scroll.
void ScrollEditToPos(ControlHost* host, EditCore* e, int32_t pos) {
    AcquireEditWidths(host, e);
    int32_t x = 0, y = 0;
    bool scrolled = ScrollToShow(host, e, pos, &x, &y, true);
    ReleaseEditWidths(e);
    if (scrolled) {
        SyncEditScrollBars(host, e);
        PlaceEditCaret(host, e, e->caret);
        RepaintEdit(host, e);
    }
}

void UpdateEditCaretPos(ControlHost* host, EditCore* e) {
    if (!(e->state & kEditCaretWanted)) return;
    bool inView = true;
    if (e->caretX > e->textWidth) {
        // Past the right edge the caret is held at the edge in a scrolling field and hidden in one
        // that does not scroll.
        if (e->head.style & kEditAutoHScroll)
            e->caretX = e->textWidth;
        else
            inView = false;
    }
    if (e->caretY < 0 || e->caretX < 0 || e->caretY + e->lineHeight > e->textHeight) inView = false;
    if (!inView) {
        // HideCaret and ShowCaret add up in Windows, so each hide needs its own show.
        // kEditCaretInView keeps the two calls alternating.
        if (e->state & kEditCaretInView) HideCaret(host->window);
        e->state &= ~kEditCaretInView;
        return;
    }
    if (!(e->state & kEditCaretInView)) ShowCaret(host->window);
    e->state |= kEditCaretInView;
    SetCaretPos(e->textRect.left + e->caretX, e->textRect.top + e->caretY);
}

void ShowEditCaret(ControlHost* host, EditCore* e) {
    // The caret shows only with the focus and with no selection. When it is already wanted nothing
    // is placed again, so a caller that moved it uses PlaceEditCaret.
    if (!e->hasFocus || (e->state & kEditCaretWanted) || e->selExtent != 0) return;
    e->state |= kEditCaretWanted;
    // The caret shows again below: it counts as hidden until then.
    e->state &= ~kEditCaretInView;
    PlaceEditCaret(host, e, e->caret);
}

void HideEditCaret(ControlHost* host, EditCore* e) {
    if (!(e->state & kEditCaretWanted)) return;
    if (e->state & kEditCaretInView) HideCaret(host->window);
    e->state &= ~(kEditCaretWanted | kEditCaretInView);
}

void UpdateEditScrollBars(ControlHost* host, EditCore* e) {
    bool changed = false;
    if (e->hScrollBar) {
        if (!IsMultiLine(e)) {
            AcquireEditWidths(host, e);
            // In a single-line field the range counts characters: the whole length when the text
            // does not fit, otherwise 0, which hides the bar.
            e->widestLine = kEditLeftMargin + RunWidth(e, 0, e->length) >= e->textWidth ? e->length : 0;
            ReleaseEditWidths(e);
        }
        if (e->hScroll > e->widestLine) e->hScroll = e->widestLine;
        bool shown = (e->state & kEditHBarShown) != 0, want = e->widestLine != 0;
        if (shown != want) {
            SetBarShown(e, false, want);
            changed = true;
        }
        if (want && e->sentHRange != e->widestLine) {
            e->sentHRange = e->widestLine;
            // A new range forgets the position last sent, so the next SyncEditScrollBars sends it
            // again.
            e->sentHPos = -1;
            SendToBar(host, e->hScrollBar, SBM_SETRANGE, 0, e->widestLine);
        }
    }
    bool relayout = false;
    if (e->vScrollBar) {
        // Read only after the horizontal bar is settled, because that bar changes textHeight and
        // with it the page.
        int32_t page = VisibleLines(e);
        int32_t maxTop = e->lineCount - page > 0 ? e->lineCount - page : 0;
        if (e->topLine > maxTop) {
            HideEditCaret(host, e);
            e->topLine = maxTop;
        }
        bool shown = (e->state & kEditVBarShown) != 0, want = maxTop >= 1;
        if (shown != want) {
            SetBarShown(e, true, want);
            changed = relayout = true;
        }
        if (want && e->sentVRange != maxTop) {
            e->sentVRange = maxTop;
            e->sentVPos = -1;
            SendToBar(host, e->vScrollBar, SBM_SETRANGE, 0, maxTop);
        }
    }
    if (changed) {
        if (e->hScrollBar) InvalidateCoreRect(host, &e->hScrollBar->rect, TRUE);
        if (e->vScrollBar) InvalidateCoreRect(host, &e->vScrollBar->rect, TRUE);
        InvalidateCoreRect(host, &e->head.rect, TRUE);
    }
    if (relayout) {
        // The vertical bar changed the text width, so wrapped lines may break elsewhere. The
        // layout calls back into this method with the new width.
        LayoutEditLines(host, e, 1);
        PlaceEditCaret(host, e, e->caret);
    }
}

void SyncEditScrollBars(ControlHost* host, EditCore* e) {
    // A position goes out only when it differs from the one last sent, while the proportion of the
    // vertical bar is sent on each call.
    if (e->hScrollBar && (e->state & kEditHBarShown) && e->sentHPos != e->hScroll) {
        e->sentHPos = e->hScroll;
        SendToBar(host, e->hScrollBar, SBM_SETVALUE, static_cast<WPARAM>(e->hScroll & 0xFFFF), 0);
    }
    if (e->vScrollBar && (e->state & kEditVBarShown)) {
        SendToBar(host, e->vScrollBar, SBM_SETPROPORTION, e->lineCount, VisibleLines(e));
        if (e->sentVPos != e->topLine) {
            e->sentVPos = e->topLine;
            SendToBar(host, e->vScrollBar, SBM_SETVALUE, static_cast<WPARAM>(e->topLine & 0xFFFF), 0);
        }
    }
}

int EditScrollBarCallback(ControlHost* host, ControlCore* bar, uint32_t code, WPARAM wParam, LPARAM lParam) {
    // The cast needs head to be the first member of EditCore, as the bar knows its owner only by
    // that address.
    auto* e = reinterpret_cast<EditCore*>(bar->ownerCore);
    if (code == WM_VSCROLL) {
        EditVScroll(host, e, wParam & 0xFFFF, static_cast<int16_t>((wParam >> 16) & 0xFFFF));
        return 0;
    }
    if (code == WM_HSCROLL) {
        EditHScroll(host, e, wParam & 0xFFFF, static_cast<int16_t>((wParam >> 16) & 0xFFFF));
        return 0;
    }
    if (code == SBN_ACTIVECHANGED) return 0;
    // Other codes reach the host as if the field itself had sent them.
    return NotifyHost(host, &e->head, code, wParam, lParam);
}

// textRect must already hold the full area without bars: the shown flags are cleared here without
// giving their strips back. The forced layout then shows the bars again where they are needed.
void ResizeEdit(ControlHost* host, EditCore* e) {
    e->hScroll = 0;
    if (IsMultiLine(e)) e->topLine = 0;
    e->state &= ~(kEditEndRequest | kEditHBarShown | kEditVBarShown);
    e->textWidth = e->textRect.right - e->textRect.left - kEditLeftMargin;
    e->textHeight = e->textRect.bottom - e->textRect.top;
    e->sentHPos = e->sentVPos = e->sentHRange = e->sentVRange = -1;
    SyncEditScrollBars(host, e);
    LayoutEditLines(host, e, 1);
    PlaceEditCaret(host, e, e->caret);
    InvalidateCoreRect(host, &e->textRect, TRUE);
}

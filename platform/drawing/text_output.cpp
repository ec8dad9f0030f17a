// Formatted text output: runs are drawn in chunks of at most kTextChunk
// characters through process-wide buffers; the text-output nesting count is
// raised around each chunk so that no message handler can draw meanwhile.
#include "platform/drawing/text_output.h"

#include <cstring>
#include <initializer_list>

#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/printer_facts.h"
#include "platform/drawing/text_drawing.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Device advances and characters of the current chunk.
int deviceAdvances[kTextChunk];
// Holds the upper-case copy of a chunk, or of a run of small capitals.
char chunkChars[kTextChunk];
// Holds the result of the latest Widen, which the next call overwrites.
WCHAR wideChars[kTextChunk];

// Any one of these bits in the display flags makes grey text embossed.
constexpr uint32_t kEmbossDisplayFlags = 0x004 | 0x010 | 0x100;
constexpr int kBlank = 0x20;
constexpr int kNoBreakSpace = 0xA0;

bool IsBlank(int c) { return c == kBlank || c == kNoBreakSpace; }
// Anything that upper-casing leaves alone, such as digits and punctuation, counts as not lower
// case and keeps the full size in small capitals.
bool IsLowerLetter(int c) { return CharToUpper(c) != c; }

// Halves away from zero: 3 gives 2, -3 gives -2, 1 gives 1.
int Half(int v) { return v > 0 ? (v + 1) / 2 : (v - 1) / 2; }

int TableIndex(int c, int first, int count, int defaultIndex) {
    int i = c - first;
    // Characters outside the font's range share the entry of the default character, so the tables
    // are not read out of bounds.
    return (i >= 0 && i < count) ? i : defaultIndex;
}

// At most kTextChunk characters may be passed. Callers use n as the length of the wide text too,
// so this relies on one wide character for each byte.
const WCHAR* Widen(const char* text, int n) {
    NarrowToWide(0, text, n, wideChars, kTextChunk);
    return wideChars;
}

// Moves a device point along the text direction of the context.
void Advance(int turns, POINT* p, int distance) {
    // Device y grows downwards, so the turns run right, down, left and up for 0 to 3.
    switch (turns) {
        case 1:
            p->y += distance;
            break;
        case 2:
            p->x -= distance;
            break;
        case 3:
            p->y -= distance;
            break;
        default:
            p->x += distance;
            break;
    }
}

// A band given along the text (from the origin) and across it (positive
// below the baseline), as an ordered device rectangle.
RECT Band(int turns, POINT origin, int along0, int along1, int across0, int across1) {
    RECT r;
    // When the text runs down (turns 1), below the baseline means to the left. From origin 100,50,
    // along 0 to 30 and across 2 to 4 give left 96, top 50, right 98, bottom 80.
    switch (turns) {
        case 1:
            r = {origin.x - across1, origin.y + along0, origin.x - across0, origin.y + along1};
            break;
        case 2:
            r = {origin.x - along1, origin.y - across1, origin.x - along0, origin.y - across0};
            break;
        case 3:
            r = {origin.x + across0, origin.y - along1, origin.x + across1, origin.y - along0};
            break;
        default:
            r = {origin.x + along0, origin.y + across0, origin.x + along1, origin.y + across1};
            break;
    }
    return r;
}

// The grey marker is not a colour the device could use, so black takes its place.
uint32_t DeviceTextColour(const DrawingContext* c) { return c->textColour == kGreyTextColour ? 0 : c->textColour; }

void FillBand(DrawingContext* c, const RECT& r) {
    // Empty or reversed bands are dropped here, so callers may pass whatever their limits leave
    // over.
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH brush = CreateSolidBrush(DeviceTextColour(c));
    if (!brush) return;
    FillRect(c->dc, &r, brush);
    DeleteObject(brush);
}

// A one-pixel line of black dots, two on and two off in phase with the
// device x coordinate, combined with the destination by AND.
void DotBand(DrawingContext* c, const RECT& r) {
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    BrushRecord* dots = CachedBrush(kBrushDottedBand);
    HDC mem = CreateCompatibleDC(c->dc);
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(c->dc, width, height) : nullptr;
    if (!dots || !bitmap) {
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    SetTextColor(mem, 0);
    SetBkColor(mem, 0xFFFFFF);
    // Shifts the pattern so that its column matches the device x modulo 8. For a band starting at
    // x 5 the origin is 3, and the first pixel shows pattern column 5; neighbouring runs thus
    // continue the same dots.
    SetBrushOrgEx(mem, (8 - (r.left & 7)) & 7, 0, nullptr);
    HGDIOBJ oldBrush = SelectObject(mem, dots->handle);
    PatBlt(mem, 0, 0, width, height, PATCOPY);
    // The white gaps leave the destination as it is and only the black dots show.
    BitBlt(c->dc, r.left, r.top, width, height, mem, 0, 0, SRCAND);
    SelectObject(mem, oldBrush);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

int SumAdvances(int from, int to) {
    int sum = 0;
    for (int i = from; i < to; i++) sum += deviceAdvances[i];
    return sum;
}

// Fills the advance buffer with the device's own advances of a chunk.
void MeasureDeviceAdvances(HDC dc, const WCHAR* wide, int n) {
    // Measures one character at a time with the font selected in the context, so the caller must
    // select the right one first.
    for (int i = 0; i < n; i++) {
        SIZE size = {0, 0};
        GetTextExtentPoint32W(dc, &wide[i], 1, &size);
        deviceAdvances[i] = size.cx;
    }
}

const char* ChunkText(const FontRecord* f, const char* text, int n) {
    // The result is either the caller's text or the shared buffer, and is good only until the next
    // chunk is prepared.
    if (!(f->attributes & kFontCapitals)) return text;
    memcpy(chunkChars, text, n);
    UpperCaseBuffer(chunkChars, n);
    return chunkChars;
}

// Visible blanks are drawn from a copy; the advances stay those of the blanks.
const char* ShownText(const char* text, int n, int show, char* copy) {
    if (!(show & kShowBlanks)) return text;
    for (int i = 0; i < n; i++) {
        int ch = static_cast<unsigned char>(text[i]);
        copy[i] = static_cast<char>(ch == kBlank ? 183 : ch == kNoBreakSpace ? 186 : ch);
    }
    return copy;
}

void Decorate(DrawingContext* c, FontRecord* f, POINT origin, const char* text, int n, uint32_t flags,
              const RECT* clip) {
    if ((f->attributes & (kFontStrikeOut | kFontWordsUnderline | kFontUnderline)) || (flags & kTextDottedUnderline))
        DrawTextDecorations(c, f, origin, text, n, flags, clip);
}

int DrawTextOnce(DrawingContext* c, POINT o, UINT options, const RECT* clip, const char* text, int n, bool withDx) {
    // Without an advance array the device spaces the characters by itself.
    return ExtTextOutW(c->dc, o.x, o.y, options, clip, Widen(text, n), n, withDx ? deviceAdvances : nullptr);
}

// Path A: the device's own widths, or advances given by the caller.
int DrawWithDeviceWidths(DrawingContext* c, FontRecord* f, POINT o, POINT baselineOffset, uint32_t flags,
                         const RECT* clip, const char* text, int length, const int32_t* advances, int show) {
    // Text in the actual system grey is treated as grey just like the marker, but only the marker
    // leads to DrawGreyText when embossing is off.
    uint32_t sysGrey = SysColour(SYS_COLOR_INDEX_FLAG | COLOR_GRAYTEXT);
    bool grey = c->textColour == kGreyTextColour || c->textColour == sysGrey;
    bool emboss = grey && (TheDisplayFacts()->displayFlags & kEmbossDisplayFlags);
    bool dither = !emboss && c->textColour == kGreyTextColour;
    UINT options = flags & kTextDeviceOptions;
    // Both sums run on across chunks, so a rounding error left by one chunk is made good in the
    // next.
    int64_t ideal = 0;
    int32_t deviceSum = 0;
    char shown[kTextChunk];
    // An empty text still goes round once, so that its background rectangle and decorations are
    // drawn; the break at the end stops it.
    for (int start = 0; start < length || (start == 0 && length == 0);) {
        int n = length - start < kTextChunk ? length - start : kTextChunk;
        if (!SelectFontRecord(c, f, 0)) return 0;
        const char* chunk = ChunkText(f, text + start, n);
        if (advances) {
            for (int k = 0; k < n; k++) {
                // Compares where the text should be with where the pixels have put it and corrects
                // by half the difference. If it should stand at 200 units and stands at 206, the
                // next advance is made 3 shorter before conversion; halving spreads the correction
                // over several characters.
                int32_t actual = DeviceLengthToLogicalX(c, deviceSum);
                int32_t error = static_cast<int32_t>(ideal - actual) / 2;
                deviceAdvances[k] = LogicalLengthToDeviceX(c, advances[start + k] + error);
                ideal += advances[start + k];
                deviceSum += deviceAdvances[k];
            }
        } else {
            MeasureDeviceAdvances(c->dc, Widen(chunk, n), n);
        }
        // The copy with visible blanks goes only to the device. The decorations get the plain
        // chunk, since underlining by words has to find the real break characters.
        const char* drawn = ShownText(chunk, n, show, shown);
        BeginTextDrawing();
        if (emboss) {
            uint32_t shadow = SysColour(COLOR_BTNSHADOW), highlight = SysColour(COLOR_BTNHIGHLIGHT);
            // An opaque second pass would wipe out the first, so a single pass is made, in the
            // highlight colour if the shadow would vanish against the background.
            if (options & ETO_OPAQUE) {
                SetTextColor(c->dc, shadow == c->backColour ? highlight : shadow);
                DrawTextOnce(c, o, options, clip, drawn, n, advances != nullptr);
            } else {
                int mode = GetBkMode(c->dc);
                SetTextColor(c->dc, highlight);
                // The highlight goes first, one pixel right and down. The shadow is then drawn
                // over it in transparent mode, so that its character cells do not erase the
                // highlight, and the former mode is put back.
                DrawTextOnce(c, {o.x + 1, o.y + 1}, options, clip, drawn, n, advances != nullptr);
                SetBkMode(c->dc, TRANSPARENT);
                SetTextColor(c->dc, shadow);
                DrawTextOnce(c, o, options, clip, drawn, n, advances != nullptr);
                SetBkMode(c->dc, mode);
            }
            // Returns the device to the colour the context has on record as set there.
            SetTextColor(c->dc, c->textColourInDevice);
        } else if (dither) {
            // DrawGreyText knows nothing of the clip or the background colour, so the rectangle is
            // filled and the clip set up here.
            if (clip) {
                if (c->backColour != kTransparentColour) {
                    HBRUSH back = CreateSolidBrush(c->backColour);
                    if (back) {
                        FillRect(c->dc, clip, back);
                        DeleteObject(back);
                    }
                }
                // Saved so that the narrowed clip can be undone after the text is drawn.
                SaveDC(c->dc);
                IntersectClipRect(c->dc, clip->left, clip->top, clip->right, clip->bottom);
            }
            DrawGreyText(c->dc, drawn, n, o.x, o.y);
            if (clip) RestoreDC(c->dc, -1);
        } else {
            DrawTextOnce(c, o, options, clip, drawn, n, advances != nullptr);
        }
        // The offset from the text's origin to its baseline is the same for all chunks, because
        // the origin moves only along the text.
        POINT decorationOrigin = {o.x + baselineOffset.x, o.y + baselineOffset.y};
        Decorate(c, f, decorationOrigin, chunk, n, flags, clip);
        EndTextDrawing(0);
        Advance(c->quarterTurns, &o, SumAdvances(0, n));
        start += n;
        if (length == 0) break;
    }
    return 1;
}

}  // namespace

// Works out how much each blank must grow for the text to fill the target, in 16.16 fixed point.
// Text 970 wide with 4 blanks and a target of 1000 gives 30 / 4 = 7.5, stored as 491520.
uint32_t JustifyIncrement(const char* text, int length, const int32_t* widths, int first, int count, int defaultIndex,
                          int32_t target) {
    int blanks = 0;
    int64_t sum = 0;
    for (int i = 0; i < length; i++) {
        int ch = static_cast<unsigned char>(text[i]);
        if (IsBlank(ch)) blanks++;
        sum += widths[TableIndex(ch, first, count, defaultIndex)];
    }
    // Text that has no blanks or already fills the target is not stretched, and this also rules
    // out a division by zero and a negative remainder.
    if (blanks == 0 || sum >= target) return 0;
    return static_cast<uint32_t>((static_cast<uint64_t>(target - sum) << 16) / static_cast<uint32_t>(blanks));
}

int DrawFormattedText(DrawingContext* c, int32_t x, int32_t y, uint32_t flags, const RECT* clip, const char* text,
                      int length, const int32_t* advances, int show) {
    FontRecord* f = c->currentFont;
    if (!f || length < 0) return 0;
    ApplyTextColour(c, c->textColour);
    ApplyBackColour(c, c->backColour);
    // This flag is an order to the code here, not to the device. It is replaced by the underline
    // attribute and kTextMoreFollows, which together make DrawTextDecorations run the line to the
    // clip edge.
    bool underlineToEdge = flags & kTextUnderlineToEdge;
    flags &= ~kTextUnderlineToEdge;
    if (underlineToEdge) {
        f->attributes |= kFontUnderline;
        flags |= kTextMoreFollows;
    }
    POINT p = {x, y};
    TransformPoints(c, &p, 1);
    POINT o = p;
    // Decorations are drawn from the baseline; with the text placed by its
    // top, the baseline lies the ascent below the given point.
    bool decorated =
        (f->attributes & (kFontStrikeOut | kFontWordsUnderline | kFontUnderline)) || (flags & kTextDottedUnderline);
    if (c->textPlacement == kTextAtBaseline || decorated) {
        FontMetrics m;
        if (!GetFontMetrics(c, f, &m)) return 0;
        // From here on o is the point at the top of the text and p the point on the baseline. With
        // an ascent of 12 and a baseline at y 100, o is taken from y 87. Each is transformed on
        // its own, because in a turned context the distance lies along another axis.
        if (c->textPlacement == kTextAtBaseline) {
            o = {x, y - (m.ascent + 1)};
            TransformPoints(c, &o, 1);
        } else {
            p = {x, y + m.ascent + 1};
            TransformPoints(c, &p, 1);
        }
    }
    // Stays zero when the text is placed by its top and has no decorations, as nothing needs the
    // baseline then.
    POINT baselineOffset = {p.x - o.x, p.y - o.y};
    RECT deviceClip;
    if (clip) {
        deviceClip = *clip;
        // Works on a copy; the logical clip is still needed below for the width to justify to.
        TransformRectangleOrdered(c, &deviceClip);
    }
    const RECT* dclip = clip ? &deviceClip : nullptr;

    // The layout widths are of use only if the font has a reference context, the caller gave no
    // advances and did not ask for device widths.
    if ((show & kShowDeviceWidths) || !f->referenceContext || advances)
        return DrawWithDeviceWidths(c, f, o, baselineOffset, flags, dclip, text, length, advances, show);

    // Path B: the layout widths of the reference context, each glyph centred
    // in its layout cell.
    int32_t* table = BuildCharWidthTable(c, f, 0, 0);
    if (!table) return 0;
    int first = f->metrics.firstChar, count = f->metrics.charCount;
    int defaultIndex = TableIndex(f->metrics.defaultChar, first, count, 0);
    int32_t* drawing = f->drawingWidthTable;
    // A first entry of -1 marks the table as not filled yet. The device widths are converted to
    // layout units so that they can be compared with the layout table: 8 pixels at 96 per inch
    // become 120 at 1440.
    if (drawing[0] == -1) {
        if (!SelectFontRecord(c, f, 0)) return 0;
        GetCharWidths(c, c->dc, first, count, 0, drawing);
        for (int i = 0; i < count; i++) drawing[i] = MulDivRound(drawing[i], c->logicalResX, c->deviceResX);
    }
    uint32_t inc = 0;
    if (clip && (flags & kTextJustify)) {
        // The layout table is in logical units, so the target width comes from the untransformed
        // clip.
        inc = JustifyIncrement(text, length, table, first, count, defaultIndex, clip->right - clip->left - 1);
        flags &= ~(kTextJustify | kTextUnderlineToEdge);
    }
    bool printer = IsPrinterContext(c);
    // Small capitals need the second font. Leaving out all-capitals text also keeps ChunkText away
    // from chunkChars, which DrawSmallCapitals overwrites.
    bool smallCaps = f->small.handle && !(f->attributes & kFontCapitals);
    // Ideal position in 16.16 and device position, carried across chunks; 64
    // bits so that long runs never wrap.
    int64_t ideal = 0x8000;
    // The ideal position starts at one half, so shifting it right by 16 rounds to the nearest unit
    // instead of cutting off.
    int32_t devicePos = 0;
    char shown[kTextChunk];
    for (int start = 0; start < length || (start == 0 && length == 0);) {
        int n = length - start < kTextChunk ? length - start : kTextChunk;
        const char* chunk = ChunkText(f, text + start, n);
        if (!smallCaps) {
            // Both begin anew with each chunk, so the shifts made for centring are settled within
            // it.
            int remembered = 0, carry = 0;
            for (int i = 0; i < n; i++) {
                int ch = static_cast<unsigned char>(chunk[i]);
                int64_t extra = IsBlank(ch) ? int64_t(inc) : 0;
                int idx = TableIndex(ch, first, count, defaultIndex);
                int32_t adv = table[idx];
                // Centring applies to the screen only; a printer gets the layout widths as they
                // are. Here d is the room a glyph leaves in its layout cell, and half of it
                // belongs in front of the glyph.
                if (!printer) {
                    int d = adv - drawing[idx];
                    int h = 0;
                    if (i + 1 < n) {
                        int next = TableIndex(static_cast<unsigned char>(chunk[i + 1]), first, count, 0);
                        // The advance leads to the next glyph, so that glyph's half is added here
                        // and this glyph's own half is taken off below.
                        h = Half(table[next] - drawing[next]);
                    }
                    adv += h;
                    int fhalf = 0;
                    if (d != 0) {
                        fhalf = Half(d);
                        adv -= fhalf;
                        // The first glyph is drawn without its shift, so its half is given back at
                        // the last character. Layout widths 100 and 120 with drawn widths 90 and
                        // 112 give halves of 5 and 4, hence advances 99 and 121, which still add
                        // up to 220.
                        if (i == 0) remembered = fhalf;
                    }
                    adv += carry;
                    carry = 0;
                    // When this glyph has room to spare and the next one is too wide for its cell,
                    // part of the advance moves on to the next character. The last character has
                    // no successor, so nothing is still carried at the end of a chunk.
                    if (fhalf > 0 && h < 0) {
                        carry = fhalf + h;
                        adv -= carry;
                    }
                    if (i == n - 1) adv += remembered;
                }
                // The pixels placed so far are converted back to units and half of the gap to the
                // ideal position goes into this advance. With an ideal position of 300 and 290
                // reached, 5 units are added.
                int32_t placed = MulDivRound(devicePos, c->logicalResX, c->deviceResX);
                int64_t target = adv + (extra >> 16) + ((ideal >> 16) - placed) / 2;
                int32_t device = MulDivRound(static_cast<int32_t>(target), c->deviceResX, c->logicalResX);
                deviceAdvances[i] = device;
                devicePos += device;
                // The ideal position takes the uncorrected width and the full fraction of the
                // justification, so that neither rounding nor corrections build up in it.
                ideal += (static_cast<int64_t>(adv) << 16) + extra;
            }
        } else {
            for (int i = 0; i < n; i++) {
                int ch = static_cast<unsigned char>(chunk[i]);
                if (IsBlank(ch)) ideal += inc;
                ideal += static_cast<int64_t>(table[TableIndex(ch, first, count, defaultIndex)]) << 16;
                // Here each end position is rounded from the ideal one and the advance is the
                // difference. Widths of 100 units at 1440 to 96 end at pixels 7, 13 and 20, giving
                // advances 7, 6 and 7.
                int32_t end = MulDivRound(static_cast<int32_t>(ideal >> 16), c->deviceResX, c->logicalResX);
                deviceAdvances[i] = end - devicePos;
                devicePos = end;
            }
        }
        const char* drawn = ShownText(chunk, n, show, shown);
        BeginTextDrawing();
        int ok;
        if (!smallCaps) {
            // Only the plain case selects the font here; DrawSmallCapitals switches between the
            // two fonts itself.
            ok = SelectFontRecord(c, f, 0);
            if (ok)
                ExtTextOutW(c->dc, o.x, o.y, flags & 0x6FFF & kTextDeviceOptions, dclip, Widen(drawn, n), n,
                            deviceAdvances);
        } else {
            ok = DrawSmallCapitals(c, o.x, o.y, flags & kTextDeviceOptions, dclip, drawn, n, deviceAdvances);
        }
        if (!ok) {
            // The count has to come down on this path too, or text output would count as active
            // from then on.
            EndTextDrawing(0);
            return 0;
        }
        POINT decorationOrigin = {o.x + baselineOffset.x, o.y + baselineOffset.y};
        Decorate(c, f, decorationOrigin, chunk, n, flags, dclip);
        EndTextDrawing(0);
        Advance(c->quarterTurns, &o, SumAdvances(0, n));
        start += n;
        if (length == 0) break;
    }
    return 1;
}

// Splits the text into runs that are lower case or not, and draws the lower-case ones as capitals
// in the small font. It uses the context's current font and the device advances given by the
// caller.
int DrawSmallCapitals(DrawingContext* c, int32_t x, int32_t y, UINT options, const RECT* clip, const char* text,
                      int length, const int32_t* advances) {
    FontRecord* f = c->currentFont;
    POINT pen = {x, y};
    int delta = 0;
    if (c->textPlacement == kTextAtBaseline) {
        TEXTMETRICW normal, small;
        if (!SelectFontRecord(c, f, 0)) return 0;
        GetTextMetricsW(c->dc, &normal);
        if (!SelectFontRecord(c, f, 1)) return 0;
        GetTextMetricsW(c->dc, &small);
        // The text is drawn from its top, so the smaller font has to move down for the baselines
        // to meet: with ascents of 12 and 9 it moves by 3 pixels. Text placed by its top keeps a
        // delta of 0 and the tops line up.
        delta = normal.tmAscent - small.tmAscent;
    }
    // The direction in which the small font moves for each quarter turn, which is below the
    // baseline as seen along the text.
    static const int kShiftX[4] = {0, -1, 0, 1}, kShiftY[4] = {1, 0, -1, 0};
    int turns = c->quarterTurns & 3;
    for (int start = 0; start < length;) {
        bool lower = IsLowerLetter(static_cast<unsigned char>(text[start]));
        int end = start + 1;
        // A run never outgrows the shared character buffer.
        while (end < length && end - start < kTextChunk &&
               IsLowerLetter(static_cast<unsigned char>(text[end])) == lower)
            end++;
        int n = end - start;
        const char* run = text + start;
        if (lower) {
            memcpy(chunkChars, run, n);
            UpperCaseBuffer(chunkChars, n);
            run = chunkChars;
        }
        if (!SelectFontRecord(c, f, lower ? 1 : 0)) return 0;
        // The shift is applied to a copy, so the pen stays on the line for the next full-size run.
        POINT at = pen;
        if (lower) {
            at.x += kShiftX[turns] * delta;
            at.y += kShiftY[turns] * delta;
        }
        int sum = 0;
        // The sum comes from the caller's advances and not from the widths of the small font, so
        // the runs keep the positions worked out for the whole text.
        for (int i = 0; i < n; i++) sum += advances[start + i];
        ExtTextOutW(c->dc, at.x, at.y, options, clip, Widen(run, n), n, advances + start);
        Advance(turns, &pen, sum);
        start = end;
    }
    return 1;
}

// Draws underlines and strike-outs for one chunk. The shared advance buffer must still hold the
// advances of exactly this text, so the call has to come before the next chunk is measured.
void DrawTextDecorations(DrawingContext* c, FontRecord* f, POINT origin, const char* text, int length, uint32_t flags,
                         const RECT* clip) {
    // The advances are those of the current chunk in the shared buffer.
    if (length > kTextChunk) length = kTextChunk;
    // Without a clip there is no edge to run the line to.
    if (!clip) flags &= ~kTextMoreFollows;
    uint16_t attr = f->attributes;
    bool extend = ((flags & kTextMoreFollows) && (attr & kFontUnderline)) || (flags & kTextDottedUnderline);
    bool underline = (attr & (kFontUnderline | kFontWordsUnderline)) || (flags & kTextDottedUnderline);
    bool strike = attr & kFontStrikeOut;
    FontMetrics m;
    if (!GetFontMetrics(c, f, &m)) return;
    int turns = c->quarterTurns & 3;
    // Lengths along the text, measured from the origin.
    int along = (turns == 1 || turns == 3) ? origin.y : origin.x;
    // Turns 2 and 3 run towards smaller coordinates, so the distance to the clip edge is measured
    // the other way round.
    int sign = turns >= 2 ? -1 : 1;
    int clipEnd = 32767;
    if (clip) {
        int lo = (turns == 1 || turns == 3) ? clip->top : clip->left;
        int hi = (turns == 1 || turns == 3) ? clip->bottom : clip->right;
        // With an origin at 40 and a right edge at 200 the line may be 160 long; for turns 2, an
        // origin at 200 and a left edge at 50 give 150.
        clipEnd = sign > 0 ? hi - along : along - lo;
    }
    // Lines are held to the clip only when clipping was asked for; otherwise they may run past it.
    int endLimit = (clip && (flags & ETO_CLIPPED)) ? clipEnd : 32767;
    // The thickness is a twentieth of the font height, but at least one pixel so that the line
    // does not vanish in small sizes.
    int t = LogicalLengthToDeviceY(c, MulDivRound(m.height, 5, 100));
    if (t < 1) t = 1;
    int doubleOffset = (attr & kFontDoubleUnderline) ? LogicalLengthToDeviceY(c, MulDivRound(m.height, 10, 100)) : 0;
    int strikeOffset = LogicalLengthToDeviceY(c, MulDivRound(m.ascent, 40, 100));
    int textEnd = SumAdvances(0, length);
    auto drawUnderline = [&](int from, int to) {
        if (to > endLimit) to = endLimit;
        if (to <= from) return;
        // The line starts one thickness below the baseline. A dotted one is a single pixel high
        // and takes the place of both the plain and the double line.
        RECT band = Band(turns, origin, from, to, t, 2 * t);
        if (flags & kTextDottedUnderline) {
            DotBand(c, Band(turns, origin, from, to, t, t + 1));
            return;
        }
        FillBand(c, band);
        if (doubleOffset) FillBand(c, Band(turns, origin, from, to, t + doubleOffset, 2 * t + doubleOffset));
    };
    if (underline) {
        int start = 0, end;
        if (attr & kFontWordsUnderline) {
            int pos = 0;
            for (int i = 0; i < length; i++) {
                // Each break character closes a piece and the next piece starts after it. In "ab
                // cd" with all advances 5, the pieces are 0 to 10 and 15 to 25. Several breaks in
                // a row give empty pieces, which drawUnderline drops.
                if (static_cast<unsigned char>(text[i]) == m.breakChar) {
                    drawUnderline(start, pos);
                    start = pos + deviceAdvances[i];
                }
                pos += deviceAdvances[i];
            }
            // The last word has no break after it, so it is drawn by the common call below.
            end = pos;
        } else if (flags == 0 || flags == kTextDottedUnderline) {
            end = textEnd;
        } else {
            int32_t w = 0, h = 0;
            // With other flags the length comes from the measured text width and not from the
            // pixels placed. MeasureText uses the context's current font, so f has to be that
            // font.
            MeasureText(c, text, length, &w, &h);
            end = LogicalLengthToDeviceX(c, w);
        }
        // Running to the clip edge lets the line join up with the text that follows.
        if (extend && clip) end = clipEnd;
        drawUnderline(start, end);
    }
    if (strike) {
        int end = (clip && (flags & (kTextMoreFollows | kTextDottedUnderline))) ? clipEnd : textEnd;
        // Negative distances lie above the baseline; this puts the line at two fifths of the
        // ascent.
        if (end > 0) FillBand(c, Band(turns, origin, 0, end, -strikeOffset, -strikeOffset + t));
    }
}

// Draws text in the system grey, or, for the printer or where that grey is 0, as black glyphs
// broken up by a checker pattern. The second way builds the result in memory bitmaps of the size
// of the text.
int DrawGreyText(HDC dc, const char* text, int length, int32_t x, int32_t y) {
    // The wide text lives in the shared chunk buffer: at most one chunk.
    if (length < 0) length = 0;
    if (length > kTextChunk) length = kTextChunk;
    const WCHAR* wide = Widen(text, length);
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    if (dc != ThePrinterFacts()->printerDC && grey != 0) {
        COLORREF previous = SetTextColor(dc, grey);
        int result = ExtTextOutW(dc, x, y, 0, nullptr, wide, length, nullptr);
        SetTextColor(dc, previous);
        return result;
    }
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, wide, length, &size);
    // Text without any extent needs no drawing and counts as success; bitmaps of that size would
    // be of no use.
    if (size.cx <= 0 || size.cy <= 0) return 1;
    int w = size.cx, h = size.cy;
    HDC maskDC = CreateCompatibleDC(dc), checkDC = CreateCompatibleDC(dc), workDC = CreateCompatibleDC(dc);
    HBITMAP mask = maskDC ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    HBITMAP check = checkDC ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    HBITMAP work = workDC ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    // Rows of a monochrome bitmap are padded to 16 bits, so the two rows take two bytes each.
    uint8_t checkerRows[4] = {0x80, 0, 0x40, 0};
    HBITMAP checkerBits = CreateBitmap(2, 2, 1, 1, checkerRows);
    HBRUSH checker = checkerBits ? CreatePatternBrush(checkerBits) : nullptr;
    int result = 0;
    if (mask && check && work && checker) {
        HGDIOBJ m0 = SelectObject(maskDC, mask), c0 = SelectObject(checkDC, check), w0 = SelectObject(workDC, work);
        PatBlt(maskDC, 0, 0, w, h, WHITENESS);
        // The mask has to show the same glyphs as the target, so it borrows the target's font for
        // the moment.
        HGDIOBJ f0 = SelectObject(maskDC, GetCurrentObject(dc, OBJ_FONT));
        SetTextColor(maskDC, 0);
        SetBkMode(maskDC, TRANSPARENT);
        ExtTextOutW(maskDC, 0, 0, 0, nullptr, wide, length, nullptr);
        SelectObject(maskDC, f0);
        SetTextColor(checkDC, 0);
        SetBkColor(checkDC, 0xFFFFFF);
        HGDIOBJ b0 = SelectObject(checkDC, checker);
        PatBlt(checkDC, 0, 0, w, h, PATCOPY);
        SelectObject(checkDC, b0);
        // The mask is black on the glyphs and white elsewhere; combined by OR, the checker pattern
        // survives inside the glyphs only.
        BitBlt(checkDC, 0, 0, w, h, maskDC, 0, 0, SRCPAINT);
        if (GetBkMode(dc) == TRANSPARENT) {
            // For a transparent background the work bitmap starts from what is already on the
            // target, and the mask then blackens the glyphs in it.
            BitBlt(workDC, 0, 0, w, h, dc, x, y, SRCCOPY);
            BitBlt(workDC, 0, 0, w, h, maskDC, 0, 0, SRCAND);
            // MERGEPAINT combines the inverted source with the destination by OR. Black checker
            // pixels inside the glyphs turn white, the other glyph pixels stay black, and outside
            // the glyphs the inverted white leaves the background alone.
            BitBlt(workDC, 0, 0, w, h, checkDC, 0, 0, MERGEPAINT);
            result = BitBlt(dc, x, y, w, h, workDC, 0, 0, SRCCOPY);
        } else {
            // An opaque background needs no look at the target: the whole rectangle is replaced by
            // broken glyphs on white.
            result = BitBlt(dc, x, y, w, h, checkDC, 0, 0, SRCCOPY);
        }
        // A bitmap still selected in a context cannot be deleted, so the former ones go back
        // first.
        SelectObject(maskDC, m0);
        SelectObject(checkDC, c0);
        SelectObject(workDC, w0);
    }
    if (checker) DeleteObject(checker);
    if (checkerBits) DeleteObject(checkerBits);
    for (HBITMAP b : {mask, check, work})
        if (b) DeleteObject(b);
    for (HDC d : {maskDC, checkDC, workDC})
        if (d) DeleteDC(d);
    return result;
}

// With a reference context the size is the sum of the layout widths in logical units, the same
// table DrawFormattedText places text by. Otherwise the device measures it. Without a font the
// result is 0 and the outputs are left untouched.
int MeasureText(DrawingContext* c, const char* text, int length, int32_t* width, int32_t* height) {
    FontRecord* f = c->currentFont;
    if (!f) return 0;
    if (f->referenceContext) {
        int32_t* table = BuildCharWidthTable(c, f, 0, 0);
        if (!table) return 0;
        int first = f->metrics.firstChar, count = f->metrics.charCount;
        int defaultIndex = TableIndex(f->metrics.defaultChar, first, count, 0);
        int32_t sum = 0;
        for (int i = 0; i < length; i++)
            sum += table[TableIndex(static_cast<unsigned char>(text[i]), first, count, defaultIndex)];
        *width = sum;
        *height = f->metrics.height;
        return 1;
    }
    if (!SelectFontRecord(c, f, 0)) return 0;
    SIZE size = {0, 0};
    // Goes through the text in pieces that fit the shared wide buffer; an empty text is measured
    // once and then leaves by the break.
    for (int start = 0; start < length || start == 0;) {
        int n = length - start < kTextChunk ? length - start : kTextChunk;
        SIZE part = {0, 0};
        GetTextExtentPoint32W(c->dc, Widen(text + start, n), n, &part);
        // Widths add up in pixels and are converted once at the end, so no rounding is added per
        // piece; the height is that of the tallest piece.
        size.cx += part.cx;
        if (part.cy > size.cy) size.cy = part.cy;
        start += n;
        if (n == 0) break;
    }
    *width = DeviceLengthToLogicalX(c, size.cx);
    *height = DeviceLengthToLogicalY(c, size.cy);
    return 1;
}

// Font records: realising a description for a device, rebuilding the handles
// for another scale or rotation, metrics and width tables in logical units.
#include "platform/drawing/fonts.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/interface_fonts.h"
#include "wince/api/memory.h"

namespace {

// One entry for each 8-bit character code.
constexpr int kWidthTableEntries = 256;

// Records made by CreateFontRecord are in this list; the stock record is held apart, so loops over
// the list must handle it separately.
FontRecord* fontList = nullptr;
FontRecord* stockFont = nullptr;
// Working space shared by all fonts; its contents hold only within one BuildCharWidthTable call.
int32_t smallCapsScratch[kWidthTableEntries];

void Link(FontRecord* f) {
    f->next = fontList;
    if (fontList) fontList->previous = f;
    fontList = f;
}

// Checks that the record really is the head before moving the list start, so a record that was
// never linked, such as the stock one, leaves the list alone.
void Unlink(FontRecord* f) {
    if (f->previous)
        f->previous->next = f->next;
    else if (fontList == f)
        fontList = f->next;
    if (f->next) f->next->previous = f->previous;
    f->next = f->previous = nullptr;
}

HGDIOBJ SystemFont() { return GetStockObject(SYSTEM_FONT); }

// Creates the font, lets the device settle face, family and height, and
// creates it again from what the device chose.
HFONT Realise(DrawingContext* c, LOGFONTW* lf, int specWidth, int32_t* logicalHeight, int32_t* logicalWidth) {
    *logicalHeight = *logicalWidth = 0;
    HFONT font = CreateFontIndirectW(lf);
    // Without a context nothing can be measured, so both logical sizes stay 0. SelectFontRecord
    // takes a height of 0 to mean that the font is never rebuilt.
    if (!font || !c) return font;
    HGDIOBJ previous = SelectObject(c->dc, font);
    GetTextFaceW(c->dc, LF_FACESIZE, lf->lfFaceName);
    TEXTMETRICW tm;
    GetTextMetricsW(c->dc, &tm);
    // A width of 50 is the normal one. For TrueType, lfWidth 0 then leaves the natural proportions
    // to the font mapper.
    if ((tm.tmPitchAndFamily & TMPF_TRUETYPE) && specWidth == 50) {
        lf->lfWidth = 0;
    } else {
        int sum = 0;
        for (WCHAR ch = u'a'; ch <= u'z'; ch++) {
            SIZE size = {0, 0};
            GetTextExtentPoint32W(c->dc, &ch, 1, &size);
            sum += size.cx;
        }
        int avg = sum / 26 + 1;
        int average = tm.tmAveCharWidth;
        // The measured mean of a to z replaces the device's average when the two differ by more
        // than about a factor of two. A sum of 260 gives 11, and against a reported 30 the 11 is
        // used.
        if (2 * avg < average || average < avg / 2) average = avg;
        // The width setting is a percentage shifted by 50: with an average of 10, a setting of 50
        // keeps 10 and 70 gives 12.
        lf->lfWidth = MulDivRound(average, specWidth + 50, 100);
    }
    int family = tm.tmPitchAndFamily & 0xF0;
    // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts. So this gives the modern
    // family to fixed-pitch fonts that report none.
    if (family == 0 && !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH)) family = FF_MODERN;
    lf->lfPitchAndFamily = static_cast<BYTE>((lf->lfPitchAndFamily & 0x0F) | family);
    lf->lfCharSet = tm.tmCharSet;
    // A negative height asks for the character height without internal leading: 16 with 3 of
    // leading becomes -13.
    lf->lfHeight = -(tm.tmHeight - tm.tmInternalLeading);
    // The trial font must leave the device before it is deleted, and the cleared field stops
    // SelectFontRecord from trusting an old selection.
    SelectObject(c->dc, previous);
    c->fontInDevice = nullptr;
    DeleteObject(font);
    font = CreateFontIndirectW(lf);
    if (!font) return nullptr;
    *logicalHeight = MulDivRound(-lf->lfHeight, c->logicalResY, c->deviceResY);
    *logicalWidth = MulDivRound(lf->lfWidth, c->logicalResX, c->deviceResX);
    return font;
}

void DeleteHandle(HFONT handle) {
    // The system font is a stock object shared by the whole system, so it is left alone.
    if (handle && handle != SystemFont()) DeleteObject(handle);
}

// Negative values wrap around: -3 is stored as 65533.
uint16_t U16(int32_t v) { return static_cast<uint16_t>(v); }

// The device's text metrics as the 19 values, lengths in the context's
// logical units.
void ConvertMetrics(const DrawingContext* c, const TEXTMETRICW& tm, FontMetrics* m) {
    auto ly = [c](int32_t v) { return U16(MulDivRound(v, c->logicalResY, c->deviceResY)); };
    auto lx = [c](int32_t v) { return U16(MulDivRound(v, c->logicalResX, c->deviceResX)); };
    // Character codes are limited to 8 bits. A first character of 32 gives a count of 224, and a
    // default character outside the range falls back to the first one.
    int first = tm.tmFirstChar > 255 ? 255 : tm.tmFirstChar;
    m->height = ly(tm.tmHeight);
    m->ascent = ly(tm.tmAscent);
    m->internalLeading = ly(tm.tmInternalLeading);
    m->externalLeading = ly(tm.tmExternalLeading);
    m->averageWidth = lx(tm.tmAveCharWidth);
    m->maximumWidth = lx(tm.tmMaxCharWidth);
    m->firstChar = U16(first);
    m->charCount = U16(255 - first + 1);
    m->defaultChar = U16(tm.tmDefaultChar < first || tm.tmDefaultChar > 255 ? first : tm.tmDefaultChar);
    m->breakChar = U16(tm.tmBreakChar);
    m->aspectX = U16(tm.tmDigitizedAspectX);
    m->aspectY = U16(tm.tmDigitizedAspectY);
    // Weights are rounded to hundreds: both 650 and 700 become 7.
    uint16_t attributes = U16(((tm.tmWeight + 50) / 100) & kFontWeightMask);
    if (tm.tmItalic) attributes |= kFontItalic;
    if (tm.tmUnderlined) attributes |= kFontUnderline | kFontWordsUnderline;
    if (tm.tmStruckOut) attributes |= kFontStrikeOut;
    attributes |= U16(((tm.tmPitchAndFamily & 0xF0) >> 4) << kFontFamilyShift);
    m->attributes = attributes;
    m->reserved100 = 100 << 8;
    // TrueType sets two bits and other vector fonts one of them; a device font adds its own bit to
    // either. IsOutline in the font list depends on the lowest bit.
    int kind = 0;
    if (tm.tmPitchAndFamily & TMPF_TRUETYPE)
        kind |= 5;
    else if (tm.tmPitchAndFamily & TMPF_VECTOR)
        kind |= 4;
    if (tm.tmPitchAndFamily & TMPF_DEVICE) kind |= 8;
    m->charSetAndKind = U16(tm.tmCharSet | (kind << 8));
    m->zero = 0;
    m->ascent2 = m->ascent;
    m->maximumWidth2 = m->maximumWidth;
    // Usually negative, so it wraps: ascent 13 and height 16 store 65533.
    m->ascentMinusHeight = U16(m->ascent - m->height);
}

void ReadTextMetrics(HDC dc, TEXTMETRICW* tm) {
    memset(tm, 0, sizeof *tm);
    GetTextMetricsW(dc, tm);
    tm->tmLastChar = 255;  // the program's text is 8-bit
}

template <typename Visit>
void ForEachContext(Visit visit) {
    // The next link is read after the visit, so a visitor must not free the context it is given.
    for (DrawingContext* c = FirstDrawingContext(); c; c = c->next) visit(c);
}

}  // namespace

// Maps the wanted height to device pixels, settles the normal font and, if asked for, the
// small-capitals one, then links the record. Without a context the height is used unmapped. On
// failure the handles already made are deleted and null is returned.
FontRecord* CreateFontRecord(DrawingContext* c, const FontSpec* spec) {
    int h = c ? LogicalLengthToDeviceY(c, spec->height) : spec->height;
    LOGFONTW lf;
    memset(&lf, 0, sizeof lf);
    // Negative means character height. A height of 0 would ask for the device's default size, so
    // -1 stands in for it.
    lf.lfHeight = h ? -h : -1;
    lf.lfWeight = (spec->attributes & kFontWeightMask) * 100;
    lf.lfItalic = (spec->attributes & kFontItalic) ? 1 : 0;
    lf.lfCharSet = spec->charSet;
    lf.lfOutPrecision = 6;
    lf.lfPitchAndFamily = static_cast<BYTE>((spec->attributes >> kFontFamilyShift) << 4);
    NarrowToWide(0, spec->faceName, -1, lf.lfFaceName, LF_FACESIZE);
    FontRealisation normal = {}, small = {};
    // Realise also writes the chosen face, character set and height into lf, and the
    // small-capitals font below starts from those.
    normal.handle = Realise(c, &lf, spec->width, &normal.logicalHeight, &normal.logicalWidth);
    if (!normal.handle) return nullptr;
    if (spec->smallCapsSize) {
        // The small size is a percentage of the settled height: 80 of 20 pixels gives 16, and
        // never less than 1.
        int32_t smallHeight = MulDivRound(-lf.lfHeight, spec->smallCapsSize, 100);
        lf.lfHeight = -(smallHeight < 1 ? 1 : smallHeight);
        lf.lfWidth = 0;
        small.handle = Realise(c, &lf, spec->width, &small.logicalHeight, &small.logicalWidth);
        if (!small.handle) {
            DeleteHandle(normal.handle);
            return nullptr;
        }
    }
    auto* f = static_cast<FontRecord*>(MemAlloc(sizeof(FontRecord)));
    if (!f) {
        DeleteHandle(normal.handle);
        DeleteHandle(small.handle);
        return nullptr;
    }
    f->logFont = lf;
    f->normal = normal;
    f->small = small;
    // Metrics and widths are measured on this context for as long as it exists, whichever context
    // asks.
    f->referenceContext = c;
    f->attributes = spec->attributes;
    f->spacing = spec->spacing;
    f->flags = spec->flags;
    Link(f);
    return f;
}

// Puts the normal font (r = 0) or the small capitals (r = 1) into the device, first rebuilding the
// handle if the context's scale or rotation differs from what it was made for. Returns 0 if there
// is no such handle or the device refuses it; the in-device fields change only on success.
int SelectFontRecord(DrawingContext* c, FontRecord* f, int r) {
    if (c->fontInDevice == f && c->fontRealisationInDevice == r) return 1;
    FontRealisation* real = r ? &f->small : &f->normal;
    if (!real->handle) return 0;
    if (real->logicalHeight != 0) {
        int dpi = GetDeviceCaps(c->dc, LOGPIXELSY);
        if (dpi <= 0) dpi = c->deviceResY;
        // Rounds the height through 720ths of an inch: at 96 dots per inch, 16 becomes 120 and
        // then 16 again.
        int32_t t = MulDivRound(MulDivRound(real->logicalHeight, 720, dpi), dpi, 720);
        int32_t d = MulDivRound(-t, c->deviceResY, c->logicalResY);
        // A height that rounds to 0 would ask the device for its default
        // size: a tiny font far zoomed out stays one pixel high instead.
        if (d == 0) d = -1;
        // A fresh record has a device height of 0 and d is never 0, so its first selection with a
        // known logical height always builds a handle.
        if (d != real->deviceHeight || c->quarterTurns != real->turns) {
            LOGFONTW& lf = f->logFont;
            lf.lfHeight = d;
            lf.lfWidth = MulDivRound(real->logicalWidth, c->deviceResX, c->logicalResX);
            // GDI counts tenths of a degree counter-clockwise, while the mapping turns the other
            // way: one turn gives 2700, two 1800 and three 900.
            lf.lfEscapement = lf.lfOrientation = c->quarterTurns ? 3600 - 900 * c->quarterTurns : 0;
            lf.lfOutPrecision = 6;
            HFONT handle = CreateFontIndirectW(&lf);
            if (!handle) {
                lf.lfHeight = 0;
                return 0;
            }
            // Every context still holding the old handle lets go of it first.
            ForEachContext([&](DrawingContext* other) {
                if (other->fontInDevice != f) return;
                SelectObject(other->dc, SystemFont());
                other->fontInDevice = nullptr;
            });
            // Only now is the old handle selected nowhere, so it can be deleted.
            DeleteHandle(real->handle);
            real->handle = handle;
            real->deviceHeight = d;
            real->turns = c->quarterTurns;
        }
    }
    if (!SelectObject(c->dc, real->handle)) return 0;
    c->fontInDevice = f;
    c->fontRealisationInDevice = r;
    return 1;
}

FontRecord* SetCurrentFont(DrawingContext* c, FontRecord* font) {
    FontRecord* old = c->currentFont;
    // Changes the wanted font only; the device gets it at the next SelectFontRecord. Null chooses
    // the stock font.
    c->currentFont = font ? font : stockFont;
    return old;
}

// Removes each reference to the record before freeing it: contexts and their saved states change
// to the stock font, and devices holding the font get the system font. Null is accepted.
void FreeFontRecord(FontRecord* f) {
    if (!f) return;
    // The stock record cannot replace itself, so its users are left with null.
    FontRecord* replacement = f == stockFont ? nullptr : stockFont;
    ForEachContext([&](DrawingContext* c) {
        if (c->currentFont == f) c->currentFont = replacement;
        if (c->fontInDevice == f) {
            SelectObject(c->dc, SystemFont());
            c->fontInDevice = nullptr;
        }
        for (int i = 0; i < c->savedStateCount; i++)
            if (c->savedStates[i].currentFont == f) c->savedStates[i].currentFont = replacement;
    });
    InterfaceFonts* fonts = TheInterfaceFonts();
    if (fonts->uiFont == f) {
        // The cached widths point into this record's width table, which is freed below, so both
        // pointers go together.
        fonts->uiFont = nullptr;
        fonts->uiFontWidths = nullptr;
    }
    DeleteHandle(f->normal.handle);
    DeleteHandle(f->small.handle);
    Unlink(f);
    MemFree(f->widthTable);
    MemFree(f->drawingWidthTable);
    MemFree(f);
}

// Each call unlinks the head, so the loop ends with an empty list; the stock record is not in it
// and stays.
void FreeAllFontRecords() {
    while (fontList) FreeFontRecord(fontList);
}

// Repeated calls succeed without making a second record. A spacing of 50 adds nothing to the
// character widths.
int CreateStockFontRecord() {
    if (stockFont) return 1;
    auto* f = static_cast<FontRecord*>(MemAlloc(sizeof(FontRecord)));
    if (!f) return 0;
    f->normal.handle = static_cast<HFONT>(SystemFont());
    f->spacing = 50;
    f->attributes = 4;
    // Kept out of the list: it is never rebuilt and lives to the end.
    stockFont = f;
    return 1;
}

// The handle is not deleted, because it is the stock system font. Contexts drop to null here, as
// there is no other font to fall back on.
void FreeStockFontRecord() {
    if (!stockFont) return;
    FontRecord* f = stockFont;
    stockFont = nullptr;
    ForEachContext([&](DrawingContext* c) {
        if (c->currentFont == f) c->currentFont = nullptr;
        if (c->fontInDevice == f) c->fontInDevice = nullptr;
        for (int i = 0; i < c->savedStateCount; i++)
            if (c->savedStates[i].currentFont == f) c->savedStates[i].currentFont = nullptr;
    });
    MemFree(f->widthTable);
    MemFree(f->drawingWidthTable);
    MemFree(f);
}

FontRecord* GetStockFontRecord(int index) { return index == SYSTEM_FONT ? stockFont : nullptr; }

// Created without a context, so the height of 12 is taken as device units and the font keeps its
// size at any scale.
FontRecord* CreateDefaultFontRecord() {
    FontSpec spec = {};
    spec.height = 12;
    spec.attributes = 4;
    spec.spacing = 50;
    spec.width = 50;
    return CreateFontRecord(nullptr, &spec);
}

// Must run before a context is freed. The caches are keyed by its address, and a later context
// allocated there would wrongly match them. Once the reference context is forgotten, measuring
// uses the caller's context.
void ForgetContextInFonts(DrawingContext* c) {
    auto forget = [c](FontRecord* f) {
        if (f->metricsContext == c) f->metricsContext = nullptr;
        if (f->widthsContext == c) f->widthsContext = nullptr;
        if (f->referenceContext == c) f->referenceContext = nullptr;
    };
    for (FontRecord* f = fontList; f; f = f->next) forget(f);
    if (stockFont) forget(stockFont);
}

// Measures on the reference context if there is one, otherwise on the caller's, and keeps the
// result until another context is used. A null font means the context's current one; a null out
// only fills the cache.
int GetFontMetrics(DrawingContext* context, FontRecord* f, FontMetrics* out) {
    if (!f) f = context->currentFont;
    if (!f) return 0;
    DrawingContext* c = f->referenceContext ? f->referenceContext : context;
    if (c != f->metricsContext) {
        if (!SelectFontRecord(c, f, 0)) return 0;
        TEXTMETRICW tm;
        ReadTextMetrics(c->dc, &tm);
        ConvertMetrics(c, tm, &f->metrics);
        f->normalFirst = f->metrics.firstChar;
        f->normalCount = f->metrics.charCount;
        f->normalOverhang = tm.tmOverhang;
        if (f->small.handle) {
            if (!SelectFontRecord(c, f, 1)) return 0;
            ReadTextMetrics(c->dc, &tm);
            int first = tm.tmFirstChar > 255 ? 255 : tm.tmFirstChar;
            f->smallFirst = first;
            f->smallCount = 255 - first + 1;
            f->smallOverhang = tm.tmOverhang;
        }
        // Set last, so that a failure on the way leads to a new attempt next time.
        f->metricsContext = c;
    }
    if (out) *out = f->metrics;
    return 1;
}

void GetCharWidths(DrawingContext*, HDC dc, int first, int count, int overhang, int32_t* out) {
    for (int i = 0; i < count; i++) {
        char ch = static_cast<char>(first + i);
        WCHAR wide = 0;
        NarrowToWide(0, &ch, 1, &wide, 1);
        SIZE size = {0, 0};
        GetTextExtentPoint32W(dc, &wide, 1, &size);
        // The extent includes the overhang that GDI adds to synthesised bold or italic text; an
        // extent of 9 with an overhang of 1 counts as 8.
        out[i] = size.cx - overhang;
    }
}

// Returns logical widths indexed by character code minus normalFirst, or null on failure. The
// table belongs to the font record, so callers must not free it, and a build for another context
// overwrites it.
int32_t* BuildCharWidthTable(DrawingContext* context, FontRecord* f, int, int useCache) {
    InterfaceFonts* fonts = TheInterfaceFonts();
    if (useCache && f == fonts->uiFont && fonts->uiFontWidths) return fonts->uiFontWidths;
    DrawingContext* c = f->referenceContext ? f->referenceContext : context;
    // The metrics come first because they supply the character range and overhang used below.
    if (c != f->metricsContext && !GetFontMetrics(c, f, nullptr)) return nullptr;
    int first = f->normalFirst, count = f->normalCount;
    if (!f->widthTable) {
        // Room for every 8-bit code: another context's metrics may start the
        // range lower and so need more entries than the first build did.
        f->widthTable = static_cast<int32_t*>(MemAlloc(4 * kWidthTableEntries));
        f->drawingWidthTable = static_cast<int32_t*>(MemAlloc(4 * kWidthTableEntries));
        if (!f->widthTable || !f->drawingWidthTable) {
            MemFree(f->widthTable);
            MemFree(f->drawingWidthTable);
            f->widthTable = f->drawingWidthTable = nullptr;
            return nullptr;
        }
    }
    if (c != f->widthsContext) {
        if (!SelectFontRecord(c, f, 0)) return nullptr;
        int32_t* table = f->widthTable;
        GetCharWidths(c, c->dc, first, count, f->normalOverhang, table);
        f->drawingWidthTable[0] = -1;
        if (f->small.handle) {
            if (!SelectFontRecord(c, f, 1)) return nullptr;
            GetCharWidths(c, c->dc, f->smallFirst, f->smallCount, f->smallOverhang, smallCapsScratch);
            for (int code = first; code < first + count; code++) {
                int upper = CharToUpper(code);
                // Lower-case letters are drawn as small capitals, so they take the width of the
                // small upper-case letter: with smallFirst 32, code 97 takes entry 65 - 32 = 33.
                // Characters without an upper-case form keep their normal width.
                if (upper == code) continue;
                int s = upper - f->smallFirst;
                if (s >= 0 && s < f->smallCount) table[code - first] = smallCapsScratch[s];
            }
        }
        // A spacing of 50 is neutral. With an average width of 10, a spacing of 70 adds 2 to each
        // character.
        int32_t extra = MulDivRound(f->metrics.averageWidth, f->spacing - 50, 100);
        // Conversion waits until the small-capitals widths are in, since both tables are in device
        // pixels up to here.
        for (int i = 0; i < count; i++) table[i] = MulDivRound(table[i], c->logicalResX, c->deviceResX) + extra;
        if (f->attributes & kFontCapitals) {
            int defaultIndex = f->metrics.defaultChar - first;
            for (int code = first; code < first + count; code++) {
                int u = CharToUpper(code) - first;
                // An upper-case form outside the table takes the default character's width.
                table[code - first] = table[(u >= 0 && u < count) ? u : defaultIndex];
            }
        }
        f->widthsContext = c;
    }
    if (useCache && f == fonts->uiFont) fonts->uiFontWidths = f->widthTable;
    return f->widthTable;
}

namespace {

// Carries the caller's callback and argument through the single LPARAM that GDI passes on.
struct EnumState {
    DrawingContext* context;
    FontEnumCallback callback;
    void* user;
};

// Turns one GDI font into the program's own description, with lengths in the context's logical
// units. The callback's result goes back to GDI, where 0 ends the enumeration.
int CALLBACK EnumOne(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM user) {
    auto* state = reinterpret_cast<EnumState*>(user);
    FontMetrics metrics;
    TEXTMETRICW copy = *tm;
    copy.tmLastChar = 255;
    ConvertMetrics(state->context, copy, &metrics);
    FontSpec spec = {};
    spec.height = static_cast<int16_t>(metrics.height);
    spec.attributes = metrics.attributes;
    spec.spacing = 50;
    spec.width = 50;
    spec.charSet = tm->tmCharSet;
    WideToNarrow(0, lf->lfFaceName, -1, spec.faceName, 32);
    // Guarantees an end for a name that fills the whole array.
    spec.faceName[31] = 0;
    return state->callback(&spec, &metrics, type, state->user);
}

}  // namespace

// A null family lists one font of each family; a name lists the fonts of that family. The state
// can live on the stack because GDI makes all its callbacks before returning.
void EnumerateFonts(DrawingContext* c, const char* family, FontEnumCallback callback, void* user) {
    WCHAR wideFamily[LF_FACESIZE];
    if (family) NarrowToWide(0, family, -1, wideFamily, LF_FACESIZE);
    EnumState state = {c, callback, user};
    EnumFontFamiliesW(c->dc, family ? wideFamily : nullptr, EnumOne, reinterpret_cast<LPARAM>(&state));
}

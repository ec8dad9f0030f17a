/*
 * Keeps two colour tables: the built-in colours read from the resource file, and the user colours
 * of the selected document, reached through pointers to that document's own fields. Indexes from
 * 512 on name user colours, so they mean something only while their document is selected by
 * SelectDocumentPalette. Lookups turn an index into an entry, an RGB value or a brush, and fall
 * back to built-in entry 0 when it is out of range. The mapping functions at the end carry colours
 * between documents by name, adding those the target lacks.
 */
#include "document/formats/palette.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "platform/drawing/pens_brushes.h"
#include "resources/resource_ids.h"

namespace {

PaletteEntry* builtinEntries;
int32_t builtinCount;

// The selected user colours: the places that hold the array and its count.
PaletteEntry* emptyUserEntries;
int32_t emptyUserCount;
// These point at the holders and not at the array, so when AddPaletteColor grows the table the
// document's own pointer and count follow. They are never null: with no document selected they
// lead to the empty holders above.
PaletteEntry** selectedEntries = &emptyUserEntries;
int32_t* selectedCount = &emptyUserCount;

void SelectEmptyTable() {
    selectedEntries = &emptyUserEntries;
    selectedCount = &emptyUserCount;
}

// The component bytes that make up a colour: RGB leaves its fourth byte
// unused, while CMYK and HSV (a 16-bit hue) use all four, so two HSV colours
// that differ only in their value are different colours.
int ComponentCount(uint16_t model) { return model == kColourModelCmyk || model == kColourModelHsv ? 4 : 3; }

// "model c1 c2 c3 name": four numbers separated by blanks, then the name.
// Reads an entry's four numbers (model and components); answers its name after them.
const char* ReadEntryNumbers(const char* text, long* numbers) {
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end;
        numbers[i] = std::strtol(p, &end, 10);
        p = end;
        while (*p == ' ') ++p;
    }
    return p;
}

void ParseBuiltinEntry(const char* text, PaletteEntry* entry) {
    long numbers[4] = {};
    const char* name = ReadEntryNumbers(text, numbers);
    std::memset(entry, 0, sizeof *entry);
    // These models need four components and the text gives three, so the entry stays zeroed. It
    // still takes its place in the table, which keeps the indexes after it from shifting.
    if (numbers[0] == kColourModelCmyk || numbers[0] == kColourModelHsv) return;
    entry->model = static_cast<uint16_t>(numbers[0]);
    for (int i = 0; i < 3; ++i) entry->components[i] = static_cast<uint8_t>(numbers[i + 1]);
    std::strncpy(entry->name, name, kPaletteNameSize - 1);
    MakePaletteEntryBrush(entry);
}

}  // namespace

// Builds the new table before giving up the old one, so a failed load or allocation leaves the
// present colours in use.
int LoadBuiltinPalette() {
    int32_t count = 0;
    void* block = LoadResBlock(nullptr, kListBuiltinColours, &count);
    if (!block) return 0;
    auto* entries = static_cast<PaletteEntry*>(MemAlloc(static_cast<uint32_t>(count) * sizeof(PaletteEntry)));
    if (!entries) {
        MemFree(block);
        return 0;
    }
    char** texts = static_cast<char**>(block);
    for (int32_t i = 0; i < count; ++i) ParseBuiltinEntry(texts[i], &entries[i]);
    MemFree(block);
    FreeBuiltinPalette();
    builtinEntries = entries;
    builtinCount = count;
    return 1;
}

int RenameBuiltinPalette() {
    int32_t count = 0;
    void* block = LoadResBlock(nullptr, kListBuiltinColours, &count);
    if (!block) return 0;
    char** texts = static_cast<char**>(block);
    // Entries are matched by position, so the list must keep its order between languages. A
    // shorter list leaves the later entries with their old names.
    for (int32_t i = 0; i < count && i < builtinCount; ++i) {
        long numbers[4] = {};
        const char* name = ReadEntryNumbers(texts[i], numbers);
        std::memset(builtinEntries[i].name, 0, kPaletteNameSize);
        std::strncpy(builtinEntries[i].name, name, kPaletteNameSize - 1);
    }
    MemFree(block);
    return 1;
}

void FreeBuiltinPalette() {
    for (int32_t i = 0; i < builtinCount; ++i) FreeBrushRecord(builtinEntries[i].brush);
    MemFree(builtinEntries);
    builtinEntries = nullptr;
    builtinCount = 0;
}

// Stores the addresses of the document's fields, so the document must outlive its selection;
// FreeDocumentColours ends it.
int SelectDocumentPalette(Document* document) {
    if (!document) {
        SelectEmptyTable();
        return 1;
    }
    selectedEntries = &document->userColours;
    selectedCount = &document->userColourCount;
    return 1;
}

// Moves the selection off this array before freeing it, as lookups would otherwise read freed
// memory. The caller must clear its own pointer and count, as FreeDocumentColours does.
void FreePaletteEntries(PaletteEntry* entries, int count) {
    if (entries && *selectedEntries == entries) SelectEmptyTable();
    for (int i = 0; i < count; ++i) FreeBrushRecord(entries[i].brush);
    MemFree(entries);
}

Document* FreeDocumentColours(Document* document) {
    if (!document) return nullptr;
    // Compares the holder, not the array, so a document whose array is null, which
    // FreePaletteEntries would not notice, is deselected too.
    if (selectedEntries == &document->userColours) SelectEmptyTable();
    FreePaletteEntries(document->userColours, document->userColourCount);
    document->userColours = nullptr;
    document->userColourCount = 0;
    return document;
}

// The index is cut to 16 unsigned bits, so -1 becomes 65535 and is looked up as a user colour.
// With no built-in table loaded, the fallback is a zeroed entry: its model 0 is read as RGB,
// giving black, and its brush is null.
const PaletteEntry* GetPaletteEntry(const void*, int index) {
    static const PaletteEntry kNoColour = {};
    uint16_t i = static_cast<uint16_t>(index);
    if (i >= kUserColourBase) {
        if (i < kUserColourBase + *selectedCount) return &(*selectedEntries)[i - kUserColourBase];
        i = 0;
    }
    if (i >= builtinCount) i = 0;
    return builtinCount > 0 ? &builtinEntries[i] : &kNoColour;
}

COLORREF GetPaletteColor(const void* unused, int index) {
    const PaletteEntry* entry = GetPaletteEntry(unused, index);
    return ColourModelToRgb(entry->components, entry->model);
}

BrushRecord* GetPaletteBrush(const void* unused, int index) { return GetPaletteEntry(unused, index)->brush; }

int FindPaletteColor(const void*, const char* name) {
    for (int32_t i = 0; i < builtinCount; ++i)
        if (std::strcmp(builtinEntries[i].name, name) == 0) return i;
    for (int32_t j = 0; j < *selectedCount; ++j)
        if (std::strcmp((*selectedEntries)[j].name, name) == 0) return kUserColourBase + j;
    return -1;
}

int IsBuiltinColorIndex(int index) { return static_cast<int16_t>(index) < kUserColourBase; }

uint16_t GetBuiltinColorCount() { return static_cast<uint16_t>(builtinCount); }

// An ordinal counts both tables as one run, built-in colours first. With 16 built-in colours,
// index 514 becomes 16 + 514 - 512 = 18, and PaletteIndexFromOrdinal turns 18 back into 514.
int PaletteOrdinalOfIndex(int index) {
    int16_t i = static_cast<int16_t>(index);
    return i >= kUserColourBase ? static_cast<int16_t>(builtinCount + i - kUserColourBase) : i;
}

int PaletteIndexFromOrdinal(int ordinal) {
    int16_t o = static_cast<int16_t>(ordinal);
    return o >= builtinCount && o > 0 ? static_cast<int16_t>(kUserColourBase + o - builtinCount) : o;
}

COLORREF ColourModelToRgb(const uint8_t* c, uint16_t model) {
    uint32_t red, green, blue;
    if (model == kColourModelCmyk) {
        // Black lowers the ceiling of the other three: black 55 leaves 200, so cyan 100 gives red
        // 100, and cyan 220 gives 0 instead of wrapping.
        uint32_t a = 255u - c[3];
        red = c[0] < a ? a - c[0] : 0;
        green = c[1] < a ? a - c[1] : 0;
        blue = c[2] < a ? a - c[2] : 0;
    } else if (model == kColourModelHsv) {
        uint32_t h = GetU16LE(c), s = c[2], v = c[3];
        // A hue past 360 is taken modulo 360 instead of leaving the colour unset.
        if (h > 360) h %= 360;
        if (s == 0) {
            red = green = blue = v;
        } else {
            // Hue 360 would give sector 6, past the six rows below, so it counts as 0. Hue 90 with
            // saturation and value 255 is sector 1 with f = 30, so p = 0, q = 128, and the row {q,
            // v, p} gives 128, 255, 0.
            uint32_t sector = h == 360 ? 0 : h / 60, f = h % 60;
            uint32_t p = v * (255 - s) / 255;
            uint32_t q = v * (255 - s * f / 60) / 255;
            uint32_t t = v * (255 - s * (60 - f) / 60) / 255;
            const uint32_t rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
            red = rgb[sector][0];
            green = rgb[sector][1];
            blue = rgb[sector][2];
        }
    } else {
        red = c[0];
        green = c[1];
        blue = c[2];
    }
    return red | green << 8 | blue << 16;
}

// Answers one less than the colour's index, so 511 for the first user colour, and 0 when the table
// cannot grow. A NULL name asks for an equal colour to be reused; otherwise the colour is appended
// without a search. An empty name buffer receives the generated name, so it must hold
// kPaletteNameSize bytes.
int16_t AddPaletteColor(uint16_t model, const uint8_t* components, char* name) {
    int n = ComponentCount(model);
    if (!name) {
        for (int32_t i = 0; i < builtinCount; ++i)
            if (builtinEntries[i].model == model && std::memcmp(builtinEntries[i].components, components, n) == 0)
                return static_cast<int16_t>(i - 1);
        for (int32_t j = 0; j < *selectedCount; ++j) {
            const PaletteEntry& e = (*selectedEntries)[j];
            if (e.model == model && std::memcmp(e.components, components, n) == 0)
                return static_cast<int16_t>(kUserColourBase + j - 1);
        }
    }
    int32_t position = *selectedCount;
    // Indexes travel as signed 16-bit values: a colour past 32767 would wrap
    // into a built-in index.
    if (kUserColourBase + position > INT16_MAX) return 0;
    void* grown = MemRealloc(*selectedEntries, static_cast<uint32_t>(position + 1) * sizeof(PaletteEntry));
    if (!grown) return 0;
    *selectedEntries = static_cast<PaletteEntry*>(grown);
    *selectedCount = position + 1;
    PaletteEntry* entry = &(*selectedEntries)[position];
    std::memset(entry, 0, sizeof *entry);
    if (name && name[0]) {
        std::strncpy(entry->name, name, kPaletteNameSize - 1);
    } else {
        char pattern[64];
        if (LoadResString(nullptr, kTextColourName, pattern, sizeof pattern) <= 0) pattern[0] = 0;
        FormatText(entry->name, kPaletteNameSize, pattern, builtinCount + position);
        if (name) std::strcpy(name, entry->name);
    }
    entry->model = model;
    // Four bytes are read whatever the model, so the caller must supply four even for RGB.
    std::memcpy(entry->components, components, 4);
    MakePaletteEntryBrush(entry);
    return static_cast<int16_t>(kUserColourBase + position - 1);
}

void MakePaletteEntryBrush(PaletteEntry* entry) {
    entry->brush =
        CreateBrushRecordFrom(kBrushStyleSolid, ColourModelToRgb(entry->components, entry->model), nullptr, 0);
}

PaletteEntry* GetUserColorTable(int32_t* count) {
    *count = *selectedCount;
    return *selectedEntries;
}

void ReplaceUserColorTable(PaletteEntry* entries, int32_t count) {
    *selectedEntries = entries;
    *selectedCount = entries ? count : 0;
}

// Built-in and negative indexes come back unchanged, leaving the selection alone. Otherwise the
// target is left selected, and a caller that needs another palette must select it again.
int MapColorIndex(Document* source, Document* target, int index) {
    if (IsBuiltinColorIndex(index) || source == target) return index;
    SelectDocumentPalette(source);
    PaletteEntry entry = *GetPaletteEntry(nullptr, index);
    SelectDocumentPalette(target);
    int found = FindPaletteColor(nullptr, entry.name);
    if (found >= 0) {
        const PaletteEntry* existing = GetPaletteEntry(nullptr, found);
        if (existing->model == entry.model && std::memcmp(existing->components, entry.components, 4) == 0) return found;
        // The name belongs to another colour: strip a trailing number and find a
        // free " n" suffix, keeping the whole within the name field.
        char base[kPaletteNameSize];
        std::memcpy(base, entry.name, sizeof base);
        size_t length = std::strlen(base);
        while (length > 0 && base[length - 1] >= '0' && base[length - 1] <= '9') --length;
        while (length > 0 && base[length - 1] == ' ') --length;
        base[length] = 0;
        entry.name[0] = 0;
        // For "Sky 7" the names tried are "Sky 1", "Sky 2" and so on; a 19-character base is cut
        // to 17 to fit " 1". A name of digits alone skips the loop, and its empty name makes
        // AddPaletteColor generate one.
        for (int n = 1; length > 0; ++n) {
            char suffix[16];
            int suffixLength = FormatText(suffix, sizeof suffix, " %d", n);
            size_t keep = length;
            if (keep + suffixLength > kPaletteNameSize - 1) keep = kPaletteNameSize - 1 - suffixLength;
            char candidate[kPaletteNameSize];
            std::memcpy(candidate, base, keep);
            std::memcpy(candidate + keep, suffix, suffixLength + 1);
            if (FindPaletteColor(nullptr, candidate) < 0) {
                std::memcpy(entry.name, candidate, sizeof candidate);
                break;
            }
        }
    }
    // With a name given, AddPaletteColor does not search, so 0 can only mean
    // that memory ran out.
    int added = AddPaletteColor(entry.model, entry.components, entry.name);
    // Adding one turns the answer back into an index, 511 into 512.
    return added < -1 || added == 0 ? 0 : added + 1;
}

void MapShadingColors(Document* source, Document* target, Shading* shading) {
    // Without a pattern the colours are left as they are, so none is added to the target for their
    // sake.
    if (shading->pattern == 0) return;
    shading->foreground = static_cast<int16_t>(MapColorIndex(source, target, shading->foreground));
    shading->background = static_cast<int16_t>(MapColorIndex(source, target, shading->background));
}

void MapBorderColors(Document* source, Document* target, Border* borders, int count) {
    for (int i = 0; i < count; ++i)
        if (borders[i].kind != kBorderNone)
            borders[i].colour = static_cast<int16_t>(MapColorIndex(source, target, borders[i].colour));
}

void MapFourBorderColors(Document* source, Document* target, Border* borders) {
    MapBorderColors(source, target, borders, 4);
}

/*
 * Converts colours between models and looks after the table of user colours: unique names, saving
 * and restoring, changing and deleting. A user slot with an empty name is a deleted one, and the
 * lookups skip it so that the indices of other colours stay the same. List positions do close up
 * over such slots, and ColorListPositionOfIndex and ColorListIndexOfPosition translate between the
 * two. Table entries own their brushes, so copying, changing or trimming entries has to deal with
 * the brush too.
 */
#include "controls/colorlist/color_model.h"

#include <cstdio>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "platform/drawing/pens_brushes.h"

namespace {

constexpr int32_t kNameMax = kPaletteNameSize - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names that differ only in case count as the same; deleted slots do not block a name.
bool NameInUse(const char* name) {
    const int32_t builtins = GetBuiltinColorCount();
    for (int32_t i = 0; i < builtins; i++)
        if (StrCmpNoCase(GetPaletteEntry(nullptr, i)->name, name) == 0) return true;
    int32_t count = 0;
    const PaletteEntry* users = GetUserColorTable(&count);
    for (int32_t j = 0; j < count; j++)
        if (users[j].name[0] && StrCmpNoCase(users[j].name, name) == 0) return true;
    return false;
}

// The next number in the name's trailing run of digits, written further left
// while the name would be too long.
void NumberOn(char* work) {
    size_t length = std::strlen(work);
    if (length == 0 || !IsDigit(work[length - 1])) {
        // A name without a number gets 1, which is raised below: "Red" becomes "Red 2", and "Red
        // 9" becomes "Red 10". The caller's buffer needs room for these two extra characters.
        std::strcat(work, " 1");
        length += 2;
    }
    size_t start = length;
    while (start > 0 && IsDigit(work[start - 1])) start--;
    unsigned long k = 0;
    // Stops once the number reaches nine digits, so that k cannot overflow and the result fits
    // number.
    for (size_t i = start; i < length && k < 100000000ul; i++) k = k * 10 + static_cast<unsigned long>(work[i] - '0');
    char number[16];
    std::snprintf(number, sizeof number, "%lu", k + 1);
    const size_t digits = std::strlen(number);
    while (start > 0 && start + digits > static_cast<size_t>(kNameMax)) start--;
    std::memcpy(work + start, number, digits + 1);
}

// The brush is left out, since a saved copy has brushes of its own.
bool SameColour(const PaletteEntry& a, const PaletteEntry& b) {
    return std::strncmp(a.name, b.name, kPaletteNameSize) == 0 && a.model == b.model &&
           std::memcmp(a.components, b.components, sizeof a.components) == 0;
}

PaletteEntry* UserEntry(int index) {
    int32_t count = 0;
    PaletteEntry* users = GetUserColorTable(&count);
    const int j = index - kUserColourBase;
    return j >= 0 && j < count ? &users[j] : nullptr;
}

}  // namespace

// Black is what the strongest component lacks to 255, and the inks are the distances to that
// component. RGB 200, 100, 50 gives 0, 100, 150, 55.
void RgbToCmyk(uint8_t red, uint8_t green, uint8_t blue, uint8_t out[4]) {
    uint8_t most = red > green ? red : green;
    if (blue > most) most = blue;
    out[0] = static_cast<uint8_t>(most - red);
    out[1] = static_cast<uint8_t>(most - green);
    out[2] = static_cast<uint8_t>(most - blue);
    out[3] = static_cast<uint8_t>(255 - most);
}

// Writes the hue in degrees as two bytes, then saturation and brightness up to 255. RGB 200, 100,
// 50 has a spread of 150, which gives saturation 150 * 255 / 200 = 191, hue 60 - 40 = 20 and
// brightness 200.
void RgbToHsb(uint8_t red, uint8_t green, uint8_t blue, uint8_t out[4]) {
    int most = red > green ? red : green, least = red < green ? red : green;
    if (blue > most) most = blue;
    if (blue < least) least = blue;
    const int saturation = most == 0 ? 0 : (most - least) * 255 / most;
    int hue = 0;
    // Greys have no spread to divide by and keep hue 0.
    if (most != least) {
        const int d = most - least;
        const int hr = (most - red) * 60 / d, hg = (most - green) * 60 / d, hb = (most - blue) * 60 / d;
        if (most == red)
            hue = hb - hg;
        else if (most == green)
            hue = hr - hb + 120;
        else
            hue = hg - hr + 240;
        // Reds leaning to blue come out negative: 200, 50, 100 gives 40 - 60 = -20, which becomes
        // 340.
        if (hue < 0) hue += 360;
    }
    PutU16LE(out, static_cast<uint32_t>(hue));
    out[2] = static_cast<uint8_t>(saturation);
    out[3] = static_cast<uint8_t>(most);
}

void MakeUniqueColorName(char* out, const char* wanted) {
    char work[kPaletteNameSize + 8] = {};
    // Longer names are cut to kNameMax characters. Working on a copy lets out and wanted be the
    // same buffer.
    std::strncpy(work, wanted ? wanted : "", kNameMax);
    while (NameInUse(work)) NumberOn(work);
    std::memcpy(out, work, kNameMax);
    out[kNameMax] = 0;
}

void SaveUserColors(int32_t* count, PaletteEntry** copy) {
    int32_t n = 0;
    const PaletteEntry* users = GetUserColorTable(&n);
    *copy = static_cast<PaletteEntry*>(MemAlloc(static_cast<uint32_t>(n + 1) * sizeof(PaletteEntry)));
    if (!*copy) {
        *count = 0;
        return;
    }
    *count = n;
    for (int32_t j = 0; j < n; j++) {
        (*copy)[j] = users[j];
        // The copied entry still refers to the live table's brush, so it gets its own; otherwise
        // freeing one table would take the brushes of the other.
        MakePaletteEntryBrush(&(*copy)[j]);
    }
}

// Takes over the copy: it is freed when restore is 0, and otherwise becomes the live table, or is
// freed if it holds no colours.
void RestoreUserColors(int32_t count, PaletteEntry* copy, int restore) {
    if (!copy) return;
    if (!restore) {
        FreePaletteEntries(copy, count);
        return;
    }
    int32_t n = 0;
    PaletteEntry* edited = GetUserColorTable(&n);
    if (count > 0) {
        ReplaceUserColorTable(copy, count);
    } else {
        ReplaceUserColorTable(nullptr, 0);
        MemFree(copy);
    }
    // The edited entries go only after the live table has been replaced, so it does not point at
    // freed memory.
    FreePaletteEntries(edited, n);
}

int UserColorsChanged(int32_t count, const PaletteEntry* copy) {
    int32_t n = 0;
    const PaletteEntry* users = GetUserColorTable(&n);
    if (n != count) return 1;
    for (int32_t j = 0; j < n; j++)
        if (!SameColour(users[j], copy[j])) return 1;
    return 0;
}

int ModifyUserColor(int index, uint16_t model, const uint8_t* components, const char* name) {
    PaletteEntry* entry = UserEntry(index);
    if (!entry || !entry->name[0]) return 0;
    if (name) {
        // Clearing the whole name first leaves a terminator behind even a name of full length.
        std::memset(entry->name, 0, sizeof entry->name);
        std::strncpy(entry->name, name, kNameMax);
    }
    entry->model = model;
    std::memcpy(entry->components, components, sizeof entry->components);
    FreeBrushRecord(entry->brush);
    // The new brush is made after model and components are set, because it depends on them.
    MakePaletteEntryBrush(entry);
    return 1;
}

int DeleteUserColor(int index) {
    PaletteEntry* entry = UserEntry(index);
    if (!entry || !entry->name[0]) return 0;
    // Deleting only empties the name, and slots are given back just at the end of the table. Of
    // three slots, deleting the middle one keeps all three; deleting the last one then leaves one.
    entry->name[0] = 0;
    int32_t count = 0;
    PaletteEntry* users = GetUserColorTable(&count);
    int32_t kept = count;
    while (kept > 0 && !users[kept - 1].name[0]) {
        FreeBrushRecord(users[kept - 1].brush);
        kept--;
    }
    if (kept == count) return 1;
    if (kept == 0) {
        ReplaceUserColorTable(nullptr, 0);
        MemFree(users);
        return 1;
    }
    // The table keeps one spare entry.
    void* shrunk = MemRealloc(users, static_cast<uint32_t>(kept + 1) * sizeof(PaletteEntry));
    // If the block could not be shrunk, the old one is still valid and stays in use with the
    // smaller count.
    ReplaceUserColorTable(shrunk ? static_cast<PaletteEntry*>(shrunk) : users, kept);
    return 1;
}

int IsListedColor(int index) {
    if (index >= 0 && index < GetBuiltinColorCount()) return 1;
    const PaletteEntry* entry = UserEntry(index);
    return entry && entry->name[0] ? 1 : 0;
}

// Counts the listed user colours before the index. With user slots 0 and 2 named and slot 1
// emptied, slot 2 is at the built-in count plus 1.
int ColorListPositionOfIndex(int index) {
    const int builtins = GetBuiltinColorCount();
    if (index < kUserColourBase) return index;
    int position = builtins;
    for (int i = kUserColourBase; i < index; i++)
        if (IsListedColor(i)) position++;
    return position;
}

// The reverse of ColorListPositionOfIndex: in that example the built-in count plus 1 leads back to
// slot 2. A position past the last colour gives -1.
int ColorListIndexOfPosition(int position) {
    const int builtins = GetBuiltinColorCount();
    if (position < builtins) return position;
    int32_t count = 0;
    const PaletteEntry* users = GetUserColorTable(&count);
    int p = builtins;
    for (int32_t j = 0; j < count; j++) {
        if (!users[j].name[0]) continue;
        if (p == position) return kUserColourBase + j;
        p++;
    }
    return -1;
}

int SelectDefaultUserColors() { return SelectDocumentPalette(nullptr); }

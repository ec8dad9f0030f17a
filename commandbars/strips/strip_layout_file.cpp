/*
 * Saves the strips with their items to a layout file beside the settings and reads them back.
 * Saving first copies each strip while its record is locked, then writes all copies through a save
 * target that is committed only when every write succeeded. Loading finds a strip by its position
 * in the list and packs its definitions into an allocated block. Strips can also stand as text in
 * the profile; when a count of them is there, definitions come from the profile and not from the
 * file. Both forms pass through StripItemDefFromRecord, which fills in what is not stored.
 */
#include "commandbars/strips/strip_layout_file.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/scan_text.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "dialogs/dialog_record.h"
#include "dialogs/message_boxes.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr char kMagic[4] = {'C', 'S', 'P', 0};
// Neither the file nor the profile text supplies a docked size, so NewBlock writes these two
// values into each block.
constexpr int kLegacyDockedWidth = 27;
constexpr int kLegacyDockedHeight = 23;
constexpr int kLegacyValueSize = 80;
constexpr uint16_t kTextFieldStyle = 0x40;

// The order of the nine words in an item record. StripItemDefToRecord and StripItemDefFromRecord
// index by it and the file stores the words in this order, so a change here makes existing files
// unreadable.
enum ItemField {
    kFieldKind,
    kFieldButton,
    kFieldGap,
    kFieldKindWord,
    kFieldWidth,
    kFieldFieldWidth,
    kFieldHeight,
    kFieldMax,
    kFieldStep
};

const char* General() { return ProfileTextNumber(kTextSectionGeneral); }
const char* Key(uint16_t id) { return ProfileTextNumber(id); }

// The strides are the record lengths the file itself states. Offsets are computed with them and
// not with the sizes this program writes.
struct LayoutHeader {
    int count;
    int stripStride;
    int itemStride;
};

// Opens the file and reads its header; NULL without a usable file.
FileStream* OpenLayout(LayoutHeader* header) {
    char path[300];
    StripLayoutPath(path, sizeof path);
    FileStream* file = OpenStream(path, "rb");
    if (file == nullptr) return nullptr;
    uint8_t head[kLayoutHeaderSize] = {};
    // A file shorter than the header leaves zeros in the rest of the buffer: it either fails the
    // comparison below or, when cut after the first four bytes, has a count of 0.
    FileRead(head, 1, kLayoutHeaderSize, file);
    if (std::memcmp(head, kMagic, sizeof kMagic) != 0) {
        FileClose(file);
        return nullptr;
    }
    header->count = GetU16LE(head + 6);
    header->stripStride = GetU16LE(head + 8);
    header->itemStride = GetU16LE(head + 10);
    // The stream stays open, and the caller has to close it on each of its ways out.
    return file;
}

// Bytes missing at the end of the file read as 0; at most size bytes of a record are used.
void ReadRecord(FileStream* file, int32_t offset, uint8_t* out, int size, int stride) {
    std::memset(out, 0, static_cast<size_t>(size));
    if (FileSeek(file, offset, 0) != 0) return;
    // Of a longer record the tail is left unread, which does no harm because the next offset is
    // computed from the stride. A shorter one leaves zeros.
    FileRead(out, 1, stride < size ? stride : size, file);
}

void DecodeStripRecord(const uint8_t* r, StripLayoutEntry* out) {
    out->id = GetU16LE(r);
    out->visible = GetU16LE(r + 2);
    out->side = GetU16LE(r + 4);
    out->contextMask = GetU16LE(r + 6);
    out->movable = GetU16LE(r + 8);
    // The words are read as signed, so a floating window left of or above the main screen keeps
    // its negative position.
    out->floating = {static_cast<int16_t>(GetU16LE(r + 10)), static_cast<int16_t>(GetU16LE(r + 12)),
                     static_cast<int16_t>(GetU16LE(r + 14)), static_cast<int16_t>(GetU16LE(r + 16))};
    std::memcpy(out->name, r + 18, kStripNameSize);
    // The name in the file may fill its field without an end, so the last byte is always made 0.
    out->name[kStripNameSize - 1] = 0;
}

// The position of the strip in the list: the first with the id, the last for
// a user strip (id 0), after the last for an id that is not in the list.
int ListPositionOf(int stripId) {
    CommandBarRecord* bars = TheCommandBarRecord();
    if (stripId == 0) return bars->stripCount > 0 ? bars->stripCount - 1 : 0;
    for (int i = 0; i < bars->stripCount; ++i) {
        if (bars->stripId[i] == stripId) return i;
    }
    // The position after the last may still exist in the file; LoadFileDefinition compares it with
    // the file's own count.
    return bars->stripCount;
}

// Allocates a strip block and fills its head: dock word at 0, docked width and height at 4 and 6,
// item count at 8. The items follow at kStripBlockHeadSize and are written by the caller, to whom
// the block belongs. NULL when memory runs out.
uint8_t* NewBlock(uint32_t dockWord, int count) {
    auto* block =
        static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(kStripBlockHeadSize + count * kStripItemDefSize)));
    if (block == nullptr) return nullptr;
    PutU32LE(block, dockWord);
    PutU16LE(block + 4, kLegacyDockedWidth);
    PutU16LE(block + 6, kLegacyDockedHeight);
    PutU16LE(block + 8, static_cast<uint32_t>(count));
    return block;
}

// Builds the block from a profile section with one text line an item. On entry name holds the
// default for a missing name key, and on success it receives the stored name.
uint8_t* LoadLegacyDefinition(int position, char* name) {
    char section[64];
    LegacyStripSection(position, section, sizeof section);
    const int count = ProfileGetInt(section, Key(kTextKeyLegacyStrips), kLegacyNoItems);
    // A missing or impossible count refuses the whole strip, where LoadFileDefinition cuts a large
    // count down to the limit.
    if (count == kLegacyNoItems || count < 0 || count > kMaxStripItemDefs) return nullptr;
    uint8_t* block = NewBlock(static_cast<uint32_t>(ProfileGetInt(section, Key(kTextKeyLegacyDock), 0)), count);
    if (block == nullptr) return nullptr;
    // A buffer of its own is needed because name is the default text of the same call.
    char stored[kStripNameSize];
    ProfileGetString(section, Key(kTextKeyLegacyName), name, stored, sizeof stored);
    StrCopy(name, stored);
    char format[64], key[64], value[kLegacyValueSize];
    LoadResString(nullptr, kTextKeyLegacyItem, format, sizeof format);
    for (int i = 0; i < count; ++i) {
        StripItemDef def = {};
        // Item keys are numbered from 1, while the block counts from 0.
        FormatText(key, sizeof key, format, i + 1);
        ProfileGetString(section, key, "", value, sizeof value);
        int n[9] = {};
        if (ScanText(value, "%d,%d,%d,%d,%d,%d,%d,%d,%d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
                     &n[8]) == 9) {
            // The legacy order keeps the height before the field width.
            const uint16_t record[9] = {
                static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1]), static_cast<uint16_t>(n[2]),
                static_cast<uint16_t>(n[3]), static_cast<uint16_t>(n[4]), static_cast<uint16_t>(n[6]),
                static_cast<uint16_t>(n[5]), static_cast<uint16_t>(n[7]), static_cast<uint16_t>(n[8])};
            StripItemDefFromRecord(record, 1, &def);
        }
        // An item whose line does not give nine numbers is written as an empty definition. It
        // makes no controls, but the items after it keep their places and the count in the head
        // stays right.
        WriteStripItemDef(def, block + kStripBlockHeadSize + i * kStripItemDefSize);
    }
    return block;
}

uint8_t* LoadFileDefinition(int position, char* name) {
    LayoutHeader header = {};
    FileStream* file = OpenLayout(&header);
    if (file == nullptr) return nullptr;
    if (position >= header.count) {
        FileClose(file);
        return nullptr;
    }
    uint8_t r[kLayoutStripRecordSize];
    ReadRecord(file, kLayoutHeaderSize + position * header.stripStride, r, kLayoutStripRecordSize, header.stripStride);
    StripLayoutEntry entry = {};
    DecodeStripRecord(r, &entry);
    int count = GetU16LE(r + 58);
    if (count > kMaxStripItemDefs) count = kMaxStripItemDefs;
    // Each strip record holds the place of its first item, counted from the start of the file; the
    // others follow at the item stride.
    const int32_t itemOffset = static_cast<int32_t>(GetU32LE(r + 60));
    // PrepareStrip stores just the dock side, so in a saved file this word carries no other dock
    // bits, such as centring.
    uint8_t* block = NewBlock(entry.side, count);
    if (block == nullptr) {
        FileClose(file);
        return nullptr;
    }
    // Copied after the last step that can fail, so name is unchanged whenever NULL is returned.
    // The caller's buffer must hold kStripNameSize bytes.
    StrCopy(name, entry.name);
    for (int i = 0; i < count; ++i) {
        uint8_t item[kLayoutItemRecordSize];
        ReadRecord(file, itemOffset + i * header.itemStride, item, kLayoutItemRecordSize, header.itemStride);
        uint16_t record[9];
        for (int k = 0; k < 9; ++k) record[k] = GetU16LE(item + 2 * k);
        StripItemDef def = {};
        StripItemDefFromRecord(record, 0, &def);
        WriteStripItemDef(def, block + kStripBlockHeadSize + i * kStripItemDefSize);
    }
    FileClose(file);
    return block;
}

// A copy of what is saved of one strip, so that no strip record has to stay locked while the file
// is written.
struct PreparedStrip {
    StripLayoutEntry entry;
    int itemCount;
    uint16_t* items;  // 9 words an item
};

void FreePrepared(PreparedStrip* strips, int count) {
    for (int i = 0; i < count; ++i) MemFree(strips[i].items);
}

// Copies one strip for saving. False means that the window has no strip data or that memory ran
// out; the record is unlocked on each way out.
bool PrepareStrip(int position, PreparedStrip* out) {
    CommandBarRecord* bars = TheCommandBarRecord();
    *out = PreparedStrip{};
    DialogRecord* record = LockStripRecord(bars->stripWindow[position]);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        return false;
    }
    StripLayoutEntry& e = out->entry;
    e.id = static_cast<uint16_t>(bars->stripId[position]);
    e.visible = static_cast<uint16_t>(bars->stripVisible[position] != 0);
    e.side = static_cast<uint16_t>(DockSide(strip));
    e.contextMask = strip->contextMask;
    e.movable = (strip->flags & kStripMovable) ? 1 : 0;
    // This rectangle is stored for a strip that is not floating now; a floating one replaces it
    // with its window's place.
    e.floating = {0, 0, 150, 100};
    if (e.side == kDockFloating && strip->floatingWindow != nullptr) GetWindowRect(strip->floatingWindow, &e.floating);
    StrCopyN(e.name, strip->name, kStripNameSize - 1);
    e.name[kStripNameSize - 1] = 0;
    out->itemCount = static_cast<int>(strip->itemCount);
    // Room for one item more than needed, so that an empty strip asks for 18 bytes and not for 0,
    // and a null result can only mean failure.
    out->items = static_cast<uint16_t*>(MemAlloc(static_cast<uint32_t>(9 * sizeof(uint16_t) * (out->itemCount + 1))));
    if (out->items != nullptr) {
        for (int d = 0; d < out->itemCount; ++d) StripItemDefToRecord(strip->items[d], out->items + 9 * d);
    }
    UnlockStripRecord(record);
    return out->items != nullptr;
}

// Writes the header, then all strip records, then all items. The place of each strip's items is
// therefore computed before they are written: with strips of 3 and 2 items, the second strip's
// items start three item records after the first strip's.
bool WriteLayout(FileStream* file, const PreparedStrip* strips, int count) {
    uint8_t head[kLayoutHeaderSize] = {'C', 'S', 'P', 0, 1, 0};
    PutU16LE(head + 6, static_cast<uint32_t>(count));
    PutU16LE(head + 8, kLayoutStripRecordSize);
    PutU16LE(head + 10, kLayoutItemRecordSize);
    bool ok = FileWrite(head, 1, kLayoutHeaderSize, file) == kLayoutHeaderSize;
    uint32_t itemOffset = kLayoutHeaderSize + kLayoutStripRecordSize * static_cast<uint32_t>(count);
    for (int i = 0; i < count && ok; ++i) {
        const StripLayoutEntry& e = strips[i].entry;
        uint8_t r[kLayoutStripRecordSize] = {};
        const uint16_t words[] = {e.id, e.visible, e.side, e.contextMask, e.movable};
        for (int k = 0; k < 5; ++k) PutU16LE(r + 2 * k, words[k]);
        const int32_t rect[] = {e.floating.left, e.floating.top, e.floating.right, e.floating.bottom};
        // Coordinates are stored in 16 bits: -20 becomes 0xFFEC, and DecodeStripRecord turns it
        // back into -20.
        for (int k = 0; k < 4; ++k) PutU16LE(r + 10 + 2 * k, static_cast<uint16_t>(static_cast<int16_t>(rect[k])));
        std::memcpy(r + 18, e.name, kStripNameSize);
        PutU16LE(r + 58, static_cast<uint32_t>(strips[i].itemCount));
        PutU32LE(r + 60, itemOffset);
        itemOffset += kLayoutItemRecordSize * static_cast<uint32_t>(strips[i].itemCount);
        ok = FileWrite(r, 1, kLayoutStripRecordSize, file) == kLayoutStripRecordSize;
    }
    // The items must follow in the same strip order as above, or the stored offsets point to the
    // wrong ones.
    for (int i = 0; i < count && ok; ++i) {
        for (int d = 0; d < strips[i].itemCount && ok; ++d) {
            uint8_t item[kLayoutItemRecordSize];
            for (int k = 0; k < 9; ++k) PutU16LE(item + 2 * k, strips[i].items[9 * d + k]);
            ok = FileWrite(item, 1, kLayoutItemRecordSize, file) == kLayoutItemRecordSize;
        }
    }
    return ok && FileError(file) == 0;
}

}  // namespace

void StripLayoutPath(char* out, int size) {
    FormatText(out, static_cast<uint32_t>(size), "%s.%s", SettingsFileBase(0), "CSP");
}

// Any value but 0 makes LoadStripDefinition read the profile and leave the layout file alone.
int LegacyStripCount() { return ProfileGetInt(General(), Key(kTextKeyLegacyStrips), 0); }

void LegacyStripSection(int position, char* out, int size) {
    char format[64];
    LoadResString(nullptr, kTextSectionLegacyStrip, format, sizeof format);
    FormatText(out, static_cast<uint32_t>(size), format, position);
}

// Gives some button numbers their present value, such as 184 for 104, and returns the others
// unchanged. No new number is itself in the left column, so numbers that are already converted
// pass through, and the function can run on records of both forms.
int RenumberLegacyButton(int button) {
    static const int kMoved[][2] = {{104, 184}, {105, 185}, {106, 186}, {107, 187}, {111, 180},
                                    {112, 181}, {113, 182}, {114, 183}, {116, 143}};
    for (const auto& moved : kMoved) {
        if (moved[0] == button) return moved[1];
    }
    return button;
}

// Packs a definition into nine words. What the fourth word means depends on the kind: a style for
// buttons, lists and fields, a count for groups and multi-state buttons.
void StripItemDefToRecord(const StripItemDef& def, uint16_t r[9]) {
    std::memset(r, 0, 9 * sizeof(uint16_t));
    r[kFieldKind] = def.kind;
    const int button = CatalogueButtonOfCommand(def.command);
    // Buttons are stored one higher, so that 0 can say that the command has no button in the
    // catalogue.
    r[kFieldButton] = static_cast<uint16_t>(button >= 0 ? button + 1 : 0);
    r[kFieldGap] = static_cast<uint16_t>(def.gap);
    switch (def.kind) {
        case kKindMenuText:
        case kKindIconButton:
        case kKindTextButton:
            // Of a button's style just the value 6 in the low three bits is stored, and reading
            // gives back a style of 6 or 0.
            r[kFieldKindWord] = (def.style & 7) == 6 ? 6 : 0;
            break;
        case kKindCheckGroup:
        case kKindRadioGroup:
        case kKindMultiState:
            r[kFieldKindWord] = def.count;
            break;
        case kKindList:
        case kKindEditableList:
        case kKindEditField:
            r[kFieldKindWord] = def.style;
            break;
        case kKindTextField:
            // This bit is left out of the file and put back by StripItemDefFromRecord.
            r[kFieldKindWord] = def.style & ~kTextFieldStyle;
            break;
        default:
            break;
    }
    r[kFieldWidth] = static_cast<uint16_t>(def.width);
    if (def.kind == kKindList || def.kind == kKindEditableList)
        r[kFieldFieldWidth] = static_cast<uint16_t>(def.fieldWidth);
    r[kFieldHeight] = static_cast<uint16_t>(def.height);
    r[kFieldMax] = static_cast<uint16_t>(def.maxWidth);
    r[kFieldStep] = static_cast<uint16_t>(def.widthStep);
}

// Unpacks nine words and derives the rest from the kind: count, fixed heights and the smallest
// width. Command and resource come from the catalogue and are not stored. The switch uses the kind
// after its renumbering.
void StripItemDefFromRecord(const uint16_t r[9], int legacy, StripItemDef* def) {
    *def = StripItemDef{};
    int kind = r[kFieldKind];
    // Legacy kinds up to 4 keep their number and the higher ones move up by one, so 5 becomes 6.
    if (legacy && kind > 4) ++kind;
    def->kind = static_cast<uint8_t>(kind);
    int16_t gap = static_cast<int16_t>(r[kFieldGap]);
    // In the file's form each negative gap becomes -1, an overlap of one pixel; legacy gaps are
    // kept as they are.
    if (!legacy && gap < 0) gap = -1;
    def->gap = gap;
    def->maxWidth = static_cast<int16_t>(r[kFieldMax]);
    def->widthStep = static_cast<int16_t>(r[kFieldStep]);
    const int index = CatalogueIndexOfButton(RenumberLegacyButton(r[kFieldButton] - 1));
    // A button that is not in the catalogue gives command and resource 0, and the definition still
    // keeps its place in the strip.
    def->command = static_cast<uint16_t>(index >= 0 ? CatalogueCommand(index, 1) : 0);
    def->resource = static_cast<uint16_t>(index >= 0 ? CatalogueIcon(index, 1) : 0);
    def->width = static_cast<int16_t>(r[kFieldWidth]);
    def->height = static_cast<int16_t>(r[kFieldHeight]);
    const uint16_t word = r[kFieldKindWord];
    switch (kind) {
        case kKindMenuText:
        case kKindIconButton:
        case kKindTextButton:
            def->count = 1;
            // The stored height counts just for legacy buttons whose word is 6; all other buttons
            // get 19 or 23 by kind and command.
            if (!(legacy && word == 6))
                def->height = (kind == kKindMenuText || IsHelpOrCloseCommand(def->command)) ? 19 : 23;
            def->style = word == 6 ? 6 : 0;
            // With equal minimum and maximum, FitStripFields counts the same width at both ends of
            // the range.
            def->minWidth = def->maxWidth = def->width;
            break;
        case kKindCheckGroup:
        case kKindRadioGroup:
        case kKindMultiState:
            def->count = static_cast<uint8_t>(word & 0xFF);
            def->height = 23;
            if (legacy) def->width = 22;
            def->minWidth = def->maxWidth = def->width;
            break;
        case kKindList:
        case kKindEditableList:
            def->count = 1;
            def->style = word;
            def->fieldWidth = static_cast<int16_t>(r[kFieldFieldWidth]);
            // The smallest width is that of the field when one is stored: with width 120 and field
            // width 60 it is 60, while the drop-down list can still be 120 wide.
            def->minWidth = def->fieldWidth != 0 ? def->fieldWidth : def->width;
            break;
        case kKindTextField:
            def->count = 1;
            def->height = 18;
            def->style = word | kTextFieldStyle;
            def->minWidth = def->width;
            break;
        case kKindEditField:
            def->count = 1;
            def->height = 19;
            def->style = word;
            def->minWidth = def->width;
            break;
        // Kinds without a case above, the picture lists among them, get a count of 0 and so no
        // controls.
        default:
            def->count = 0;
            break;
    }
    if (legacy && kind <= kKindTextButton) def->widthStep = 0;
}

// Saves all strips or none. If one cannot be copied, it returns 0 without a message and before the
// file is touched; a failed write shows an error box and also returns 0.
int SaveStripLayout() {
    const int count = TheCommandBarRecord()->stripCount;
    PreparedStrip strips[kMaxStrips];
    int prepared = 0;
    bool ok = true;
    while (prepared < count && ok) {
        ok = PrepareStrip(prepared, &strips[prepared]);
        // The strip that failed is counted too. PrepareStrip clears the entry before anything can
        // fail, so FreePrepared finds a null pointer there and not a stray one.
        ++prepared;
    }
    if (!ok) {
        FreePrepared(strips, prepared);
        return 0;
    }
    char path[300];
    StripLayoutPath(path, sizeof path);
    SaveTarget target;
    FileStream* file = BeginSave(&target, path);
    int written = 0;
    if (file != nullptr) {
        // A started save ends in exactly one of these two calls, and the result of the commit
        // decides what is returned.
        if (WriteLayout(file, strips, count))
            written = CommitSave(&target);
        else
            AbandonSave(&target);
    }
    FreePrepared(strips, prepared);
    if (!written) ShowErrorBox(TheProgramFacts()->frameWindow, kTextWriteFailed);
    return written;
}

// Reads the entries of at most max strips, without their items, and returns how many. -1 means
// that there is no usable file, which differs from 0 for a file that holds no strips.
int ReadStripLayoutList(StripLayoutEntry* out, int max) {
    LayoutHeader header = {};
    FileStream* file = OpenLayout(&header);
    if (file == nullptr) return -1;
    const int count = header.count < max ? header.count : max;
    for (int i = 0; i < count; ++i) {
        uint8_t r[kLayoutStripRecordSize];
        ReadRecord(file, kLayoutHeaderSize + i * header.stripStride, r, kLayoutStripRecordSize, header.stripStride);
        DecodeStripRecord(r, &out[i]);
    }
    FileClose(file);
    return count;
}

// Returns 0 and leaves out unchanged when there is no usable file or the position is not in it.
int ReadStripLayoutEntry(int position, StripLayoutEntry* out) {
    LayoutHeader header = {};
    FileStream* file = OpenLayout(&header);
    if (file == nullptr) return 0;
    const bool found = position >= 0 && position < header.count;
    if (found) {
        uint8_t r[kLayoutStripRecordSize];
        ReadRecord(file, kLayoutHeaderSize + position * header.stripStride, r, kLayoutStripRecordSize,
                   header.stripStride);
        DecodeStripRecord(r, out);
    }
    FileClose(file);
    return found;
}

// Returns a newly allocated block that belongs to the caller, or NULL. The position comes from the
// list of strips in the program, so the file or profile must hold the strips in that same order,
// as SaveStripLayout writes them.
uint8_t* LoadStripDefinition(HINSTANCE, char* name, int stripId) {
    const int position = ListPositionOf(stripId);
    // When legacy strips are present the choice is final: a strip missing there gives NULL and is
    // not looked for in the file.
    if (LegacyStripCount() != 0) return LoadLegacyDefinition(position, name);
    return LoadFileDefinition(position, name);
}

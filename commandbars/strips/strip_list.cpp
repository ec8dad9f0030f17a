/*
 * Builds the program's control strips and keeps the list of them in the shared command bar record,
 * where parallel arrays hold each strip's id, window and visibility. At start-up CreateAllStrips
 * takes the strips from the legacy settings or the layout file, then AddMissingStrips appends the
 * built-in ones not yet listed. Both go through AddControlStrip, which fetches a definition block,
 * makes the docked window, lets BuildStrip turn the block into a dialog record, and applies the
 * stored placement. The window class must be registered before that. Later calls walk the same
 * list to send commands, enable controls, rename strips or lay them out again.
 */
#include "commandbars/strips/strip_list.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/scan_text.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/menus/frame_menus.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_layout_file.h"
#include "commandbars/strips/strip_window.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "document/model/view_list.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kStripClassStyle = 8;  // double clicks
constexpr int kStripWindowBytes = 8;
// WS_CHILD with WS_CLIPSIBLINGS. WS_VISIBLE is absent, so the window is created hidden.
constexpr DWORD kDockedStyle = 0x44000000;
// Two bytes of tag, two that are not read here, then the block head from offset 4, which ends with
// the item count at offset 12.
constexpr int kResourceStripHead = 14;
constexpr uint16_t kStripTag = 13;

// A strip is shown while its mask holds every bit of the current context:
// 0x100 no document, 0x200 a document with 1 the text tool, 2 outline mode,
// 4 an object tool. The standard strip serves every tool, the formatting
// strip text in every view mode, the outline strip outline mode and the
// drawing strip, whose insert tools are picked while typing, both tools.
constexpr BuiltInStrip kBuiltIn[] = {
    {2001, 0x1FF, 0, 1, kTextStripStartMenuBar}, {2002, 0x1FF, 0, 1, kTextStripStartStandard},
    {2005, 0x2FF, 0, 1, kTextStripMenuBar},      {2011, 0x2FF, 1, 1, kTextStripStatus},
    {2007, 0x202, 0, 1, kTextStripOutline},      {2003, 0x207, 1, 1, kTextStripStandard},
    {2004, 0x203, 1, 1, kTextStripFormatting},   {2006, 0x205, 1, 1, kTextStripDrawing},
    {2012, 0x2FF, 1, 0, kTextStripTools},        {2013, 0x2FF, 1, 0, kTextStripUserTools},
};

// The query messages that only the strip with the focus answers.
constexpr UINT kFocusQueries[] = {WM_GETTEXT,     EDM_GETSEL,       CBM_GETSELECTION,    CBM_GETITEMTEXT,
                                  CBM_GETEDITSEL, CBM_SHOWDROPDOWN, CBM_GETOPENSELECTION};

bool IsFocusQuery(UINT message) {
    for (UINT query : kFocusQueries) {
        if (query == message) return true;
    }
    return false;
}

// Takes back the entry AddControlStrip has just appended, keeping the parallel arrays in step. It
// does not destroy the window or free the block; the caller does that first. An empty list is left
// alone.
void DropLastStrip() {
    CommandBarRecord* bars = TheCommandBarRecord();
    if (bars->stripCount == 0) return;
    --bars->stripCount;
    bars->stripWindow[bars->stripCount] = nullptr;
    bars->stripVisible[bars->stripCount] = bars->stripShown[bars->stripCount] = bars->stripId[bars->stripCount] = 0;
}

// Placement of list position p: the layout file or the legacy settings.
void ReadPlacement(int position, RECT* rect, int* visible, int* side) {
    if (LegacyStripCount() == 0) {
        StripLayoutEntry entry = {};
        // When the file has no record for this position, the outputs are not touched and the
        // caller's defaults stand. AddMissingStrips relies on this for strips the file does not
        // know.
        if (ReadStripLayoutEntry(position, &entry)) {
            *rect = entry.floating;
            *visible = entry.visible;
            *side = entry.side;
        }
        return;
    }
    char section[64], value[64];
    LegacyStripSection(position, section, sizeof section);
    ProfileGetString(section, ProfileTextNumber(kTextKeyLegacyFloating), "0,0,150,100", value, sizeof value);
    // The same numbers as the default text, so the rectangle is defined before the scan.
    int l = 0, t = 0, r = 150, b = 100;
    ScanText(value, "%d,%d,%d,%d", &l, &t, &r, &b);
    *rect = RECT{l, t, r, b};
    *visible = ProfileGetInt(section, ProfileTextNumber(kTextKeyLegacyVisible), *visible);
    *side = ProfileGetInt(section, ProfileTextNumber(kTextKeyLegacyDock), kLegacyNone);
}

// For a failure once layout may have made items: the items are destroyed while the record is still
// held, and the hold is given up last. BuildStrip's earlier failure uses DestroyDialogRecordInPool
// instead.
void FreeBuiltStrip(DialogRecord* record) {
    DestroyDialogItems(record);
    UnlockDialogRecord(record);
}

// Goes by id alone, so a hidden strip counts as present and is not made a second time.
bool IsInList(int stripId) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        if (bars->stripId[i] == stripId) return true;
    }
    return false;
}

}  // namespace

int RegisterStripClass(HINSTANCE module) {
    WindowClassRecord record = {
        kStripClassStyle, ControlStripWindowProc, 0, kStripWindowBytes, module, nullptr, nullptr, nullptr,
        nullptr,          kStripClassName};
    return RegisterAppWindowClass(&record) != 0;
}

const BuiltInStrip* BuiltInStrips(int* count) {
    *count = static_cast<int>(sizeof kBuiltIn / sizeof kBuiltIn[0]);
    return kBuiltIn;
}

// An id outside the table gives 0, a mask that matches neither the no-document nor the document
// context.
int BuiltInStripMask(int stripId) {
    for (const BuiltInStrip& strip : kBuiltIn) {
        if (strip.id == stripId) return strip.contextMask;
    }
    return 0;
}

// The result has the layout BuildStrip reads: a head of kStripBlockHeadSize bytes, then the packed
// item definitions. The caller owns it and releases it with MemFree. Once opened, the stream is
// closed on success and failure alike.
uint8_t* LoadResourceStripDefinition(HINSTANCE module, int stripId) {
    FileStream* stream = OpenResourceStream();
    if (stream == nullptr) return nullptr;
    uint8_t* block = nullptr;
    uint8_t head[kResourceStripHead];
    // The tests run in order: find the resource, read its whole head, check the tag. The first
    // that fails leaves block NULL.
    if (SeekResource(module, stream, static_cast<uint32_t>(stripId), kResStrip) &&
        FileRead(head, 1, kResourceStripHead, stream) == kResourceStripHead && GetU16LE(head) == kStripTag) {
        const int count = GetU16LE(head + 12);
        const int32_t size = kStripBlockHeadSize + count * kStripItemDefSize;
        block = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(size)));
        if (block != nullptr) {
            // Skipping the first 4 bytes moves the count from offset 12 of the resource to offset
            // 8 of the block, where BuildStrip looks for it.
            std::memcpy(block, head + 4, kStripBlockHeadSize);
            const int32_t defs = count * kStripItemDefSize;
            // A short read discards the block, so a caller cannot get definitions that are only
            // partly filled in.
            if (FileRead(block + kStripBlockHeadSize, 1, defs, stream) != defs) {
                MemFree(block);
                block = nullptr;
            }
        }
    }
    CloseResourceStream(stream);
    return block;
}

// The user's stored definition wins over the resource one, but it is tried only when
// CatalogueStripId is not 0 and resourceOnly is 0. If it yields nothing, the resource definition
// is the fallback.
uint8_t* GetStripDefinition(HINSTANCE module, char* name, int stripId, int resourceOnly) {
    if (!resourceOnly && CatalogueStripId() != 0) {
        if (uint8_t* block = LoadStripDefinition(module, name, stripId)) return block;
    }
    return LoadResourceStripDefinition(module, stripId);
}

// Unpacks the definitions, creates a record with room for their controls, fills the strip data and
// lays the strip out. The block is only read and stays the caller's. On 0 the docked window still
// exists, and the caller must destroy it.
int BuildStrip(HINSTANCE module, HWND parent, HWND docked, uint32_t notifyId, uint32_t parameter, const char* name,
               const uint8_t* block, const RECT* floatingRect) {
    (void)parameter;
    // Control ids keep the definition in 7 bits: further definitions are left out.
    int count = GetU16LE(block + 8);
    if (count > kMaxStripItemDefs) count = kMaxStripItemDefs;
    StripItemDef defs[kMaxStripItemDefs];
    int controls = 0;
    for (int d = 0; d < count; ++d) {
        ReadStripItemDef(block + kStripBlockHeadSize + d * kStripItemDefSize, &defs[d]);
        // One definition may stand for several controls, so the record is sized by this sum:
        // definitions with 1, 1 and 4 controls need 6 places, not 3.
        controls += ItemDefControlCount(defs[d]);
    }
    // Runs before the definitions are copied to the pool, so anything it sets in defs is in the
    // copy. Its result also sizes the icon cache.
    const uint16_t slots = AssignIconSlots(0, count, defs);
    DialogRecord* record = CreateDialogRecord(docked, controls, nullptr);
    if (record == nullptr) return 0;
    record->state |= kRecordIsStrip;
    // The strip data, definitions and icon cache come from the record's own pool, so they share
    // its lifetime and need no separate release.
    MemoryPool* pool = record->host.pool;
    auto* strip = static_cast<StripData*>(PoolAlloc(pool, sizeof(StripData)));
    // The extra element keeps the request above zero bytes when the block has no definitions.
    auto* items =
        static_cast<StripItemDef*>(PoolAlloc(pool, static_cast<uint32_t>(sizeof(StripItemDef) * (count + 1))));
    auto* icons =
        slots ? static_cast<uintptr_t*>(PoolAlloc(pool, static_cast<uint32_t>(sizeof(uintptr_t) * slots))) : nullptr;
    // A NULL icon cache is an error only when slots were asked for; a strip without icons has
    // none.
    if (strip == nullptr || items == nullptr || (slots && icons == nullptr)) {
        DestroyDialogRecordInPool(record);
        return 0;
    }
    std::memset(strip, 0, sizeof(StripData));
    std::memcpy(items, defs, sizeof(StripItemDef) * static_cast<size_t>(count));
    strip->dockWord = GetU32LE(block);
    strip->iconCache = icons;
    strip->iconSlots = slots;
    strip->items = items;
    strip->instance = module;
    strip->parent = parent;
    strip->dockedWindow = docked;
    strip->notifyId = notifyId;
    strip->dropGrid = 5;
    strip->itemCount = static_cast<uint32_t>(count);
    strip->dockedWidth = GetU16LE(block + 4);
    strip->dockedHeight = GetU16LE(block + 6);
    strip->savedField = -1;
    if (floatingRect != nullptr) {
        // Edges become a position and a size: {10, 20, 160, 120} gives 10, 20 and 150 by 100.
        strip->floatX = floatingRect->left;
        strip->floatY = floatingRect->top;
        strip->floatWidth = floatingRect->right - floatingRect->left;
        strip->floatHeight = floatingRect->bottom - floatingRect->top;
    } else {
        strip->floatX = strip->floatY = 20;
        strip->floatWidth = strip->floatHeight = 100;
    }
    strip->hotControl = kNoHotControl;
    StrCopyN(strip->name, name != nullptr ? name : "", kStripNameSize - 1);
    record->stripData = strip;
    // The record is attached before layout, so the window can already reach it while its items are
    // being made.
    SetWindowLongW(docked, kDialogRecordLong, reinterpret_cast<LONG_PTR>(record));
    GetClientRect(docked, &strip->layoutArea);
    if (!LayOutStrip(record)) {
        // Detached before the record is given up, or the window would keep a pointer to it until
        // it is destroyed.
        SetWindowLongW(docked, kDialogRecordLong, 0);
        FreeBuiltStrip(record);
        return 0;
    }
    FontRecord* uiFont = TheInterfaceFonts()->uiFont;
    for (int i = 0; i < record->itemCount && i < count; ++i) {
        if (record->items[i].type == static_cast<int32_t>(kItemStatic) && record->items[i].core && uiFont)
            SendToCore(&record->host, record->items[i].core, CTL_SETFONT, reinterpret_cast<WPARAM>(uiFont), 0);
    }
    for (int d = 0; d < count; ++d) {
        const StripItemDef& def = strip->items[d];
        if (def.kind != kKindPictureList && def.kind != kKindCommandPictureList) continue;
        const int32_t index = FindItemIndex(record, StripControlId(d, 0));
        if (index < 0 || record->items[index].core == nullptr) continue;
        ComboBoxCore* combo = AsCombo(record->items[index].core);
        // The open list gets the height of all its rows: a height of 20 with a count of 6 gives
        // 120. The rectangle is local, so it is valid only during the send.
        RECT list = {0, 0, def.width, def.height * def.count};
        SendToCore(&record->host, &combo->head, CBM_SETLISTSIZE, 0, reinterpret_cast<LPARAM>(&list));
    }
    UnlockDialogRecord(record);
    return 1;
}

// Appends the strip first, because its list position is also the key to its stored placement;
// stored strips must therefore be added in stored order. Each later failure undoes what was done
// so far and returns NULL.
HWND AddControlStrip(HINSTANCE module, HWND parent, int stripId, int contextMask, int movable, int visible,
                     const char* name) {
    CommandBarRecord* bars = TheCommandBarRecord();
    if (bars->stripCount >= kMaxStrips) return nullptr;
    const int position = bars->stripCount;
    bars->stripId[position] = stripId;
    bars->stripVisible[position] = visible;
    // Until this is set elsewhere, BroadcastToStrips and SetStripItemStates pass the strip over.
    bars->stripShown[position] = 0;
    bars->stripWindow[position] = nullptr;
    bars->stripCount = position + 1;
    // A writable copy: LoadStripDefinition receives this buffer, and BuildStrip takes the strip's
    // name from it afterwards.
    char stripName[kStripNameSize];
    StrCopyN(stripName, name != nullptr ? name : "", kStripNameSize - 1);
    stripName[kStripNameSize - 1] = 0;
    uint8_t* block = GetStripDefinition(module, stripName, stripId, 0);
    if (block == nullptr) {
        DropLastStrip();
        return nullptr;
    }
    HWND docked = CreateAppWindow(kStripClassName, "", kDockedStyle, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(stripId)), module, nullptr);
    if (docked == nullptr) {
        MemFree(block);
        DropLastStrip();
        return nullptr;
    }
    bars->stripWindow[position] = docked;
    RECT rect = {0, 0, 150, 100};
    int side = kLegacyNone;
    int wanted = visible;
    ReadPlacement(position, &rect, &wanted, &side);
    bars->stripVisible[position] = wanted;
    // Only the side bits are replaced. The test for kLegacyNone matters because 99 & 7 is 3, which
    // would pass for a real side; without a stored side the definition's own stays.
    if (side != kLegacyNone) PutU32LE(block, (GetU32LE(block) & ~kDockSideMask) | (static_cast<uint32_t>(side) & 7));
    if (!BuildStrip(module, parent, docked, static_cast<uint32_t>(stripId), static_cast<uint32_t>(stripId), stripName,
                    block, &rect)) {
        DestroyWindow(docked);
        MemFree(block);
        DropLastStrip();
        return nullptr;
    }
    // Needs the record that BuildStrip attached, and takes the side from the block, where a stored
    // side has already been merged.
    SetStripDockSide(docked, static_cast<int>(GetU32LE(block) & kDockSideMask), &rect);
    DialogRecord* record = LockStripRecord(docked);
    if (StripData* strip = StripOf(record)) {
        strip->contextMask = static_cast<uint16_t>(contextMask);
        strip->modeCallback = SetCloseWithDocument;
        if (movable) strip->flags |= kStripMovable;
    }
    UnlockStripRecord(record);
    // BuildStrip copied what it needs into the record's pool, so the block can go.
    MemFree(block);
    return docked;
}

// The legacy settings are used up on the first run that finds them: each strip is built, its
// section removed, and the result saved as a layout file for later starts.
void CreateAllStrips() {
    ProgramFacts* program = TheProgramFacts();
    const HINSTANCE module = program->instance;
    const int legacy = LegacyStripCount();
    if (legacy != 0) {
        for (int i = 0; i < legacy && i < kMaxStrips; ++i) {
            char section[64];
            LegacyStripSection(i, section, sizeof section);
            const int id = ProfileGetInt(section, ProfileTextNumber(kTextKeyLegacyId), 0);
            const int mask = ProfileGetInt(section, ProfileTextNumber(kTextKeyLegacyContext), 0);
            const int movable = ProfileGetInt(section, ProfileTextNumber(kTextKeyLegacyMovable), 0);
            AddControlStrip(module, program->frameWindow, id, mask, movable, 1, "Tools");
            // Must follow AddControlStrip, which still reads the placement from this section.
            ProfileSetString(section, nullptr, nullptr);
        }
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyLegacyStrips), nullptr);
        SaveStripLayout();
    } else {
        StripLayoutEntry entries[kMaxStrips];
        // Without a usable file the count is -1, the loop does not run, and AddMissingStrips makes
        // the whole built-in set.
        const int count = ReadStripLayoutList(entries, kMaxStrips);
        for (int i = 0; i < count; ++i)
            AddControlStrip(module, program->frameWindow, entries[i].id, entries[i].contextMask, entries[i].movable, 1,
                            "Tools");
    }
    AddMissingStrips();
}

// Can be repeated: strips already listed are skipped, while one that failed earlier is tried
// again. New strips go to the end of the list in table order.
void AddMissingStrips() {
    ProgramFacts* program = TheProgramFacts();
    for (const BuiltInStrip& strip : kBuiltIn) {
        if (IsInList(strip.id)) continue;
        char name[kStripNameSize];
        LoadResString(nullptr, strip.nameText, name, sizeof name);
        AddControlStrip(program->instance, program->frameWindow, strip.id, strip.contextMask, strip.movable,
                        strip.visible, name);
    }
}

// Brings stored names into line with the current resource strings. Strips whose id is not in the
// built-in table keep their names.
void RenameBuiltInStrips() {
    CommandBarRecord* bars = TheCommandBarRecord();
    bool changed = false;
    for (int i = 0; i < bars->stripCount; ++i) {
        const BuiltInStrip* builtIn = nullptr;
        for (const BuiltInStrip& strip : kBuiltIn) {
            if (strip.id == bars->stripId[i]) builtIn = &strip;
        }
        if (builtIn == nullptr) continue;
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        if (StripData* strip = StripOf(record)) {
            char name[kStripNameSize];
            LoadResString(nullptr, builtIn->nameText, name, sizeof name);
            if (StrCmp(name, strip->name) != 0) {
                StrCopy(strip->name, name);
                changed = true;
            }
            // Done even when the stored name already matches, so the title of a floating window is
            // refreshed too.
            if (strip->floatingWindow != nullptr) SetWindowTextNarrow(strip->floatingWindow, name);
        }
        UnlockStripRecord(record);
    }
    // One write after the loop, and none when no name differed.
    if (changed) SaveStripLayout();
}

// Returns the answer of the focused strip, or 0 when that strip was not reached; other strips'
// results are dropped. Nothing is sent while the first view is hosted.
intptr_t BroadcastToStrips(uint16_t command, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ViewListHead() != nullptr && IsViewHosted(ViewListHead())) return 0;
    CommandBarRecord* bars = TheCommandBarRecord();
    HWND focus = bars->stripFocus;
    intptr_t answer = 0;
    const bool query = IsFocusQuery(message);
    for (int i = 0; i < bars->stripCount; ++i) {
        HWND strip = bars->stripWindow[i];
        if (strip == nullptr || !bars->stripVisible[i] || !bars->stripShown[i]) continue;
        // With three strips shown, a CBM_GETITEMTEXT reaches just the focused one, so the others
        // cannot overwrite the caller's buffer. Other messages go to all three.
        if (query && strip != focus) continue;
        const LRESULT result = SendStripItemMessage(strip, command, message, wParam, lParam);
        if (strip == focus) answer = result;
    }
    return answer;
}

// The controls of one definition stand for consecutive commands: command 500 with 3 controls asks
// isEnabled about 500, 501 and 502.
void SetStripItemStates(DocumentView* view, int (*isEnabled)(DocumentView*, uint16_t)) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        if (bars->stripWindow[i] == nullptr || !bars->stripVisible[i] || !bars->stripShown[i]) continue;
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        StripData* strip = StripOf(record);
        for (uint32_t d = 0; strip != nullptr && d < strip->itemCount; ++d) {
            const StripItemDef& def = strip->items[d];
            const int controls = ItemDefControlCount(def);
            for (int k = 0; k < controls; ++k) {
                const int32_t index = FindItemIndex(record, StripControlId(static_cast<int>(d), k));
                if (index < 0) continue;
                // Reduced to 0 or 1 so that it compares correctly with current; a callback may
                // return any nonzero value for yes.
                const int enabled = isEnabled(view, static_cast<uint16_t>(def.command + k)) != 0;
                const int current = !(record->items[index].style & kItemDisabled);
                // Controls already in the right state are left alone, which spares needless
                // updates.
                if (enabled != current) EnableItem(record->host.window, record->items[index].id, enabled);
            }
        }
        UnlockStripRecord(record);
    }
}

void RefreshStripArrangement() {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    for (int i = 0; i < bars->stripCount; ++i) {
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        if (StripData* strip = StripOf(record)) {
            // The space offered is the parent's client area, not the strip's own as in BuildStrip,
            // so a strip can grow beyond its present size. Hidden strips are laid out as well.
            GetClientRect(strip->parent, &strip->layoutArea);
            LayOutStrip(record);
        }
        UnlockStripRecord(record);
    }
    // Sent after the strips have their new layout and before the save, so the frame arranges the
    // new sizes and the file records the outcome.
    if (program->frameWindow != nullptr) SendMessageW(program->frameWindow, kFrameLayout, 0, 0);
    SaveStripLayout();
}

// Sections and keys of the settings store: 32 section slots, each with a
// doubly linked chain of key records, and a free list of deleted records
// that new keys reuse first-fit.
#include "base/settings/profile_store.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_session.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"

namespace {

constexpr uint32_t kNameSize = 40;
constexpr uint32_t kMaxName = kNameSize - 1;
constexpr uint32_t kSectionSlots = 32;
constexpr uint32_t kSlotSize = 44;
constexpr uint32_t kSlotsPerRead = 8;
constexpr uint32_t kRecordHead = 50;
constexpr uint32_t kCapacityField = 40;
constexpr uint32_t kNextField = 42;
constexpr uint32_t kPreviousField = 46;
// The largest value whose rounded area still fits the 16-bit capacity.
constexpr uint32_t kMaxValueSize = 0xFFF0 - 1;

// A resource text number below 0x10000, else a literal name. False when the
// text is missing or empty, or the literal name is empty (an empty name marks
// a free slot or record) or longer than 39 characters.
bool ResolveName(const char* arg, char* out) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(arg);
    if (value < 0x10000) {
        LoadResString(nullptr, static_cast<uint32_t>(value), out, kNameSize);
        return out[0] != '\0';
    }
    const size_t n = std::strlen(arg);
    if (n == 0 || n > kMaxName) return false;
    std::memcpy(out, arg, n + 1);
    return true;
}

void CopyCut(char* buffer, uint32_t size, const char* text) {
    if (!buffer || size == 0) return;
    const size_t n = std::strlen(text);
    const size_t kept = n < size - 1 ? n : size - 1;
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
}

uint16_t SectionsInUse(const ProfileSession& s) { return GetU16LE(s.header + 88); }
uint32_t SectionTable(const ProfileSession& s) { return GetU32LE(s.header + 90); }
uint32_t FreeHead(const ProfileSession& s) { return GetU32LE(s.header + 94); }
void SetFreeHead(ProfileSession& s, uint32_t offset) {
    PutU32LE(s.header + 94, offset);
    s.changed = true;
}

// A walk through a chain never takes more steps than records fit the file,
// so a damaged chain that loops ends.
uint32_t MaxChainSteps(const ProfileSession& s) { return s.fileSize / kRecordHead + 1; }

// Key records stand behind the section table and inside the file. Links of a
// damaged file that point elsewhere are never followed nor written through,
// so that they cannot overwrite the header, the slots or other records.
bool IsRecordOffset(const ProfileSession& s, uint32_t offset) {
    return offset >= SectionTable(s) + kSlotSize * kSectionSlots && s.fileSize >= kRecordHead &&
           offset <= s.fileSize - kRecordHead;
}

bool WriteU32(ProfileSession& s, uint32_t offset, uint32_t value) {
    uint8_t b[4];
    PutU32LE(b, value);
    return ProfileWrite(s, offset, b, 4);
}

struct Section {
    uint32_t slot = 0;  // offset of the slot
    uint32_t firstKey = 0;
};

bool FindSection(ProfileSession& s, const char* name, Section& out) {
    const uint32_t inUse = SectionsInUse(s);
    uint8_t slots[kSlotSize * kSlotsPerRead];
    for (uint32_t i = 0; i < inUse; i += kSlotsPerRead) {
        const uint32_t batch = inUse - i < kSlotsPerRead ? inUse - i : kSlotsPerRead;
        const uint32_t at = SectionTable(s) + kSlotSize * i;
        if (!ProfileRead(s, at, slots, kSlotSize * batch)) return false;
        for (uint32_t k = 0; k < batch; ++k) {
            char slotName[kNameSize];
            std::memcpy(slotName, slots + kSlotSize * k, kMaxName);
            slotName[kMaxName] = '\0';
            if (slotName[0] && StrCmpNoCase(slotName, name) == 0) {
                out.slot = at + kSlotSize * k;
                out.firstKey = GetU32LE(slots + kSlotSize * k + kNameSize);
                // A first key outside the file's records is a broken chain: the
                // section counts as empty, and a new key starts it afresh.
                if (!IsRecordOffset(s, out.firstKey)) out.firstKey = 0;
                return true;
            }
        }
    }
    return false;
}

struct KeyRecord {
    uint32_t offset = 0;
    uint16_t capacity = 0;
    uint32_t next = 0;
    uint32_t previous = 0;
};

bool ReadRecord(ProfileSession& s, uint32_t offset, KeyRecord& out, char* name) {
    uint8_t head[kRecordHead];
    if (!IsRecordOffset(s, offset) || !ProfileRead(s, offset, head, kRecordHead)) return false;
    out.offset = offset;
    out.capacity = GetU16LE(head + kCapacityField);
    out.next = GetU32LE(head + kNextField);
    out.previous = GetU32LE(head + kPreviousField);
    if ((out.next && !IsRecordOffset(s, out.next)) || (out.previous && !IsRecordOffset(s, out.previous))) {
        return false;
    }
    if (name) {
        std::memcpy(name, head, kMaxName);
        name[kMaxName] = '\0';
    }
    return true;
}

bool FindKey(ProfileSession& s, const Section& section, const char* name, KeyRecord& out) {
    uint32_t at = section.firstKey;
    for (uint32_t steps = 0; at != 0 && steps < MaxChainSteps(s); ++steps) {
        char recordName[kNameSize];
        if (!ReadRecord(s, at, out, recordName)) return false;
        if (StrCmpNoCase(recordName, name) == 0) return true;
        at = out.next;
    }
    return false;
}

// A record whose value area passes the end of the file (a file cut short) is
// broken: it is never read, written or reused, so that nothing appended at
// the end can lie inside its area.
bool IsWhole(const ProfileSession& s, const KeyRecord& key) {
    return key.capacity <= s.fileSize - key.offset - kRecordHead;
}

void Unlink(ProfileSession& s, Section& section, const KeyRecord& key) {
    if (key.next) WriteU32(s, key.next + kPreviousField, key.previous);
    if (key.previous) {
        WriteU32(s, key.previous + kNextField, key.next);
    } else {
        section.firstKey = key.next;
        WriteU32(s, section.slot + kNameSize, key.next);
    }
    const uint8_t noName[kNameSize] = {};
    ProfileWrite(s, key.offset, noName, kNameSize);
}

// Unlinks a key from its section and pushes it onto the free list; a broken
// record is only unlinked.
void DeleteKey(ProfileSession& s, Section& section, const KeyRecord& key) {
    Unlink(s, section, key);
    if (!IsWhole(s, key)) return;
    WriteU32(s, key.offset + kNextField, FreeHead(s));
    SetFreeHead(s, key.offset);
}

// Calls visit(section, record) for every record of the sections' chains, as
// far as they read.
template <typename Visit>
void ForEachKey(ProfileSession& s, Visit visit) {
    const uint32_t inUse = SectionsInUse(s);
    for (uint32_t i = 0; i < inUse; ++i) {
        Section section;
        section.slot = SectionTable(s) + kSlotSize * i;
        uint8_t slot[kSlotSize];
        if (!ProfileRead(s, section.slot, slot, kSlotSize) || slot[0] == 0) continue;
        section.firstKey = GetU32LE(slot + kNameSize);
        KeyRecord key;
        for (uint32_t at = section.firstKey, steps = 0;
             at != 0 && steps < MaxChainSteps(s) && ReadRecord(s, at, key, nullptr); ++steps) {
            visit(section, key);
            at = key.next;
        }
    }
}

// Whether another record of a chain or of the free list shares bytes with
// this one's record or area, or the record is reached more than once (a
// damaged file): writing its area would change what another link reads.
bool OverlapsAnother(ProfileSession& s, const KeyRecord& record) {
    const uint32_t begin = record.offset, end = record.offset + kRecordHead + record.capacity;
    bool overlaps = false;
    uint32_t reached = 0;
    auto check = [&](const KeyRecord& other) {
        const uint32_t otherEnd = other.offset + kRecordHead + other.capacity;
        if (other.offset == begin) {
            overlaps = overlaps || ++reached > 1;
        } else if (other.offset < end && begin < otherEnd) {
            overlaps = true;
        }
    };
    ForEachKey(s, [&](Section&, const KeyRecord& key) { check(key); });
    KeyRecord free;
    for (uint32_t at = FreeHead(s), steps = 0; at != 0 && steps < MaxChainSteps(s) && ReadRecord(s, at, free, nullptr);
         ++steps) {
        check(free);
        at = free.next;
    }
    return overlaps;
}

// A record whose area can take a value without touching anything else.
bool IsWritable(ProfileSession& s, const KeyRecord& key) { return IsWhole(s, key) && !OverlapsAnother(s, key); }

// Before the file grows, every broken record leaves the chains and the free
// list: once the file is longer, a cut-short record's area would overlap the
// new records, and a link past the old end would lead into them.
void DropBrokenRecords(ProfileSession& s) {
    ForEachKey(s, [&](Section& section, const KeyRecord& key) {
        if (!IsWhole(s, key)) Unlink(s, section, key);
    });
    // A link to a record that cannot be read ends its chain.
    const uint32_t inUse = SectionsInUse(s);
    for (uint32_t i = 0; i < inUse; ++i) {
        uint8_t slot[kSlotSize];
        const uint32_t at = SectionTable(s) + kSlotSize * i;
        if (!ProfileRead(s, at, slot, kSlotSize) || slot[0] == 0) continue;
        uint32_t link = at + kNameSize;
        KeyRecord key;
        for (uint32_t next = GetU32LE(slot + kNameSize), steps = 0; next != 0 && steps < MaxChainSteps(s); ++steps) {
            if (!ReadRecord(s, next, key, nullptr)) {
                WriteU32(s, link, 0);
                break;
            }
            link = next + kNextField;
            next = key.next;
        }
    }
    uint32_t previousFree = 0;
    KeyRecord free;
    for (uint32_t at = FreeHead(s), steps = 0; at != 0 && steps < MaxChainSteps(s); ++steps) {
        const bool readable = ReadRecord(s, at, free, nullptr);
        if (readable && IsWhole(s, free)) {
            previousFree = at;
            at = free.next;
            continue;
        }
        const uint32_t rest = readable ? free.next : 0;
        if (previousFree) {
            WriteU32(s, previousFree + kNextField, rest);
        } else {
            SetFreeHead(s, rest);
        }
        at = rest;
    }
}

// Pushes the whole chain of a section onto the free list and empties its slot.
void DeleteSection(ProfileSession& s, const Section& section) {
    const uint8_t noName[kNameSize] = {};
    // The chain as far as it reads; the last record read takes the old head
    // of the free list. A chain that cannot be read at all is left alone.
    uint32_t last = 0;
    KeyRecord key;
    for (uint32_t at = section.firstKey, steps = 0;
         at != 0 && steps < MaxChainSteps(s) && ReadRecord(s, at, key, nullptr); ++steps) {
        ProfileWrite(s, at, noName, kNameSize);
        last = at;
        at = key.next;
    }
    if (last) {
        WriteU32(s, last + kNextField, FreeHead(s));
        SetFreeHead(s, section.firstKey);
    }
    ProfileWrite(s, section.slot, noName, kNameSize);
    WriteU32(s, section.slot + kNameSize, 0);
}

// Takes a slot for a new section: a freed one first, else the next unused.
bool AddSection(ProfileSession& s, const char* name, Section& out) {
    const uint32_t inUse = SectionsInUse(s);
    for (uint32_t i = 0; i < inUse; ++i) {
        uint8_t first = 0;
        if (ProfileRead(s, SectionTable(s) + kSlotSize * i, &first, 1) && first == 0) {
            out.slot = SectionTable(s) + kSlotSize * i;
            break;
        }
    }
    if (out.slot == 0) {
        if (inUse >= kSectionSlots) return false;
        out.slot = SectionTable(s) + kSlotSize * inUse;
        PutU16LE(s.header + 88, inUse + 1);
    }
    uint8_t slot[kSlotSize] = {};
    std::memcpy(slot, name, std::strlen(name));
    out.firstKey = 0;
    return ProfileWrite(s, out.slot, slot, kSlotSize);
}

// A record for a new key: the first free one that is large enough, else a
// new one at the end of the file.
KeyRecord TakeRecord(ProfileSession& s, uint32_t size) {
    uint32_t previousFree = 0;
    uint32_t at = FreeHead(s);
    KeyRecord rec;
    for (uint32_t steps = 0; at != 0 && steps < MaxChainSteps(s) && ReadRecord(s, at, rec, nullptr); ++steps) {
        if (rec.capacity >= size && IsWritable(s, rec)) {
            if (previousFree)
                WriteU32(s, previousFree + kNextField, rec.next);
            else
                SetFreeHead(s, rec.next);
            return rec;
        }
        previousFree = at;
        at = rec.next;
    }
    DropBrokenRecords(s);
    rec = KeyRecord{};
    rec.offset = s.fileSize;
    rec.capacity = static_cast<uint16_t>((size + 16) & ~15u);
    return rec;
}

void AddKey(ProfileSession& s, Section& section, const char* name, const char* value, uint32_t size) {
    const KeyRecord rec = TakeRecord(s, size);
    // Taking a record may have dropped broken ones, this section's first too.
    uint8_t first[4];
    if (ProfileRead(s, section.slot + kNameSize, first, 4)) {
        section.firstKey = IsRecordOffset(s, GetU32LE(first)) ? GetU32LE(first) : 0;
    }
    uint8_t head[kRecordHead] = {};
    std::memcpy(head, name, std::strlen(name));
    PutU16LE(head + kCapacityField, rec.capacity);
    PutU32LE(head + kNextField, section.firstKey);
    PutU32LE(head + kPreviousField, 0);
    ProfileWrite(s, rec.offset, head, kRecordHead);
    if (section.firstKey) WriteU32(s, section.firstKey + kPreviousField, rec.offset);
    WriteU32(s, section.slot + kNameSize, rec.offset);
    section.firstKey = rec.offset;
    ProfileWrite(s, rec.offset + kRecordHead, value, size);
    const uint8_t zero = 0;
    ProfileWrite(s, rec.offset + kRecordHead + rec.capacity - 1, &zero, 1);
    const uint32_t end = rec.offset + kRecordHead + rec.capacity;
    if (end > s.fileSize) s.fileSize = end;
}

// Reads the value of section/key into a MemAlloc block, or NULL.
char* ReadValue(ProfileSession& s, const char* section, const char* key) {
    Section sec;
    KeyRecord rec;
    if (!FindSection(s, section, sec) || !FindKey(s, sec, key, rec) || rec.capacity == 0) return nullptr;
    char* value = static_cast<char*>(MemAlloc(rec.capacity));
    if (value && !ProfileRead(s, rec.offset + kRecordHead, value, rec.capacity)) {
        MemFree(value);
        return nullptr;
    }
    if (value) value[rec.capacity - 1] = '\0';
    return value;
}

// Whether the record holds value already (size bytes with its end).
bool HoldsValue(ProfileSession& s, const KeyRecord& rec, const char* value, uint32_t size) {
    if (rec.capacity < size) return false;
    char* stored = static_cast<char*>(MemAlloc(size));
    const bool same =
        stored && ProfileRead(s, rec.offset + kRecordHead, stored, size) && std::memcmp(stored, value, size) == 0;
    MemFree(stored);
    return same;
}

// The value of section/key, or NULL when the store or the value is missing.
char* GetValue(const char* sectionArg, const char* keyArg) {
    char section[kNameSize], key[kNameSize];
    if (!ResolveName(sectionArg, section) || !keyArg || !ResolveName(keyArg, key)) return nullptr;
    ProfileSession s;
    if (!BeginProfileCall(s, false)) return nullptr;
    char* value = ReadValue(s, section, key);
    EndProfileCall(s);
    return value;
}

void JoinPath(char* path, const char* base, const char* suffix) {
    const size_t b = std::strlen(base), n = std::strlen(suffix);
    if (b + n > MAX_PATH) {
        path[0] = '\0';
        return;
    }
    std::memcpy(path, base, b);
    std::memcpy(path + b, suffix, n + 1);
}

// The user's file, and the program's file of the same name ending in '0' it is first made from.
void SetPath(uint32_t flags, const char* suffix) {
    JoinPath(ProfilePath(), SettingsFileBase(flags), suffix);
    char* made = ProfileTemplatePath();
    JoinPath(made, ProgramFileBase(flags), suffix);
    const size_t n = std::strlen(made);
    if (n > 0) made[n - 1] = '0';
}

}  // namespace

int32_t ProfileGetInt(const char* section, const char* key, int32_t defaultValue) {
    char* value = GetValue(section, key);
    if (!value) return defaultValue;
    // Digits wrap in 32 bits, so a value written by ProfileSetInt reads back
    // as the same 32-bit pattern.
    uint32_t number = 0;
    for (const char* p = value; *p >= '0' && *p <= '9'; ++p) number = number * 10 + static_cast<uint32_t>(*p - '0');
    MemFree(value);
    return static_cast<int32_t>(number);
}

uint16_t ProfileGetString(const char* section, const char* key, const char* defaultValue, char* buffer, uint32_t size) {
    if (reinterpret_cast<uintptr_t>(defaultValue) < 0x10000) {
        char text[kNameSize];
        LoadResString(nullptr, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(defaultValue)), text, kNameSize);
        CopyCut(buffer, size, text);
    } else {
        CopyCut(buffer, size, defaultValue);
    }
    char* value = GetValue(section, key);
    if (!value) return 0;
    CopyCut(buffer, size, value);
    const size_t length = std::strlen(value);
    MemFree(value);
    return static_cast<uint16_t>(length > 0xFFFF ? 0xFFFF : length);
}

int ProfileSetString(const char* sectionArg, const char* keyArg, const char* value) {
    char section[kNameSize], key[kNameSize];
    // A name that cannot be resolved or is too long addresses nothing: the
    // call fails rather than report a write that did not happen.
    if (!ResolveName(sectionArg, section)) return 0;
    if (keyArg && !ResolveName(keyArg, key)) return 0;
    // Deleting a section does not look at the value.
    const uint32_t size = keyArg && value ? static_cast<uint32_t>(std::strlen(value)) + 1 : 0;
    if (size > kMaxValueSize) return 0;

    ProfileSession s;
    if (!BeginProfileCall(s, true)) return 0;
    Section sec;
    bool found = FindSection(s, section, sec);
    bool ok = true;
    if (!keyArg) {
        // A damaged file may hold a section or key twice: every copy goes,
        // so that none comes to light once the first is gone.
        for (uint32_t copies = 0; found && copies < kSectionSlots; ++copies) {
            DeleteSection(s, sec);
            found = FindSection(s, section, sec);
        }
    } else if (!value) {
        KeyRecord rec;
        for (uint32_t copies = 0; found && copies < MaxChainSteps(s) && FindKey(s, sec, key, rec); ++copies) {
            DeleteKey(s, sec, rec);
        }
    } else if (found || AddSection(s, section, sec)) {
        KeyRecord rec;
        if (FindKey(s, sec, key, rec)) {
            if (HoldsValue(s, rec, value, size)) {
                // Already so: the file is not written again.
            } else if (rec.capacity >= size && IsWritable(s, rec)) {
                ProfileWrite(s, rec.offset + kRecordHead, value, size);
            } else {
                DeleteKey(s, sec, rec);
                AddKey(s, sec, key, value, size);
            }
        } else {
            AddKey(s, sec, key, value, size);
        }
        // A damaged file may keep what was written out of reach of a read:
        // such a set did not happen, and the file stays as it was.
        char* stored = s.failed ? nullptr : ReadValue(s, section, key);
        if (!stored || std::strcmp(stored, value) != 0) s.failed = true;
        MemFree(stored);
    } else {
        ok = false;  // no section slot left
        s.changed = false;
    }
    return EndProfileCall(s) && ok ? 1 : 0;
}

int ProfileSetInt(const char* section, const char* key, uint32_t value) {
    char text[16];
    FormatText(text, sizeof text, "%u", value);
    return ProfileSetString(section, key, text);
}

void SetProfileFileNames() { SetPath(2, ".cfg"); }

void SelectProfileFile(HINSTANCE, const char* name, int) {
    if (!name || std::strcmp(name, ".cfg") == 0)
        SetProfileFileNames();
    else
        SetPath(1, name);
}

// The control-strip layout file "QWK.CSP" of the program folder: which strips
// exist, their names, where each is docked or floats, in which contexts it
// shows, and all of its items; and the older form of the same in the
// settings file, read once.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

constexpr int kLayoutHeaderSize = 12;
constexpr int kLayoutStripRecordSize = 64;
constexpr int kLayoutItemRecordSize = 18;
constexpr int kLegacyNone = 99;  // no dock side in the legacy form
constexpr int kLegacyNoItems = 999;

struct StripLayoutEntry {
    uint16_t id;
    uint16_t visible;
    uint16_t side;
    uint16_t contextMask;
    uint16_t movable;
    RECT floating;  // signed: a strip may float partly off the screen
    char name[kStripNameSize];
};

void StripLayoutPath(char* out, int size);
// 1 written; 0 when it could not be (the old file stays and the user is told).
int SaveStripLayout();
// The strips of the file in order (at most max); -1 when there is no usable file.
int ReadStripLayoutList(StripLayoutEntry* out, int max);
// The file's record of a list position; 0 when it has none.
int ReadStripLayoutEntry(int position, StripLayoutEntry* out);
// A definition block (MemAlloc) from the legacy form or the file, or NULL.
uint8_t* LoadStripDefinition(HINSTANCE module, char* name, int stripId);
int LegacyStripCount();
void LegacyStripSection(int position, char* out, int size);

// Item records of the file and the definitions they stand for.
void StripItemDefToRecord(const StripItemDef& def, uint16_t record[9]);
// kind, button + 1, gap, kind word, width, field width, height, max width,
// width step; legacy: legacy order and defaults.
void StripItemDefFromRecord(const uint16_t record[9], int legacy, StripItemDef* def);
// Button numbers of older files that the catalogue has since moved.
int RenumberLegacyButton(int button);
